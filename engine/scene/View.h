#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// The platform's view: the window's size and the visible part of it.
class View : public Ref {
public:
    static View* create(const Size& frameSize);

    const Size& getFrameSize() const { return frameSize_; }
    void setFrameSize(const Size& size);
    // by default the whole frame is visible
    const Size& getVisibleSize() const { return visibleSize_; }
    const Vec2& getVisibleOrigin() const { return visibleOrigin_; }
    void setVisibleRect(const Rect& rect);

    // the view that the platform made for the application's window
    static void setPlatformView(View* view);
    static View* getPlatformView();

private:
    explicit View(const Size& frameSize) : frameSize_(frameSize), visibleSize_(frameSize) {}
    Size frameSize_;
    Size visibleSize_;
    Vec2 visibleOrigin_;
};

}  // namespace engine

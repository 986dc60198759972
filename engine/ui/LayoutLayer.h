#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
namespace ui {

class Widget;

// The host layer of UI-editor widget trees. Its own one-by-one touch listener
// (on from the start, swallowing on; switch it with setSwallowsTouches or on
// getTouchListener()) claims a touch that begins on a touch-enabled, enabled,
// visible widget of its trees, so that with swallowing on nothing behind the
// layer hears that touch. The widgets get their touches from their own
// listeners.
class LayoutLayer : public Layer {
public:
    static LayoutLayer* create();
    bool init() override;

    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    void clear();
    // the first widget added, or null
    Widget* getRootWidget() const;
    Widget* getWidgetByName(const std::string& name) const;
    Widget* getWidgetByTag(int tag) const;

    bool onTouchBegan(Touch* touch, Event* event) override;

protected:
    LayoutLayer() = default;
};

}  // namespace ui
}  // namespace engine

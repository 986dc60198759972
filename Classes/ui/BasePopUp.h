#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "ui/PopupDirection.h"

namespace engine {
class LayerColor;
namespace ui {
class Widget;
}
}  // namespace engine

// A popup built from a layout file, shown over the screen that opens it.
//
// Creating one adds a black dimming layer to the parent (z-order 100); the
// popup stays hidden until it is opened. Opening shows it with its entrance
// motion and fades the dimming layer in; while it is on screen it takes every
// touch that its widgets do not, and the back key closes it as its cancel
// widget does (close sound, then the preset close callback). Closing runs the
// exit motion, hides the popup and the dimming layer, clears the caller's slot,
// tells the popup manager and then runs the callback. From the moment it starts
// to close, its widgets take no touch (one already on a widget is dropped), so
// its buttons act once however fast they are tapped; they take touches again
// once it has closed. A closed popup stays on its parent unless it was made to
// leave it, and can be opened again.
class BasePopUp : public engine::Layer {
public:
    // a member function of the parent, called as the entrance starts; make
    // one with popup_selector(&Screen::Method)
    using Selector = void (engine::Node::*)();
    using Callback = std::function<void()>;

    // A popup that slides in from the left edge, built from "<layout>.json".
    // The widget named cancelName closes it; onClosed is the preset close
    // callback; when slot is not null the pointer there is cleared when the
    // popup closes; with addWhenOpened the popup adds itself to the parent
    // (z-order 100) when it opens, otherwise the caller adds it; cancelPulse
    // switches the cancel widget's idle pulse. Null when the layout cannot be
    // built. An unadded popup made with addWhenOpened keeps its parent alive
    // until it opens; the caller (or the popup queue) keeps the popup.
    static BasePopUp* CreateHorizontal(engine::Node* parent, const std::string& layout, const std::string& cancelName,
                                       Callback onClosed, BasePopUp** slot, bool addWhenOpened, bool cancelPulse);
    // the same with any direction, optionally leaving the parent when closed
    static BasePopUp* Create(engine::Node* parent, const std::string& layout, PopupDirection direction,
                             const std::string& cancelName, Callback onClosed, BasePopUp** slot, bool addWhenOpened,
                             bool cancelPulse, bool removeWhenClosed = false);

    ~BasePopUp() override;

    // Opens the popup unless it is already open or closing.
    virtual void Open(Selector selector = nullptr);
    // Closes it with the exit motion, then runs the preset close callback.
    void CloseWithPresetCallback();
    // Closes it with the exit motion, then runs then instead of the preset callback.
    void Close(Callback then);

    // the layout widget of that name, or null
    engine::ui::Widget* getChildByName(const std::string& name) const;

    bool IsOpen() const { return state_ == State::Open; }
    // open or closing
    bool IsShown() const { return state_ != State::Closed; }
    PopupDirection GetDirection() const { return direction_; }
    const std::string& GetLayoutName() const { return layout_; }
    engine::ui::Widget* GetLayoutRoot() const { return root_; }
    engine::LayerColor* GetDimLayer() const { return dim_; }
    engine::Node* GetHost() const { return host_; }
    // on a parent already, or adds itself to one when it opens
    bool CanComeOnScreen() const { return getParent() != nullptr || addWhenOpened_; }
    // the layout's scale after the lack-of-space resize
    float GetFitScale() const { return fitScale_; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(int keyCode, engine::Event* event) override;

protected:
    BasePopUp() = default;
    // Builds the popup (see Create); false when the parent is null or the
    // layout cannot be built.
    bool initWithLayout(engine::Node* parent, const std::string& layout, PopupDirection direction,
                        const std::string& cancelName, Callback onClosed, BasePopUp** slot, bool addWhenOpened,
                        bool cancelPulse, bool removeWhenClosed);
    // the cancel widget and the back key: close sound, then the preset callback
    void CancelClicked();

private:
    enum class State { Closed, Open, Closing };

    // Scales the layout down to fit the visible area less the margins on
    // each side, and centres it.
    void FitToVisibleArea(float marginX, float marginY);
    void RunEntrance();
    void FinishClose(const Callback& then);
    void ReleaseHost();
    // the layout's touchable widgets stop taking touches until ReleaseWidgets
    void HoldWidgets();
    void ReleaseWidgets();

    State state_ = State::Closed;
    PopupDirection direction_ = PopupDirection::Horizontal;
    std::string layout_;
    engine::Node* host_ = nullptr;
    bool holdsHost_ = false;
    engine::ui::Widget* root_ = nullptr;  // child
    engine::LayerColor* dim_ = nullptr;   // retained; a child of the parent
    Callback onClosed_;
    BasePopUp** slot_ = nullptr;
    bool addWhenOpened_ = false;
    bool removeWhenClosed_ = false;
    float fitScale_ = 1.0f;
    engine::Vec2 restPosition_;
    float restScaleX_ = 1.0f;
    float restScaleY_ = 1.0f;
    std::vector<engine::ui::Widget*> heldWidgets_;  // retained while closing
};

// The selector of a parent's member function, for BasePopUp::Open.
template <class Screen>
BasePopUp::Selector popup_selector(void (Screen::*method)()) {
    return static_cast<BasePopUp::Selector>(method);
}

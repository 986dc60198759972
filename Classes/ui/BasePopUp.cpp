/*
 * Drives a popup through the states Closed, Open and Closing. Creation builds the hidden layout,
 * works out its rest position and scales, and puts a dimming layer on the parent. Open starts the
 * entrance towards that rest pose; Close starts the exit, and FinishClose ends it, restores the
 * rest pose and runs the callback. The cancel widget and the back key both arrive at Close through
 * CancelClicked. The state check at the top of Open and Close drops repeated calls.
 */
#include "ui/BasePopUp.h"

#include <algorithm>

#include "app/state/SharedFiles.h"
#include "app/state/SharedMembers.h"
#include "app/state/SoundEffect.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "ui/PopUpManager.h"
#include "ui/PopupMotion.h"

namespace {

constexpr int kMotionTag = 0x706f70;  // the root widget's entrance or exit

// popupSwishMuted silences just the entrance and exit sounds; the close-button sound in
// CancelClicked does not pass through here.
void playSwish(const char* file) {
    if (!puzzle::SharedMembers::getInstance()->popupSwishMuted) puzzle::PlayEffectIfSoundOn(file);
}

}  // namespace

BasePopUp* BasePopUp::CreateHorizontal(engine::Node* parent, const std::string& layout, const std::string& cancelName,
                                       Callback onClosed, BasePopUp** slot, bool addWhenOpened, bool cancelPulse) {
    return Create(parent, layout, PopupDirection::Horizontal, cancelName, std::move(onClosed), slot, addWhenOpened,
                  cancelPulse, false);
}

BasePopUp* BasePopUp::Create(engine::Node* parent, const std::string& layout, PopupDirection direction,
                             const std::string& cancelName, Callback onClosed, BasePopUp** slot, bool addWhenOpened,
                             bool cancelPulse, bool removeWhenClosed) {
    auto* popup = new (std::nothrow) BasePopUp();
    if (popup == nullptr) return nullptr;
    return engine::autoreleasedOrNull(
        popup, popup->initWithLayout(parent, layout, direction, cancelName, std::move(onClosed), slot, addWhenOpened,
                                     cancelPulse, removeWhenClosed));
}

BasePopUp::~BasePopUp() {
    // The host is still held here only if the popup was never opened, and widgets only if it goes
    // away during its exit motion.
    ReleaseHost();
    for (engine::ui::Widget* widget : heldWidgets_) widget->release();
    // The dimming layer is left (hidden) on the parent: the parent may be in
    // the middle of releasing its children.
    engine::safeRelease(dim_);
}

bool BasePopUp::initWithLayout(engine::Node* parent, const std::string& layout, PopupDirection direction,
                               const std::string& cancelName, Callback onClosed, BasePopUp** slot, bool addWhenOpened,
                               bool cancelPulse, bool removeWhenClosed) {
    if (!Layer::init()) return false;
    if (parent == nullptr) {
        ENGINE_LOGE("BasePopUp", "popup %s has no parent", layout.c_str());
        return false;
    }
    root_ = engine::ui::LayoutReader::widgetFromFile(layout + ".json");
    if (root_ == nullptr) {
        ENGINE_LOGE("BasePopUp", "popup %s: its layout cannot be built", layout.c_str());
        return false;
    }
    layout_ = layout;
    direction_ = direction;
    host_ = parent;
    onClosed_ = std::move(onClosed);
    slot_ = slot;
    addWhenOpened_ = addWhenOpened;
    removeWhenClosed_ = removeWhenClosed;
    addChild(root_);

    const engine::Vec2 margins = puzzle::SharedMembers::getInstance()->popupMargins;
    FitToVisibleArea(margins.x, margins.y);

    // With no cancel name, or one that the layout lacks, the popup is still built; the back key
    // and Close can still close it.
    if (!cancelName.empty()) {
        engine::ui::Widget* cancel = getChildByName(cancelName);
        if (cancel == nullptr) {
            ENGINE_LOGW("BasePopUp", "popup %s has no cancel widget %s", layout.c_str(), cancelName.c_str());
        } else {
            cancel->setTouchEnabled(true);
            cancel->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) CancelClicked();
            });
            if (auto* button = dynamic_cast<engine::ui::Button*>(cancel)) button->setAnimationEnabled(cancelPulse);
        }
    }

    dim_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, popup_motion::kDimAlpha));
    if (dim_ == nullptr) return false;
    // The popup's own reference keeps dim_ valid even after the layer has left the parent, as it
    // does in FinishClose when removeWhenClosed_ is set.
    dim_->retain();
    dim_->setOpacity(0);
    dim_->setVisible(false);
    parent->addChild(dim_, popup_motion::kZOrder);

    setVisible(false);
    setTouchEnabled(true);
    if (addWhenOpened_) {
        host_->retain();
        holdsHost_ = true;
    }
    return true;
}

// One factor serves both axes, so the layout keeps its proportions, and it starts at 1 so a small
// layout is never enlarged. A 1200 x 560 layout in a 1000 x 600 area with margins of 20 has room
// for 960 x 560: the width gives 0.8, the height 1, so fitScale_ is 0.8. An axis with no size or
// no room is left out of the calculation.
void BasePopUp::FitToVisibleArea(float marginX, float marginY) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = root_->getContentSize();
    const float width = size.width * root_->getScaleX();
    const float height = size.height * root_->getScaleY();
    const float roomX = visible.width - 2 * marginX;
    const float roomY = visible.height - 2 * marginY;
    fitScale_ = 1.0f;
    if (width > 0 && roomX > 0) fitScale_ = std::min(fitScale_, roomX / width);
    if (height > 0 && roomY > 0) fitScale_ = std::min(fitScale_, roomY / height);
    restScaleX_ = root_->getScaleX() * fitScale_;
    restScaleY_ = root_->getScaleY() * fitScale_;
    root_->setScale(restScaleX_, restScaleY_);
    root_->setAnchorPoint({0.5f, 0.5f});
    restPosition_ = {origin.x + visible.width / 2, origin.y + visible.height / 2};
    root_->setPosition(restPosition_);
}

engine::ui::Widget* BasePopUp::getChildByName(const std::string& name) const {
    return root_ != nullptr ? engine::ui::Helper::seekWidgetByName(root_, name) : nullptr;
}

void BasePopUp::Open(Selector selector) {
    if (state_ != State::Closed) return;
    // A popup that stayed on its parent after closing is not added a second time. The host is held
    // only until the first opening, so for later ones it must be kept alive elsewhere.
    if (addWhenOpened_ && getParent() == nullptr) host_->addChild(this, popup_motion::kZOrder);
    state_ = State::Open;
    setVisible(true);
    setKeypadEnabled(true);
    ENGINE_LOGI("event", "popup opened: %s", layout_.c_str());
    playSwish(puzzle::SharedFiles::getInstance()->GetSwishInSound());
    // The host's method runs before ReleaseHost, while the popup's reference still guarantees that
    // the host exists.
    if (selector != nullptr) (host_->*selector)();
    ReleaseHost();
    RunEntrance();
    dim_->stopAllActions();
    dim_->setVisible(true);
    dim_->setOpacity(0);
    dim_->runAction(engine::FadeTo::create(popup_motion::kDimFadeInSeconds, popup_motion::kDimOpacity));
}

void BasePopUp::RunEntrance() {
    using namespace popup_motion;
    // Any earlier motion is stopped and the rest pose restored first, so each entrance sets only
    // the one property it animates.
    root_->stopActionByTag(kMotionTag);
    root_->setPosition(restPosition_);
    root_->setScale(restScaleX_, restScaleY_);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ActionInterval* motion = nullptr;
    switch (direction_) {
        case PopupDirection::Horizontal:
            // Starts one visible width to the left and, on closing, leaves one width to the right:
            // with a rest x of 400 and a width of 800 it runs from -400 to 400, then to 1200. The
            // vertical kind enters from above and leaves upwards again.
            root_->setPosition(restPosition_ - engine::Vec2(visible.width, 0));
            motion = engine::MoveTo::create(kEntranceSeconds, restPosition_);
            break;
        case PopupDirection::Vertical:
            root_->setPosition(restPosition_ + engine::Vec2(0, visible.height));
            motion = engine::MoveTo::create(kEntranceSeconds, restPosition_);
            break;
        case PopupDirection::Zoom:
            root_->setScale(0.0f);
            motion = engine::ScaleTo::create(kEntranceSeconds, restScaleX_, restScaleY_);
            break;
        // The root is already in its rest pose, so it simply appears.
        case PopupDirection::None: return;
    }
    engine::Action* eased = engine::EaseOut::create(motion, kEaseRate);
    eased->setTag(kMotionTag);
    root_->runAction(eased);
}

// Close takes its callback by value, so onClosed_ keeps its own copy for the next time the popup
// is opened and closed.
void BasePopUp::CloseWithPresetCallback() { Close(onClosed_); }

void BasePopUp::Close(Callback then) {
    using namespace popup_motion;
    // A call while the popup is closed or already closing is ignored, and the callback passed with
    // it is never run.
    if (state_ != State::Open) return;
    state_ = State::Closing;
    HoldWidgets();
    playSwish(puzzle::SharedFiles::getInstance()->GetSwishOutSound());
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ActionInterval* motion = nullptr;
    switch (direction_) {
        case PopupDirection::Horizontal:
            motion = engine::MoveTo::create(kExitSeconds, restPosition_ + engine::Vec2(visible.width, 0));
            break;
        case PopupDirection::Vertical:
            motion = engine::MoveTo::create(kExitSeconds, restPosition_ + engine::Vec2(0, visible.height));
            break;
        case PopupDirection::Zoom: motion = engine::ScaleTo::create(kExitSeconds, 0.0f); break;
        // Without a motion the close completes inside this call, so the callback runs before Close
        // returns and the dimming layer vanishes without a fade.
        case PopupDirection::None: FinishClose(then); return;
    }
    // A popup closed during its entrance still has the fade-in running; left alone, it would
    // compete with the fade-out for the opacity.
    dim_->stopAllActions();
    dim_->runAction(engine::FadeTo::create(kExitSeconds, 0));
    root_->stopActionByTag(kMotionTag);
    // FinishClose hangs on the end of the motion, so stopping the action under kMotionTag early
    // would leave the popup in Closing with its widgets held.
    engine::Action* exit = engine::Sequence::create(engine::EaseIn::create(motion, kEaseRate),
                                                    engine::CallFunc::create([this, then] { FinishClose(then); }));
    exit->setTag(kMotionTag);
    root_->runAction(exit);
}

void BasePopUp::FinishClose(const Callback& then) {
    // the callback and the removal below may drop the last reference
    retain();
    // The reference may point into the lambda of the exit action; the copy survives if that action
    // is destroyed during the steps below.
    const Callback after = then;
    state_ = State::Closed;
    setVisible(false);
    setKeypadEnabled(false);
    ReleaseWidgets();
    dim_->stopAllActions();
    dim_->setOpacity(0);
    dim_->setVisible(false);
    // The exit leaves the root off screen or at scale 0; this puts it back for the next opening.
    root_->setPosition(restPosition_);
    root_->setScale(restScaleX_, restScaleY_);
    ENGINE_LOGI("event", "popup closed: %s", layout_.c_str());
    // The slot is cleared and the state is Closed before the callback runs, so the callback can
    // reopen this popup or store a new one in the same slot without it being wiped afterwards.
    if (slot_ != nullptr) *slot_ = nullptr;
    PopUpManager::getInstance()->PopupClosed(this);
    if (removeWhenClosed_) {
        dim_->removeFromParent();
        removeFromParent();
    }
    if (after) after();
    autorelease();
}

void BasePopUp::CancelClicked() {
    puzzle::PlayEffectIfSoundOn(puzzle::SharedFiles::getInstance()->GetCloseBSound());
    CloseWithPresetCallback();
}

void BasePopUp::ReleaseHost() {
    if (!holdsHost_) return;
    holdsHost_ = false;
    host_->release();
}

void BasePopUp::HoldWidgets() {
    // Walks the whole layout tree with an explicit stack. Only widgets that take touches now are
    // recorded, so ReleaseWidgets does not switch on one that was disabled before closing.
    std::vector<engine::Node*> pending{root_};
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), node->getChildren().begin(), node->getChildren().end());
        auto* widget = dynamic_cast<engine::ui::Widget*>(node);
        if (widget == nullptr || !widget->isTouchEnabled()) continue;
        // drops its listener, and with it a touch it holds
        widget->setTouchEnabled(false);
        widget->setHighlighted(false);
        // The reference keeps the pointer valid if the widget is taken out of the layout before
        // ReleaseWidgets reaches it.
        widget->retain();
        heldWidgets_.push_back(widget);
    }
}

void BasePopUp::ReleaseWidgets() {
    // Swapping empties the member list before the loop, so no widget can be released a second time
    // by the destructor.
    std::vector<engine::ui::Widget*> held;
    held.swap(heldWidgets_);
    for (engine::ui::Widget* widget : held) {
        widget->setTouchEnabled(true);
        widget->release();
    }
}

// True claims the touch, also during the exit motion. A closed popup that stays on its parent
// returns false and leaves touches to the screen.
bool BasePopUp::onTouchBegan(engine::Touch*, engine::Event*) { return IsShown(); }

void BasePopUp::onKeyReleased(int keyCode, engine::Event* event) {
    if (keyCode != engine::KeyCode::Back) return;
    // the screen below does not hear the back key while a popup is shown
    if (event != nullptr) event->stopPropagation();
    // During the exit motion the key is still kept from the screen below but does nothing, so the
    // close sound is not repeated.
    if (state_ == State::Open) CancelClicked();
}

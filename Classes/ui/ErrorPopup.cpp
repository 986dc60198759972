/*
 * Builds the error popup from its layout and fills in its texts. Create hands over to
 * initWithTexts, and a layout that fails makes the result null. Both closing buttons lead to the
 * same onClosed callback, and opening is left to the caller.
 */
#include "ui/ErrorPopup.h"

#include "ui/PopupMotion.h"
#include "ui/ScreenButtons.h"
#include "ui/WidgetText.h"

ErrorPopup* ErrorPopup::Create(engine::Node* parent, const std::string& title, const std::string& text,
                               Callback onClosed, bool addWhenOpened, bool removeWhenClosed) {
    auto* popup = new (std::nothrow) ErrorPopup();
    if (popup == nullptr) return nullptr;
    return engine::autoreleasedOrNull(
        popup, popup->initWithTexts(parent, title, text, std::move(onClosed), addWhenOpened, removeWhenClosed));
}

bool ErrorPopup::initWithTexts(engine::Node* parent, const std::string& title, const std::string& text,
                               Callback onClosed, bool addWhenOpened, bool removeWhenClosed) {
    if (!initWithLayout(parent, "error_popup", PopupDirection::Vertical, "x_btn", std::move(onClosed), nullptr,
                        addWhenOpened, false, removeWhenClosed)) {
        return false;
    }
    SetWidgetText(getChildByName("error_title"), title);
    SetWidgetText(getChildByName("error_info"), text);
    puzzle::OnPopupButtonReleased(this, "ok_btn", [this] { CloseWithPresetCallback(); });
    // With addWhenOpened false, opening will not add the popup, so it is attached here and parent
    // must not be null.
    if (!addWhenOpened) parent->addChild(this, popup_motion::kZOrder);
    return true;
}

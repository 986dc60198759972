#pragma once

#include <string>

#include "ui/BasePopUp.h"

// A popup that tells the player what went wrong: a title, a text, an OK
// button and a cancel button. It drops in from above and is not queued: the
// caller opens it with Open.
class ErrorPopup : public BasePopUp {
public:
    // From the layout "error_popup": "error_title" and "error_info" show the
    // texts, "x_btn" and "ok_btn" close it with onClosed. Without
    // addWhenOpened it is added to the parent (z-order 100) at once; with
    // removeWhenClosed it leaves the parent when it closes. Null when the
    // layout cannot be built.
    static ErrorPopup* Create(engine::Node* parent, const std::string& title, const std::string& text,
                              Callback onClosed, bool addWhenOpened, bool removeWhenClosed);

protected:
    ErrorPopup() = default;
    bool initWithTexts(engine::Node* parent, const std::string& title, const std::string& text, Callback onClosed,
                       bool addWhenOpened, bool removeWhenClosed);
};

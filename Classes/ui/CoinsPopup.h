#pragma once

#include "ui/BasePopUp.h"

// The coin shop: six coin packs, each showing its amount of coins.
class CoinsPopup : public BasePopUp {
public:
    static constexpr int kItemCount = 6;

    // From the layout "coins_popup" (it drops in from above): the labels
    // "coins_amount_1" to "coins_amount_6" show the wallet's pack sizes in
    // order; "x_btn" closes it with onClosed. Null when the layout cannot be
    // built.
    static CoinsPopup* Create(engine::Node* parent, Callback onClosed, bool addWhenOpened);

protected:
    CoinsPopup() = default;
    bool initShop(engine::Node* parent, Callback onClosed, bool addWhenOpened);
};

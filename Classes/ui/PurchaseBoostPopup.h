#pragma once

#include "app/state/ICoinsCountChanged.h"
#include "engine/ui/Widget.h"
#include "ui/BasePopUp.h"

// The boost shop for one product bought with coins: its price, the player's
// coins and a purchase button. It follows the balance while it exists.
class PurchaseBoostPopup : public BasePopUp, public ICoinsCountChanged {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    // the source the wallet is told of a purchase
    static constexpr const char* kSource = "PurchaseBoostPopup";

    // From the layout "purchase_boost" (it zooms in): "boost_title" shows the
    // product's name, "price_txt" its price, "coins_txt" the balance;
    // "purchase_btn" buys it; "x_btn" closes it with onClosed. Null when the
    // layout cannot be built.
    static PurchaseBoostPopup* Create(engine::Node* parent, int product, Callback onClosed, bool addWhenOpened);
    ~PurchaseBoostPopup() override;

    // Buys the product with coins. Bought: the popup closes with its preset
    // callback; too few coins: the coin shop opens over it; no connection: an
    // error popup.
    void PurchaseButtonClicked(engine::Ref* sender, TouchEventType type);
    // shows the new balance
    void OnCoinsCountChanged(Wallet* wallet, int const& count) override;

protected:
    PurchaseBoostPopup() = default;
    bool initShop(engine::Node* parent, int product, Callback onClosed, bool addWhenOpened);

private:
    int product_ = 0;
};

/*
 * Sells one product for coins and shows the outcome. initShop fills the layout from the wallet and
 * registers the popup as a wallet delegate, after which balance changes arrive through
 * OnCoinsCountChanged until the destructor unregisters it. A finished touch on the purchase button
 * asks the wallet to buy, and the status it answers decides whether this popup closes or another
 * one opens.
 */
#include "ui/PurchaseBoostPopup.h"

#include <string>

#include "app/Wallet.h"
#include "app/state/SharedFiles.h"
#include "app/state/SoundEffect.h"
#include "ui/CoinsPopup.h"
#include "ui/ErrorPopup.h"
#include "ui/WidgetText.h"

PurchaseBoostPopup* PurchaseBoostPopup::Create(engine::Node* parent, int product, Callback onClosed,
                                               bool addWhenOpened) {
    auto* popup = new (std::nothrow) PurchaseBoostPopup();
    if (popup == nullptr) return nullptr;
    return engine::autoreleasedOrNull(popup, popup->initShop(parent, product, std::move(onClosed), addWhenOpened));
}

// Ends the registration made in initShop, so the wallet does not notify a destroyed popup.
PurchaseBoostPopup::~PurchaseBoostPopup() { Wallet::getInstance()->RemoveDelegate(this); }

bool PurchaseBoostPopup::initShop(engine::Node* parent, int product, Callback onClosed, bool addWhenOpened) {
    // The last false keeps the popup on its parent after closing. Nothing here adds it to the
    // parent, so with addWhenOpened false the caller has to.
    if (!initWithLayout(parent, "purchase_boost", PopupDirection::Zoom, "x_btn", std::move(onClosed), nullptr,
                        addWhenOpened, false, false)) {
        return false;
    }
    product_ = product;
    Wallet* wallet = Wallet::getInstance();
    wallet->AddDelegate(this);
    SetWidgetText(getChildByName("boost_title"), wallet->GetProductName(product));
    SetWidgetText(getChildByName("price_txt"), std::to_string(wallet->GetProductPrice(product)));
    SetWidgetText(getChildByName("coins_txt"), std::to_string(wallet->GetCoinsCount()));
    if (engine::ui::Widget* buy = getChildByName("purchase_btn")) {
        buy->setTouchEnabled(true);
        buy->addTouchEventListener(this, &PurchaseBoostPopup::PurchaseButtonClicked);
    }
    return true;
}

void PurchaseBoostPopup::PurchaseButtonClicked(engine::Ref*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    puzzle::PlayEffectIfSoundOn(puzzle::SharedFiles::getInstance()->GetMenuButtonSound());
    // the answer may close this popup and drop its last reference
    retain();
    Wallet::getInstance()->BuyProduct(
        product_,
        [this](ECoinsPurchaseStatus status) {
            switch (status) {
                case ECoinsPurchaseStatus::Bought: CloseWithPresetCallback(); break;
                case ECoinsPurchaseStatus::NotEnoughCoins:
                    // Created on this popup's host, not on the popup itself; this popup stays
                    // open, so the player can try again.
                    if (CoinsPopup* shop = CoinsPopup::Create(GetHost(), nullptr, true)) shop->Open();
                    break;
                case ECoinsPurchaseStatus::NoConnection:
                    // The final false and true attach the error popup to the host at once and
                    // remove it when it closes.
                    if (ErrorPopup* error = ErrorPopup::Create(GetHost(), "Purchase Error", "No internet connection",
                                                               nullptr, false, true)) {
                        error->Open();
                    }
                    break;
            }
        },
        kSource);
    // Balances the retain above. The object may be destroyed here, so no member may be used after
    // this line.
    release();
}

void PurchaseBoostPopup::OnCoinsCountChanged(Wallet*, int const& count) {
    SetWidgetText(getChildByName("coins_txt"), std::to_string(count));
}

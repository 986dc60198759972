/*
 * Builds on BasePopUp for all opening and closing, and adds only the filling of the amount labels,
 * once, at creation; later changes to the wallet's packs do not reach them.
 */
#include "ui/CoinsPopup.h"

#include <string>
#include <vector>

#include "app/Wallet.h"
#include "ui/WidgetText.h"

CoinsPopup* CoinsPopup::Create(engine::Node* parent, Callback onClosed, bool addWhenOpened) {
    auto* popup = new (std::nothrow) CoinsPopup();
    if (popup == nullptr) return nullptr;
    return engine::autoreleasedOrNull(popup, popup->initShop(parent, std::move(onClosed), addWhenOpened));
}

bool CoinsPopup::initShop(engine::Node* parent, Callback onClosed, bool addWhenOpened) {
    if (!initWithLayout(parent, "coins_popup", PopupDirection::Vertical, "x_btn", std::move(onClosed), nullptr,
                        addWhenOpened, false, false)) {
        return false;
    }
    const std::vector<int>& packs = Wallet::getInstance()->GetPacksQuantity();
    // Labels count from 1 and packs from 0, so coins_amount_1 shows packs[0]. With four packs the
    // loop stops after item 4, and labels 5 and 6 keep the layout's own text.
    for (int item = 1; item <= kItemCount && item <= static_cast<int>(packs.size()); ++item) {
        SetWidgetText(getChildByName("coins_amount_" + std::to_string(item)), std::to_string(packs[item - 1]));
    }
    return true;
}

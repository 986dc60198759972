/*
 * Tests the coin shop and the boost shop against the shared wallet: the amounts shown, a purchase,
 * too few coins, and a shop destroyed while the wallet lives on. A test sets the balance, opens a
 * shop, taps its purchase button and reads the texts, the wallet and the stored boost.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "UiTest.h"
#include "app/Wallet.h"
#include "app/state/Boost.h"
#include "engine/ui/Text.h"
#include "ui/CoinsPopup.h"
#include "ui/PurchaseBoostPopup.h"

using namespace ui_test;

namespace {

// A missing text yields a marker with its name, so a comparison fails with a readable message and
// not on a null pointer.
std::string textOf(BasePopUp* popup, const std::string& name) {
    auto* text = dynamic_cast<engine::ui::Text*>(popup->getChildByName(name));
    return text != nullptr ? text->getString() : "<no text " + name + ">";
}

class ShopPopupTest : public UiTest {
protected:
    template <class Popup>
    Popup* shown(Popup* popup) {
        // Null is passed through, so the caller can check for a failed creation itself.
        if (popup == nullptr) return nullptr;
        popup->Open();
        runSeconds(0.4f);
        return popup;
    }
    CoinsPopup* shownCoinShop() const {
        for (engine::Node* child : screen_->getChildren()) {
            auto* shop = dynamic_cast<CoinsPopup*>(child);
            // Shops that exist but are not shown are skipped.
            if (shop != nullptr && shop->IsShown()) return shop;
        }
        return nullptr;
    }
};

TEST_F(ShopPopupTest, CoinShopShowsThePackSizesInOrder) {
    CoinsPopup* shop = shown(CoinsPopup::Create(screen_, nullptr, true));
    ASSERT_NE(shop, nullptr);
    const std::vector<int>& packs = Wallet::getInstance()->GetPacksQuantity();
    ASSERT_EQ(packs.size(), 6u);
    for (int item = 1; item <= 6; ++item) {
        // Widgets are numbered from 1 and packs from 0, so coins_amount_1 shows packs[0].
        EXPECT_EQ(textOf(shop, "coins_amount_" + std::to_string(item)), std::to_string(packs[item - 1]));
    }
    std::remove((tempDir() + "/coins_popup.json").c_str());
    EXPECT_EQ(CoinsPopup::Create(screen_, nullptr, true), nullptr);
}

TEST_F(ShopPopupTest, BoostShopShowsPriceAndBalanceAndFollowsTheWallet) {
    Wallet* wallet = Wallet::getInstance();
    wallet->SetCoinsCount(20);
    int closed = 0;
    PurchaseBoostPopup* shop = shown(PurchaseBoostPopup::Create(
        screen_, 5, [&] { ++closed; }, true));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(textOf(shop, "boost_title"), "FIREBALL");
    EXPECT_EQ(textOf(shop, "price_txt"), "12");
    EXPECT_EQ(textOf(shop, "coins_txt"), "20");
    // The balance changes while the shop is open, and its text must follow without reopening. The
    // purchase then takes the price of 12 from 25 and leaves 13.
    wallet->SetCoinsCount(25);
    EXPECT_EQ(textOf(shop, "coins_txt"), "25");

    tap(shop->getChildByName("purchase_btn"));
    EXPECT_EQ(wallet->GetCoinsCount(), 13);
    EXPECT_EQ(textOf(shop, "coins_txt"), "13");
    // A fresh object loaded from storage shows that the granted boost was saved and not just
    // counted in memory.
    Boost fireball(BoostTypes::FireBall, nullptr, Boost::KeyFor(BoostTypes::FireBall));
    fireball.Load();
    EXPECT_EQ(fireball.GetCount(), 1) << "the boost is granted";
    runSeconds(0.3f);
    EXPECT_EQ(closed, 1) << "a purchase closes the shop";
    EXPECT_EQ(shownCoinShop(), nullptr);
}

TEST_F(ShopPopupTest, BoostShopWithTooFewCoinsOpensTheCoinShopAndStaysOpen) {
    // One coin short of the price of 12: nothing may be deducted, and the coin shop opens over the
    // boost shop.
    Wallet::getInstance()->SetCoinsCount(11);
    PurchaseBoostPopup* shop = shown(PurchaseBoostPopup::Create(screen_, 5, nullptr, true));
    tap(shop->getChildByName("purchase_btn"));
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 11);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_NE(shownCoinShop(), nullptr);
}

TEST_F(ShopPopupTest, BoostShopLeavesTheWalletWhenDestroyed) {
    // With the last flag false and no opening, the shop gets no parent to keep it alive.
    PurchaseBoostPopup* shop = PurchaseBoostPopup::Create(screen_, 3, nullptr, false);
    ASSERT_NE(shop, nullptr);
    runFrames(1);                              // the only reference was the autorelease pool's
    Wallet::getInstance()->SetCoinsCount(99);  // would reach a destroyed listener
    EXPECT_EQ(Wallet::getInstance()->GetCoinsCount(), 99);
}

}  // namespace

#include "app/Wallet.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "app/state/ClampToInt.h"
#include "app/state/ProgressStore.h"
#include "app/state/SharedFiles.h"
#include "app/state/SoundEffect.h"
#include "engine/storage/UserDefault.h"
#include "levelmodel/LevelsFactory.h"
#include "services/Analytics.h"
#include "services/BubblesClient.h"
#include "services/InAppPurchases.h"
#include "services/platform/GameCenter.h"

namespace {

const char* const kCoinsKey = "coins";

// coin prices by product number
const int8_t kBasePrices[Wallet::kProductCount] = {8, 13, 0, 14, 16, 12, 12, 9,  20, 0,  0,
                                                   0, 0,  0, 15, 10, 0,  0,  15, 17, 12, 14};

const char* const kProductNames[Wallet::kProductCount] = {"EXTRA_TIME",
                                                          "EXTRA_SHOTS",
                                                          "",
                                                          "MAGIC",
                                                          "SNIPER",
                                                          "FIREBALL",
                                                          "MULTICOLOR",
                                                          "FULL_LIVE",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          "",
                                                          "OUT_OF",
                                                          "COTTON",
                                                          "",
                                                          "",
                                                          "PRODUCT_SUPER_AIM",
                                                          "PRODUCT_SUPER_SWAP",
                                                          "PRODUCT_SUPER_AIM_MAP",
                                                          "PRODUCT_SUPER_SWAP_MAP"};

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

bool knownProduct(int product) { return product >= 0 && product < Wallet::kProductCount; }

}  // namespace

// Created on first use and never deleted, so it stays usable until the process ends.
Wallet* Wallet::getInstance() {
    static Wallet* instance = new Wallet();
    return instance;
}

Wallet::Wallet() : packs_{15, 45, 160, 350, 750, 1850} {}

int Wallet::GetCoinsCount() const { return store()->getIntegerForKey(kCoinsKey, kDefaultCoins); }

// An unchanged balance is neither written nor announced. The store is updated before the listeners
// are told, so one that calls GetCoinsCount reads the new value.
void Wallet::SetCoinsCount(int const& n) {
    if (n == GetCoinsCount()) return;
    store()->setIntegerForKey(kCoinsKey, n);
    store()->flush();
    notifyListeners(n);
}

int Wallet::GetProductPrice(int const& product) const {
    const int base = knownProduct(product) ? kBasePrices[product] : 0;
    const double price = base * puzzle::GameCenter::getPriceMultiplier();
    // the factor comes from outside: keep the result a valid, non-negative int
    if (!(price > 0.0)) return 0;
    if (price >= static_cast<double>(INT_MAX)) return INT_MAX;
    // The fraction is dropped: 13 coins at a factor of 0.5 cost 6. The limit above must come
    // first, since converting a double beyond the int range is undefined.
    return static_cast<int>(price);
}

std::string Wallet::GetProductName(int const& product) const {
    return knownProduct(product) ? kProductNames[product] : "";
}

// With 10 coins, product 0 at a price of 8 leaves 2, while product 1 at 13 ends in NotEnoughCoins
// with nothing changed (at a factor of 1). The product is copied and the price read once, so the
// check, the deduction and the report agree even if the caller's variable changes. The callback
// may be empty.
void Wallet::BuyProduct(int const& product, PurchaseCallback callback, char const*) {
    const int item = product;
    const int price = GetProductPrice(item);
    const int balance = GetCoinsCount();
    if (balance < price) {
        if (callback) callback(ECoinsPurchaseStatus::NotEnoughCoins);
        return;
    }
    InAppPurchases::getInstance()->ProvideContent(item, true, nullptr);
    SetCoinsCount(balance - price);
    // SetCoinsCount stays silent when the price is 0; this call informs the listeners in that case
    // too.
    notifyListeners(GetCoinsCount());
    if (callback) callback(ECoinsPurchaseStatus::Bought);
    reportPurchase(item, price);
}

void Wallet::FoundCoins(int const& amount, char const* source) {
    const int credit = amount;
    const std::string from = source != nullptr ? source : "";
    Analytics::getInstance()->trackEvent("Economy", "Source", from, credit);
    puzzle::PlayEffectIfSoundOn(puzzle::SharedFiles::getInstance()->GetSurpriseSound());
    // the balance is not bounded, but it must not wrap around
    SetCoinsCount(classic::AddClamped(GetCoinsCount(), credit));
    if (from.find("StoreItem") != std::string::npos || from.find("StarterPack") != std::string::npos) {
        Analytics::getInstance()->trackEvent(
            "Demand", "Package bought",
            "on_level_" + std::to_string(puzzle::LevelsFactory::getInstance()->GetCurrentLevel()), credit);
    }
    notifyListeners(GetCoinsCount());
    BubblesClient::getInstance()->buUpdateServerData(
        {}, 0, credit, [](const buUpdateData&, fbEErrorCode) {}, false);
}

// Null and repeated registrations are ignored, so a listener is told once per round. The wallet
// stores the bare pointer without owning it: a listener must be removed before it is destroyed.
void Wallet::AddDelegate(ICoinsCountChanged* listener) {
    if (listener == nullptr) return;
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
    listeners_.push_back(listener);
}

bool Wallet::RemoveDelegate(ICoinsCountChanged* listener) {
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found == listeners_.end()) return false;
    listeners_.erase(found);
    return true;
}

void Wallet::notifyListeners(int count) {
    // a listener may add or remove listeners while it is told: walk a copy and
    // skip those that left in the meantime
    const std::vector<ICoinsCountChanged*> snapshot = listeners_;
    // Listeners added during the walk are not in the copy and are first told in the next round.
    for (ICoinsCountChanged* listener : snapshot) {
        if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
        listener->OnCoinsCountChanged(this, count);
    }
}

void Wallet::reportPurchase(int product, int price) {
    BubblesClient* client = BubblesClient::getInstance();
    // Without a connection or a user id nothing is sent; the purchase itself is already complete.
    if (!client->buHasInternetConnection() || ProgressStore::getInstance()->userId.empty()) return;
    client->buUpdateServerData(
        {}, 0, -price,
        [product](const buUpdateData& data, fbEErrorCode code) {
            if (code != fbEErrorCode::Success || !data.legal) return;
            Wallet* wallet = Wallet::getInstance();
            Analytics::getInstance()->trackEvent("Economy", "Paid", wallet->GetProductName(product),
                                                 wallet->GetProductPrice(product));
        },
        false);
}

/*
 * Turns product numbers into goods and passes the platform store's answers on to registered
 * observers. The two halves are separate: an answer only tells observers a status, and nothing is
 * granted until a caller runs ProvideContent with the product number. Answers enter through the
 * exported C functions, wait in a queue as plain ints, and are converted to a status and handed
 * out on the game thread. The observer list has no lock, so adding, removing and notifying belong
 * on that thread.
 */
#include "services/InAppPurchases.h"

#include <algorithm>
#include <string>

#include "app/EaseMechanism.h"
#include "app/Wallet.h"
#include "app/state/Boost.h"
#include "app/state/ClampToInt.h"
#include "app/state/SharedConstants.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "services/BubblesClient.h"
#include "services/platform/PlatformMethods.h"

namespace {

const char* const kTag = "InAppPurchases";

// product numbers sold for money
constexpr int kFirstCoinPack = 9;  // packs 1 to 5: products 9 to 13
constexpr int kLastCoinPack = 13;
constexpr int kStarterPackWithPack6 = 16;
constexpr int kStarterPack = 17;
constexpr int kSuperAim = 18;
constexpr int kSuperSwap = 19;
// bought with coins
constexpr int kFullLife = 7;

// the player's life level, an int up to 100 (a full life), kept under the
// game's own key "life_level"
const char* const kLifeLevelKey = "life_level";
constexpr int kFullLifeLevel = 100;

struct BoostGrant {
    BoostTypes type;
    int amount;
};

// False leaves the grant untouched and tells ProvideContent to try the products that are not
// boosts.
bool boostFor(int product, BoostGrant& grant) {
    switch (product) {
        case 3: grant = {BoostTypes::MagicBall, 1}; return true;
        case 4: grant = {BoostTypes::Sniper, 3}; return true;
        case InAppPurchases::kFireBallProduct: grant = {BoostTypes::FireBall, 1}; return true;
        case 6: grant = {BoostTypes::MultiColor, 1}; return true;
        case 8: grant = {BoostTypes::DeathRow, 1}; return true;
        case InAppPurchases::kBombProduct: grant = {BoostTypes::Bomb, 1}; return true;
        default: return false;
    }
}

// Packs count from 1 and the quantity list from 0: product 11 is pack 3, so it takes packs[2] and
// reports "StoreItem3". A pack beyond the list gives no coins and leaves the level's ease alone.
void creditPack(int pack) {
    const std::vector<int>& packs = Wallet::getInstance()->GetPacksQuantity();
    if (pack < 1 || static_cast<std::size_t>(pack) > packs.size()) return;
    const std::string source = "StoreItem" + std::to_string(pack);
    Wallet::getInstance()->FoundCoins(packs[static_cast<std::size_t>(pack - 1)], source.c_str());
    puzzle::EaseMechanism::getInstance()->ForceEaseCurrentLevel(2);
}

// A key never stored reads as 0, so the first purchase stores 1.
void addToStoredCount(const char* key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(key, classic::AddClamped(store->getIntegerForKey(key, 0), 1));
    store->flush();
}

// Casting an unknown number would give a status no observer has a case for, so anything outside -1
// to 4 counts as Failed; 7 does, for example.
ETransactionStatus statusFrom(int status) {
    if (status < static_cast<int>(ETransactionStatus::NoConnection) ||
        status > static_cast<int>(ETransactionStatus::CompleteAlt)) {
        return ETransactionStatus::Failed;
    }
    return static_cast<ETransactionStatus>(status);
}

}  // namespace

InAppPurchases* InAppPurchases::getInstance() {
    static InAppPurchases* instance = new InAppPurchases();
    return instance;
}

// Product 17 also pays out coins in ProvideContent but is not counted here; 14 is false too.
bool InAppPurchases::IsCoinPack(int product) {
    return (product >= kFirstCoinPack && product <= kLastCoinPack) || product == kStarterPackWithPack6;
}

InAppPurchases::InAppPurchases() {
    // Capturing this is sound because getInstance never deletes the instance.
    answers_.setHandler([this](Answer answer) { handleAnswer(answer); });
}

void InAppPurchases::ProvideContent(const int& product, bool, ICountChanged* listener) {
    BoostGrant grant{BoostTypes::None, 0};
    if (boostFor(product, grant)) {
        Boost* boost = new Boost(grant.type, listener, Boost::KeyFor(grant.type));
        // Load comes before the addition so that the amount goes on top of the loaded count, and
        // Save must follow before the object is deleted.
        boost->Load();
        boost->AddToCount(grant.amount);
        boost->Save();
        delete boost;
        return;
    }
    if (product >= kFirstCoinPack && product <= kLastCoinPack) {
        creditPack(product - kFirstCoinPack + 1);
    } else if (product == kStarterPackWithPack6) {
        creditPack(6);
    } else if (product == kStarterPack) {
        Wallet::getInstance()->FoundCoins(puzzle::SharedConstants::getInstance()->GetStPackCoinsAmount(),
                                          "StarterPack");
        puzzle::EaseMechanism::getInstance()->ForceEaseCurrentLevel(2);
    } else if (product == kFullLife) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        // Sets the level instead of adding to it, so a second purchase at 100 changes nothing.
        store->setIntegerForKey(kLifeLevelKey, kFullLifeLevel);
        store->flush();
    } else if (product == kSuperAim) {
        addToStoredCount("super_aim_amount");
    } else if (product == kSuperSwap) {
        addToStoredCount("super_swap_amount");
    }
}

// The list does not own its observers: each must be removed before it is destroyed. Adding one
// twice still gets it told once.
void InAppPurchases::AddObserver(ITransactionObserver* observer) {
    if (observer == nullptr) return;
    if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end()) return;
    observers_.push_back(observer);
}

void InAppPurchases::RemoveObserver(ITransactionObserver* observer) {
    auto found = std::find(observers_.begin(), observers_.end(), observer);
    if (found != observers_.end()) observers_.erase(found);
}

void InAppPurchases::RestorePurchases() {
    if (!BubblesClient::getInstance()->buHasInternetConnection()) {
        // Skips the queue, so observers run before this call returns.
        notify(kRestoreProduct, ETransactionStatus::NoConnection);
        return;
    }
    // On failure only the log records it; observers hear nothing from this call.
    if (!platform_methods::call(platform_methods::kRestorePurchases)) {
        ENGINE_LOGW(kTag, "the platform half cannot restore purchases");
    }
}

void InAppPurchases::QueueRestoreAnswer(int status) { answers_.append(Answer{kRestoreProduct, status}); }

void InAppPurchases::QueuePurchaseAnswer(int product, int status) { answers_.append(Answer{product, status}); }

void InAppPurchases::notify(int product, ETransactionStatus status) {
    // an observer may add or remove observers while it is told
    const std::vector<ITransactionObserver*> snapshot = observers_;
    for (ITransactionObserver* observer : snapshot) {
        // If A removes B while being told, B is skipped, so it may be deleted right after removal.
        // An observer added meanwhile first hears the next answer.
        if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) continue;
        observer->TransactionStatusChanged(product, status);
    }
}

void InAppPurchases::handleAnswer(const Answer& answer) { notify(answer.product, statusFrom(answer.status)); }

extern "C" {
void InAppPurchases_nativeRestoreAnswer(int status) { InAppPurchases::getInstance()->QueueRestoreAnswer(status); }
void InAppPurchases_nativePurchaseAnswer(int product, int status) {
    InAppPurchases::getInstance()->QueuePurchaseAnswer(product, status);
}
}

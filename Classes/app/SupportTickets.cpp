#include "app/SupportTickets.h"

#include <string>

#include "app/LeadingNumber.h"
#include "app/Wallet.h"
#include "app/state/ClampToInt.h"
#include "engine/storage/UserDefault.h"
#include "levelmodel/LevelInitializer.h"
#include "levelmodel/LevelsFactory.h"
#include "services/BubblesClient.h"

namespace classic {
namespace {

const char* const kSource = "TicketsUpdate";

// A value of 5 covers indexes 0 to 4; zero or a negative value covers none. Levels that already
// have stars keep their stars and score.
void markLevelsWon(int count) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    puzzle::LevelsFactory* levels = puzzle::LevelsFactory::getInstance();
    const int last = count < TicketsHandler::kMaxLevels ? count : TicketsHandler::kMaxLevels;
    for (int index = 0; index < last; ++index) {
        const std::string starsKey = "stars_level_" + std::to_string(index);
        if (store->getIntegerForKey(starsKey, 0) != 0) continue;
        // Selects the level that GetSelectedLevel then builds; the index counts from 0, the
        // current level from 1.
        levels->SetCurrentLevel(index + 1);
        LevelInitializer* level = levels->GetSelectedLevel();
        if (level == nullptr) continue;
        store->setIntegerForKey(starsKey, 2);
        // The stored score is the two-star threshold itself, so it agrees with the two stars
        // written above.
        store->setIntegerForKey("score_level_" + std::to_string(index), level->GetStar2Score());
        delete level;
    }
}

}  // namespace

bool TicketsHandler::operator()(const csTicket& ticket) const {
    Wallet* wallet = Wallet::getInstance();
    const int value = ReadLeadingNumber(ticket.value);
    if (ticket.key == "add_coins") {
        wallet->FoundCoins(value, kSource);
        return true;
    }
    if (ticket.key == "set_coins") {
        // A value of 500 with a balance of 320 credits 180; with 700 nothing is taken away, and
        // the ticket still counts as served. The 64-bit difference cannot overflow, even with a
        // negative balance.
        const long long missing = static_cast<long long>(value) - wallet->GetCoinsCount();
        if (missing > 0) wallet->FoundCoins(ClampToInt(missing), kSource);
        return true;
    }
    if (ticket.key == "set_level_puzzle") {
        markLevelsWon(value);
        return true;
    }
    return false;
}

}  // namespace classic

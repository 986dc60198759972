/*
 * Eases the player's frontier level in steps that grow with losses and time. ReportLose and
 * ReportWin keep the loss count, step and timestamp in the key-value store, and SetLevel reads
 * them at each set-up, may raise the step, and passes the resulting amount to the level before
 * filling the board. SetLevel compares level numbers while the reports compare indexes, hence its
 * + 1.
 */
#include "app/EaseMechanism.h"

#include <string>

#include "app/state/ClampToInt.h"
#include "engine/base/Clock.h"
#include "engine/storage/UserDefault.h"
#include "levelmodel/LevelInitializer.h"
#include "levelmodel/LevelsFactory.h"
#include "services/Analytics.h"

namespace puzzle {
namespace {

const char* const kLostCountKey = "lost_levels_count";
const char* const kEaseStepKey = "curr_ease_level";
const char* const kLastUpdateKey = "last_ease_update_time";

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
double now() { return static_cast<double>(engine::Clock::now()); }
// a missing timestamp reads as now, so it never counts as old
double lastUpdate() { return store()->getDoubleForKey(kLastUpdateKey, now()); }

}  // namespace

EaseMechanism* EaseMechanism::getInstance() {
    static EaseMechanism* instance = new EaseMechanism();
    return instance;
}

void EaseMechanism::SetLevel(LevelInitializer* level, BoardProtocol* board) {
    if (level == nullptr) return;
    LevelsFactory* levels = LevelsFactory::getInstance();
    const int current = levels->GetCurrentLevel();
    // the frontier level's number is one past the greatest index (never above 600)
    if (current == levels->GetGreatestLevel() + 1 && store()->getIntegerForKey(kLostCountKey, 0) > 4) {
        if (now() - lastUpdate() >= kRaiseInterval) {
            store()->setDoubleForKey(kLastUpdateKey, now());
            const int step = classic::AddClamped(store()->getIntegerForKey(kEaseStepKey, 0), 1);
            store()->setIntegerForKey(kEaseStepKey, step);
            // The event names the index, not the number: level 12 is sent as "Level_11".
            Analytics::getInstance()->trackEvent("EaseLevel", "EasyLevelApplied",
                                                 "Level_" + std::to_string(current - 1), step);
        }
        // in long long: a step raised without bound must not overflow
        const long long amount =
            10LL * store()->getIntegerForKey(kEaseStepKey, 0) - 5LL * (store()->getIntegerForKey(kLostCountKey, 0) % 2);
        // Step 1 gives 5 after five losses and 10 after six; step 0 gives -5 or 0 and leaves the
        // description alone. The edit has to come before SetLevel below, which fills the board
        // from it.
        if (amount > 0) level->SetEditForEase(classic::ClampToInt(amount));
    }
    if (board != nullptr) level->SetLevel(board);
}

void EaseMechanism::ReportWin(int index) {
    // The greatest level is read at the time of the call, so once it has moved past index, a win
    // resets nothing.
    if (index != LevelsFactory::getInstance()->GetGreatestLevel()) return;
    store()->setIntegerForKey(kLostCountKey, 0);
    store()->setDoubleForKey(kLastUpdateKey, now());
    store()->setIntegerForKey(kEaseStepKey, 0);
}

void EaseMechanism::ReportLose(int index) {
    if (index != LevelsFactory::getInstance()->GetGreatestLevel()) return;
    const int count = store()->getIntegerForKey(kLostCountKey, 0);
    // The sixth loss restarts the ten-hour wait, whatever the timestamp was before.
    if (count == 5) store()->setDoubleForKey(kLastUpdateKey, now());
    store()->setIntegerForKey(kLostCountKey, classic::AddClamped(count, 1));
}

void EaseMechanism::ForceEaseCurrentLevel(int step) {
    // Dating the last raise back by a full interval, together with a loss count of 5, lets the
    // next frontier set-up raise the step once more. From a stored 0, step 2 becomes 3 there and
    // the amount 30 - 5 = 25.
    store()->setDoubleForKey(kLastUpdateKey, now() - kRaiseInterval);
    const int stored = store()->getIntegerForKey(kEaseStepKey, 0);
    store()->setIntegerForKey(kEaseStepKey, stored >= step ? stored : step);
    store()->setIntegerForKey(kLostCountKey, 5);
}

}  // namespace puzzle

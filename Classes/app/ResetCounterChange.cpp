#include "app/ResetCounterChange.h"

#include <climits>

#include "app/StartupLoading.h"
#include "app/state/ProgressStore.h"
#include "levelmodel/LevelCase.h"

namespace classic {

void ResetCounterChange::Apply(int counter) {
    ProgressStore::setResetCounter(counter);
    ProgressStore::getInstance()->setLevelStarsAndScores("");
    ProgressStore::flush();
    StartupLoading::ReloadLevelsCache();
}

int ResetCounterChange::Reset() {
    int counter = ProgressStore::getResetCounter();
    if (counter == INT_MAX) {
        // no higher counter: this one's levels go
        ProgressStore::getInstance()->removeLevelsProgress(LevelCase::getInstance()->GetGreatestLevel());
    } else {
        // 0 would bring back the levels of before any reset
        counter = counter < 0 ? 1 : counter + 1;
    }
    Apply(counter);
    return counter;
}

}  // namespace classic

#pragma once

#include <string>
#include <vector>

#include "services/BubblesClient.h"

namespace puzzle {

// The player's levels as the game server keeps them, set against the local
// progress. Levels are level indexes.
class ServerProgress {
public:
    // When the server's reset counter is higher than the stored one, it
    // becomes the stored one as a reset would leave it
    // (classic::ResetCounterChange::Apply: the caches then hold its levels);
    // true then.
    static bool RaiseResetCounter(int resetCounter);
    // When the server's counter equals the stored one, the levels whose
    // server score is non-zero and higher than the cached score, in the
    // server's order; otherwise none: levels of an older reset are never
    // taken over.
    static std::vector<buSLevelData> BetterLevels(const std::vector<buSLevelData>& levels, int resetCounter);

    // the pending stars-and-scores text: "level_<index>_<stars>_<score>/" per level
    static std::string PendingListText(const std::vector<buSLevelData>& levels);
};

}  // namespace puzzle

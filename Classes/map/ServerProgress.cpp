/*
 * Merges the game server's level progress into the local one. The counter is raised first, then
 * BetterLevels picks what to take over, because it compares against the stored counter.
 */
#include "map/ServerProgress.h"

#include <cstdio>

#include "app/ResetCounterChange.h"
#include "app/state/ProgressStore.h"
#include "app/state/SharedMembers.h"

namespace puzzle {

bool ServerProgress::RaiseResetCounter(int resetCounter) {
    if (resetCounter <= ProgressStore::getResetCounter()) return false;
    classic::ResetCounterChange::Apply(resetCounter);
    return true;
}

std::vector<buSLevelData> ServerProgress::BetterLevels(const std::vector<buSLevelData>& levels, int resetCounter) {
    std::vector<buSLevelData> better;
    if (resetCounter != ProgressStore::getResetCounter()) return better;
    const SharedMembers* shared = SharedMembers::getInstance();
    for (const buSLevelData& level : levels) {
        // The zero test matters when the cached score is negative: a server score of 0 would
        // otherwise count as better.
        if (level.score != 0 && level.score > shared->GetLevelsScores(level.level)) better.push_back(level);
    }
    return better;
}

std::string ServerProgress::PendingListText(const std::vector<buSLevelData>& levels) {
    std::string text;
    for (const buSLevelData& level : levels) {
        char entry[64];
        // Level 4 with 2 stars and 1500 points gives "level_4_2_1500/".
        std::snprintf(entry, sizeof entry, "level_%d_%d_%d/", level.level, level.stars, level.score);
        text += entry;
    }
    return text;
}

}  // namespace puzzle

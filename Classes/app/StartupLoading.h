#pragma once

#include <deque>
#include <string>

namespace classic {

// One entry of the pending stars-and-scores list ("level_<index>_<stars>_<score>").
struct PendingProgressEntry {
    int level = 0;  // level index
    int stars = -1;
    int score = -1;
};

// The welcome screen's start-up work, apart from its screen: the one-time
// coin move, the progress cache fill and the pending stars-and-scores list
// that the map's server sync leaves in the store.
class StartupLoading {
public:
    // the bar moves after every this many applied entries
    static constexpr int kEntriesPerBarStep = 50;

    // Moves "offline_coins" into "coins" once per installation
    // ("excludeOfflineCoins" marks it done); the balance listeners are not told.
    static void MoveOfflineCoins();

    // Greatest level 0, then every level's stored score and stars into the
    // shared cache (which raises the greatest level), then the current level.
    static void FillLevelsCache();
    // current = greatest + 1 when the greatest level is 1 to 999, else the greatest level
    static void SetCurrentLevelAfterGreatest();
    // level 1 becomes the current one while no level is won
    static void SetFirstLevelCurrentWhileNoneWon();
    // The caches, the greatest and the current level as a start-up leaves
    // them from the store (FillLevelsCache, then level 1 while none is won);
    // for a change of the reset counter during a run.
    static void ReloadLevelsCache();

    // The list split on "/": a final "/" makes no further entry, an empty
    // piece between two "/" is an entry without fields.
    static std::deque<std::string> SplitPendingList(const std::string& text);
    // Fields separated by "_", counted from 1 and again after the fourth:
    // 1 the word "level" (not read), 2 the index, 3 the stars, 4 the score;
    // a missing field keeps its default, numbers read by their leading digits.
    static PendingProgressEntry ParsePendingEntry(const std::string& text);
    // Stores a better score; keeps cached stars of 0 to 3 that are not below
    // the entry's, otherwise recomputes them (at least 1) from the entry's
    // and the cached score against the level's thresholds.
    static void ApplyPendingEntry(const PendingProgressEntry& entry);

    // the bar's percentage once done of total entries are applied, or -1
    // when the bar does not move then
    static int BarPercentAfter(int done, int total);

    StartupLoading() = delete;
};

}  // namespace classic

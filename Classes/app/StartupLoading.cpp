#include "app/StartupLoading.h"

#include <climits>
#include <memory>

#include "app/LeadingNumber.h"
#include "app/state/ClampToInt.h"
#include "app/state/ProgressStore.h"
#include "app/state/SharedMembers.h"
#include "engine/storage/UserDefault.h"
#include "levelmodel/LevelCase.h"
#include "levelmodel/LevelInitializer.h"
#include "levelmodel/LevelsFactory.h"

namespace classic {
namespace {

bool isStarCount(int stars) { return stars >= 0 && stars <= 3; }

}  // namespace

void StartupLoading::MoveOfflineCoins() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!store->getBoolForKey("excludeOfflineCoins", true)) return;
    const int offline = store->getIntegerForKey("offline_coins", 0);
    if (offline > 0) {
        store->setIntegerForKey("coins", AddClamped(store->getIntegerForKey("coins", 0), offline));
        store->setIntegerForKey("offline_coins", 0);
    }
    store->setBoolForKey("excludeOfflineCoins", false);
}

void StartupLoading::FillLevelsCache() {
    puzzle::SharedMembers* shared = puzzle::SharedMembers::getInstance();
    // Must come before the loop, because filling the cache raises this value level by level; a
    // leftover higher value would survive a reload.
    shared->SetUserGreatestLevel(0);
    const int count = LevelCase::getInstance()->GetGreatestLevel();
    // as SetLevelsScores(index) and SetLevelsStars(index) would load them,
    // with one read of the reset counter for all levels
    int index = 0;
    for (const ProgressStore::LevelProgress& level : ProgressStore::getInstance()->getLevelsProgress(count)) {
        shared->SetLevelsScores(index, level.score);
        shared->SetLevelsStars(index, level.stars);
        ++index;
    }
    SetCurrentLevelAfterGreatest();
}

// With 1000 levels, greatest 12 makes 13 current, 1000 stays 1000 as there is no next level, and 0
// stays 0.
void StartupLoading::SetCurrentLevelAfterGreatest() {
    puzzle::SharedMembers* shared = puzzle::SharedMembers::getInstance();
    const int greatest = shared->GetUserGreatestLevel();
    const int count = LevelCase::getInstance()->GetGreatestLevel();
    shared->SetUserCurrentLevel(greatest >= 1 && greatest < count ? greatest + 1 : greatest);
}

// Covers the case that SetCurrentLevelAfterGreatest leaves at 0, and so has to run after it.
void StartupLoading::SetFirstLevelCurrentWhileNoneWon() {
    puzzle::LevelsFactory* levels = puzzle::LevelsFactory::getInstance();
    if (levels->GetGreatestLevel() < 1) levels->SetCurrentLevel(1);
}

void StartupLoading::ReloadLevelsCache() {
    FillLevelsCache();
    SetFirstLevelCurrentWhileNoneWon();
}

std::deque<std::string> StartupLoading::SplitPendingList(const std::string& text) {
    std::deque<std::string> entries;
    std::size_t start = 0;
    // The text "a//b/" gives "a", an empty entry and "b": after the last slash, start equals the
    // size and the loop ends. An empty text gives no entries.
    while (start < text.size()) {
        const std::size_t slash = text.find('/', start);
        if (slash == std::string::npos) {
            entries.push_back(text.substr(start));
            break;
        }
        entries.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }
    return entries;
}

PendingProgressEntry StartupLoading::ParsePendingEntry(const std::string& text) {
    PendingProgressEntry entry;
    if (text.empty()) return entry;
    std::size_t start = 0;
    // The text "level_12_3_4500" gives index 12, 3 stars and score 4500. The counter wraps after
    // four fields, so in a longer text later values overwrite earlier ones.
    for (int field = 0;; field = (field + 1) % 4) {
        const std::size_t end = text.find('_', start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        switch (field) {
            case 1: entry.level = ReadLeadingNumber(piece); break;
            case 2: entry.stars = ReadLeadingNumber(piece); break;
            case 3: entry.score = ReadLeadingNumber(piece); break;
            default: break;  // the word "level"
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return entry;
}

void StartupLoading::ApplyPendingEntry(const PendingProgressEntry& entry) {
    puzzle::SharedMembers* shared = puzzle::SharedMembers::getInstance();
    // Both values are copied before anything is written, so the decisions below rest on the state
    // before this entry.
    const int cachedStars = shared->GetLevelsStars(entry.level);
    const int cachedScore = shared->GetLevelsScores(entry.level);

    puzzle::LevelsFactory* levels = puzzle::LevelsFactory::getInstance();
    // Entries hold an index from 0, while current levels count from 1. This has to precede
    // GetSelectedLevel, which builds the level chosen here; the INT_MAX case keeps the addition
    // from overflowing.
    levels->SetCurrentLevel(entry.level < INT_MAX ? entry.level + 1 : INT_MAX);

    ProgressStore* progress = ProgressStore::getInstance();
    if (cachedScore < entry.score) progress->setLevelScore(entry.level, entry.score);

    if (isStarCount(cachedStars) && isStarCount(entry.stars) && cachedStars >= entry.stars) return;
    // built only for its thresholds; a negative index has no definition: its stars stay
    const std::unique_ptr<LevelInitializer> level(levels->GetSelectedLevel());
    if (!level) return;
    // Either score may reach a threshold: with 3000 cached, 2500 in the entry and thresholds of
    // 2800 and 4000, the level gets 2 stars.
    auto reaches = [&](int threshold) { return entry.score >= threshold || cachedScore >= threshold; };
    int stars = 1;
    if (reaches(level->GetStar2Score())) stars = 2;
    if (reaches(level->GetStar3Score())) stars = 3;
    progress->setLevelStars(entry.level, stars);
}

int StartupLoading::BarPercentAfter(int done, int total) {
    // The -1 also covers a zero total, which would otherwise be a division by zero. Of 120
    // entries, 50 give 41 and 100 give 83; the 64-bit product keeps large counts from overflowing.
    if (done <= 0 || total <= 0 || done % kEntriesPerBarStep != 0) return -1;
    return static_cast<int>(static_cast<long long>(done) * 100 / total);
}

}  // namespace classic

/*
 * Turns level numbers into text keys and reads or writes them through the engine's UserDefault
 * store. The key helpers take the reset counter either from the caller or, in the shorter
 * overloads, from the store at each call; the loops over levels use the first form to read it
 * once. Setting stars or a score writes the store first and then the cache in SharedMembers, while
 * tutorial marks and the plain keys go to the store alone. Among these functions setUser and flush
 * are the ones that ask the store to flush.
 */
#include "app/state/ProgressStore.h"

#include <charconv>

#include "app/state/SharedMembers.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

namespace {

const char* const kPendingListKey = "StarsAndScores";
const char* const kCoinsKey = "coins";
const int kStartingCoins = 30;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// Appends text, or a number as "%d" writes it; the buffer below has room for
// the longest key.
char* append(char* out, const char* text) {
    while (*text != '\0') *out++ = *text++;
    // No terminator is written; the returned end is where the next piece goes.
    return out;
}

char* append(char* out, int number) {
    constexpr int kDigits = 11;  // "-2147483648"
    return std::to_chars(out, out + kDigits, number).ptr;
}

// "<name><level><suffix>", led by "r<reset>_" once the reset counter is
// non-zero; made without a format string: the start-up cache reads two of
// these for every level
std::string levelKey(int reset, const char* name, int level, const char* suffix = "") {
    // The longest result is a tutorial key: 1 + 11 + 1 for the prefix, 9 for the name, 11 for the
    // level and 5 for the suffix, 38 characters in all. A longer name or suffix must still fit, as
    // append checks no bounds.
    char key[64];
    char* out = key;
    // Counter 0 keeps the plain form: level 7 gives stars_level_7, and with counter 2 it gives
    // r2_stars_level_7.
    if (reset != 0) {
        *out++ = 'r';
        out = append(out, reset);
        *out++ = '_';
    }
    out = append(out, name);
    out = append(out, level);
    out = append(out, suffix);
    return std::string(key, out);
}

std::string starsKey(int index, int reset) { return levelKey(reset, "stars_level_", index); }
std::string scoreKey(int index, int reset) { return levelKey(reset, "score_level_", index); }
std::string starsKey(int index) { return starsKey(index, ProgressStore::getResetCounter()); }
std::string scoreKey(int index) { return scoreKey(index, ProgressStore::getResetCounter()); }
std::string tutorialKey(int level, int reset) { return levelKey(reset, "tutorial_", level, "_done"); }
std::string tutorialKey(int level) { return tutorialKey(level, ProgressStore::getResetCounter()); }

}  // namespace

ProgressStore* ProgressStore::getInstance() {
    static ProgressStore* instance = new ProgressStore();
    return instance;
}

int ProgressStore::getLevelStars(const int& index) { return store()->getIntegerForKey(starsKey(index), -1); }

int ProgressStore::getLevelScore(const int& index) { return store()->getIntegerForKey(scoreKey(index), -1); }

void ProgressStore::setLevelStars(const int& index, const int& stars) {
    store()->setIntegerForKey(starsKey(index), stars);
    puzzle::SharedMembers::getInstance()->SetLevelsStars(index, stars);
}

void ProgressStore::setLevelScore(const int& index, const int& score) {
    store()->setIntegerForKey(scoreKey(index), score);
    // Beyond caching the score, this call can raise the greatest level, so a positive score may
    // also move the player's current level on.
    puzzle::SharedMembers::getInstance()->SetLevelsScores(index, score);
}

void ProgressStore::setTutorialDone(const int& level, const int& value) {
    store()->setIntegerForKey(tutorialKey(level), value);
}

bool ProgressStore::getTutorialDone(const int& level) { return store()->getIntegerForKey(tutorialKey(level), 0) != 0; }

int ProgressStore::getLevelStarsForLevelsMode(const int& index) { return getLevelStars(index); }

std::vector<ProgressStore::LevelProgress> ProgressStore::getLevelsProgress(int count) {
    std::vector<LevelProgress> levels;
    // A negative count would turn into a huge size in the cast below.
    if (count <= 0) return levels;
    levels.reserve(static_cast<std::size_t>(count));
    const int reset = getResetCounter();
    for (int index = 0; index < count; ++index) {
        LevelProgress level;
        level.score = store()->getIntegerForKey(scoreKey(index, reset), -1);
        level.stars = store()->getIntegerForKey(starsKey(index, reset), -1);
        levels.push_back(level);
    }
    return levels;
}

void ProgressStore::removeLevelsProgress(int count) {
    const int reset = getResetCounter();
    // The bound is inclusive: a count of 2 clears levels 0, 1 and 2. Keys under other reset
    // counters stay.
    for (int level = 0; level <= count; ++level) {
        store()->deleteValueForKey(scoreKey(level, reset));
        store()->deleteValueForKey(starsKey(level, reset));
        store()->deleteValueForKey(tutorialKey(level, reset));
    }
}

void ProgressStore::setLevelStarsAndScores(std::string text) { store()->setStringForKey(kPendingListKey, text); }

std::string ProgressStore::getLevelStarsAndScores() { return store()->getStringForKey(kPendingListKey, ""); }

void ProgressStore::setUser(const char* id) {
    userId = id != nullptr ? id : "";
    // -1 stands for no balance stored yet, so a player who has spent down to 0 gets no second
    // grant.
    if (store()->getIntegerForKey(kCoinsKey, -1) == -1) store()->setIntegerForKey(kCoinsKey, kStartingCoins);
    store()->flush();
    ENGINE_LOGD("ProgressStore", "current logged user: %s", userId.c_str());
}

int ProgressStore::getResetCounter() {
    // Built once and kept, since the short key helpers come through here on each call.
    static const std::string key(kResetCounterKey);
    return store()->getIntegerForKey(key, 0);
}

void ProgressStore::setResetCounter(int counter) { store()->setIntegerForKey(kResetCounterKey, counter); }

int ProgressStore::getInt(const std::string& key, int defaultValue) {
    return store()->getIntegerForKey(key, defaultValue);
}

void ProgressStore::setInt(const std::string& key, int value) { store()->setIntegerForKey(key, value); }

bool ProgressStore::getBool(const std::string& key, bool defaultValue) {
    return store()->getBoolForKey(key, defaultValue);
}

void ProgressStore::setBool(const std::string& key, bool value) { store()->setBoolForKey(key, value); }

void ProgressStore::flush() { store()->flush(); }

#include "app/state/ProgressStore.h"

#include <cstdio>

#include "app/state/SharedMembers.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

namespace {

const char* const kResetCounterKey = "resetData";
const char* const kPendingListKey = "StarsAndScores";
const char* const kCoinsKey = "coins";
const int kStartingCoins = 30;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// plainFormat takes the level; prefixedFormat takes the reset counter, then the level
std::string levelKey(const char* plainFormat, const char* prefixedFormat, int level) {
    const int reset = store()->getIntegerForKey(kResetCounterKey, 0);
    char key[64];
    if (reset == 0) {
        std::snprintf(key, sizeof key, plainFormat, level);
    } else {
        std::snprintf(key, sizeof key, prefixedFormat, reset, level);
    }
    return key;
}

std::string starsKey(int index) { return levelKey("stars_level_%d", "r%d_stars_level_%d", index); }
std::string scoreKey(int index) { return levelKey("score_level_%d", "r%d_score_level_%d", index); }
std::string tutorialKey(int level) { return levelKey("tutorial_%d_done", "r%d_tutorial_%d_done", level); }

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
    puzzle::SharedMembers::getInstance()->SetLevelsScores(index, score);
}

void ProgressStore::setTutorialDone(const int& level, const int& value) {
    store()->setIntegerForKey(tutorialKey(level), value);
}

bool ProgressStore::getTutorialDone(const int& level) { return store()->getIntegerForKey(tutorialKey(level), 0) != 0; }

int ProgressStore::getLevelStarsForLevelsMode(const int& index) { return getLevelStars(index); }

void ProgressStore::setLevelStarsAndScores(std::string text) { store()->setStringForKey(kPendingListKey, text); }

std::string ProgressStore::getLevelStarsAndScores() { return store()->getStringForKey(kPendingListKey, ""); }

void ProgressStore::setUser(const char* id) {
    userId = id != nullptr ? id : "";
    if (store()->getIntegerForKey(kCoinsKey, -1) == -1) store()->setIntegerForKey(kCoinsKey, kStartingCoins);
    store()->flush();
    ENGINE_LOGD("ProgressStore", "current logged user: %s", userId.c_str());
}

int ProgressStore::getInt(const std::string& key, int defaultValue) {
    return store()->getIntegerForKey(key, defaultValue);
}

void ProgressStore::setInt(const std::string& key, int value) { store()->setIntegerForKey(key, value); }

bool ProgressStore::getBool(const std::string& key, bool defaultValue) {
    return store()->getBoolForKey(key, defaultValue);
}

void ProgressStore::setBool(const std::string& key, bool value) { store()->setBoolForKey(key, value); }

void ProgressStore::flush() { store()->flush(); }

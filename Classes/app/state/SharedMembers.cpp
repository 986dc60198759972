/*
 * Holds one object, built on first use, that loads the sound, payer and first-time settings from
 * the store and then answers from memory; the remaining stored values are read from the store at
 * each call. The progress maps start empty and fill through the SetLevels methods: ProgressStore's
 * setters pass new values in, and the one-argument forms fetch stored ones. Nothing here writes
 * progress back to ProgressStore, so the two classes do not call each other in a loop.
 */
#include "app/state/SharedMembers.h"

#include "app/state/CatalogueSize.h"
#include "app/state/ClampToInt.h"
#include "app/state/ProgressStore.h"
#include "engine/base/Clock.h"
#include "engine/storage/UserDefault.h"
#include "services/platform/GameCenter.h"

namespace puzzle {
namespace {

const char* const kSoundKey = "isSound";
const char* const kMusicKey = "isMusic";
const char* const kSoundVolumeKey = "SoundVol";
const char* const kWatchedComicsKey = "watched_comics";
const char* const kLastVersionCodeKey = "last_version_code";
const char* const kLastRateShowKey = "last_rate_show";
const char* const kDidLastTryWinKey = "did_last_try_win";
const char* const kTotalPlayedTimeKey = "total_played_time";
const char* const kSessionTimestampKey = "current_session_timestamp";
const char* const kPayerKey = "is_payer";
const char* const kFteKey = "FTE";

const int kRatePromptInterval = 10800;  // seconds

SharedMembers* instance = nullptr;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

int nowSeconds() { return static_cast<int>(engine::Clock::now()); }

}  // namespace

SharedMembers* SharedMembers::getInstance() {
    if (instance == nullptr) instance = new SharedMembers();
    return instance;
}

void SharedMembers::resetInstance() {
    // Pointers from an earlier getInstance() dangle after this; with no instance the delete does
    // nothing.
    delete instance;
    instance = nullptr;
}

SharedMembers::SharedMembers() {
    soundOn = store()->getBoolForKey(kSoundKey, true);
    musicOn = store()->getBoolForKey(kMusicKey, true);
    soundVolume = store()->getFloatForKey(kSoundVolumeKey, 1.0f);
    deviceId = GameCenter::getDeviceId();
    payer = store()->getIntegerForKey(kPayerKey, 0) != 0;
    fteFlags = store()->getStringForKey(kFteKey, "");
}

void SharedMembers::SetIfSound(const bool& on) {
    soundOn = on;
    GameCenter::setMobileAdsMute(!on);
    store()->setBoolForKey(kSoundKey, on);
    store()->flush();
}

void SharedMembers::SetIfMusic(const bool& on) {
    musicOn = on;
    store()->setBoolForKey(kMusicKey, on);
    store()->flush();
}

void SharedMembers::SetSoundVol(const float& volume) {
    soundVolume = volume;
    // Only a volume of exactly 0 mutes the ads.
    GameCenter::setMobileAdsMute(volume == 0.0f);
    store()->setFloatForKey(kSoundVolumeKey, volume);
    store()->flush();
}

void SharedMembers::SetIfWatchedComics(const bool& watched) {
    store()->setBoolForKey(kWatchedComicsKey, watched);
    store()->flush();
}

bool SharedMembers::GetIfWatchedComics() const { return store()->getBoolForKey(kWatchedComicsKey, false); }

bool SharedMembers::HandleLastUpdate(int versionCode) {
    const int last = store()->getIntegerForKey(kLastVersionCodeKey, 0);
    // 0 means no version was stored yet, so a first run is recorded but not reported as an update.
    // With 12 stored, a call with 13 returns true and a second one false.
    if (last == 0) {
        store()->setIntegerForKey(kLastVersionCodeKey, versionCode);
        return false;
    }
    if (last != versionCode) {
        store()->setIntegerForKey(kLastVersionCodeKey, versionCode);
        return true;
    }
    return false;
}

bool SharedMembers::NeedToShowRate() {
    const long long lastShown = store()->getIntegerForKey(kLastRateShowKey, 0);
    // Widened so that the subtraction cannot overflow an int. Shown at 1000, the prompt is due
    // again from 11800 on.
    return static_cast<long long>(nowSeconds()) - lastShown >= kRatePromptInterval;
}

void SharedMembers::SetLastShowRateToNow() { store()->setIntegerForKey(kLastRateShowKey, nowSeconds()); }

void SharedMembers::SetDidLastWin(bool won) {
    // The default matches GetDidLastWin, so a first win writes nothing and a first loss stores
    // false.
    if (store()->getBoolForKey(kDidLastTryWinKey, true) != won) store()->setBoolForKey(kDidLastTryWinKey, won);
}

bool SharedMembers::GetDidLastWin() { return store()->getBoolForKey(kDidLastTryWinKey, true); }

int SharedMembers::GetTotalPlayedTime() { return store()->getIntegerForKey(kTotalPlayedTimeKey, 0); }

void SharedMembers::SaveCurrentTimestamp() { store()->setIntegerForKey(kSessionTimestampKey, nowSeconds()); }

void SharedMembers::AddToTotalPlayedTime() {
    const int now = nowSeconds();
    // Without a stored stamp the default makes the elapsed time 0.
    const int stamp = store()->getIntegerForKey(kSessionTimestampKey, now);
    // A stamp from the future (the clock was set back) adds nothing rather
    // than shrinking the total.
    const long long elapsed = static_cast<long long>(now) - stamp;
    if (elapsed > 0) {
        store()->setIntegerForKey(kTotalPlayedTimeKey, classic::ClampToInt(GetTotalPlayedTime() + elapsed));
    }
    // Moves the stamp on, so the next call counts only from here: stamp 500, now 800 and total 100
    // give total 400, and a repeat at 800 adds nothing.
    SaveCurrentTimestamp();
}

void SharedMembers::SetPayerTrue() {
    store()->setIntegerForKey(kPayerKey, 1);
    payer = true;
}

void SharedMembers::SaveFTE(int index) {
    if (index < 0 || index > kMaxFteIndex) return;
    const auto at = static_cast<std::string::size_type>(index);
    if (at < fteFlags.size()) {
        fteFlags[at] = '1';
    } else {
        // Fills the gap with unset flags so that position equals index: from 1 alone, index 3
        // appends two zeros and then a 1, giving 1001.
        fteFlags.append(at - fteFlags.size(), '0');
        fteFlags.push_back('1');
    }
    store()->setStringForKey(kFteKey, fteFlags);
    store()->flush();
}

bool SharedMembers::GetFTE(int index) const {
    // Flags past the end of the string were never set.
    if (index < 0 || static_cast<std::string::size_type>(index) >= fteFlags.size()) return false;
    return fteFlags[static_cast<std::string::size_type>(index)] != '0';
}

void SharedMembers::SetUserGreatestLevel(int n) {
    if (n < 0 || n >= kCatalogueLevelCount) return;
    greatestLevel = n;
    currentLevel = n;
}

void SharedMembers::CheckForUserGreatestLevelUpdate(int index, int score) {
    // The level after the scored one becomes the greatest: with 4 as the greatest, a score of 100
    // at index 4 makes it 5 if the catalogue has that level, while index 3 changes nothing. A
    // missing score of -1 opens nothing, and for the last catalogue level the setter refuses index
    // + 1.
    if (index >= greatestLevel && score > 0 && index < kCatalogueLevelCount) SetUserGreatestLevel(index + 1);
}

void SharedMembers::SetLevelsScores(int index) {
    SetLevelsScores(index, ProgressStore::getInstance()->getLevelScore(index));
}

void SharedMembers::SetLevelsStars(int index) {
    SetLevelsStars(index, ProgressStore::getInstance()->getLevelStars(index));
}

void SharedMembers::SetLevelsScores(int index, int score) {
    CheckForUserGreatestLevelUpdate(index, score);
    levelScores[index] = score;
}

void SharedMembers::SetLevelsStars(int index, int stars) { levelStars[index] = stars; }

namespace {
int cachedOrNone(const std::map<int, int>& cache, int index) {
    // find, unlike the index operator, adds no entry on a miss.
    auto found = cache.find(index);
    if (found == cache.end() || found->second == 0) return -1;
    return found->second;
}
}  // namespace

int SharedMembers::GetLevelsScores(int index) const { return cachedOrNone(levelScores, index); }

int SharedMembers::GetLevelsStars(int index) const { return cachedOrNone(levelStars, index); }

}  // namespace puzzle

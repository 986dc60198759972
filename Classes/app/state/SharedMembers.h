#pragma once

#include <map>
#include <string>

#include "engine/base/Types.h"

namespace puzzle {

// The process-wide state shared by the screens, the board, the modes, the map
// and the popups: stored preferences, the cached progress of every level, and
// run-time fields that one part of the game writes and another reads.
//
// Level arguments called index are level numbers minus 1.
class SharedMembers {
public:
    static SharedMembers* getInstance();

    // Drops the instance so that the next getInstance() builds a new one from
    // the store, as a new process would. Tests only.
    static void resetInstance();

    // ---- stored preferences (each setter flushes the store) ----
    void SetIfSound(const bool& on);
    bool GetIfSound() const { return soundOn; }
    void SetIfMusic(const bool& on);
    bool GetIfMusic() const { return musicOn; }
    void SetSoundVol(const float& volume);
    float GetSoundVol() const { return soundVolume; }
    void SetIfWatchedComics(const bool& watched);
    bool GetIfWatchedComics() const;

    // true when a stored non-zero version code differs from versionCode;
    // stores versionCode whenever it is new
    bool HandleLastUpdate(int versionCode);
    // at least three hours since the rating prompt was last shown
    bool NeedToShowRate();
    void SetLastShowRateToNow();
    void SetDidLastWin(bool won);
    bool GetDidLastWin();

    int GetTotalPlayedTime();
    void SaveCurrentTimestamp();
    // adds the time since the stored session timestamp to the total
    void AddToTotalPlayedTime();

    std::string GetDeviceId() const { return deviceId; }
    void SetPayerTrue();
    bool GetPayer() const { return payer; }

    // first-time flags, one character '0'/'1' per index; a flag is never cleared
    void SaveFTE(int index);
    bool GetFTE(int index) const;

    // ---- progress cache ----
    int GetUserGreatestLevel() const { return greatestLevel; }
    // accepted only for 0 <= n < the catalogue's level count; also sets the current level
    void SetUserGreatestLevel(int n);
    int GetUserCurrentLevel() const { return currentLevel; }
    void SetUserCurrentLevel(int n) { currentLevel = n; }
    void CheckForUserGreatestLevelUpdate(int index, int score);

    // from the progress store
    void SetLevelsScores(int index);
    void SetLevelsStars(int index);
    void SetLevelsScores(int index, int score);
    void SetLevelsStars(int index, int stars);
    // -1 for a level without a cached value or with a cached 0
    int GetLevelsScores(int index) const;
    int GetLevelsStars(int index) const;

    // ---- run-time fields ----
    double ballWidth = 0;
    bool pathBelowCannon = false;
    int pathColumn = 0;
    int pathRow = 0;
    bool pathNearTurret = false;
    engine::Vec2 turretCell;  // (row, column)
    engine::Vec2 pathPoint;
    float boardRightX = 0;
    float boardLeftX = 0;
    double pathStepX = 0;
    double pathStepY = 0;
    double pathSlope = 0;
    bool pathHitSide = false;
    bool pathHitTop = false;
    double boardTopY = 0;
    int boardColumns = 0;
    int visibleRows = 0;
    int levelRows = 0;
    int fullProgressCounter = 0;
    bool skipResumePromo = false;
    int rowsToShooter = 0;
    engine::Vec2 pathTargetPosition;
    engine::Vec2 pathTargetCell;  // (row, column)
    bool inLevel = false;
    bool superAimSelected = false;
    bool superSwapSelected = false;
    int visibleEndRow = 0;
    int reopenLevelIndex = 0;
    int rateLeftTime = 0;
    bool restoreRequested = false;
    bool replayRequested = false;
    bool nextLevelRequested = false;
    bool popupSwishMuted = false;
    bool noButtonSoundOn = true;
    bool chainsSoundArmed = true;
    bool firstLaunch = false;
    int mapTileHeight = 0;
    int greatestBeforeSync = 0;
    int mapGreatestLevel = 0;
    bool randomMineHit = false;
    bool seismicHit = false;
    int lastShotColor = 0;
    float laserLineY = 0;
    int dailyPopupCount = 0;
    double lowestBubbleY = 0;
    float cannonRotation = 0;
    engine::Vec2 fingerPoint;
    engine::Vec2 popupMargins;

    // ---- stored state mirrored in memory ----
    bool soundOn = true;
    bool musicOn = true;
    float soundVolume = 1.0f;
    std::string deviceId;
    std::string fteFlags;
    bool payer = false;
    bool mapStarterPromoAllowed = true;
    std::map<int, int> levelScores;
    std::map<int, int> levelStars;
    int greatestLevel = 0;
    int currentLevel = 0;

    // Flag indexes beyond this are refused so that a wild index cannot grow
    // the stored flag string without bound.
    static constexpr int kMaxFteIndex = 65535;

    SharedMembers(const SharedMembers&) = delete;
    SharedMembers& operator=(const SharedMembers&) = delete;

private:
    SharedMembers();
    ~SharedMembers() = default;
};

}  // namespace puzzle

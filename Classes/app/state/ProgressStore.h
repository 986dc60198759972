#pragma once

#include <string>
#include <vector>

// The player's per-level progress (stars, best score, tutorial mark) in the
// key-value store. Once the stored reset counter "resetData" is non-zero,
// every per-level key carries it as a prefix, so a reset hides the old values
// without deleting them. Writes also update the shared progress cache.
class ProgressStore {
public:
    // the stored reset counter of the per-level keys (int, default 0)
    static constexpr const char* kResetCounterKey = "resetData";

    // one level's stored score and stars, -1 each when absent
    struct LevelProgress {
        int score = -1;
        int stars = -1;
    };

    static ProgressStore* getInstance();

    int getLevelStars(const int& index);
    int getLevelScore(const int& index);
    void setLevelStars(const int& index, const int& stars);
    void setLevelScore(const int& index, const int& score);
    void setTutorialDone(const int& level, const int& value);
    bool getTutorialDone(const int& level);
    int getLevelStarsForLevelsMode(const int& index);
    // levels 0 to count - 1 in order, as getLevelScore and getLevelStars give
    // them, with the reset counter read once
    std::vector<LevelProgress> getLevelsProgress(int count);
    // removes the stars, scores and tutorial marks of levels 0 to count
    // under the current reset counter (no flush)
    void removeLevelsProgress(int count);

    // the pending stars-and-scores list: "level_<index>_<stars>_<score>/" per entry
    void setLevelStarsAndScores(std::string text);
    std::string getLevelStarsAndScores();

    // the signed-in social user; grants the starting coins to a new player
    void setUser(const char* id);

    // the stored reset counter; the setter does not flush
    static int getResetCounter();
    static void setResetCounter(int counter);

    // plain key access (no reset prefix, no flush)
    static int getInt(const std::string& key, int defaultValue);
    static void setInt(const std::string& key, int value);
    static bool getBool(const std::string& key, bool defaultValue);
    static void setBool(const std::string& key, bool value);
    static void flush();

    // id of the signed-in social user; empty when nobody is signed in
    std::string userId;

    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

private:
    ProgressStore() = default;
    ~ProgressStore() = default;
};

#pragma once

namespace puzzle {

class BoardProtocol;
// How a level ended; defined with the game modes.
enum class EOnGameEndReason : int;

// Per-level easing: a loss count, an on/off switch and a last-played time per
// level number, all in the key-value store. While the switch is on and the
// loss count even, a freshly filled board gets neighbours of about one in
// thirty regular bubbles recoloured to that bubble's colour.
// Level arguments are level numbers (1-based).
class EaseLevels {
public:
    static EaseLevels* getInstance();

    // Updates the level's switch, then recolours the board when the scale is 1.
    void MakeEasier(BoardProtocol* board, int level);
    void OnWinLevel(int level);
    // the reason is not used
    void OnLoseLevel(int level, EOnGameEndReason reason);

    int GetLoseCount(int level);
    // writes last-played time, switch and loss count, then flushes
    void StoreLevelData(int level, int ease, int loseCount, long time);
    // 1 while the switch is on and the loss count even, else 0
    int GetLevelEaseScale(int level);
    // turns the switch on after more than five losses and two idle hours
    void UpdateEasierLevel(int level);

    static constexpr int kIdleSeconds = 7200;
    static constexpr int kMinLosses = 5;

    EaseLevels(const EaseLevels&) = delete;
    EaseLevels& operator=(const EaseLevels&) = delete;

private:
    EaseLevels() = default;
    ~EaseLevels() = default;
};

}  // namespace puzzle

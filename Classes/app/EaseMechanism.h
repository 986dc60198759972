#pragma once

class LevelInitializer;

namespace puzzle {

class BoardProtocol;

// Frontier easing: after more than four losses on the player's first
// unbeaten level, the ease step rises at most once every ten hours, and every
// set-up of that level thins its description by 10 x step - 5 x (losses mod 2)
// before the board is filled. All state lives in the key-value store.
// Level arguments are indexes (level number - 1).
class EaseMechanism {
public:
    static EaseMechanism* getInstance();

    // Eases the definition when the current level is the frontier and easing
    // is due, then fills the board from it.
    void SetLevel(LevelInitializer* level, BoardProtocol* board);
    // Results of one play; ignored unless index is the frontier index.
    void ReportWin(int index);
    void ReportLose(int index);
    // Arms easing at once with at least the given step.
    void ForceEaseCurrentLevel(int step);

    // seconds between two raises of the step
    static constexpr double kRaiseInterval = 36000.0;

    EaseMechanism(const EaseMechanism&) = delete;
    EaseMechanism& operator=(const EaseMechanism&) = delete;

private:
    EaseMechanism() = default;
    ~EaseMechanism() = default;
};

}  // namespace puzzle

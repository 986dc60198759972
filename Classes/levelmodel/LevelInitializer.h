#pragma once

#include <vector>

#include "app/state/BoostTypes.h"
#include "levelmodel/GoalKind.h"
#include "levelmodel/LimitKind.h"

namespace puzzle {
class BoardProtocol;
}

// The root of a level description: limits, goal, score values and star
// thresholds. Score values given to the setters are stored multiplied by 10.
// The fields are public: level definitions write several of them directly.
class LevelInitializer {
public:
    LevelInitializer() = default;
    virtual const int& GetReachScore() const;
    virtual void SetReachScore(const int& value);
    virtual const int& GetStar1Score() const;
    virtual void SetStar1Score(const int& value);
    virtual const int& GetStar2Score() const;
    virtual void SetStar2Score(const int& value);
    virtual const int& GetStar3Score() const;
    virtual void SetStar3Score(const int& value);
    virtual const int& GetGravityPercent() const;
    virtual void SetGravityPercent(const int& value);
    virtual const int& GetScorePerPop() const;
    virtual void SetScorePerPop(const int& value);
    virtual const int& GetScorePerFall() const;
    virtual void SetScorePerFall(const int& value);
    virtual ~LevelInitializer();
    // Here: only clears the board.
    virtual void SetLevel(puzzle::BoardProtocol* board);
    virtual void SetNewRows(int rows, puzzle::BoardProtocol* board);
    virtual void SetEditForEase(int amount);

    // Every bubble of the grid gets colour and second colour 0 and loses
    // slime, bomb, spreading, snow, candy and hint; nothing is removed.
    void SetArrayToZeros(puzzle::BoardProtocol* board);

    // FireBall then Bomb, for every level
    std::vector<BoostTypes> GetActiveBoosts() const;
    // none up to level 10, MagicBall for 11 to 16, MagicBall and
    // MultiColorBall from 17
    std::vector<BoostTypes> GetActivePreBoosts(int level) const;

    int limitKind = LimitKind::None;
    int moveLimit = 0;
    int timeLimit = 0;
    int reachScore = 0;   // points x10
    int targetColor = 0;  // a BallColor
    int targetCount = 0;  // dolls to free, set by the play screen
    int star1Score = 0;   // points x10
    int star2Score = 0;
    int star3Score = 0;
    bool levelFlagA = true;  // not read by the game
    int gravityPercent = 0;
    int slimePercent = 0;
    int snowPercent = 0;
    int twoColorPercent = 0;
    bool levelFlagB = false;  // not read by the game
    int scorePerPop = 10;     // points x10
    int scorePerFall = 100;   // points x10
    int levelValueA = 0;      // not read by the game
    int levelValueB = 0;      // not read by the game
    int rowCount = 0;
    int goalKind = GoalKind::ClearScreen;
};

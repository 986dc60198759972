/*
 * Holds a level's score values and default behaviour that derived levels can override. The score
 * setters store ten times their argument while the getters return the stored value, so setting a
 * value just read multiplies it by ten again. Values written straight into the score fields must
 * already be in stored units.
 */
#include "levelmodel/LevelInitializer.h"

#include "board/Ball.h"
#include "board/BoardProtocol.h"

const int& LevelInitializer::GetReachScore() const { return reachScore; }
// An argument of 500 is stored, and read back, as 5000.
void LevelInitializer::SetReachScore(const int& value) { reachScore = value * 10; }
const int& LevelInitializer::GetStar1Score() const { return star1Score; }
void LevelInitializer::SetStar1Score(const int& value) { star1Score = value * 10; }
const int& LevelInitializer::GetStar2Score() const { return star2Score; }
void LevelInitializer::SetStar2Score(const int& value) { star2Score = value * 10; }
const int& LevelInitializer::GetStar3Score() const { return star3Score; }
void LevelInitializer::SetStar3Score(const int& value) { star3Score = value * 10; }
const int& LevelInitializer::GetGravityPercent() const { return gravityPercent; }
// The percentage is kept as given, without the factor of ten.
void LevelInitializer::SetGravityPercent(const int& value) { gravityPercent = value; }
const int& LevelInitializer::GetScorePerPop() const { return scorePerPop; }
void LevelInitializer::SetScorePerPop(const int& value) { scorePerPop = value * 10; }
const int& LevelInitializer::GetScorePerFall() const { return scorePerFall; }
void LevelInitializer::SetScorePerFall(const int& value) { scorePerFall = value * 10; }

LevelInitializer::~LevelInitializer() = default;

void LevelInitializer::SetLevel(puzzle::BoardProtocol* board) { SetArrayToZeros(board); }

// Does nothing by default, so a level adds no rows through this call unless it overrides it.
void LevelInitializer::SetNewRows(int, puzzle::BoardProtocol*) {}

void LevelInitializer::SetEditForEase(int) {}

void LevelInitializer::SetArrayToZeros(puzzle::BoardProtocol* board) {
    if (board == nullptr) return;
    // Walks only the cells already in the grid and adds none; null entries are passed over.
    for (auto& row : board->GetBubbles()) {
        for (auto& cell : row.second) {
            puzzle::Ball* ball = cell.second;
            if (ball == nullptr) continue;
            ball->SetColor(0);
            ball->SetSecondaryColor(0);
            ball->SetIsSlime(false);
            ball->SetIsBomb(false);
            ball->SetSpreadingType(0);
            ball->SetIsSnow(false);
            ball->SetIsCandy(false);
            ball->SetIsHint(false);
        }
    }
}

std::vector<BoostTypes> LevelInitializer::GetActiveBoosts() const { return {BoostTypes::FireBall, BoostTypes::Bomb}; }

std::vector<BoostTypes> LevelInitializer::GetActivePreBoosts(int level) const {
    // Zero and negative levels also fall into this first case.
    if (level <= 10) return {};
    if (level <= 16) return {BoostTypes::MagicBall};
    return {BoostTypes::MagicBall, BoostTypes::MultiColorBall};
}

/*
 * Supplies fixed colours and game tuning numbers through one shared object, plus a few values
 * computed at each call. The life amounts build on one another: the minimum sets the cost per
 * game, which in turn sets the gain per second. The ball ratio and the movement threshold depend
 * on shared state and the window size, so they should be asked for again when those change.
 */
#include "app/state/SharedConstants.h"

#include "app/state/SharedMembers.h"
#include "engine/scene/Director.h"

namespace puzzle {

SharedConstants* SharedConstants::getInstance() {
    static SharedConstants* instance = new SharedConstants();
    return instance;
}

engine::Color3B SharedConstants::GetMenuButtonRegColor() { return {255, 255, 255}; }
engine::Color3B SharedConstants::GetScoreColor() { return {255, 161, 0}; }
engine::Color3B SharedConstants::GetMovesColor() { return {255, 161, 0}; }
engine::Color3B SharedConstants::GetTimerColor() { return {1, 1, 1}; }
engine::Color3B SharedConstants::GetComboColor() { return {250, 205, 121}; }
engine::Color3B SharedConstants::GetComboBackColor() { return {206, 126, 34}; }
engine::Color3B SharedConstants::GetLifeCountColor() { return {255, 255, 255}; }
engine::Color3B SharedConstants::GetBoostsLabelColor() { return {255, 218, 0}; }
engine::Color3B SharedConstants::GetBoostsBackLabelColor() { return {48, 25, 13}; }

int SharedConstants::GetSecondsForLife() { return 1800; }
int SharedConstants::GetMaxLifeCount() { return 5; }
int SharedConstants::BurstSeqToFireball() { return 7; }
int SharedConstants::ComboCountToBomb() { return 10; }
int SharedConstants::BurstSeqToMultiColor() { return 35; }
int SharedConstants::BurstSeqToDeathRow() { return 35; }
int SharedConstants::ExplodeMineRatio() { return 5; }
int SharedConstants::GetMagicShootScore() { return 300; }
int SharedConstants::GetStPackCoinsAmount() { return 100; }
int SharedConstants::GetStPackPercentage() { return 70; }
int SharedConstants::GetStPackTiming() { return 0; }
int SharedConstants::GetWorldTickets() { return 3; }

float SharedConstants::GetMinLife() { return 25.0f; }
// A quarter of what lies above the minimum: (100 - 25) * 0.25 = 18.75, so four games use up the
// range from 100 to 25.
float SharedConstants::GetLifePerGame() { return (100.0f - GetMinLife()) * 0.25f; }
// 18.75 / 1800 is about 0.0104 a second, which regains one game's worth in 1800 seconds. The
// figure equals GetSecondsForLife() but is written out separately, so the two must be changed
// together.
float SharedConstants::GetLifePerSecond() { return GetLifePerGame() / 1800.0f; }

// Follows ballWidth at the time of the call; a width of 60 gives 40.
float SharedConstants::GetPTRatio() { return static_cast<float>(SharedMembers::getInstance()->ballWidth / 1.5); }

int SharedConstants::GetMinMovigPixels() {
    const float width = engine::Director::getInstance()->getWinSize().width;
    // One hundredth of the window width, cut to a whole number: 1080 gives 10, and a width under
    // 100 gives 0.
    return static_cast<int>(static_cast<double>(width) * 0.01);
}

engine::Color3B STARTER_PACK_TEXT_COLOR() { return engine::Color3B::white(); }
engine::Color3B DAILY_BONUS_TEXT_COLOR() { return engine::Color3B::white(); }

}  // namespace puzzle

#pragma once

#include "engine/base/Types.h"

namespace puzzle {

// The game's tuning numbers and a few text colours. Every value comes from a
// virtual getter; derived values call the getters they derive from, so an
// override of a base value changes everything derived from it.
class SharedConstants {
public:
    static SharedConstants* getInstance();

    virtual engine::Color3B GetMenuButtonRegColor();
    virtual engine::Color3B GetScoreColor();
    virtual engine::Color3B GetMovesColor();
    virtual engine::Color3B GetTimerColor();
    virtual engine::Color3B GetComboColor();
    virtual engine::Color3B GetComboBackColor();
    virtual engine::Color3B GetLifeCountColor();
    virtual engine::Color3B GetBoostsLabelColor();
    virtual engine::Color3B GetBoostsBackLabelColor();
    virtual int GetSecondsForLife();
    virtual int GetMaxLifeCount();
    virtual int BurstSeqToFireball();
    virtual int ComboCountToBomb();
    virtual int BurstSeqToMultiColor();
    virtual int BurstSeqToDeathRow();
    virtual int ExplodeMineRatio();
    virtual int GetMagicShootScore();
    virtual int GetStPackCoinsAmount();
    virtual int GetStPackPercentage();
    virtual int GetStPackTiming();
    virtual int GetWorldTickets();
    virtual float GetMinLife();
    // (100 - GetMinLife()) * 0.25
    virtual float GetLifePerGame();
    // GetLifePerGame() / 1800
    virtual float GetLifePerSecond();
    // screen points per physics metre: the bubble diameter / 1.5
    virtual float GetPTRatio();
    // a hundredth of the window width, truncated
    virtual int GetMinMovigPixels();

    virtual ~SharedConstants() = default;

protected:
    SharedConstants() = default;
};

// Text colours of two level-map labels.
engine::Color3B STARTER_PACK_TEXT_COLOR();
engine::Color3B DAILY_BONUS_TEXT_COLOR();

}  // namespace puzzle

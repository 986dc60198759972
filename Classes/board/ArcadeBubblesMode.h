#pragma once

#include <map>

#include "app/state/BoostTypes.h"
#include "board/BaseBubblesMode.h"

class Boost;
class LevelInitializer;

namespace puzzle {

// The level mode: for now the arming of boosts against the play screen's
// boost counters.
class ArcadeBubblesMode : public BaseBubblesMode {
public:
    // Neither the level nor the counters are owned.
    ArcadeBubblesMode(LevelInitializer* level, const std::map<BoostTypes, Boost*>& boosts);

    // Arms the boost. A paid arming takes one unit (SetCount(count - 1)) and
    // is refused while the kind's count is 0 or less or it has no counter;
    // any arming is refused while another boost is armed. True when armed.
    bool SetCommon(const BoostTypes& kind, bool isFree);
    // Disarms the armed boost and gives back the unit its arming took.
    void cancelActiveBoost();

    BoostTypes GetActiveBoost() const { return activeBoost_; }
    bool IsBoostActive() const { return activeBoost_ != BoostTypes::None; }
    bool IsActiveBoostFree() const { return activeFree_; }
    Boost* GetBoost(const BoostTypes& kind) const;
    LevelInitializer* GetLevel() const { return level_; }

private:
    LevelInitializer* level_;
    std::map<BoostTypes, Boost*> boosts_;
    BoostTypes activeBoost_ = BoostTypes::None;
    bool activeFree_ = false;
};

}  // namespace puzzle

/*
 * Arms at most one boost at a time and settles its cost against the counters handed in at
 * construction. SetCommon remembers whether the arming was free, so that cancelActiveBoost can
 * return just what was taken.
 */
#include "board/ArcadeBubblesMode.h"

#include "app/state/Boost.h"

namespace puzzle {

ArcadeBubblesMode::ArcadeBubblesMode(LevelInitializer* level, const std::map<BoostTypes, Boost*>& boosts)
    : level_(level), boosts_(boosts) {}

Boost* ArcadeBubblesMode::GetBoost(const BoostTypes& kind) const {
    auto found = boosts_.find(kind);
    return found != boosts_.end() ? found->second : nullptr;
}

bool ArcadeBubblesMode::SetCommon(const BoostTypes& kind, bool isFree) {
    if (kind == BoostTypes::None || IsBoostActive()) return false;
    if (!isFree) {
        Boost* boost = GetBoost(kind);
        // Checked before anything changes, so a refused arming leaves the count and the mode as
        // they were.
        if (boost == nullptr || boost->GetCount() <= 0) return false;
        boost->SetCount(boost->GetCount() - 1);
    }
    activeBoost_ = kind;
    activeFree_ = isFree;
    return true;
}

void ArcadeBubblesMode::cancelActiveBoost() {
    if (!IsBoostActive()) return;
    // a free arming took no unit, so none is given back
    if (!activeFree_) {
        if (Boost* boost = GetBoost(activeBoost_)) boost->AddToCount(1);
    }
    activeBoost_ = BoostTypes::None;
    activeFree_ = false;
}

}  // namespace puzzle

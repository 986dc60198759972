/*
 * Maps two stored test values to variant numbers at each call, so a changed stored value counts
 * from the next query; an absent aimType is bucket 0, variant 0.
 */
#include "app/state/ABTests.h"

#include "engine/storage/UserDefault.h"

namespace puzzle {

ABTests* ABTests::getInstance() {
    static ABTests* instance = new ABTests();
    return instance;
}

int ABTests::AimingMethod() const {
    const int bucket = engine::UserDefault::getInstance()->getIntegerForKey("aimType", 0);
    if (bucket <= 32) return 0;
    if (bucket <= 66) return 2;
    return 3;
}

int ABTests::ComicsMethod() const {
    return engine::UserDefault::getInstance()->getBoolForKey("showComicsAB", false) ? 0 : 2;
}

}  // namespace puzzle

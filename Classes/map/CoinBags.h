#pragma once

namespace puzzle {

// The coin bags of the map: every kEvery-th level carries one, which the
// first win of that level collects. "last_level_found_coins" keeps the
// highest level whose bag was collected; a progress reset sets it back to 0.
class CoinBags {
public:
    static constexpr int kEvery = 5;
    static constexpr int kCoins = 5;
    static constexpr const char* kFoundKey = "last_level_found_coins";
    static constexpr const char* kSource = "Map";

    static bool HasBag(int number) { return number > 0 && number % kEvery == 0; }
    // the bag of the level is still on the map
    static bool IsWaiting(int number);
    // After a win of level number: credits its waiting bag (FoundCoins with
    // kCoins and kSource) and records it. True when a bag was collected.
    static bool Collect(int number);
};

}  // namespace puzzle

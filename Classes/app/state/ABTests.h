#pragma once

namespace puzzle {

// Turns the stored A/B test buckets into variants.
class ABTests {
public:
    static ABTests* getInstance();

    // 0 (bucket up to 32), 2 (33 to 66) or 3 (67 and above) from "aimType"
    int AimingMethod() const;
    // 0 when "showComicsAB" is set, otherwise 2
    int ComicsMethod() const;
    // the level test group handed to the catalogue; always -1
    int GetLevelsTestGroup() const { return -1; }

    ABTests(const ABTests&) = delete;
    ABTests& operator=(const ABTests&) = delete;

private:
    ABTests() = default;
    ~ABTests() = default;
};

}  // namespace puzzle

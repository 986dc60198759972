#pragma once

#include <ctime>

namespace engine {

// The wall clock behind every "now" of the game, in whole seconds since the
// epoch. Tests fix or move it; otherwise it is the C library's time().
class Clock {
public:
    static std::time_t now();
    static void setFixed(std::time_t seconds);
    static void advance(std::time_t seconds);  // fixes the clock first when it is not fixed
    static void useSystem();
    static bool isFixed();
};

}  // namespace engine

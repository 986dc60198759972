/*
 * Switches between the system time and a stored value, both flag and value being atomics that any
 * thread may read.
 */
#include "engine/base/Clock.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> fixedMode{false};
std::atomic<std::time_t> fixedValue{0};
}  // namespace

std::time_t Clock::now() { return fixedMode.load() ? fixedValue.load() : std::time(nullptr); }

void Clock::setFixed(std::time_t seconds) {
    // Stored before the flag, so a reader that sees the switch to fixed mode does not get the
    // value from before it.
    fixedValue.store(seconds);
    fixedMode.store(true);
}

void Clock::advance(std::time_t seconds) {
    if (!fixedMode.load()) setFixed(std::time(nullptr));
    fixedValue.fetch_add(seconds);
}

void Clock::useSystem() { fixedMode.store(false); }

bool Clock::isFixed() { return fixedMode.load(); }

}  // namespace engine

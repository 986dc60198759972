#pragma once

#include <climits>

namespace classic {

// the value, or the nearer end of the int range when it lies outside
inline int ClampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// value + amount, held at the ends of the int range (a stored counter at the
// top stays there)
inline int AddClamped(int value, int amount) { return ClampToInt(static_cast<long long>(value) + amount); }

}  // namespace classic

#pragma once

#include <climits>

namespace classic {

// the value, or the nearer end of the int range when it lies outside
inline int ClampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace classic

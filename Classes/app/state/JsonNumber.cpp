/*
 * Builds autoreleased numbers from an int or a double and derives the int half of the latter by
 * clamped truncation.
 */
#include "app/state/JsonNumber.h"

#include <climits>
#include <cmath>
#include <new>

JsonNumber* JsonNumber::create(int value) {
    return engine::autoreleasedOrNull(new (std::nothrow) JsonNumber(value, static_cast<double>(value)), true);
}

JsonNumber* JsonNumber::createWithDouble(double value) {
    return engine::autoreleasedOrNull(new (std::nothrow) JsonNumber(truncatedToInt(value), value), true);
}

int JsonNumber::truncatedToInt(double value) {
    if (std::isnan(value)) return 0;
    // The range is checked before the cast because converting an out-of-range double to int is
    // undefined: 3e9 gives 2147483647, -2.7 gives -2.
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

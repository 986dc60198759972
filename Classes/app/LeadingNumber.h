#pragma once

#include <climits>
#include <cstdlib>
#include <string>

namespace classic {

// Leading-digit conversion: an optional sign and digits, 0 without them;
// values beyond the int range are clamped.
inline int ReadLeadingNumber(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace classic

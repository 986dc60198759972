/*
 * Parses text with std::from_chars, which ignores the locale, and accepts the result only when the
 * parse consumed the text to its end.
 */
#include "engine/base/NumberText.h"

#include <charconv>
#include <cmath>

namespace engine {

bool parseNumber(std::string_view text, bool whole, double& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (whole) {
        long long value = 0;
        const auto result = std::from_chars(first, last, value);
        if (result.ec != std::errc() || result.ptr != last) return false;
        out = static_cast<double>(value);
        return true;
    }
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    // "inf" and "nan" parse without an error, so the isfinite test is what refuses them.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace engine

#pragma once

#include <string_view>

namespace engine {

// The number that the whole text spells, with no white space or '+' around
// it: a whole number that fits a long long when whole is set, else any finite
// number. False (out unchanged) when the text is not such a number.
bool parseNumber(std::string_view text, bool whole, double& out);

}  // namespace engine

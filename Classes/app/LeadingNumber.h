#pragma once

#include <cstdlib>
#include <string>

#include "app/state/ClampToInt.h"

namespace classic {

// Leading-digit conversion: an optional sign and digits, 0 without them;
// values beyond the int range are clamped.
inline int ReadLeadingNumber(const std::string& text) { return ClampToInt(std::strtoll(text.c_str(), nullptr, 10)); }

}  // namespace classic

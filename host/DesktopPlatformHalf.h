#pragma once

#include <map>
#include <string>

namespace host {

// Registers the desktop stand-in of the application's platform half: the
// methods whose answers the host's options give (a method without an answer
// stays unregistered, so the game gives its neutral answer) and sinks for the
// analytics events, which are logged.
void registerDesktopPlatformHalf(const std::map<std::string, std::string>& answers);

// What is wrong with the answers, or empty: an unknown name, or a value that
// is not of its method's type (a whole number for version_code, a finite
// number for price_factor, true|false|yes|no|1|0 for the switches, a
// readable file for promo_image, a restore status for restore).
std::string checkPlatformAnswers(const std::map<std::string, std::string>& answers);

}  // namespace host

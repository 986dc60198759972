#pragma once

#include <map>
#include <string>

namespace host {

// Registers the desktop stand-in of the application's platform half: the
// methods whose answers the host's options give (a method without an answer
// stays unregistered, so the game gives its neutral answer) and sinks for the
// analytics events, which are logged.
void registerDesktopPlatformHalf(const std::map<std::string, std::string>& answers);

}  // namespace host

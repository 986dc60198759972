#pragma once

#include <string>
#include <vector>

namespace engine {

// Opens links in the system browser. Headless: the link is logged and kept in
// a list that tests read; nothing is launched.
class Browser {
public:
    // true when the link was handed over; false for an empty link
    static bool openURL(const std::string& url);

    static const std::vector<std::string>& openedURLs();
    static void clearOpenedURLs();
};

}  // namespace engine

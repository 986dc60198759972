/*
 * Records links instead of launching them: each non-empty link is logged and appended to one
 * function-local list, which keeps duplicates and grows until it is cleared.
 */
#include "engine/platform/Browser.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

std::vector<std::string>& opened() {
    static std::vector<std::string> urls;
    return urls;
}

}  // namespace

bool Browser::openURL(const std::string& url) {
    if (url.empty()) {
        ENGINE_LOGW("Browser", "no link to open");
        return false;
    }
    ENGINE_LOGI("Browser", "open %s", url.c_str());
    opened().push_back(url);
    return true;
}

const std::vector<std::string>& Browser::openedURLs() { return opened(); }

void Browser::clearOpenedURLs() { opened().clear(); }

}  // namespace engine

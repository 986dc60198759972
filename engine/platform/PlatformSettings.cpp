/*
 * Keeps named strings in one process-wide map; a stored empty string counts as set and wins over
 * the fallback.
 */
#include "engine/platform/PlatformSettings.h"

namespace engine {

PlatformSettings* PlatformSettings::getInstance() {
    static PlatformSettings* instance = new PlatformSettings();
    return instance;
}

std::string PlatformSettings::get(const std::string& name, const std::string& fallback) const {
    auto found = values_.find(name);
    return found == values_.end() ? fallback : found->second;
}

}  // namespace engine

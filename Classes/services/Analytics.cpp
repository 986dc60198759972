/*
 * Forwards the user id and events to the platform half as bridge calls with a fixed argument
 * order; no result is read and nothing is kept here.
 */
#include "services/Analytics.h"

#include "engine/bridge/PlatformBridge.h"
#include "services/platform/PlatformMethods.h"

Analytics* Analytics::getInstance() {
    // Made on first use and never deleted, so no destructor runs at exit.
    static Analytics* instance = new Analytics();
    return instance;
}

void Analytics::setUser(const std::string& id) {
    platform_methods::call(platform_methods::kAnalyticsSetUser, {engine::BridgeValue::string(id)});
}

void Analytics::trackEvent(const std::string& category, const std::string& action, const std::string& label,
                           int value) {
    platform_methods::call(platform_methods::kAnalyticsTrackEvent,
                           {engine::BridgeValue::string(category), engine::BridgeValue::string(action),
                            engine::BridgeValue::string(label), engine::BridgeValue::integer(value)});
}

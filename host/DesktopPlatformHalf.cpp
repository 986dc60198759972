#include "host/DesktopPlatformHalf.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/bridge/PlatformBridge.h"
#include "services/platform/PlatformMethods.h"

namespace host {
namespace {

using engine::BridgeValue;

void answer(const platform_methods::Method& method, BridgeValue value) {
    engine::PlatformBridge::getInstance()->registerMethod(
        method.classPath, method.name, method.signature,
        [value](const std::vector<BridgeValue>&) { return value; });
}

void logCall(const platform_methods::Method& method) {
    const std::string label = std::string(method.classPath) + "." + method.name;
    engine::PlatformBridge::getInstance()->registerMethod(
        method.classPath, method.name, method.signature, [label](const std::vector<BridgeValue>& args) {
            std::string text;
            for (const BridgeValue& arg : args) {
                if (!text.empty()) text += ", ";
                text += arg.kind() == BridgeValue::Kind::Int ? std::to_string(arg.asInt()) : arg.asString();
            }
            ENGINE_LOGD("platform", "%s(%s)", label.c_str(), text.c_str());
            return BridgeValue::null();
        });
}

bool isTrue(const std::string& text) { return text == "true" || text == "1" || text == "yes"; }

}  // namespace

void registerDesktopPlatformHalf(const std::map<std::string, std::string>& answers) {
    for (const auto& entry : answers) {
        const std::string& name = entry.first;
        const std::string& value = entry.second;
        if (name == "device_id") {
            answer(platform_methods::kGetDeviceId, BridgeValue::string(value));
        } else if (name == "price_factor") {
            answer(platform_methods::kGetPriceMultiplier, BridgeValue::real(std::strtod(value.c_str(), nullptr)));
        } else if (name == "version_code") {
            answer(platform_methods::kGetCurrentAppVersionCode,
                   BridgeValue::integer(std::strtoll(value.c_str(), nullptr, 10)));
        } else if (name == "from_notification") {
            answer(platform_methods::kGetIfFromNotificationOnce, BridgeValue::boolean(isTrue(value)));
        } else if (name == "online") {
            answer(platform_methods::kHasInternetConnection, BridgeValue::boolean(isTrue(value)));
        } else if (name == "social_logged_in") {
            answer(platform_methods::kFacebookIsLoggedIn, BridgeValue::boolean(isTrue(value)));
        } else if (name == "access_token") {
            answer(platform_methods::kFacebookGetAccessToken, BridgeValue::string(value));
        } else {
            ENGINE_LOGD("host", "platform answer '%s' is not used by the desktop platform half", name.c_str());
        }
    }
    logCall(platform_methods::kAnalyticsSetUser);
    logCall(platform_methods::kAnalyticsTrackEvent);
    logCall(platform_methods::kFirebaseEvent);
    logCall(platform_methods::kRateUs);
}

}  // namespace host

/*
 * Fetches each value from the platform half through platform_methods::call and checks it before
 * handing it on. No answer, or one outside the accepted range, becomes the neutral default.
 * Nothing is cached, so each getter asks again.
 */
#include "services/platform/GameCenter.h"

#include <cmath>

#include "services/platform/PlatformMethods.h"

namespace puzzle {
using platform_methods::call;

double GameCenter::getPriceMultiplier() {
    auto answer = call(platform_methods::kGetPriceMultiplier);
    if (!answer) return 1.0;
    const double factor = answer->asDouble(1.0);
    // a factor that is not a positive finite number would make prices free or invalid
    if (!std::isfinite(factor) || factor <= 0.0) return 1.0;
    return factor;
}

int GameCenter::getCurrentAppVersionCode() {
    auto answer = call(platform_methods::kGetCurrentAppVersionCode);
    if (!answer) return 0;
    const long long code = answer->asInt(0);
    // The range is tested while the value is still a long long: 2147483648 gives 0 here instead of
    // being narrowed to a wrong int.
    if (code < 0 || code > 2147483647LL) return 0;
    return static_cast<int>(code);
}

bool GameCenter::getIfFromNotificationOnce() {
    auto answer = call(platform_methods::kGetIfFromNotificationOnce);
    return answer ? answer->asBool(false) : false;
}

std::string GameCenter::getDeviceId() {
    auto answer = call(platform_methods::kGetDeviceId);
    if (!answer) return "default";
    return answer->asString("default");
}

void GameCenter::setMobileAdsMute(bool) {}

}  // namespace puzzle

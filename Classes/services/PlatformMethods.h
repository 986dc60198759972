#pragma once

// Static methods of the platform half that the bridges call: class path,
// method name and JNI signature of each, in one place.
namespace platform_methods {

struct Method {
    const char* classPath;
    const char* name;
    const char* signature;
};

constexpr const char* kActivityClass = "fizzwick/Zephyrine";
constexpr const char* kGameCenterClass = "fizzwick/GameCenter";
constexpr const char* kAnalyticsClass = "fizzwick/Analytics";
constexpr const char* kFireBaseClass = "fizzwick/FireBaseAnalytics";

constexpr Method kGetDeviceId{kActivityClass, "getDeviceId", "()Ljava/lang/String;"};
constexpr Method kGetPriceMultiplier{kGameCenterClass, "getPriceMultiplier", "()D"};
constexpr Method kGetCurrentAppVersionCode{kGameCenterClass, "getCurrentAppVersionCode", "()I"};
constexpr Method kGetIfFromNotificationOnce{kGameCenterClass, "getIfFromNotificationOnce", "()Z"};

constexpr Method kAnalyticsSetUser{kAnalyticsClass, "setUser", "(Ljava/lang/String;)V"};
constexpr Method kAnalyticsTrackEvent{kAnalyticsClass, "trackEvent",
                                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"};

constexpr Method kFirebaseEvent{kFireBaseClass, "firebaseEvent", "(Ljava/lang/String;Ljava/lang/String;)V"};

}  // namespace platform_methods

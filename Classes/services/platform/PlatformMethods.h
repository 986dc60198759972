#pragma once

#include <optional>
#include <vector>

#include "engine/bridge/PlatformBridge.h"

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
constexpr const char* kFacebookClass = "fizzwick/Facebook";
constexpr const char* kInAppPurchasesClass = "fizzwick/InAppPurchases";
constexpr const char* kCrossPromotionClass = "com/corvant/crosspromotion/CrossPromotionBridge";

constexpr Method kGetDeviceId{kActivityClass, "getDeviceId", "()Ljava/lang/String;"};
constexpr Method kGetPriceMultiplier{kGameCenterClass, "getPriceMultiplier", "()D"};
constexpr Method kGetCurrentAppVersionCode{kGameCenterClass, "getCurrentAppVersionCode", "()I"};
constexpr Method kGetIfFromNotificationOnce{kGameCenterClass, "getIfFromNotificationOnce", "()Z"};

constexpr Method kAnalyticsSetUser{kAnalyticsClass, "setUser", "(Ljava/lang/String;)V"};
constexpr Method kAnalyticsTrackEvent{kAnalyticsClass, "trackEvent",
                                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"};

constexpr Method kFirebaseEvent{kFireBaseClass, "firebaseEvent", "(Ljava/lang/String;Ljava/lang/String;)V"};

// network client
constexpr Method kHasInternetConnection{kActivityClass, "hasInternetConnection", "()Z"};
constexpr Method kRateUs{kActivityClass, "rateUs", "()V"};
constexpr Method kFacebookIsLoggedIn{kFacebookClass, "isLoggedIn", "()Z"};
constexpr Method kFacebookGetAccessToken{kFacebookClass, "getAccessToken", "()Ljava/lang/String;"};

// full-screen ad: true when the platform half shows one; it then calls
// LoadingTransition_nativeFullScreenAdClosed when the ad closes
constexpr Method kShowFullScreenAd{kActivityClass, "showFullScreenAd", "()Z"};

// purchases; the answers come back through the exported native callbacks
constexpr Method kRestorePurchases{kInAppPurchasesClass, "restorePurchases", "()V"};

// cross-promotion; an ad object has the fields "promoName", "unit", "link",
// "ad" (image key), "ad_image_arr" (image bytes), "button" (image key) and
// "button_image_arr" (image bytes); a version-update object has
// "description", "link" and "force"
constexpr Method kCrossPromotionGameResumed{kCrossPromotionClass, "gameResumed",
                                            "(Z)Lcom/corvant/crosspromotion/PromotionalAd;"};
constexpr Method kCrossPromotionHasAdForUnit{kCrossPromotionClass, "hasAdForUnit", "(Ljava/lang/String;)Z"};
constexpr Method kCrossPromotionAdForUnit{kCrossPromotionClass, "adForUnit",
                                          "(Ljava/lang/String;Z)Lcom/corvant/crosspromotion/PromotionalAd;"};
constexpr Method kCrossPromotionGetVersionUpdateData{kCrossPromotionClass, "getVersionUpdateData",
                                                     "()Lcom/corvant/crosspromotion/VersionUpdateData;"};
constexpr Method kCrossPromotionAdShown{kCrossPromotionClass, "adShown", "(Ljava/lang/String;Ljava/lang/String;)V"};
constexpr Method kCrossPromotionAdDismissed{kCrossPromotionClass, "adDissmissed",
                                            "(Ljava/lang/String;Ljava/lang/String;)V"};
constexpr Method kCrossPromotionOpenLink{kCrossPromotionClass, "openLink",
                                         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"};

// the method's answer, or nothing when the platform half lacks it
inline std::optional<engine::BridgeValue> call(const Method& method,
                                               const std::vector<engine::BridgeValue>& args = {}) {
    return engine::PlatformBridge::getInstance()->callStatic(method.classPath, method.name, method.signature, args);
}

}  // namespace platform_methods

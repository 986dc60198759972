#pragma once

#include <string>

namespace puzzle {

// Values of the application that the platform half supplies at run time.
// Each answers a neutral value when the platform method is missing.
class GameCenter {
public:
    // the coin-price factor; 1.0 when unknown
    static double getPriceMultiplier();
    // the app's version code; 0 when unknown
    static int getCurrentAppVersionCode();
    // the app was opened from a notification; false when unknown
    static bool getIfFromNotificationOnce();
    // the device identifier; "default" when unknown
    static std::string getDeviceId();
    // the sound of mobile ads is not controlled from here; no effect
    static void setMobileAdsMute(bool mute);

    GameCenter() = delete;
};

}  // namespace puzzle

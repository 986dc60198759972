/*
 * Shared ground for the economy tests: a fixture that replaces platform calls with local handlers,
 * and recorders for what the wallet sends out. Analytics calls pass through the platform bridge
 * into the events list, while balance changes reach listeners directly. A test registers its
 * listeners through listen(), which lets TearDown take them off the wallet singleton before the
 * base fixture cleans up.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "../FreshStateTest.h"
#include "app/Wallet.h"
#include "app/state/ICoinsCountChanged.h"
#include "engine/bridge/PlatformBridge.h"
#include "levelmodel/LevelsFactory.h"
#include "services/platform/PlatformMethods.h"

// One analytics event as the platform half receives it.
struct TrackedEvent {
    std::string category;
    std::string action;
    std::string label;
    int value = 0;
    // Lets whole event lists be compared with EXPECT_EQ; the stream operator below makes a
    // mismatch readable in the test output.
    bool operator==(const TrackedEvent& other) const {
        return category == other.category && action == other.action && label == other.label && value == other.value;
    }
};

inline std::ostream& operator<<(std::ostream& out, const TrackedEvent& e) {
    return out << e.category << "/" << e.action << "/" << e.label << "/" << e.value;
}

// Records the balances it is told, and the order of calls in a shared log.
class CoinsRecorder : public ICoinsCountChanged {
public:
    explicit CoinsRecorder(std::vector<std::string>* log = nullptr) : log_(log) {}
    void OnCoinsCountChanged(Wallet*, int const& count) override {
        counts.push_back(count);
        // The log is optional and can be shared, which shows the order between listeners and
        // purchase callbacks; counts belongs to this recorder alone.
        if (log_ != nullptr) log_->push_back("told " + std::to_string(count));
    }
    std::vector<int> counts;

private:
    std::vector<std::string>* log_;
};

// A fresh installation whose platform half records analytics events.
class EconomyTest : public FreshStateTest {
protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        recordAnalytics();
    }

    void TearDown() override {
        // Listeners are often locals of the test body and have ended by now, so the list serves as
        // addresses to look up and not as objects to call. A listener the test already removed, or
        // registered twice, may be in it too.
        for (ICoinsCountChanged* listener : registered_) Wallet::getInstance()->RemoveDelegate(listener);
        FreshStateTest::TearDown();
    }

    void recordAnalytics() {
        const auto& m = platform_methods::kAnalyticsTrackEvent;
        engine::PlatformBridge::getInstance()->registerMethod(
            m.classPath, m.name, m.signature, [this](const std::vector<engine::BridgeValue>& args) {
                // A call with another number of arguments leaves no event, so a changed argument
                // list shows up as a missing event in the tests.
                if (args.size() == 4) {
                    events.push_back({args[0].asString(), args[1].asString(), args[2].asString(),
                                      static_cast<int>(args[3].asInt())});
                }
                return engine::BridgeValue::null();
            });
    }

    static void setPriceFactor(double factor) {
        const auto& m = platform_methods::kGetPriceMultiplier;
        // The factor is captured by value. Calling this again registers a handler under the same
        // name, which is how a price table can change the factor from row to row.
        engine::PlatformBridge::getInstance()->registerMethod(
            m.classPath, m.name, m.signature,
            [factor](const std::vector<engine::BridgeValue>&) { return engine::BridgeValue::real(factor); });
    }

    // a listener registered with the wallet for this test
    void listen(ICoinsCountChanged* listener) {
        Wallet::getInstance()->AddDelegate(listener);
        registered_.push_back(listener);
    }

    static Wallet* wallet() { return Wallet::getInstance(); }
    static puzzle::LevelsFactory* levels() { return puzzle::LevelsFactory::getInstance(); }

    std::vector<TrackedEvent> events;

private:
    std::vector<ICoinsCountChanged*> registered_;
};

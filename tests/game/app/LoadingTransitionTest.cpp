#include <string>
#include <thread>
#include <vector>

#include "app/LoadingTransition.h"
#include "engine/actions/InstantActions.h"
#include "engine/bridge/PlatformBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/FreshStateTest.h"
#include "levelmodel/LevelsFactory.h"
#include "services/platform/PlatformMethods.h"

namespace {

// A screen that builds itself in setScene, as the map and the play screens do.
class BuiltLater : public engine::Layer {
public:
    static BuiltLater* create(std::vector<std::string>* log) {
        auto* layer = new BuiltLater();
        layer->log_ = log;
        return engine::autoreleasedOrNull(layer, layer->init());
    }
    void setScene() override { log_->push_back("setScene"); }

private:
    // Points at the fixture's log and does not own it. makeIncoming clears that vector instead of
    // replacing it, so the pointer stays valid.
    std::vector<std::string>* log_ = nullptr;
};

class LoadingTransitionTest : public FreshStateTest {
protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        runFrames(1);
        makeIncoming();
    }

    void makeIncoming() {
        log_.clear();
        incoming_ = engine::Scene::create();
        incoming_->addChild(BuiltLater::create(&log_));
    }

    LoadingTransition* start(bool withAd) {
        LoadingTransition* transition = LoadingTransition::create(0.5f, incoming_, withAd);
        // Set before the scene is replaced, so the callback is in place before the transition's
        // first frame.
        transition->SetCallback(engine::CallFunc::create([this] { log_.push_back("callback"); }));
        engine::Director::getInstance()->replaceScene(transition);
        runFrames(1);
        return transition;
    }
    // Adding 0.5 rounds to the nearest frame: 0.15 s is meant to be 9 frames, but a product just
    // under 9 would be cut to 8.
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // closesAtOnce: the platform's own thread reports the ad closed before the call returns
    static void answerAd(bool shown, int* asked, bool closesAtOnce = false) {
        const platform_methods::Method& m = platform_methods::kShowFullScreenAd;
        engine::PlatformBridge::getInstance()->registerMethod(
            m.classPath, m.name, m.signature, [shown, asked, closesAtOnce](const auto&) {
                ++*asked;
                // Joining makes the order certain: the closing has been reported in full, from
                // another thread, before the caller learns whether the ad was shown.
                if (closesAtOnce) std::thread(LoadingTransition_nativeFullScreenAdClosed).join();
                return engine::BridgeValue::boolean(shown);
            });
    }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }

    std::vector<std::string> log_;
    engine::Scene* incoming_ = nullptr;
};

TEST_F(LoadingTransitionTest, BuildsTheSceneBehindTheCurtainThenEndsAndRunsTheCallback) {
    LoadingTransition* transition = start(false);
    EXPECT_TRUE(transition->isCurtainDown());
    EXPECT_FALSE(incoming_->isVisible());

    // the given duration does not end it
    runSeconds(1.1f);
    // More than twice the given 0.5 s has passed, and still nothing is built.
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(running(), transition);

    runSeconds(0.15f);
    // Construction falls between 1.1 and 1.25 s, while the curtain still hides it. By the end of
    // that span the curtain is going up and the scene is visible.
    EXPECT_EQ(log_, std::vector<std::string>{"setScene"});
    EXPECT_FALSE(transition->isCurtainDown());
    EXPECT_TRUE(incoming_->isVisible());

    runSeconds(1.1f);
    EXPECT_EQ(running(), transition);
    runSeconds(0.2f);
    EXPECT_EQ(running(), incoming_);
    EXPECT_EQ(log_, (std::vector<std::string>{"setScene", "callback"}));
}

TEST_F(LoadingTransitionTest, AdIsAskedForAboveLevelTwoAndTheSceneWaitsForItsEnd) {
    struct Case {
        int level;
        bool adShown;
        bool closesAtOnce;
        int expectedAsks;
        bool waits;
    } cases[] = {
        {2, true, false, 0, false}, {3, false, false, 1, false},
        {3, true, false, 1, true},  {3, true, true, 1, false},  // the answer came before the call returned
        {3, false, true, 1, false},                             // and an ad that was not shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " shown " << c.adShown << " closes at once " << c.closesAtOnce);
        makeIncoming();
        int asked = 0;
        answerAd(c.adShown, &asked, c.closesAtOnce);
        puzzle::LevelsFactory::getInstance()->SetCurrentLevel(c.level);
        start(true);
        // The same 1.25 s after which the test without an ad found its scene built, so an empty
        // log here means the transition is waiting for the ad.
        runSeconds(1.25f);
        EXPECT_EQ(asked, c.expectedAsks);
        EXPECT_EQ(log_.empty(), c.waits);
        if (c.waits) {
            // Three more seconds change nothing: time alone does not end the wait, only the
            // closing report does.
            runSeconds(3.0f);
            EXPECT_TRUE(log_.empty());
            LoadingTransition_nativeFullScreenAdClosed();
            runFrames(1);
            EXPECT_EQ(log_, std::vector<std::string>{"setScene"});
        }
        // Leaves room for the curtain to rise, which took between 1.1 and 1.3 s above, so every
        // case ends on the incoming scene.
        runSeconds(1.5f);
        EXPECT_EQ(running(), incoming_);
    }
}

}  // namespace

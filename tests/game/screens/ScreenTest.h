#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../FreshStateTest.h"
#include "../KeptMap.h"
#include "app/WelcomeScreen.h"
#include "engine/bridge/PlatformBridge.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "map/LevelsMapLayer.h"
#include "play/ArcadeLevelLayer.h"
#include "play/LevelLayer.h"
#include "play/LionTutorialLevelLayer.h"
#include "services/platform/PlatformMethods.h"
#include "support/PlayerInput.h"
#include "ui/BasePopUp.h"

using testing_support::pressBack;
using testing_support::tap;
using testing_support::tapAt;
using testing_support::tapWidget;

// A fresh installation with a writable folder of its own, the placeholder
// resources on the search path and the screens' caches loaded, as the
// start-up work leaves them.
class ScreenTest : public FreshStateTest {
protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(BUBBLE_PLACEHOLDER_DIR);
        // the access token's key file goes there
        engine::FileUtils::getInstance()->setWritablePath(tempDir());
        puzzle::LevelsMapLayer::PreloadCache();
        puzzle::LevelLayer::PreloadCaching();
        puzzle::ArcadeLevelLayer::PreloadCaching();
        srand48(2024);
    }

    void TearDown() override {
        engine::PlatformSettings::getInstance()->clear();
        dropKeptMap();
        FreshStateTest::TearDown();
    }

    // the analytics events sent, as "category|action|label|value"
    std::vector<std::string>& recordEvents() {
        const auto& m = platform_methods::kAnalyticsTrackEvent;
        engine::PlatformBridge::getInstance()->registerMethod(
            m.classPath, m.name, m.signature, [this](const std::vector<engine::BridgeValue>& args) {
                events_.push_back(args[0].asString() + "|" + args[1].asString() + "|" + args[2].asString() + "|" +
                                  std::to_string(args[3].asInt()));
                return engine::BridgeValue::null();
            });
        return events_;
    }

    // counts the calls of a platform method, answering with value
    int& countCalls(const platform_methods::Method& m, engine::BridgeValue value = engine::BridgeValue::null()) {
        int& count = calls_[std::string(m.classPath) + "." + m.name];
        engine::PlatformBridge::getInstance()->registerMethod(m.classPath, m.name, m.signature,
                                                              [&count, value](const std::vector<engine::BridgeValue>&) {
                                                                  ++count;
                                                                  return value;
                                                              });
        return count;
    }

    // a built play screen of level number, in a running scene
    puzzle::LionTutorialLevelLayer* enterLevel(int number) {
        shared()->SetUserCurrentLevel(number);
        engine::Scene* scene = puzzle::LionTutorialLevelLayer::createScene();
        scene->setScene();
        run(scene);
        return static_cast<puzzle::LionTutorialLevelLayer*>(scene->getChildren().front());
    }

    // a built map kept in the welcome screen's slot, in a running scene
    puzzle::LevelsMapLayer* showMap() {
        puzzle::LevelsMapLayer* map = keptMap();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(map);
        run(scene);
        return map;
    }

    // the scene runs from the next frame on, in place of a running one
    void run(engine::Scene* scene) {
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(scene);
        } else {
            director->replaceScene(scene);
        }
        runFrames(1);
    }

    std::vector<std::string> events_;
    std::map<std::string, int> calls_;
};

/*
 * Shared ground for the tests of the app's shell: it prepares resources, popups and log capture,
 * and offers helpers to show a welcome screen, step time and look at the running layer. Setup
 * builds on ServicesTest and runs after it; teardown goes the other way and calls the base last.
 * The using declarations give including tests the input helpers unqualified.
 */
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "app/WelcomeScreen.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/KeptMap.h"
#include "game/services/ServicesFixture.h"
#include "map/LevelsMapLayer.h"
#include "support/PlayerInput.h"
#include "ui/BasePopUp.h"
#include "ui/PopUpManager.h"

using services_test::answer;
using testing_support::pressBack;
using testing_support::takeEffects;
using testing_support::tap;
using testing_support::tapAt;
using testing_support::tapWidget;

// A fresh installation with the placeholder resources on the search path, a
// running scene, and the game's events ("event" log lines) recorded.
class ShellTest : public services_test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(BUBBLE_PLACEHOLDER_DIR);
        PopUpManager::getInstance()->Clear();
        runFrames(1);
        engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& line) {
            if (level == engine::LogLevel::Info && tag == "event") gameEvents_.push_back(line);
        });
    }

    void TearDown() override {
        // The sink captures this fixture, so it is removed before the rest is taken apart.
        engine::setLogSink({});
        PopUpManager::getInstance()->Clear();
        engine::Director::getInstance()->reset();
        // The kept map outlives its screens, so the director's reset does not suffice; it is
        // dropped after the reset, when no scene runs.
        dropKeptMap();
        ServicesTest::TearDown();
    }

    // a welcome screen in place of the running scene, entered
    classic::WelcomeScreen* showWelcome(bool firstLaunch) {
        engine::Scene* scene = classic::WelcomeScreen::createScene(firstLaunch);
        engine::Director::getInstance()->replaceScene(scene);
        runFrames(1);
        // The screen is the scene's first child; the cast gives null if that is something else.
        return dynamic_cast<classic::WelcomeScreen*>(scene->getChildren().front());
    }

    void runSeconds(double seconds) { runFrames(static_cast<int>(std::lround(seconds * 60.0))); }

    // Null without a running scene or with an empty one. During a transition the running scene is
    // the transition itself, not the screen it leads to.
    engine::Node* runningLayer() const {
        const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene != nullptr && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }

    std::vector<std::string> gameEvents_;
};

#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/FreshStateTest.h"
#include "support/PlayerInput.h"
#include "ui/PopUpManager.h"

namespace ui_test {

using testing_support::pressBack;
using testing_support::takeEffects;
using testing_support::tap;
using testing_support::tapAt;

// A screen that records what the popups and the input tell it.
class RecordingScreen : public engine::Layer {
public:
    static RecordingScreen* create() { return engine::initAndAutorelease(new (std::nothrow) RecordingScreen()); }
    bool init() override {
        if (!Layer::init()) return false;
        setKeypadEnabled(true);
        setTouchEnabled(true);
        return true;
    }
    void Opened() { log.push_back("opened"); }
    void onKeyReleased(int keyCode, engine::Event*) override { log.push_back("key " + std::to_string(keyCode)); }
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        log.push_back("touch");
        return true;
    }
    std::vector<std::string> log;

private:
    RecordingScreen() = default;
};

// Copies the placeholder resources (written once at build time) to the folder,
// where a test may change them, and puts it on the search path.
inline void installPlaceholderResources(const std::string& folder) {
    std::error_code error;
    std::filesystem::copy(BUBBLE_PLACEHOLDER_DIR, folder,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          error);
    ASSERT_FALSE(error) << error.message();
    engine::FileUtils::getInstance()->addSearchPath(folder);
}

// A fresh installation with the placeholder resources on the search path and
// a running scene whose only child is a recording screen.
class UiTest : public FreshStateTest {
protected:
    void SetUp() override {
        FreshStateTest::SetUp();
        installPlaceholderResources(tempDir());
        PopUpManager::getInstance()->Clear();
        engine::Scene* scene = engine::Scene::create();
        screen_ = RecordingScreen::create();
        scene->addChild(screen_);
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
        engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& line) {
            if (level == engine::LogLevel::Info && tag == "event") events_.push_back(line);
        });
    }
    void TearDown() override {
        engine::setLogSink({});
        PopUpManager::getInstance()->Clear();
        FreshStateTest::TearDown();
    }

    void runSeconds(float seconds) { runFrames(static_cast<int>(std::ceil(seconds * 60.0f)) + 1); }

    void writeResource(const std::string& name, const std::string& text) {
        std::ofstream(tempDir() + "/" + name) << text;
    }

    RecordingScreen* screen_ = nullptr;
    std::vector<std::string> events_;
};

}  // namespace ui_test

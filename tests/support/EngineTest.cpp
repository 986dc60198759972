/*
 * Puts the engine's shared singletons into a known state before each test and clears them after
 * it, and offers helpers that step the main loop. Since the singletons outlive a test, whatever
 * one leaves behind would reach the next.
 */
#include "support/EngineTest.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/images/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Browser.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/storage/UserDefault.h"

namespace testing_support {

void EngineTest::SetUp() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setView(engine::View::create({720, 1280}));
    director->getEventDispatcher()->setEnabled(true);
    engine::FileUtils::getInstance()->reset();
    engine::Clock::setFixed(1700000000);
    // never the user's own store
    engine::UserDefault::setStorePath(":memory:");
    engine::AudioEngine::getInstance()->reset();
    engine::Browser::clearOpenedURLs();
}

void EngineTest::TearDown() {
    // no callback of this test may run in a later one
    engine::HttpClient::getInstance()->shutdown();
    engine::Director::getInstance()->reset();
    engine::SpriteFrameCache::getInstance()->removeAllSpriteFrames();
    engine::TextureCache::getInstance()->cancelAllAsyncLoads();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::instance().drain();
    // Set before the folder is removed below, so the store path no longer names a file in it.
    engine::UserDefault::setStorePath(":memory:");
    engine::Clock::useSystem();
    if (!tempDir_.empty()) {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(tempDir_, ignored);
    }
}

void EngineTest::runFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(dt);
}

// done() is asked before each frame, so no frame runs when it holds at the start. The deadline
// uses the steady clock, which the fixed engine clock does not touch.
bool EngineTest::runFramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool EngineTest::runFramesUntilAnswered() {
    const bool answered = runFramesUntil([] { return engine::HttpClient::getInstance()->getOutstandingCount() == 0; });
    // Two more frames let callbacks run that are still waiting when the count reaches 0. They run
    // after a timeout as well.
    runFrames(2);
    return answered;
}

const std::string& EngineTest::tempDir() {
    if (tempDir_.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "bubble-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer; tempDir_ is set only once the folder exists.
        if (::mkdtemp(pattern.data()) == nullptr) {
            // never fall back to a shared folder: TearDown removes this one whole
            std::perror("mkdtemp");
            std::abort();
        }
        tempDir_ = pattern;
    }
    return tempDir_;
}

}  // namespace testing_support

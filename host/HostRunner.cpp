#include "host/HostRunner.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "engine/storage/UserDefault.h"
#include "host/DesktopPlatformHalf.h"
#include "host/InputScript.h"

namespace host {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;

engine::LogLevel parseLevel(const std::string& name) {
    if (name == "debug") return engine::LogLevel::Debug;
    if (name == "warn") return engine::LogLevel::Warn;
    if (name == "error") return engine::LogLevel::Error;
    return engine::LogLevel::Info;
}

void applySettings(const HostOptions& options) {
    engine::PlatformSettings* settings = engine::PlatformSettings::getInstance();
    if (!options.gameServer.empty()) settings->set("game_server_url", options.gameServer);
    if (!options.supportServer.empty()) settings->set("support_server_url", options.supportServer);
    for (const auto& answer : options.platformAnswers) settings->set("platform." + answer.first, answer.second);
    registerDesktopPlatformHalf(options.platformAnswers);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(options.resourceDir.empty() ? std::string("resources") : options.resourceDir);
    if (!options.dataDir.empty()) {
        files->setWritablePath(options.dataDir);
        engine::UserDefault::setStorePath(files->getWritablePath() + "store.sqlite");
    }
}

void deliver(const ScriptEvent& event, engine::Application* app) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    switch (event.kind) {
        case ScriptEvent::Kind::TouchDown: input->handleTouchBegan(event.id, event.location); break;
        case ScriptEvent::Kind::TouchMove: input->handleTouchMoved(event.id, event.location); break;
        case ScriptEvent::Kind::TouchUp: input->handleTouchEnded(event.id, event.location); break;
        case ScriptEvent::Kind::TouchCancel: input->handleTouchCancelled(event.id, event.location); break;
        case ScriptEvent::Kind::Key:
            input->handleKeyPressed(event.id);
            input->handleKeyReleased(event.id);
            break;
        case ScriptEvent::Kind::Background: app->applicationDidEnterBackground(); break;
        case ScriptEvent::Kind::Foreground: app->applicationWillEnterForeground(); break;
        case ScriptEvent::Kind::Quit: engine::Director::getInstance()->end(); break;
    }
}

}  // namespace

int runHost(const HostOptions& options) {
    engine::setMinimumLogLevel(parseLevel(options.logLevel));
    if (options.width <= 0 || options.height <= 0) {
        std::fprintf(stderr, "host: the view size must be positive\n");
        return 2;
    }

    std::vector<ScriptEvent> script;
    if (!options.scriptFile.empty()) {
        std::string text;
        if (!engine::FileUtils::getInstance()->getData(options.scriptFile, text)) {
            std::fprintf(stderr, "host: cannot read the input script %s\n", options.scriptFile.c_str());
            return 2;
        }
        std::string error;
        if (!parseInputScript(text, script, error)) {
            std::fprintf(stderr, "host: %s: %s\n", options.scriptFile.c_str(), error.c_str());
            return 2;
        }
    }

    applySettings(options);
    // one process per data folder: a second one would lose the first one's writes
    if (engine::UserDefault::getInstance()->isHeldByAnotherProcess()) {
        const std::string store = engine::UserDefault::getStorePath();
        const std::size_t slash = store.find_last_of('/');
        std::fprintf(stderr, "host: the data folder %s is in use by another process\n",
                     slash == std::string::npos ? "." : store.substr(0, slash).c_str());
        return 1;
    }
    engine::View::setPlatformView(engine::View::create(
        {static_cast<float>(options.width), static_cast<float>(options.height)}));

    engineMain(nullptr);
    engine::Application* app = engine::Application::getInstance();
    if (app == nullptr) {
        std::fprintf(stderr, "host: the start-up hook made no application\n");
        return 1;
    }
    if (!app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "host: the launch handler refused to start\n");
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    if (options.initialFocus) app->applicationWillEnterForeground();

    std::size_t next = 0;
    long frame = 0;
    const long lastFrame = static_cast<long>(options.durationSeconds / kFrameTime + 0.5);
    while (!director->hasEnded() && frame < lastFrame) {
        const double now = frame * kFrameTime;
        while (next < script.size() && script[next].time <= now + 1e-9) deliver(script[next++], app);
        director->mainLoop(static_cast<float>(kFrameTime));
        ++frame;
    }
    ENGINE_LOGI("host", "stopped after %.2f s of simulated time (%s)", frame * kFrameTime,
                director->hasEnded() ? "the game ended" : "time is up");
    director->reset();
    return 0;
}

}  // namespace host

#include "host/HostRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scene/View.h"
#include "engine/storage/UserDefault.h"
#include "host/DesktopPlatformHalf.h"
#include "host/InputScript.h"
#include "host/SceneNames.h"
#include "host/SnapshotWriter.h"
#include "host/StoryLog.h"
#include "host/TapTarget.h"

namespace host {
namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr double kTimeSlack = 1e-9;
// the touch that "tap <name>" makes: no script touch has this id
constexpr int kTapTouchId = kMaxScriptTouchId + 1;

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

// what is wrong with the options, or empty
std::string checkOptions(const HostOptions& options) {
    if (options.width <= 0 || options.height <= 0) return "the view size must be positive";
    if (!(options.durationSeconds >= 0) || !std::isfinite(options.durationSeconds)) {
        return "the duration must be a finite number of seconds that is not negative";
    }
    const bool sized = options.snapshotWidth != 0 || options.snapshotHeight != 0;
    if (sized && (options.snapshotWidth <= 0 || options.snapshotHeight <= 0 ||
                  options.snapshotWidth > kMaxSnapshotSide || options.snapshotHeight > kMaxSnapshotSide)) {
        return "the picture size must be from 1x1 to " + std::to_string(kMaxSnapshotSide) + "x" +
               std::to_string(kMaxSnapshotSide);
    }
    for (double time : options.snapshotTimes) {
        if (!(time >= 0) || !std::isfinite(time)) return "picture times must be finite and not negative";
    }
    if (options.snapshotDir.empty() && (sized || !options.snapshotTimes.empty())) {
        return "--snapshot-at and --snapshot-size need a picture folder (--snapshots DIR)";
    }
    return std::string();
}

// Runs the game frame by frame and tells what happens.
class HostRun {
public:
    HostRun(const HostOptions& options, StoryLog& story, std::unique_ptr<SnapshotWriter> pictures)
        : options_(options), story_(story), pictures_(std::move(pictures)) {}

    bool start(std::vector<ScriptEvent> script);
    void run();
    int exitCode() const { return failed_ ? 1 : 0; }

private:
    void deliver(const ScriptEvent& event);
    void tap(const ScriptEvent& event);
    void noticeSceneChange();
    void takePicture();

    const HostOptions& options_;
    StoryLog& story_;
    std::vector<ScriptEvent> script_;
    std::vector<double> pictureTimes_;
    std::unique_ptr<SnapshotWriter> pictures_;
    engine::Application* app_ = nullptr;
    // compared only, never used: a new scene is made while the one it
    // replaces still exists, so the two never share an address
    const engine::Scene* shownScene_ = nullptr;
    bool failed_ = false;
};

bool HostRun::start(std::vector<ScriptEvent> script) {
    script_ = std::move(script);
    pictureTimes_ = options_.snapshotTimes;
    std::sort(pictureTimes_.begin(), pictureTimes_.end());
    applySettings(options_);
    engine::View::setPlatformView(engine::View::create(
        {static_cast<float>(options_.width), static_cast<float>(options_.height)}));

    engineMain(nullptr);
    app_ = engine::Application::getInstance();
    if (app_ == nullptr) {
        story_.error("the start-up hook made no application");
        return false;
    }
    if (!app_->applicationDidFinishLaunching()) {
        story_.error("the launch handler refused to start");
        return false;
    }
    if (options_.initialFocus) app_->applicationWillEnterForeground();
    return true;
}

void HostRun::run() {
    engine::Director* director = engine::Director::getInstance();
    std::size_t nextEvent = 0;
    std::size_t nextPicture = 0;
    bool endPictureTaken = false;
    long frame = 0;
    const long lastFrame = static_cast<long>(options_.durationSeconds / kFrameTime + 0.5);
    while (!director->hasEnded() && frame < lastFrame) {
        const double now = static_cast<double>(frame) * kFrameTime;
        story_.setTime(now);
        while (nextEvent < script_.size() && script_[nextEvent].time <= now + kTimeSlack) {
            deliver(script_[nextEvent++]);
        }
        // the last picture shows the game before it leaves the stage
        if (director->isEndRequested() && !endPictureTaken) {
            takePicture();
            endPictureTaken = true;
        }
        director->mainLoop(static_cast<float>(kFrameTime));
        ++frame;
        noticeSceneChange();
        while (nextPicture < pictureTimes_.size() && pictureTimes_[nextPicture] <= now + kTimeSlack) {
            takePicture();
            ++nextPicture;
        }
    }
    const double stopped = static_cast<double>(frame) * kFrameTime;
    story_.setTime(stopped);
    if (!endPictureTaken) takePicture();
    for (; nextPicture < pictureTimes_.size(); ++nextPicture) {
        char text[96];
        std::snprintf(text, sizeof text, "no picture at %.2f s: the run ended at %.2f s", pictureTimes_[nextPicture],
                      stopped);
        story_.warning(text);
    }
    char text[160];
    std::snprintf(text, sizeof text, "stopped after %.2f s of simulated time (%s)", stopped,
                  director->hasEnded() ? "the game ended" : "time is up");
    std::string line = text;
    if (pictures_ != nullptr) {
        line += ", " + std::to_string(pictures_->getCount()) + " pictures in " + pictures_->getFolder();
    }
    story_.end(line);
}

void HostRun::noticeSceneChange() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene == shownScene_ || dynamic_cast<const engine::TransitionScene*>(scene) != nullptr) {
        return;
    }
    shownScene_ = scene;
    story_.sceneChanged(storyNameOf(*scene));
    takePicture();
}

void HostRun::takePicture() {
    if (pictures_ == nullptr || engine::Director::getInstance()->getRunningScene() == nullptr) return;
    std::string fileName;
    std::string error;
    if (pictures_->write(fileName, error)) {
        story_.pictureWritten(fileName);
    } else {
        story_.error(error);
        failed_ = true;
    }
}

void HostRun::tap(const ScriptEvent& event) {
    std::string error;
    if (!tapByName(event.name, kTapTouchId, error)) {
        story_.error(options_.scriptFile + ":" + std::to_string(event.line) + ": tap '" + event.name + "': " + error);
        failed_ = true;
    }
}

void HostRun::deliver(const ScriptEvent& event) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    switch (event.kind) {
        case ScriptEvent::Kind::TouchDown: input->handleTouchBegan(event.id, event.location); break;
        case ScriptEvent::Kind::TouchMove: input->handleTouchMoved(event.id, event.location); break;
        case ScriptEvent::Kind::TouchUp: input->handleTouchEnded(event.id, event.location); break;
        case ScriptEvent::Kind::TouchCancel: input->handleTouchCancelled(event.id, event.location); break;
        case ScriptEvent::Kind::Tap: tap(event); break;
        case ScriptEvent::Kind::Key:
            input->handleKeyPressed(event.id);
            input->handleKeyReleased(event.id);
            break;
        case ScriptEvent::Kind::Background: app_->applicationDidEnterBackground(); break;
        case ScriptEvent::Kind::Foreground: app_->applicationWillEnterForeground(); break;
        case ScriptEvent::Kind::Quit: engine::Director::getInstance()->end(); break;
    }
}

}  // namespace

int runHost(const HostOptions& options) {
    StoryLog story(std::cout, std::cerr, parseLevel(options.logLevel), options.quiet);
    const std::string problem = checkOptions(options);
    if (!problem.empty()) {
        story.error(problem);
        return 2;
    }

    std::vector<ScriptEvent> script;
    if (!options.scriptFile.empty()) {
        std::string text;
        if (!engine::FileUtils::getInstance()->getData(options.scriptFile, text)) {
            story.error("cannot read the input script " + options.scriptFile);
            return 2;
        }
        std::string error;
        if (!parseInputScript(text, script, error)) {
            story.error(options.scriptFile + ": " + error);
            return 2;
        }
    }

    std::unique_ptr<SnapshotWriter> pictures;
    if (!options.snapshotDir.empty()) {
        pictures = std::make_unique<SnapshotWriter>(options.snapshotDir, options.snapshotWidth, options.snapshotHeight);
        std::string error;
        if (!pictures->prepare(error)) {
            story.error(error);
            return 2;
        }
    }

    HostRun run(options, story, std::move(pictures));
    const bool started = run.start(std::move(script));
    if (started) run.run();
    engine::Director::getInstance()->reset();
    return started ? run.exitCode() : 1;
}

}  // namespace host

/*
 * Plays a scripted session of the game in simulated time and tells what happens through a
 * StoryLog. runHost checks the options, script and folders before it changes any engine setting,
 * then a HostRun launches the application and drives the director frame by frame, delivering
 * script events and taking pictures as their times come. The store's contents are copied before
 * the launch and compared once the director has been reset and the application deleted. Bad input
 * found before the launch gives exit code 2, a store in use or a failed run gives 1, and stored
 * data that missed the disk has a code of its own that overrides the run's result.
 */
#include "host/HostRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <set>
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
#include "host/FrameStats.h"
#include "host/InputScript.h"
#include "host/SceneNames.h"
#include "host/SnapshotWriter.h"
#include "host/StoreChanges.h"
#include "host/StoryLog.h"
#include "host/TapTarget.h"
#include "host/WritableFolder.h"

namespace host {
namespace {

// The simulated length of a frame. The director is told this step however long the frame took to
// compute, so script times do not depend on the machine's speed.
constexpr double kFrameTime = 1.0 / 60.0;
// A time of 0.7 s belongs to frame 42, but 42 * (1/60) in floating point may land a hair below it;
// without the slack the event would then slip to frame 43.
constexpr double kTimeSlack = 1e-9;
// the touch that "tap <name>" makes: no script touch has this id
constexpr int kTapTouchId = kMaxScriptTouchId + 1;
// --frame-stats lists this many of the slowest frames
constexpr std::size_t kSlowestFramesShown = 5;

// An unknown name is not refused: it gives Info, just as "info" does.
engine::LogLevel parseLevel(const std::string& name) {
    if (name == "debug") return engine::LogLevel::Debug;
    if (name == "warn") return engine::LogLevel::Warn;
    if (name == "error") return engine::LogLevel::Error;
    return engine::LogLevel::Info;
}

// Has to run before the store is first opened, because it decides where the store's file lies.
void applySettings(const HostOptions& options) {
    engine::PlatformSettings* settings = engine::PlatformSettings::getInstance();
    if (!options.gameServer.empty()) settings->set("game_server_url", options.gameServer);
    if (!options.supportServer.empty()) settings->set("support_server_url", options.supportServer);
    // An answer named version_code is kept under "platform.version_code".
    for (const auto& answer : options.platformAnswers) settings->set("platform." + answer.first, answer.second);
    registerDesktopPlatformHalf(options.platformAnswers);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // absolute, so that a path found once names the same file wherever it is passed on
    std::error_code ignored;
    const std::filesystem::path resources = options.resourceDir.empty() ? "resources" : options.resourceDir;
    files->addSearchPath(std::filesystem::absolute(resources, ignored).string());
    if (!options.dataDir.empty()) {
        files->setWritablePath(options.dataDir);
        // The path is read back from FileUtils rather than taken from the options, and the file
        // name is simply appended, so this relies on getWritablePath() ending in a separator.
        engine::UserDefault::setStorePath(files->getWritablePath() + "store.sqlite");
    }
}

// what messages about the script call it
std::string scriptNameOf(const HostOptions& options) {
    return options.scriptFile.empty() ? std::string("built-in script") : options.scriptFile;
}

// After the run: the store is flushed, as a phone's store keeps every write,
// and the keys that changed are told, marked when they did not reach the
// disk. False when some did not.
bool tellStoreChanges(StoryLog& story, const std::map<std::string, std::string>& before) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string path = engine::UserDefault::getStorePath();
    // The flush comes before the questions below, so the pending keys are those that a last
    // attempt could not write.
    const bool flushed = store->flush();
    const std::map<std::string, std::string> after = store->getAllAsText();
    std::set<std::string> unwritten;
    // the store's file could not be used (":memory:" is asked for on purpose)
    const bool inMemory = store->isInMemory() && path != ":memory:";
    if (inMemory) {
        // Both maps are needed: a key removed during the run is only in the first, a new one only
        // in the second.
        for (const auto& entry : before) unwritten.insert(entry.first);
        for (const auto& entry : after) unwritten.insert(entry.first);
        story.error((path.empty() ? std::string("there is no location for the store")
                                  : "the store " + path + " could not be used") +
                    ": the run's stored data was kept in memory and nothing reached the disk");
    } else if (!flushed) {
        const std::vector<std::string> pending = store->getPendingKeys();
        unwritten.insert(pending.begin(), pending.end());
        story.error("the stored data could not be written to " + path + ": " + std::to_string(pending.size()) +
                    (pending.size() == 1 ? " key stays" : " keys stay") + " unwritten");
    }
    const std::vector<std::string> changes = describeStoreChanges(before, after, unwritten);
    // A run that changed nothing still gets a line, so silence is never the answer.
    if (changes.empty()) story.summary("stored", "no key changed");
    for (const std::string& change : changes) story.summary("stored", change);
    if (inMemory) story.summary("stored", "nothing reached the disk (the store could not be used)");
    // A store that fell back to memory counts as lost whatever the flush returned.
    return !inMemory && flushed;
}

// what is wrong with the options, or empty
std::string checkOptions(const HostOptions& options) {
    // Only the first problem found is returned; the caller prints it and stops.
    if (options.width <= 0 || options.height <= 0 || options.width > kMaxViewSide || options.height > kMaxViewSide) {
        return "the view size must be from 1x1 to " + std::to_string(kMaxViewSide) + "x" + std::to_string(kMaxViewSide);
    }
    // Written as negated comparisons so that NaN is refused too: every comparison with NaN is
    // false, and "durationSeconds < 0" would let it through.
    if (!(options.durationSeconds >= 0) || !(options.durationSeconds <= kMaxDurationSeconds)) {
        return "the duration must be from 0 to " + std::to_string(static_cast<int>(kMaxDurationSeconds)) + " seconds";
    }
    // Zero on both sides means that no picture size was asked for. One side alone, such as 800x0,
    // counts as a size and is refused below.
    const bool sized = options.snapshotWidth != 0 || options.snapshotHeight != 0;
    if (sized && (options.snapshotWidth <= 0 || options.snapshotHeight <= 0 ||
                  options.snapshotWidth > kMaxSnapshotSide || options.snapshotHeight > kMaxSnapshotSide)) {
        return "the picture size must be from 1x1 to " + std::to_string(kMaxSnapshotSide) + "x" +
               std::to_string(kMaxSnapshotSide);
    }
    for (double time : options.snapshotTimes) {
        // The negated test catches NaN and negative times; isfinite is there for infinity, which
        // would pass the first test.
        if (!(time >= 0) || !std::isfinite(time)) return "picture times must be finite and not negative";
    }
    if (options.snapshotDir.empty() && (sized || !options.snapshotTimes.empty())) {
        return "--snapshot-at and --snapshot-size need a picture folder (--snapshots DIR)";
    }
    return checkPlatformAnswers(options.platformAnswers);
}

// Runs the game frame by frame and tells what happens.
class HostRun {
public:
    // The options and the story are held by reference and must outlive the run. A null writer
    // means that no pictures are wanted.
    HostRun(const HostOptions& options, StoryLog& story, std::unique_ptr<SnapshotWriter> pictures)
        : options_(options), story_(story), pictures_(std::move(pictures)) {}

    // run() may follow only when this returned true: the background and foreground events use app_
    // without a check.
    bool start(std::vector<ScriptEvent> script);
    void run();
    // Failed taps and pictures count here; a failed start does not, so runHost looks at start()'s
    // result as well.
    int exitCode() const { return failed_ ? 1 : 0; }

private:
    void deliver(const ScriptEvent& event);
    void tap(const ScriptEvent& event);
    void noticeSceneChange();
    void takePicture(const std::string& kind = std::string());
    void tellFrameStats();

    const HostOptions& options_;
    StoryLog& story_;
    std::vector<ScriptEvent> script_;
    // A sorted copy of the options' times, which lets run() walk them with a single index.
    std::vector<double> pictureTimes_;
    std::unique_ptr<SnapshotWriter> pictures_;
    FrameStats frameStats_;
    // Not owned; runHost deletes the application after the run.
    engine::Application* app_ = nullptr;
    // compared only, never used: a new scene is made while the one it
    // replaces still exists, so the two never share an address
    const engine::Scene* shownScene_ = nullptr;
    // Once set it stays set, but the run goes on, so that one log can show several failures.
    bool failed_ = false;
};

bool HostRun::start(std::vector<ScriptEvent> script) {
    script_ = std::move(script);
    pictureTimes_ = options_.snapshotTimes;
    std::sort(pictureTimes_.begin(), pictureTimes_.end());
    // The view is in place before the start-up hook and the launch handler run, so either can ask
    // for it.
    engine::View::setPlatformView(
        engine::View::create({static_cast<float>(options_.width), static_cast<float>(options_.height)}));

    engineMain(nullptr);
    // Fetched only after the hook, which is what makes the application.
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

// Within a frame the order is: due script events, the director's step, the scene check, then the
// due pictures. An event therefore already shows its effect in a picture of the same time.
void HostRun::run() {
    engine::Director* director = engine::Director::getInstance();
    std::size_t nextEvent = 0;
    std::size_t nextPicture = 0;
    bool endPictureTaken = false;
    long frame = 0;
    // Adding 0.5 rounds to the nearest frame, so a quotient of 59.999 gives 60 frames and not 59.
    // A duration of 0.01 s gives 1 frame, 0.005 s gives none.
    const long lastFrame = static_cast<long>(options_.durationSeconds / kFrameTime + 0.5);
    while (!director->hasEnded() && frame < lastFrame) {
        // Multiplied out from the frame count rather than summed up, so rounding errors do not
        // pile up over a long run.
        const double now = static_cast<double>(frame) * kFrameTime;
        story_.setTime(now);
        // Stops at the first event that is not due yet, so the script must be in time order.
        // Several events may be delivered ahead of one frame.
        while (nextEvent < script_.size() && script_[nextEvent].time <= now + kTimeSlack) {
            deliver(script_[nextEvent++]);
        }
        // the last picture shows the game before it leaves the stage
        if (director->isEndRequested() && !endPictureTaken) {
            takePicture();
            // Keeps the closing picture after the loop from being taken a second time.
            endPictureTaken = true;
        }
        if (options_.frameStats) {
            const engine::Scene* scene = director->getRunningScene();
            // The name is taken before the step, since the step may replace and free the scene. A
            // frame is thus charged to the scene it began with.
            const std::string running = scene != nullptr ? runningNameOf(*scene) : std::string("no scene");
            const double cpuBefore = FrameStats::threadCpuMs();
            director->mainLoop(static_cast<float>(kFrameTime));
            // Only the step lies between the two readings; delivering events and writing pictures
            // are not measured.
            frameStats_.add(FrameStats::threadCpuMs() - cpuBefore, now, running);
        } else {
            director->mainLoop(static_cast<float>(kFrameTime));
        }
        ++frame;
        noticeSceneChange();
        // Compared with the time at which the frame just run began: a picture at 0 s shows the
        // game after its first step, not before it.
        while (nextPicture < pictureTimes_.size() && pictureTimes_[nextPicture] <= now + kTimeSlack) {
            takePicture();
            ++nextPicture;
        }
    }
    // The counter is already past the last frame, so 60 frames give 1.00 s.
    const double stopped = static_cast<double>(frame) * kFrameTime;
    story_.setTime(stopped);
    if (!endPictureTaken) takePicture();
    // A time equal to the duration ends up here too: the last frame of a 1 s run begins at 59/60
    // s, so a picture asked for at 1 s is only warned about. The exit code is not affected.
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
    if (options_.frameStats) tellFrameStats();
}

void HostRun::tellFrameStats() {
    char text[160];
    std::snprintf(text, sizeof text, "%zu frames, median %.3f ms of CPU time", frameStats_.count(),
                  frameStats_.medianMs());
    story_.summary("frames", text);
    for (const FrameStats::Frame& frame : frameStats_.slowest(kSlowestFramesShown)) {
        // A long scene name is cut to fit the buffer; snprintf always ends the text.
        std::snprintf(text, sizeof text, "%.3f ms at %.2f s (%s)", frame.cpuMs, frame.time, frame.scene.c_str());
        story_.summary("slow frame", text);
    }
}

void HostRun::noticeSceneChange() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A transition is passed over without being remembered, so the scene it leads to is told once
    // that scene itself is running.
    if (scene == nullptr || scene == shownScene_ || dynamic_cast<const engine::TransitionScene*>(scene) != nullptr) {
        return;
    }
    shownScene_ = scene;
    story_.sceneChanged(storyNameOf(*scene));
    takePicture();
}

// The kind is given only by a script's picture line. Without a writer or a running scene nothing
// is taken, and that is no failure.
void HostRun::takePicture(const std::string& kind) {
    if (pictures_ == nullptr || engine::Director::getInstance()->getRunningScene() == nullptr) return;
    std::string fileName;
    std::string error;
    if (pictures_->write(fileName, error, kind)) {
        story_.pictureWritten(fileName);
    } else {
        story_.error(error);
        failed_ = true;
    }
}

void HostRun::tap(const ScriptEvent& event) {
    std::string error;
    // tapByName comes first in the test, so an optional tap is still tried; only its failure is
    // let pass. Any other failed tap is told with the script's name and line and makes the exit
    // code 1.
    if (!tapByName(event.name, kTapTouchId, error) && !event.optional) {
        story_.error(scriptNameOf(options_) + ":" + std::to_string(event.line) + ": tap '" + event.name +
                     "': " + error);
        failed_ = true;
    }
}

// The event's id is the touch id for touches and the key code for keys.
void HostRun::deliver(const ScriptEvent& event) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    switch (event.kind) {
        case ScriptEvent::Kind::TouchDown: input->handleTouchBegan(event.id, event.location); break;
        case ScriptEvent::Kind::TouchMove: input->handleTouchMoved(event.id, event.location); break;
        case ScriptEvent::Kind::TouchUp: input->handleTouchEnded(event.id, event.location); break;
        case ScriptEvent::Kind::TouchCancel: input->handleTouchCancelled(event.id, event.location); break;
        case ScriptEvent::Kind::Tap: tap(event); break;
        case ScriptEvent::Kind::Picture: takePicture(event.name); break;
        case ScriptEvent::Kind::Key:
            // Press and release arrive together, with no frame between them.
            input->handleKeyPressed(event.id);
            input->handleKeyReleased(event.id);
            break;
        case ScriptEvent::Kind::Background:
            story_.note("app", "to the background");
            app_->applicationDidEnterBackground();
            break;
        case ScriptEvent::Kind::Foreground:
            story_.note("app", "back to the foreground");
            app_->applicationWillEnterForeground();
            break;
        // Events due in the same frame after a quit are still delivered, because run() looks for
        // the end only after its delivery loop.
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
    std::string scriptText = options.scriptText;
    // The script file wins over scriptText, whose copy it overwrites. It is read before
    // applySettings adds the resource folder to the search paths. With neither given, the run goes
    // on without events.
    if (!options.scriptFile.empty() && !engine::FileUtils::getInstance()->getData(options.scriptFile, scriptText)) {
        story.error("cannot read the input script " + options.scriptFile);
        return 2;
    }
    if (!scriptText.empty()) {
        std::string error;
        if (!parseInputScript(scriptText, script, error)) {
            story.error(scriptNameOf(options) + ": " + error);
            return 2;
        }
    }
    // Needed only for the warning below.
    const bool takesPictures = std::any_of(script.begin(), script.end(), [](const ScriptEvent& event) {
        return event.kind == ScriptEvent::Kind::Picture;
    });
    // the built-in script's pictures are there for --snapshots
    if (takesPictures && options.snapshotDir.empty() && !options.scriptFile.empty()) {
        story.warning(options.scriptFile + ": without --snapshots the picture lines take no pictures");
    }

    if (!options.dataDir.empty()) {
        std::string error;
        // Done before applySettings points the store into this folder.
        if (!prepareWritableFolder(options.dataDir, "data folder", error)) {
            story.error(error);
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

    // Must precede the getInstance() call below, so that the store is opened at the path chosen
    // here.
    applySettings(options);
    // one process per data folder: a second one would lose the first one's writes
    if (engine::UserDefault::getInstance()->isHeldByAnotherProcess()) {
        const std::string store = engine::UserDefault::getStorePath();
        // "run/store.sqlite" is reported as "run", and a path without a slash as ".".
        const std::size_t slash = store.find_last_of('/');
        story.error("the data folder " + (slash == std::string::npos ? std::string(".") : store.substr(0, slash)) +
                    " is in use by another process");
        return 1;
    }
    // Taken before the launch, so that what the launch handler stores counts as a change.
    const std::map<std::string, std::string> storeBefore = engine::UserDefault::getInstance()->getAllAsText();

    HostRun run(options, story, std::move(pictures));
    const bool started = run.start(std::move(script));
    if (started) run.run();
    // Reached after a failed start as well. The reset and the deletion come before the store is
    // compared, so anything stored during the teardown is still flushed and told.
    engine::Director::getInstance()->reset();
    // the platform owns the application object the start-up hook made
    delete engine::Application::getInstance();
    // the run's data lost is what matters most
    if (!tellStoreChanges(story, storeBefore)) return kStoreNotWrittenExitCode;
    return started ? run.exitCode() : 1;
}

}  // namespace host

// Start-up hook and launch handler until the game's screens exist: one
// empty scene.
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

namespace {

// Runs the engine with one empty scene and ties the frame loop to the application's state: stopped
// in the background, started again in the foreground.
class StandInApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        // The view is set before the first scene runs.
        director->setView(engine::View::getPlatformView());
        director->runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }
};

}  // namespace

void engineMain(void*) {
    ENGINE_LOGD("main", "start-up");
    // The pointer is not kept here, and this function never deletes the object.
    new StandInApplication();
}

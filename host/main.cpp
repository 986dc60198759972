#include <cstdio>

#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

int main() {
    engine::Director* director = engine::Director::getInstance();
    director->setView(engine::View::create({720, 1280}));
    engineMain(nullptr);
    engine::Application* app = engine::Application::getInstance();
    if (app == nullptr || !app->applicationDidFinishLaunching()) return 1;
    for (int frame = 0; frame < 600 && !director->hasEnded(); ++frame) director->mainLoop(1.0f / 60.0f);
    std::puts("host: finished");
    return 0;
}

#pragma once

namespace engine {

// The application's answer to the platform's life cycle. Constructing one
// registers it as the process's application.
class Application {
public:
    Application();
    virtual ~Application();

    static Application* getInstance();

    // after the window exists; false stops the start
    virtual bool applicationDidFinishLaunching() = 0;
    // the window lost input focus
    virtual void applicationDidEnterBackground() = 0;
    // the window gained input focus
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine

// The start-up hook: defined by the game, called once by the platform when the
// window exists. It creates the application object.
void engineMain(void* nativeState);

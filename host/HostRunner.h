#pragma once

#include <map>
#include <string>

namespace host {

struct HostOptions {
    std::string dataDir;        // store and writable files; empty: the user's data folder
    std::string resourceDir;    // asset search path; empty: "resources"
    std::string scriptFile;     // scripted input; empty: none
    double durationSeconds = 30.0;  // simulated time before the host stops
    int width = 720;
    int height = 1280;
    std::string gameServer;     // base address of the game server
    std::string supportServer;  // base address of the customer-service server
    std::map<std::string, std::string> platformAnswers;  // answers of the desktop platform half
    std::string logLevel = "info";
    bool initialFocus = true;   // a real window gains focus right after the launch
};

// Plays the platform: makes the view, calls the start-up hook and the launch
// handler, runs the frame loop at a simulated 60 frames a second with the
// scripted input, and stops when the director ends or the time is up.
// Returns the process's exit code.
int runHost(const HostOptions& options);

}  // namespace host

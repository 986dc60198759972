#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace host {

// One scripted event at a moment of simulated time.
struct ScriptEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Key, Background, Foreground, Quit };
    double time = 0.0;
    Kind kind = Kind::Quit;
    int id = 0;  // touch id or key code
    engine::Vec2 location;
};

// Parses an input script: one event per line, "<seconds> <command> [args]",
// '#' starts a comment. Commands: down|move|up|cancel <id> <x> <y>,
// key <code>, back, background, foreground, quit. Events are returned sorted
// by time (stable). On a bad line, returns false and describes it in error.
bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace host

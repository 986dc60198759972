#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace host {

// One scripted event at a moment of simulated time.
struct ScriptEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Key, Tap, Picture, Background, Foreground, Quit };
    double time = 0.0;
    Kind kind = Kind::Quit;
    int id = 0;  // touch id or key code
    engine::Vec2 location;
    std::string name;       // Tap: the name of the node to touch; Picture: what the picture is named after
    bool optional = false;  // Tap: no node of that name is no error ("tap-if-shown")
    int line = 0;           // its line in the script
};

// the touch ids and key codes a script may use
constexpr int kMaxScriptTouchId = 99;
constexpr int kMaxScriptKeyCode = 1023;
// a picture's name (the script's, or the scene's it is named after): 1 to
// kMaxPictureNameLength of these characters
constexpr std::size_t kMaxPictureNameLength = 64;
// a letter, a digit, '-' or '_'
bool isPictureNameCharacter(char c);

// Parses an input script: one event per line, "<seconds> <command> [args]",
// '#' starts a comment. Commands: down|move|up|cancel <id> <x> <y>,
// tap <name>, tap-if-shown <name> (a tap that may find nothing), picture <name>, key <code>, back, background,
// foreground, quit. A picture's name is 1 to 64 letters, digits, '-' and '_'. Times are finite and not negative, touch
// ids 0 to kMaxScriptTouchId, key codes 0 to kMaxScriptKeyCode, coordinates finite. Events are returned sorted by time
// (stable). A UTF-8 byte-order mark is skipped at the start of the text (only
// there). On a bad line, returns false with events untouched and describes
// it in error ("line N: ...").
bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace host

#include "host/InputScript.h"

#include <algorithm>
#include <sstream>

#include "engine/input/EventDispatcher.h"

namespace host {

bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    std::vector<ScriptEvent> parsed;
    while (std::getline(lines, line)) {
        ++number;
        const auto hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        ScriptEvent event;
        std::string command;
        if (!(words >> event.time)) {
            std::string rest;
            if (std::istringstream(line) >> rest) {
                error = "line " + std::to_string(number) + ": expected a time in seconds";
                return false;
            }
            continue;  // blank line
        }
        if (!(words >> command) || event.time < 0) {
            error = "line " + std::to_string(number) + ": expected a command";
            return false;
        }
        bool ok = true;
        if (command == "down" || command == "move" || command == "up" || command == "cancel") {
            event.kind = command == "down"   ? ScriptEvent::Kind::TouchDown
                         : command == "move" ? ScriptEvent::Kind::TouchMove
                         : command == "up"   ? ScriptEvent::Kind::TouchUp
                                             : ScriptEvent::Kind::TouchCancel;
            ok = static_cast<bool>(words >> event.id >> event.location.x >> event.location.y);
        } else if (command == "key") {
            event.kind = ScriptEvent::Kind::Key;
            ok = static_cast<bool>(words >> event.id);
        } else if (command == "back") {
            event.kind = ScriptEvent::Kind::Key;
            event.id = engine::KeyCode::Back;
        } else if (command == "background") {
            event.kind = ScriptEvent::Kind::Background;
        } else if (command == "foreground") {
            event.kind = ScriptEvent::Kind::Foreground;
        } else if (command == "quit") {
            event.kind = ScriptEvent::Kind::Quit;
        } else {
            error = "line " + std::to_string(number) + ": unknown command '" + command + "'";
            return false;
        }
        std::string extra;
        if (!ok || (words >> extra)) {
            error = "line " + std::to_string(number) + ": wrong arguments for '" + command + "'";
            return false;
        }
        parsed.push_back(event);
    }
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    events = std::move(parsed);
    return true;
}

}  // namespace host

/*
 * Turns script text into a time-ordered list of events, or into a message about the first bad
 * line. Each line loses its comment and is split into words that remember where they end;
 * parseLine then reads the time and the command and checks the arguments that command takes.
 * Events gather in a local list that is sorted and handed over only after the last line has
 * passed.
 */
#include "host/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string_view>

#include "engine/base/NumberText.h"
#include "engine/input/EventDispatcher.h"

namespace host {
namespace {

// '\n' is left out because std::getline has already cut the text there. '\r' counts as space, so a
// script with Windows line ends parses the same.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The end offset lets parseLine take the rest of a line just as it was typed, which joining the
// words again could not do.
struct Word {
    std::string text;
    std::size_t end = 0;  // just past it in the line
};

std::vector<Word> wordsOf(const std::string& line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        // Trailing spaces leave start at the end of the line; without this test they would add an
        // empty word.
        if (i > start) words.push_back({line.substr(start, i - start), i});
    }
    return words;
}

// Text of nothing but spaces gives an empty string: start reaches end in the first loop and the
// second has nothing to do.
std::string trimmed(const std::string& text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && isSpace(text[start])) ++start;
    while (end > start && isSpace(text[end - 1])) --end;
    return text.substr(start, end - start);
}

// Drops one leading '+' before the engine's parser sees the text, so "+1.5" reads as "1.5".
bool parseNumber(const std::string& text, double& value) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    return engine::parseNumber(digits, false, value);
}

bool parseWhole(const std::string& text, int low, int high, int& value) {
    double whole = 0;
    // The range, both ends included, is checked on the double, because converting a double outside
    // int's range is undefined. value is written only on success.
    if (!engine::parseNumber(text, true, whole) || whole < low || whole > high) return false;
    value = static_cast<int>(whole);
    return true;
}

class LineError {
public:
    explicit LineError(int line) : line_(line) {}
    std::string operator()(const std::string& what) const { return "line " + std::to_string(line_) + ": " + what; }

private:
    int line_;
};

std::string quoted(const std::string& text) { return "'" + text + "'"; }

bool isPictureName(const std::string& name) {
    // The empty test is needed here, as std::all_of is true for an empty range.
    if (name.empty() || name.size() > kMaxPictureNameLength) return false;
    return std::all_of(name.begin(), name.end(), isPictureNameCharacter);
}

// Whatever is not one of the three names compared becomes TouchCancel, so the caller must already
// have limited command to the four touch commands.
ScriptEvent::Kind touchKind(const std::string& command) {
    if (command == "down") return ScriptEvent::Kind::TouchDown;
    if (command == "move") return ScriptEvent::Kind::TouchMove;
    if (command == "up") return ScriptEvent::Kind::TouchUp;
    return ScriptEvent::Kind::TouchCancel;
}

// one event from the words of a line; false with the reason in error
bool parseLine(const std::string& line, const std::vector<Word>& words, int number, ScriptEvent& event,
               std::string& error) {
    // words must not be empty, as words[0] is read untested, and must come from this same line, as
    // their end offsets index into it. On false, event may be partly filled and is to be dropped.
    const LineError at(number);
    event.line = number;
    if (!parseNumber(words[0].text, event.time)) {
        error = at("expected a time in seconds, got " + quoted(words[0].text));
        return false;
    }
    if (event.time < 0) {
        error = at("the time must not be negative, got " + quoted(words[0].text));
        return false;
    }
    if (words.size() < 2) {
        error = at("expected a command after the time");
        return false;
    }
    const std::string& command = words[1].text;
    // Cannot wrap below zero: lines with fewer than two words have already been refused.
    const std::size_t arguments = words.size() - 2;
    // Demands the exact count. "1 down 0 200" has two arguments instead of three, so the message
    // is "'down' takes <id> <x> <y>" after the line number.
    auto takes = [&](std::size_t count, const char* usage) {
        if (arguments == count) return true;
        error = at(quoted(command) + " takes " + usage);
        return false;
    };
    if (command == "down" || command == "move" || command == "up" || command == "cancel") {
        if (!takes(3, "<id> <x> <y>")) return false;
        event.kind = touchKind(command);
        if (!parseWhole(words[2].text, 0, kMaxScriptTouchId, event.id)) {
            error = at("the touch id must be a whole number from 0 to " + std::to_string(kMaxScriptTouchId) + ", got " +
                       quoted(words[2].text));
            return false;
        }
        double x = 0;
        double y = 0;
        // Finiteness is tested after the cast, on the value event.location will hold: 1e39 is a
        // finite double but lies beyond float's range.
        if (!parseNumber(words[3].text, x) || !parseNumber(words[4].text, y) || !std::isfinite(static_cast<float>(x)) ||
            !std::isfinite(static_cast<float>(y))) {
            error = at("the coordinates must be finite numbers, got " + quoted(words[3].text) + " " +
                       quoted(words[4].text));
            return false;
        }
        event.location = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    } else if (command == "tap" || command == "tap-if-shown") {
        if (arguments == 0) {
            error = at(quoted(command) + " takes the name of a node");
            return false;
        }
        event.kind = ScriptEvent::Kind::Tap;
        event.optional = command == "tap-if-shown";
        // A node name may contain spaces. In "2 tap Play Button" the command ends at offset 5, and
        // the rest, " Play Button", is trimmed to "Play Button".
        event.name = trimmed(line.substr(words[1].end));
    } else if (command == "picture") {
        if (!takes(1, "<name>")) return false;
        event.kind = ScriptEvent::Kind::Picture;
        event.name = words[2].text;
        if (!isPictureName(event.name)) {
            error = at("a picture's name is 1 to " + std::to_string(kMaxPictureNameLength) +
                       " letters, digits, '-' and '_', got " + quoted(event.name));
            return false;
        }
    } else if (command == "key") {
        if (!takes(1, "<code>")) return false;
        event.kind = ScriptEvent::Kind::Key;
        if (!parseWhole(words[2].text, 0, kMaxScriptKeyCode, event.id)) {
            error = at("the key code must be a whole number from 0 to " + std::to_string(kMaxScriptKeyCode) + ", got " +
                       quoted(words[2].text));
            return false;
        }
    } else if (command == "back" || command == "background" || command == "foreground" || command == "quit") {
        if (!takes(0, "no arguments")) return false;
        // "back" is shorthand for a Key event with the Back code, so it needs no kind of its own.
        if (command == "back") {
            event.kind = ScriptEvent::Kind::Key;
            event.id = engine::KeyCode::Back;
        } else {
            event.kind = command == "background"   ? ScriptEvent::Kind::Background
                         : command == "foreground" ? ScriptEvent::Kind::Foreground
                                                   : ScriptEvent::Kind::Quit;
        }
    } else {
        // Commands are compared with their case, so "Tap" ends here too.
        error = at("unknown command " + quoted(command));
        return false;
    }
    return true;
}

}  // namespace

bool isPictureNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool parseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
    // the byte-order mark some editors write at the start of a UTF-8 file
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // compare stops at the end of the text, so one shorter than the mark is simply unequal.
    const bool marked = text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
    std::istringstream lines(marked ? text.substr(kByteOrderMark.size()) : text);
    std::string line;
    int number = 0;
    std::vector<ScriptEvent> parsed;
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so messages give the line's real
        // place in the script.
        ++number;
        const auto hash = line.find('#');
        // Must happen before the split: a tap takes the whole rest of the line as its name and
        // would otherwise swallow the comment.
        if (hash != std::string::npos) line.erase(hash);
        const std::vector<Word> words = wordsOf(line);
        if (words.empty()) continue;
        ScriptEvent event;
        if (!parseLine(line, words, number, event, error)) return false;
        parsed.push_back(std::move(event));
    }
    // Events of equal time keep their script order, so a "down" and an "up" both at 1.5 seconds
    // cannot swap.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    events = std::move(parsed);
    return true;
}

}  // namespace host

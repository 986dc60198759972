#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// A value of an Apple XML property list (.plist): dictionaries keep the order
// of their keys.
class PlistValue {
public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool, Data, Date };

    Type getType() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    bool isNone() const { return type_ == Type::None; }

    // the member of a dictionary, or null
    const PlistValue* find(const std::string& key) const;
    const std::vector<std::pair<std::string, PlistValue>>& members() const { return members_; }
    const std::vector<PlistValue>& items() const { return items_; }

    // strings as they are, numbers and booleans in their text form
    std::string asString() const;
    // numbers, numeric strings and booleans; 0 otherwise
    double asNumber() const;
    // booleans, numbers (non-zero) and the strings "true"/"YES"/"1"
    bool asBool() const;
    // the line of the text on which the value's element starts (from 1)
    int getLine() const { return line_; }

    // Parses the text of an XML property list. False, with a reason that names
    // the line, when it is not well-formed XML, has no <plist> root value, or
    // an <integer> or <real> is not a finite number (an <integer> must be a
    // whole number of 64 bits at most).
    static bool parse(const std::string& text, PlistValue& root, std::string& error);

private:
    friend struct PlistBuilder;
    Type type_ = Type::None;
    std::string text_;
    double number_ = 0.0;
    bool boolean_ = false;
    int line_ = 0;
    std::vector<std::pair<std::string, PlistValue>> members_;
    std::vector<PlistValue> items_;
};

}  // namespace engine

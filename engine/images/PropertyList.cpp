/*
 * Parses property list XML with pugixml and turns the element tree into a tree of PlistValue
 * objects. PlistValue::parse loads the document, takes the first element inside plist and hands it
 * to PlistBuilder, which descends recursively and stops at the first error. LineIndex is built
 * from the same text, so the byte offsets that pugixml reports become line numbers for messages
 * and for the values themselves. The conversion methods work on the finished tree and fall back to
 * an empty string, 0 or false for types that do not fit.
 */
#include "engine/images/PropertyList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <pugixml.hpp>

#include "engine/base/NumberText.h"

namespace engine {
namespace {

// The line of a byte offset in the text.
class LineIndex {
public:
    // Breaks are stored in ascending order, which the binary search in lineOf depends on.
    explicit LineIndex(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') breaks_.push_back(static_cast<std::ptrdiff_t>(i));
        }
    }
    int lineOf(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        return static_cast<int>(std::lower_bound(breaks_.begin(), breaks_.end(), offset) - breaks_.begin()) + 1;
    }

private:
    std::vector<std::ptrdiff_t> breaks_;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The number of an <integer> or <real> element's text, white space around it
// allowed; false when it is not a finite number (or not whole for an integer).
bool numberOf(const std::string& text, bool whole, double& out) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isSpace(text[first])) ++first;
    while (last > first && isSpace(text[last - 1])) --last;
    // One leading plus is dropped before parseNumber sees the text, so " +12 " is trimmed to "+12"
    // and passed on as "12". Blank text arrives there as an empty view.
    if (first < last && text[first] == '+') ++first;
    return parseNumber(std::string_view(text).substr(first, last - first), whole, out);
}

}  // namespace

// Stands outside the unnamed namespace because PlistValue names engine::PlistBuilder as its
// friend, which is what lets build() fill the private members. It only refers to the line index,
// which must outlive it.
struct PlistBuilder {
    const LineIndex& lines;

    // The result is always false, so a caller can report and leave in one statement.
    bool fail(const pugi::xml_node& node, const std::string& what, std::string& error) const {
        error = "line " + std::to_string(lines.lineOf(node.offset_debug())) + ": " + what;
        return false;
    }

    bool build(const pugi::xml_node& node, PlistValue& out, std::string& error, int depth) const {
        // Bounds the recursion and with it the stack use. The root value has depth 0, so values
        // down to depth 64 are accepted and one at depth 65 fails.
        if (depth > 64) return fail(node, "nesting too deep", error);
        out.line_ = lines.lineOf(node.offset_debug());
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) {
            out.type_ = PlistValue::Type::Dict;
            std::string key;
            // Tells a pending key from none at all, which the key text cannot do because an empty
            // key is accepted.
            bool haveKey = false;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                if (std::strcmp(child.name(), "key") == 0) {
                    key = child.text().get();
                    haveKey = true;
                    continue;
                }
                if (!haveKey) return fail(child, "dictionary value without a key", error);
                PlistValue value;
                if (!build(child, value, error, depth + 1)) return false;
                // Members are appended without a look for duplicates, so a repeated key is stored
                // twice and find() returns the earlier one. The key is used up here, and the next
                // value needs its own.
                out.members_.emplace_back(key, std::move(value));
                haveKey = false;
            }
            return true;
        }
        if (std::strcmp(name, "array") == 0) {
            out.type_ = PlistValue::Type::Array;
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                if (child.type() != pugi::node_element) continue;
                PlistValue value;
                if (!build(child, value, error, depth + 1)) return false;
                out.items_.push_back(std::move(value));
            }
            return true;
        }
        if (std::strcmp(name, "string") == 0) {
            out.type_ = PlistValue::Type::String;
            out.text_ = node.text().get();
            return true;
        }
        if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
            out.type_ = name[0] == 'i' ? PlistValue::Type::Integer : PlistValue::Type::Real;
            out.text_ = node.text().get();
            const bool whole = out.type_ == PlistValue::Type::Integer;
            // The text is kept as written, white space included, and asString() returns that
            // spelling rather than a reformatted number.
            if (!numberOf(out.text_, whole, out.number_)) {
                return fail(node,
                            std::string("<") + name + "> \"" + out.text_ + "\" is not " +
                                (whole ? "a whole number" : "a finite number"),
                            error);
            }
            return true;
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out.type_ = PlistValue::Type::Bool;
            out.boolean_ = name[0] == 't';
            return true;
        }
        if (std::strcmp(name, "data") == 0 || std::strcmp(name, "date") == 0) {
            out.type_ = std::strcmp(name, "data") == 0 ? PlistValue::Type::Data : PlistValue::Type::Date;
            out.text_ = node.text().get();
            return true;
        }
        return fail(node, std::string("unknown element <") + name + ">", error);
    }
};

// A linear search in document order. Values other than dictionaries have no members, so calling
// this on them gives null.
const PlistValue* PlistValue::find(const std::string& key) const {
    for (const auto& member : members_) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

std::string PlistValue::asString() const {
    switch (type_) {
        case Type::Bool: return boolean_ ? "true" : "false";
        case Type::Dict:
        case Type::Array:
        case Type::None: return {};
        default: return text_;
    }
}

double PlistValue::asNumber() const {
    switch (type_) {
        case Type::Integer:
        case Type::Real: return number_;
        case Type::Bool: return boolean_ ? 1.0 : 0.0;
        // strtod reads as far as the text looks like a number: "12px" gives 12 and "abc" gives 0.
        // It also accepts "inf" and "nan", so a caller that needs a finite value must check for
        // it.
        case Type::String: return std::strtod(text_.c_str(), nullptr);
        default: return 0.0;
    }
}

bool PlistValue::asBool() const {
    switch (type_) {
        case Type::Bool: return boolean_;
        case Type::Integer:
        case Type::Real: return number_ != 0.0;
        // The comparison is exact, so "yes" or "True" counts as false.
        case Type::String: return text_ == "true" || text_ == "YES" || text_ == "1";
        default: return false;
    }
}

bool PlistValue::parse(const std::string& text, PlistValue& root, std::string& error) {
    pugi::xml_document doc;
    const LineIndex lines(text);
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        error = "line " + std::to_string(lines.lineOf(result.offset)) + ": " + result.description();
        return false;
    }
    pugi::xml_node plist = doc.child("plist");
    if (!plist) {
        error = "no <plist> element";
        return false;
    }
    pugi::xml_node value = plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!value) {
        error = "empty <plist>";
        return false;
    }
    // Built in a local value first, so that root keeps its old content when an element deep in the
    // tree fails.
    PlistValue built;
    if (!PlistBuilder{lines}.build(value, built, error, 0)) return false;
    root = std::move(built);
    return true;
}

}  // namespace engine

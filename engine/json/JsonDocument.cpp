/*
 * Turns JSON text into a cJSON tree in two passes and can tell the line on which a node's value
 * starts. A recursive-descent check reads the text first, holding it to the strict grammar and
 * recording one line number per value; cJSON parses it only once that check has passed. The first
 * lineOf() call then walks the tree in document order and pairs nodes with the recorded numbers by
 * position, so both passes must meet the values in the same order. Each new parse drops the
 * previous tree and its line data before it looks at the text.
 */
#include "engine/json/JsonDocument.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// cJSON reads at most this many characters of a number
constexpr std::size_t kMaxNumberLength = 63;

// Checks the JSON grammar over the whole text and notes the line of each
// value in document order, as cJSON will build them.
class Checker {
public:
    // Borrows both the text and the vector, so they must outlive the checker. The bytes are read
    // as unsigned, since a plain char may be signed and comparisons such as c >= 0xC2 would then
    // go wrong.
    Checker(const char* data, std::size_t size, std::vector<int>& lines)
        : p_(reinterpret_cast<const unsigned char*>(data)), size_(size), lines_(lines) {}

    bool run() {
        if (size_ >= 3 && p_[0] == 0xEF && p_[1] == 0xBB && p_[2] == 0xBF) pos_ = 3;
        skipSpace();
        if (!value(0)) return false;
        skipSpace();
        // The grammar stops at the end of the first value, so leftover bytes show up only here.
        // pos_ is below size_ in this branch, which makes reading p_[pos_] valid.
        if (pos_ != size_) return fail(p_[pos_] == 0 ? "a NUL byte after the value" : "text after the value");
        return true;
    }

    // "line L, column C: what" for the first fault
    std::string message() const {
        int line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < errorAt_ && i < size_; ++i) {
            if (p_[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(errorAt_ - lineStart + 1) + ": " + what_;
    }

private:
    // Records the current pos_ as the place of the fault. Callers return its false at once, so a
    // later failure can't overwrite the first.
    bool fail(const char* what) {
        what_ = what;
        errorAt_ = pos_;
        return false;
    }
    bool atEnd() const { return pos_ >= size_; }
    // Gives 0 at the end of the text, which matches none of the characters the callers look for. A
    // real NUL byte also reads as 0; code that must tell the two apart asks atEnd() first.
    unsigned char peek() const { return atEnd() ? 0 : p_[pos_]; }

    void skipSpace() {
        while (!atEnd()) {
            const unsigned char c = p_[pos_];
            if (c == '\n') {
                // Counting newlines here is enough: the only other place one could stand is inside
                // a string, and string() refuses raw control characters.
                ++line_;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++pos_;
        }
    }

    bool literal(const char* word) {
        const std::size_t n = std::strlen(word);
        // Compares the remaining length first, so memcmp never reads past the end. "truex" passes
        // here and is refused by the caller, which finds "x" where a separator or the end must be.
        if (size_ - pos_ < n || std::memcmp(p_ + pos_, word, n) != 0) return fail("invalid literal");
        pos_ += n;
        return true;
    }

    bool value(int depth) {
        if (atEnd()) return fail("a value is missing");
        // One entry per value, added before its children are read, so a container precedes its
        // contents. Member names get no entry, because cJSON stores them in the member's node and
        // not as nodes of their own.
        lines_.push_back(line_);
        const unsigned char c = p_[pos_];
        switch (c) {
            case '{': return container(depth + 1, true);
            case '[': return container(depth + 1, false);
            case '"': return string();
            case 't': return literal("true");
            case 'f': return literal("false");
            case 'n': return literal("null");
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return number();
                return fail(c == 0 ? "a NUL byte where a value should be" : "not a JSON value");
        }
    }

    // an object or an array, from its opening bracket
    bool container(int depth, bool object) {
        // The root container has depth 1, so kMaxDepth levels pass and the next is refused. This
        // also bounds the recursion between value() and container().
        if (depth > JsonDocument::kMaxDepth) return fail("nested too deep");
        const unsigned char close = object ? '}' : ']';
        ++pos_;
        skipSpace();
        // Empty containers are accepted only here, before the loop. After a comma the loop demands
        // another item, so "[1,]" fails in value() and "{"a":1,}" fails for want of a member name.
        if (peek() == close) {
            ++pos_;
            return true;
        }
        for (;;) {
            if (object) {
                if (peek() != '"') return fail("expected a member name");
                if (!string()) return false;
                skipSpace();
                if (peek() != ':') return fail("expected ':'");
                ++pos_;
                skipSpace();
            }
            if (!value(depth)) return false;
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                skipSpace();
                continue;
            }
            if (peek() == close) {
                ++pos_;
                return true;
            }
            return fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
        }
    }

    bool digits() {
        if (atEnd() || peek() < '0' || peek() > '9') return fail("a digit is missing");
        while (!atEnd() && peek() >= '0' && peek() <= '9') ++pos_;
        return true;
    }

    // Follows the grammar part by part, then tests the length and the size of the result. "-",
    // "1." and "1e" all fail in digits(), and "01" fails at its second digit.
    bool number() {
        const std::size_t start = pos_;
        if (peek() == '-') ++pos_;
        if (peek() == '0') {
            ++pos_;
            if (peek() >= '0' && peek() <= '9') return fail("a number with a leading zero");
        } else if (!digits()) {
            return false;
        }
        if (peek() == '.') {
            ++pos_;
            if (!digits()) return false;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!digits()) return false;
        }
        const std::size_t length = pos_ - start;
        if (length > kMaxNumberLength) {
            // Moves back to the first character so that the message points at the start of the
            // number, not behind it.
            pos_ = start;
            return fail("a number with too many digits");
        }
        // cJSON reads numbers with the locale's decimal point
        char text[kMaxNumberLength + 1];
        // strtod() expects the point of the current locale. Where that is a comma, "1.5" is copied
        // as "1,5"; otherwise strtod() would stop after the 1.
        const char point = *std::localeconv()->decimal_point;
        for (std::size_t i = 0; i < length; ++i) {
            const char c = static_cast<char>(p_[start + i]);
            text[i] = c == '.' ? point : c;
        }
        text[length] = '\0';
        // An overflow such as "1e999" gives infinity and is refused. A tiny number that underflows
        // to zero or nearly zero is finite and passes.
        if (!std::isfinite(std::strtod(text, nullptr))) {
            pos_ = start;
            return fail("a number out of range");
        }
        return true;
    }

    // Moves pos_ only when all four digits are good, so a fault is reported at the first digit.
    // "00e9" builds up as 0, 0, 14, then 14 * 16 + 9 = 233.
    bool hex4(unsigned& out) {
        if (size_ - pos_ < 4) return fail("a \\u escape needs four hex digits");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned char c = p_[pos_ + i];
            unsigned digit;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return fail("a \\u escape needs four hex digits");
            }
            out = out * 16 + digit;
        }
        pos_ += 4;
        return true;
    }

    bool escape() {
        ++pos_;  // the backslash
        const unsigned char c = peek();
        if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't') {
            ++pos_;
            return true;
        }
        if (c != 'u') return fail("an invalid escape");
        ++pos_;
        unsigned unit = 0;
        if (!hex4(unit)) return false;
        if (unit == 0) return fail("\\u0000 in a string");
        if (unit >= 0xDC00 && unit <= 0xDFFF) return fail("an unpaired surrogate escape");
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            unsigned low = 0;
            if (size_ - pos_ < 2 || p_[pos_] != '\\' || p_[pos_ + 1] != 'u') {
                return fail("an unpaired surrogate escape");
            }
            pos_ += 2;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail("an unpaired surrogate escape");
        }
        return true;
    }

    // one UTF-8 sequence of at least two bytes (RFC 3629)
    bool utf8() {
        const unsigned char c = p_[pos_];
        std::size_t extra = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // The first byte sets the number of continuation bytes and the range of the second one.
        // 0xC0 and 0xC1, and 0xE0 or 0xF0 with a small second byte, would encode a character in
        // more bytes than it needs, so they are refused.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            return fail("invalid UTF-8 in a string");
        }
        // The sequence takes extra + 1 bytes. E2 82 AC has extra = 2 and needs at least three
        // bytes left.
        if (size_ - pos_ <= extra) return fail("invalid UTF-8 in a string");
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char next = p_[pos_ + k];
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return fail("invalid UTF-8 in a string");
            }
        }
        pos_ += extra + 1;
        return true;
    }

    // Checks a value or a member name without decoding it; cJSON does the decoding later. Each
    // branch either moves pos_ forward or returns, so the loop ends.
    bool string() {
        ++pos_;  // the opening quote
        for (;;) {
            if (atEnd()) return fail("an unterminated string");
            const unsigned char c = p_[pos_];
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c == '\\') {
                if (!escape()) return false;
            } else if (c < 0x20) {
                return fail(c == 0 ? "a NUL byte in a string" : "a control character in a string");
            } else if (c < 0x80) {
                ++pos_;
            } else if (!utf8()) {
                return false;
            }
        }
    }

    const unsigned char* p_;
    std::size_t size_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::vector<int>& lines_;
    const char* what_ = "";
    std::size_t errorAt_ = 0;
};

}  // namespace

JsonDocument::~JsonDocument() { clear(); }

void JsonDocument::clear() {
    if (root_ != nullptr) cJSON_Delete(root_);
    root_ = nullptr;
    valueLines_.clear();
    // The keys are node addresses that have just been freed. A later tree may reuse them, so
    // keeping the map would give its nodes old lines.
    lines_.clear();
}

bool JsonDocument::parse(const char* data, std::size_t size, std::string* error) {
    // Runs before any check, so a failed parse leaves the document empty and pointers into the
    // former tree are invalid either way.
    clear();
    if (data == nullptr) {
        if (error != nullptr) *error = "line 1, column 1: no text";
        return false;
    }
    Checker checker(data, size, valueLines_);
    if (!checker.run()) {
        if (error != nullptr) *error = checker.message();
        valueLines_.clear();
        return false;
    }
    // The length is passed explicitly and the last argument is 0, so the text needs no terminating
    // NUL.
    root_ = cJSON_ParseWithLengthOpts(data, size, nullptr, 0);
    if (root_ == nullptr) {
        if (error != nullptr) *error = "line 1, column 1: the JSON text could not be read (out of memory)";
        valueLines_.clear();
        return false;
    }
    return true;
}

// Builds the map for the whole tree on the first call and only looks nodes up afterwards. Pairing
// is by position, so the tree must not have been rearranged, extended or cut before that first
// call.
int JsonDocument::lineOf(const cJSON* node) const {
    if (root_ == nullptr || node == nullptr) return 0;
    if (lines_.empty()) {
        // cJSON keeps every value, repeated member names included, in
        // document order: a walk in that order meets them as the check did
        std::size_t index = 0;
        std::vector<const cJSON*> pending{root_};
        while (!pending.empty()) {
            const cJSON* current = pending.back();
            pending.pop_back();
            if (index < valueLines_.size()) lines_[current] = valueLines_[index];
            ++index;
            // the first child on top
            const std::size_t firstChild = pending.size();
            for (const cJSON* child = current->child; child != nullptr; child = child->next) pending.push_back(child);
            // Children are pushed in order and then reversed, so the first one is popped next and
            // its whole subtree comes before its sibling. In [1,[2],3] the visits are the outer
            // array, 1, the inner array, 2, 3, which is the order in which value() recorded them.
            std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
        }
    }
    auto found = lines_.find(node);
    return found == lines_.end() ? 0 : found->second;
}

}  // namespace engine

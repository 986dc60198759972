#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

struct cJSON;

namespace engine {

// One whole JSON text parsed into a cJSON tree. The bytes must hold exactly
// one JSON value (RFC 8259) with nothing but white space around it, over the
// whole length given; cJSON alone is more lenient, so the text is checked
// first and refused when it holds:
// - anything after the value (a second document, garbage), or a NUL byte;
// - numbers outside the JSON grammar ("01", "+1", ".5", "1.") or beyond the
//   range of a double ("1e999");
// - raw control characters or invalid UTF-8 in strings, bad or unpaired \u
//   escapes, or "\u0000" (cJSON would cut the string there);
// - containers nested deeper than kMaxDepth.
// A UTF-8 byte order mark before the value is skipped.
class JsonDocument {
public:
    static constexpr int kMaxDepth = 1000;

    JsonDocument() = default;
    ~JsonDocument();
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // false when the bytes are not one JSON document; error then reads
    // "line L, column C: what" (lines and columns from 1, columns in bytes)
    bool parse(const char* data, std::size_t size, std::string* error = nullptr);
    bool parse(const std::string& text, std::string* error = nullptr) { return parse(text.data(), text.size(), error); }

    // the parsed tree, owned by the document; null before a successful parse
    cJSON* root() const { return root_; }
    // the line on which a value of this document's tree starts; 0 for a node
    // of another tree
    int lineOf(const cJSON* node) const;

private:
    void clear();

    cJSON* root_ = nullptr;
    std::vector<int> valueLines_;                          // the line of every value, in document order
    mutable std::unordered_map<const cJSON*, int> lines_;  // filled on the first lineOf()
};

}  // namespace engine

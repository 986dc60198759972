/*
 * Reads text .fnt files into glyph, kerning and page tables and measures text with them. Loading
 * resolves the file name, looks in a cache keyed by full path and parses only on a miss; the cache
 * owns the fonts and callers get plain pointers. Parsing splits each line into key=value fields,
 * reads the numbers with range checks and stops at the first bad line. Measuring decodes UTF-8
 * into code points and moves a pen along each line using the parsed tables.
 */
#include "engine/labels/BMFont.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<BMFont>>& fontCache() {
    // Allocated once and never deleted, so the map isn't torn down with the other statics at exit.
    // Fonts go away only through purgeCache().
    static auto* cache = new std::map<std::string, std::unique_ptr<BMFont>>();
    return *cache;
}

// The key=value pairs of a .fnt line after its first word; values may be quoted.
std::map<std::string, std::string> fieldsOf(const std::string& line, std::string& word) {
    std::map<std::string, std::string> fields;
    std::size_t i = 0;
    const std::size_t n = line.size();
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    skipSpace();
    const std::size_t wordStart = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    word = line.substr(wordStart, i - wordStart);
    for (;;) {
        skipSpace();
        if (i >= n) break;
        const std::size_t keyStart = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        std::string value;
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                // Without a closing quote the value runs to the end of the line.
                const std::size_t end = close == std::string::npos ? n : close;
                value = line.substr(i + 1, end - i - 1);
                i = close == std::string::npos ? n : close + 1;
            } else {
                const std::size_t valueStart = i;
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
                value = line.substr(valueStart, i - valueStart);
            }
        }
        if (!key.empty()) fields[key] = value;
    }
    return fields;
}

// Largest coordinate, size or offset a font file may give, in pixels.
constexpr double kMaxExtent = 65535;
constexpr double kMaxCodePoint = 0x10FFFF;

// Reads the numbers of one .fnt line; the first bad one is kept as the error.
class NumberReader {
public:
    // Keeps a reference, so the field map must live as long as the reader.
    explicit NumberReader(const std::map<std::string, std::string>& fields) : fields_(fields) {}

    // a number from min to max; absent: 0
    float number(const char* key, double min, double max) { return static_cast<float>(read(key, min, max, false)); }
    // a whole number from min to max; absent: 0
    int integer(const char* key, double min, double max) { return static_cast<int>(read(key, min, max, true)); }

    const std::string& error() const { return error_; }

private:
    double read(const char* key, double min, double max, bool whole) {
        auto found = fields_.find(key);
        // After the first error every further read gives 0 and leaves the message alone. A caller
        // can therefore read a whole row of fields and test error() once, before it stores
        // anything.
        if (found == fields_.end() || !error_.empty()) return 0;
        const std::string& text = found->second;
        double value = 0;
        const bool ok = parseNumber(text, whole, value);
        if (!ok || value < min || value > max) {
            char range[64];
            std::snprintf(range, sizeof range, "%.0f to %.0f", min, max);
            // x=-5 with the limits 0 and 65535 gives "x=-5 is not a number from 0 to 65535".
            error_ =
                std::string(key) + "=" + text + " is not " + (whole ? "a whole number" : "a number") + " from " + range;
            return 0;
        }
        return value;
    }

    const std::map<std::string, std::string>& fields_;
    std::string error_;
};

// Puts the first character in the upper 32 bits and the second in the lower, so the pair (65, 86)
// and the pair (86, 65) have different keys.
uint64_t pairKey(uint32_t first, uint32_t second) { return (static_cast<uint64_t>(first) << 32) | second; }

}  // namespace

std::u32string utf8ToCodePoints(const std::string& utf8) {
    std::u32string out;
    std::size_t i = 0;
    const std::size_t n = utf8.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::size_t extra = 0;
        uint32_t cp = c;
        // The high bits of the first byte tell how many bytes follow, and the mask keeps its
        // payload bits. A byte that fits none of the patterns keeps extra = 0 and is stored by its
        // own value, which covers ASCII and stray continuation bytes.
        if ((c >> 5) == 0x6) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if ((c >> 4) == 0xE) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if ((c >> 3) == 0x1E) {
            extra = 3;
            cp = c & 0x07u;
        }
        bool valid = i + extra < n || extra == 0;
        for (std::size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0u) != 0x80u) valid = false;
            // Each continuation byte adds six bits. E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            out.push_back(c);
            // Steps over the first byte only, so the bytes after it are decoded afresh. E2
            // followed by "A" gives two code points, 0xE2 and "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

const BMFont* BMFont::load(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fntFile);
    if (path.empty()) {
        ENGINE_LOGW("BMFont", "font file not found: %s", fntFile.c_str());
        return nullptr;
    }
    auto& cache = fontCache();
    auto found = cache.find(path);
    // Different names that resolve to the same full path share one font. Failures aren't cached,
    // so a later call tries the file again.
    if (found != cache.end()) return found->second.get();
    std::string text;
    auto font = std::make_unique<BMFont>();
    if (!files->getData(path, text)) {
        ENGINE_LOGE("BMFont", "cannot read the font file %s", path.c_str());
        return nullptr;
    }
    std::string error;
    if (!font->parse(text, &error)) {
        ENGINE_LOGE("BMFont", "not a usable text .fnt file: %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // Set after parse(), which replaces the whole object and carries over only the path it had
    // before.
    font->path_ = path;
    const BMFont* result = font.get();
    cache[path] = std::move(font);
    return result;
}

// Destroys the fonts themselves: pointers from load(), and glyph pointers taken from those fonts,
// must not be used afterwards.
void BMFont::purgeCache() { fontCache().clear(); }

bool BMFont::parse(const std::string& text, std::string* error) {
    // built aside, so that a bad file leaves this font as it was
    BMFont font;
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Reports the line being read. The checks after the loop use it too, so their messages carry
    // the number of the last line.
    auto fail = [&](const std::string& what) {
        if (error != nullptr) *error = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++number;
        std::string word;
        const auto fields = fieldsOf(line, word);
        NumberReader numbers(fields);
        if (word == "common") {
            haveCommon = true;
            font.lineHeight_ = numbers.number("lineHeight", 0, kMaxExtent);
            font.base_ = numbers.number("base", -kMaxExtent, kMaxExtent);
        } else if (word == "page") {
            const int id = numbers.integer("id", 0, kMaxExtent);
            auto file = fields.find("file");
            if (numbers.error().empty() && file != fields.end()) font.pages_[id] = file->second;
        } else if (word == "char") {
            // An absent number reads as 0, so without this test a char line with no id would be
            // stored as the glyph of code point 0.
            if (fields.count("id") == 0) continue;
            // the file's glyph for characters it lacks
            if (fields.at("id") == "-1") continue;
            BMFontGlyph glyph;
            const int id = numbers.integer("id", 0, kMaxCodePoint);
            glyph.rect = Rect(numbers.number("x", 0, kMaxExtent), numbers.number("y", 0, kMaxExtent),
                              numbers.number("width", 0, kMaxExtent), numbers.number("height", 0, kMaxExtent));
            glyph.xOffset = numbers.number("xoffset", -kMaxExtent, kMaxExtent);
            glyph.yOffset = numbers.number("yoffset", -kMaxExtent, kMaxExtent);
            glyph.xAdvance = numbers.number("xadvance", -kMaxExtent, kMaxExtent);
            glyph.page = numbers.integer("page", 0, kMaxExtent);
            // Stored only when every number of the line was good. A repeated id replaces the
            // earlier glyph.
            if (numbers.error().empty()) font.glyphs_[static_cast<uint32_t>(id)] = glyph;
        } else if (word == "kerning") {
            const int first = numbers.integer("first", 0, kMaxCodePoint);
            const int second = numbers.integer("second", 0, kMaxCodePoint);
            const float amount = numbers.number("amount", -kMaxExtent, kMaxExtent);
            if (numbers.error().empty()) {
                font.kernings_[pairKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] = amount;
            }
        }
        // One test covers all the branches above. Lines with other first words read no numbers, so
        // they pass here and are ignored.
        if (!numbers.error().empty()) return fail(word + ": " + numbers.error());
    }
    if (!haveCommon) return fail("no \"common\" line");
    // Also catches a "common" line without lineHeight, which reads as 0.
    if (font.lineHeight_ <= 0) return fail("common: lineHeight must be above 0");
    if (font.glyphs_.empty()) return fail("no glyph");
    // The move below overwrites every field, so the path is copied across first.
    font.path_ = path_;
    *this = std::move(font);
    return true;
}

// The pointer leads into this font's own table and holds until the font is parsed again or
// destroyed.
const BMFontGlyph* BMFont::glyph(uint32_t codePoint) const {
    auto found = glyphs_.find(codePoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

float BMFont::kerning(uint32_t first, uint32_t second) const {
    auto found = kernings_.find(pairKey(first, second));
    return found == kernings_.end() ? 0.0f : found->second;
}

// Keeps the pen, where the next glyph starts, apart from lineWidth, the furthest reach so far.
// Take two glyphs with advance 10 and kerning -2 between them, the second with offset 1 and width
// 12: the pen goes 0, 10, 8, and the width becomes max(10, 8 + 10, 8 + 1 + 12) = 21.
Size BMFont::measure(const std::string& utf8) const {
    const std::u32string text = utf8ToCodePoints(utf8);
    if (text.empty()) return Size();
    float widest = 0;
    float pen = 0;
    float lineWidth = 0;
    uint32_t previous = 0;
    int lines = 1;
    for (char32_t c : text) {
        if (c == U'\n') {
            widest = std::max(widest, lineWidth);
            pen = lineWidth = 0;
            // 0 means no previous glyph, so kerning never reaches across a line break.
            previous = 0;
            ++lines;
            continue;
        }
        const BMFontGlyph* g = glyph(c);
        // previous stays as it was, so the glyphs on either side of a missing one are kerned as
        // neighbours.
        if (g == nullptr) continue;
        if (previous != 0) pen += kerning(previous, c);
        lineWidth = std::max({lineWidth, pen + g->xAdvance, pen + g->xOffset + g->rect.size.width});
        pen += g->xAdvance;
        previous = c;
    }
    // The last line has no newline to close it, so it's compared here. A text ending in a newline
    // counts one more, empty line in the height.
    widest = std::max(widest, lineWidth);
    return Size(widest, lineHeight_ * static_cast<float>(lines));
}

}  // namespace engine

#include "engine/labels/BMFont.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

std::map<std::string, std::unique_ptr<BMFont>>& fontCache() {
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

float numberField(const std::map<std::string, std::string>& fields, const char* key) {
    auto found = fields.find(key);
    return found == fields.end() ? 0.0f : std::strtof(found->second.c_str(), nullptr);
}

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
            cp = (cp << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            out.push_back(c);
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
    if (found != cache.end()) return found->second.get();
    std::string text;
    auto font = std::make_unique<BMFont>();
    if (!files->getData(path, text) || !font->parse(text)) {
        ENGINE_LOGE("BMFont", "not a text .fnt file: %s", path.c_str());
        return nullptr;
    }
    font->path_ = path;
    const BMFont* result = font.get();
    cache[path] = std::move(font);
    return result;
}

void BMFont::purgeCache() { fontCache().clear(); }

bool BMFont::parse(const std::string& text) {
    bool haveCommon = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::string word;
        const auto fields = fieldsOf(line, word);
        if (word == "common") {
            haveCommon = true;
            lineHeight_ = numberField(fields, "lineHeight");
            base_ = numberField(fields, "base");
        } else if (word == "page") {
            auto file = fields.find("file");
            if (file != fields.end()) pages_[static_cast<int>(numberField(fields, "id"))] = file->second;
        } else if (word == "char") {
            if (fields.count("id") == 0) continue;
            BMFontGlyph glyph;
            glyph.rect = Rect(numberField(fields, "x"), numberField(fields, "y"), numberField(fields, "width"),
                              numberField(fields, "height"));
            glyph.xOffset = numberField(fields, "xoffset");
            glyph.yOffset = numberField(fields, "yoffset");
            glyph.xAdvance = numberField(fields, "xadvance");
            glyph.page = static_cast<int>(numberField(fields, "page"));
            glyphs_[static_cast<uint32_t>(std::strtoul(fields.at("id").c_str(), nullptr, 10))] = glyph;
        } else if (word == "kerning") {
            const auto first = static_cast<uint32_t>(numberField(fields, "first"));
            const auto second = static_cast<uint32_t>(numberField(fields, "second"));
            kernings_[pairKey(first, second)] = numberField(fields, "amount");
        }
    }
    return haveCommon && lineHeight_ > 0 && !glyphs_.empty();
}

const BMFontGlyph* BMFont::glyph(uint32_t codePoint) const {
    auto found = glyphs_.find(codePoint);
    return found == glyphs_.end() ? nullptr : &found->second;
}

float BMFont::kerning(uint32_t first, uint32_t second) const {
    auto found = kernings_.find(pairKey(first, second));
    return found == kernings_.end() ? 0.0f : found->second;
}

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
            previous = 0;
            ++lines;
            continue;
        }
        const BMFontGlyph* g = glyph(c);
        if (g == nullptr) continue;
        if (previous != 0) pen += kerning(previous, c);
        lineWidth = std::max({lineWidth, pen + g->xAdvance, pen + g->xOffset + g->rect.size.width});
        pen += g->xAdvance;
        previous = c;
    }
    widest = std::max(widest, lineWidth);
    return Size(widest, lineHeight_ * static_cast<float>(lines));
}

}  // namespace engine

/*
 * Reads a texture-packer property list into a SpriteAtlas. SpriteAtlas::parse checks the root and
 * the frames dictionary, takes the format and texture name from the metadata, and then lets an
 * AtlasReader interpret each entry by the rules of that format. The reader writes to the caller's
 * error string, and whether that string is empty decides if an entry without a result is skipped
 * or ends the parse. The result is assembled in a local atlas and handed over only on success.
 */
#include "engine/images/SpriteAtlas.h"

#include <cmath>
#include <cstdlib>

#include "engine/images/PropertyList.h"

namespace engine {
namespace {

// Reads the numbers of one atlas; the first bad one is kept as the error.
class AtlasReader {
public:
    // The string must be empty at this point, since failed() takes any content as an error.
    explicit AtlasReader(std::string& error) : error_(error) {}

    bool failed() const { return !error_.empty(); }
    // the frame that later errors name
    void setFrame(const std::string& name) { frame_ = "frame \"" + name + "\": "; }

    bool fail(const PlistValue& at, const std::string& what) {
        // Later errors do not replace the first. The frame prefix is empty until setFrame() is
        // called, so an error in the metadata names no frame.
        if (error_.empty()) error_ = "line " + std::to_string(at.getLine()) + ": " + frame_ + what;
        return false;
    }

    // a number within the extent; a size is not negative
    bool checked(const PlistValue& at, const std::string& key, double value, bool size, float& out) {
        // The isfinite test is needed for NaN, which would pass both comparisons. The limit itself
        // is allowed: 65536 passes and 65537 does not.
        if (!std::isfinite(value) || std::fabs(value) > SpriteAtlas::kMaxExtent || (size && value < 0)) {
            return fail(at, "\"" + key + "\" holds " + (size ? "a size" : "a number") + " out of range");
        }
        out = static_cast<float>(value);
        return true;
    }

    // the member's number; absent: 0
    float number(const PlistValue& dict, const char* key, bool size) {
        const PlistValue* value = dict.find(key);
        float out = 0;
        // A bad number yields 0 here and shows up only through failed(), which the caller has to
        // check afterwards.
        if (value != nullptr) checked(*value, key, value->asNumber(), size, out);
        return out;
    }

    // The numbers of a texture-packer string such as "{{1,2},{3,4}}" or
    // "{5,6}"; false when the member is absent or holds another count. The
    // last `sizes` numbers are sizes.
    bool numbers(const PlistValue* value, const char* key, std::size_t count, std::size_t sizes, float* out) {
        if (value == nullptr) return false;
        const std::string text = value->asString();
        std::vector<double> found;
        const char* p = text.c_str();
        while (*p != '\0') {
            // Only these characters may start a number, so strtod never begins at a letter or
            // brace. For "{{1,2},{3,4}}" the scan steps over the punctuation and collects 1, 2, 3,
            // 4. A lone sign converts nothing and is stepped over too.
            if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
                char* end = nullptr;
                const double number = std::strtod(p, &end);
                if (end != p) {
                    found.push_back(number);
                    p = end;
                    continue;
                }
            }
            ++p;
        }
        // A wrong count records no error, so the member is treated as if it were absent.
        if (found.size() != count) return false;
        for (std::size_t i = 0; i < count; ++i) {
            // With 4 numbers of which 2 are sizes, indexes 2 and 3 must not be negative. On
            // failure the array may be partly filled, which is why rect() and pair() copy from it
            // only after success.
            if (!checked(*value, key, found[i], i >= count - sizes, out[i])) return false;
        }
        return true;
    }

    bool rect(const PlistValue& dict, const char* key, Rect& out) {
        float n[4] = {0, 0, 0, 0};
        if (!numbers(dict.find(key), key, 4, 2, n)) return false;
        out = Rect(n[0], n[1], n[2], n[3]);
        return true;
    }
    bool pair(const PlistValue& dict, const char* key, bool size, float& a, float& b) {
        float n[2] = {0, 0};
        if (!numbers(dict.find(key), key, 2, size ? 2 : 0, n)) return false;
        a = n[0];
        b = n[1];
        return true;
    }

    // One entry of the "frames" dictionary in the given format; false when it
    // lacks its rectangle or a number is bad (then failed() is true).
    bool frame(const PlistValue& entry, int format, SpriteAtlas::Frame& out) {
        if (!entry.isDict()) return false;
        float a = 0;
        float b = 0;
        switch (format) {
            case 0:
                out.rect = Rect(number(entry, "x", false), number(entry, "y", false), number(entry, "width", true),
                                number(entry, "height", true));
                out.offset = Vec2(number(entry, "offsetX", false), number(entry, "offsetY", false));
                // Negative values are allowed through and made positive, so -32 becomes 32.
                // Passing true for the size argument would reject them instead.
                out.originalSize = Size(std::fabs(number(entry, "originalWidth", false)),
                                        std::fabs(number(entry, "originalHeight", false)));
                // Without an original size the frame counts as untrimmed and takes the size of its
                // rectangle.
                if (out.originalSize == Size()) out.originalSize = out.rect.size;
                return !failed();
            case 1:
            case 2:
                if (!rect(entry, "frame", out.rect)) return false;
                // The offset is optional, but pair() also returns false for a number out of range.
                // The failed() test at the end of the case tells the two apart.
                if (pair(entry, "offset", false, a, b)) out.offset = Vec2(a, b);
                out.originalSize = pair(entry, "sourceSize", true, a, b) ? Size(a, b) : out.rect.size;
                // Format 1 ignores this key; the frame stays unrotated.
                if (format == 2 && entry.find("rotated") != nullptr) out.rotated = entry.find("rotated")->asBool();
                return !failed();
            case 3: {
                if (!rect(entry, "textureRect", out.rect)) return false;
                if (pair(entry, "spriteOffset", false, a, b)) out.offset = Vec2(a, b);
                out.originalSize = pair(entry, "spriteSourceSize", true, a, b) ? Size(a, b) : out.rect.size;
                if (const PlistValue* rotated = entry.find("textureRotated")) out.rotated = rotated->asBool();
                if (const PlistValue* aliases = entry.find("aliases")) {
                    // A value that is not an array has no items and so adds no alias.
                    for (const PlistValue& alias : aliases->items()) out.aliases.push_back(alias.asString());
                }
                return !failed();
            }
            default: return false;
        }
    }

private:
    std::string& error_;
    std::string frame_;
};

}  // namespace

bool SpriteAtlas::parse(const std::string& text, SpriteAtlas& out, std::string& error) {
    // Clears text left by an earlier call, which the reader would otherwise take for a failure.
    error.clear();
    PlistValue root;
    if (!PlistValue::parse(text, root, error)) return false;
    if (!root.isDict()) {
        error = "line " + std::to_string(root.getLine()) + ": the root value is not a dictionary";
        return false;
    }
    const PlistValue* frames = root.find("frames");
    if (frames == nullptr || !frames->isDict()) {
        error = "line " + std::to_string(root.getLine()) + ": no \"frames\" dictionary";
        return false;
    }

    SpriteAtlas atlas;
    AtlasReader reader(error);
    if (const PlistValue* metadata = root.find("metadata")) {
        if (const PlistValue* value = metadata->find("format")) {
            const double format = value->asNumber();
            // Written as a negated condition so that NaN is refused as well. 2 passes, while 2.5
            // fails the floor test and 4 the range test. Without a format member the atlas keeps
            // format 0.
            if (!(format >= 0 && format <= 3 && format == std::floor(format))) {
                return reader.fail(*value, "unsupported format \"" + value->asString() + "\"");
            }
            atlas.format = static_cast<int>(format);
        }
        if (const PlistValue* value = metadata->find("realTextureFileName")) atlas.textureName = value->asString();
        // textureFileName is only consulted when realTextureFileName is absent or empty.
        if (atlas.textureName.empty()) {
            if (const PlistValue* value = metadata->find("textureFileName")) atlas.textureName = value->asString();
        }
    }
    for (const auto& member : frames->members()) {
        Frame frame;
        frame.name = member.first;
        reader.setFrame(member.first);
        // There are three outcomes: a complete frame is kept, a bad number ends the parse, and an
        // entry that is no dictionary or lacks a usable rectangle is only listed as skipped.
        if (reader.frame(member.second, atlas.format, frame)) {
            atlas.frames.push_back(std::move(frame));
        } else if (reader.failed()) {
            return false;
        } else {
            atlas.skipped.push_back(member.first);
        }
    }
    out = std::move(atlas);
    return true;
}

}  // namespace engine

#include "engine/images/SpriteFrameCache.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/images/PropertyList.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/Texture2D.h"
#include "engine/images/TextureCache.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "SpriteFrameCache";

// The numbers of a texture-packer string such as "{{1,2},{3,4}}" or "{5,6}".
std::vector<float> numbersOf(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p != '\0') {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            const float value = std::strtof(p, &end);
            if (end == p) {
                ++p;
                continue;
            }
            numbers.push_back(value);
            p = end;
        } else {
            ++p;
        }
    }
    return numbers;
}

bool rectOf(const PlistValue* value, Rect& rect) {
    if (value == nullptr) return false;
    const std::vector<float> n = numbersOf(value->asString());
    if (n.size() != 4) return false;
    rect = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool pairOf(const PlistValue* value, float& a, float& b) {
    if (value == nullptr) return false;
    const std::vector<float> n = numbersOf(value->asString());
    if (n.size() != 2) return false;
    a = n[0];
    b = n[1];
    return true;
}

float numberOf(const PlistValue& dict, const char* key) {
    const PlistValue* value = dict.find(key);
    return value != nullptr ? static_cast<float>(value->asNumber()) : 0.0f;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct FrameData {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// One entry of the "frames" dictionary in the given format.
bool readFrame(const PlistValue& entry, int format, FrameData& out) {
    if (!entry.isDict()) return false;
    float a = 0;
    float b = 0;
    switch (format) {
        case 0:
            out.rect = Rect(numberOf(entry, "x"), numberOf(entry, "y"), numberOf(entry, "width"),
                            numberOf(entry, "height"));
            out.offset = Vec2(numberOf(entry, "offsetX"), numberOf(entry, "offsetY"));
            out.originalSize = Size(std::abs(numberOf(entry, "originalWidth")),
                                    std::abs(numberOf(entry, "originalHeight")));
            if (out.originalSize == Size()) out.originalSize = out.rect.size;
            return true;
        case 1:
        case 2:
            if (!rectOf(entry.find("frame"), out.rect)) return false;
            if (pairOf(entry.find("offset"), a, b)) out.offset = Vec2(a, b);
            out.originalSize = pairOf(entry.find("sourceSize"), a, b) ? Size(a, b) : out.rect.size;
            if (format == 2 && entry.find("rotated") != nullptr) out.rotated = entry.find("rotated")->asBool();
            return true;
        case 3: {
            if (!rectOf(entry.find("textureRect"), out.rect)) return false;
            if (pairOf(entry.find("spriteOffset"), a, b)) out.offset = Vec2(a, b);
            out.originalSize = pairOf(entry.find("spriteSourceSize"), a, b) ? Size(a, b) : out.rect.size;
            if (const PlistValue* rotated = entry.find("textureRotated")) out.rotated = rotated->asBool();
            if (const PlistValue* aliases = entry.find("aliases")) {
                for (const PlistValue& alias : aliases->items()) out.aliases.push_back(alias.asString());
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { loadAtlas(plist, nullptr); }

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    loadAtlas(plist, &textureFile);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    return !path.empty() && atlases_.count(path) != 0;
}

void SpriteFrameCache::loadAtlas(const std::string& plist, const std::string* textureFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plist);
    if (path.empty()) {
        ENGINE_LOGW(kTag, "atlas not found: %s", plist.c_str());
        return;
    }
    if (atlases_.count(path) != 0) return;
    std::string text;
    if (!files->getData(path, text)) {
        ENGINE_LOGW(kTag, "cannot read atlas: %s", path.c_str());
        return;
    }
    PlistValue root;
    std::string error;
    if (!PlistValue::parse(text, root, error) || !root.isDict()) {
        ENGINE_LOGE(kTag, "invalid atlas %s: %s", path.c_str(), error.empty() ? "not a dictionary" : error.c_str());
        return;
    }
    const PlistValue* frames = root.find("frames");
    if (frames == nullptr || !frames->isDict()) {
        ENGINE_LOGE(kTag, "invalid atlas %s: no frames", path.c_str());
        return;
    }

    int format = 0;
    std::string textureName;
    if (const PlistValue* metadata = root.find("metadata")) {
        if (const PlistValue* value = metadata->find("format")) format = static_cast<int>(value->asNumber());
        if (const PlistValue* value = metadata->find("realTextureFileName")) textureName = value->asString();
        if (textureName.empty()) {
            if (const PlistValue* value = metadata->find("textureFileName")) textureName = value->asString();
        }
    }
    if (format < 0 || format > 3) {
        ENGINE_LOGE(kTag, "atlas %s: unsupported format %d", path.c_str(), format);
        return;
    }

    Texture2D* texture = nullptr;
    if (textureFile != nullptr) {
        texture = TextureCache::getInstance()->addImage(*textureFile);
    } else {
        if (textureName.empty()) {
            const std::size_t dot = path.find_last_of('.');
            textureName = (dot == std::string::npos ? path : path.substr(0, dot)) + ".png";
        } else if (textureName.front() != '/') {
            textureName = folderOf(path) + textureName;
        }
        texture = TextureCache::getInstance()->addImage(textureName);
    }
    if (texture == nullptr) {
        ENGINE_LOGE(kTag, "atlas %s: texture not loaded", path.c_str());
        return;
    }

    std::vector<std::string>& names = atlases_[path];
    for (const auto& member : frames->members()) {
        FrameData data;
        if (!readFrame(member.second, format, data)) {
            ENGINE_LOGW(kTag, "atlas %s: bad frame %s", path.c_str(), member.first.c_str());
            continue;
        }
        SpriteFrame* frame = SpriteFrame::create(texture, data.rect, data.rotated, data.offset, data.originalSize);
        addSpriteFrame(frame, member.first);
        names.push_back(member.first);
        for (const std::string& alias : data.aliases) {
            addSpriteFrame(frame, alias);
            names.push_back(alias);
        }
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    auto found = atlases_.find(path);
    if (found == atlases_.end()) return;
    for (const std::string& name : found->second) removeSpriteFrameByName(name);
    atlases_.erase(found);
}

SpriteFrame* SpriteFrameCache::addSpriteFrameFromImage(const std::string& imageFile, const std::string& name) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    if (texture == nullptr) return nullptr;
    const Size size = texture->getContentSize();
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, size.width, size.height));
    addSpriteFrame(frame, name);
    return frame;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) return;
    frame->retain();
    auto found = frames_.find(name);
    if (found != frames_.end()) found->second->release();
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    found->second->release();
    frames_.erase(found);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    for (auto& entry : frames_) entry.second->release();
    frames_.clear();
    atlases_.clear();
}

}  // namespace engine

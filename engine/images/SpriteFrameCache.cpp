/*
 * Keeps a map from names to retained sprite frames, and a second map that records which names each
 * atlas contributed. Loading resolves the atlas path, parses the file, obtains the texture and
 * only then registers the frames and their aliases. Both maps change together on loading and on
 * removal by atlas, while single frames can come and go without touching the atlas record.
 */
#include "engine/images/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/images/SpriteAtlas.h"
#include "engine/images/SpriteFrame.h"
#include "engine/images/Texture2D.h"
#include "engine/images/TextureCache.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "SpriteFrameCache";

// The slash is kept so that a file name can be appended directly: "ui/menu.plist" gives "ui/", and
// a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Created on first use and never deleted.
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
    // The key is the resolved path, so two spellings that resolve to the same file load it once.
    if (atlases_.count(path) != 0) return;
    std::string text;
    if (!files->getData(path, text)) {
        ENGINE_LOGW(kTag, "cannot read atlas: %s", path.c_str());
        return;
    }
    SpriteAtlas atlas;
    std::string error;
    if (!SpriteAtlas::parse(text, atlas, error)) {
        ENGINE_LOGE(kTag, "invalid atlas %s: %s", path.c_str(), error.c_str());
        return;
    }
    std::string textureName = atlas.textureName;

    Texture2D* texture = nullptr;
    if (textureFile != nullptr) {
        // A texture named by the caller is passed on as given, without the atlas's folder in
        // front.
        texture = TextureCache::getInstance()->addImage(*textureFile);
    } else {
        if (textureName.empty()) {
            // With no name in the metadata, "ui/menu.plist" leads to "ui/menu.png".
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

    for (const std::string& name : atlas.skipped) {
        ENGINE_LOGW(kTag, "atlas %s: frame %s has no rectangle", path.c_str(), name.c_str());
    }
    // This creates the entry that marks the atlas as loaded, even if it has no frames. It comes
    // after every early return, so a failed load can be tried again.
    std::vector<std::string>& names = atlases_[path];
    for (const SpriteAtlas::Frame& data : atlas.frames) {
        SpriteFrame* frame = SpriteFrame::create(texture, data.rect, data.rotated, data.offset, data.originalSize);
        addSpriteFrame(frame, data.name);
        names.push_back(data.name);
        for (const std::string& alias : data.aliases) {
            // An alias shares the frame object, and each name holds its own reference to it.
            addSpriteFrame(frame, alias);
            names.push_back(alias);
        }
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(plist);
    auto found = atlases_.find(path);
    if (found == atlases_.end()) return;
    // Names that were already removed singly are passed over. The record is erased last because
    // the loop is still reading its list.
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
    // Retaining before releasing matters when the same frame is added again under its name: a
    // count of 1 goes to 2 and back to 1 instead of dropping to 0.
    frame->retain();
    auto found = frames_.find(name);
    if (found != frames_.end()) found->second->release();
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    // The pointer is returned without an extra retain, so a caller that keeps it must hold its own
    // reference.
    return found == frames_.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = frames_.find(name);
    if (found == frames_.end()) return;
    found->second->release();
    frames_.erase(found);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    // Gives back one reference per name, so a frame with two aliases is released three times,
    // matching its three retains.
    for (auto& entry : frames_) entry.second->release();
    frames_.clear();
    // Forgetting the atlases as well lets them be loaded again.
    atlases_.clear();
}

}  // namespace engine

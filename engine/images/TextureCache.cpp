#include "engine/images/TextureCache.h"

#include <stb/stb_image.h>

#include "engine/base/Log.h"
#include "engine/images/Texture2D.h"
#include "engine/platform/FileUtils.h"

namespace engine {

bool readImageSize(const std::string& bytes, int& width, int& height) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    int channels = 0;
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                 &width, &height, &channels) == 1 &&
           width > 0 && height > 0;
}

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
    if (path.empty()) {
        ENGINE_LOGW("TextureCache", "image not found: %s", filename.c_str());
        return nullptr;
    }
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    std::string bytes;
    if (!FileUtils::getInstance()->getData(path, bytes)) return nullptr;
    return addImageFromBytes(bytes, path);
}

Texture2D* TextureCache::addImageFromBytes(const std::string& bytes, const std::string& key) {
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    int width = 0;
    int height = 0;
    if (!readImageSize(bytes, width, height)) {
        ENGINE_LOGW("TextureCache", "not an image: %s", key.c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(width, height, key);
    if (texture == nullptr) return nullptr;
    texture->retain();
    textures_[key] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(key);
    found = path.empty() ? textures_.end() : textures_.find(path);
    return found != textures_.end() ? found->second : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (Texture2D* texture = getTextureForKey(key)) removeTexture(texture);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures_) entry.second->release();
    textures_.clear();
}

}  // namespace engine

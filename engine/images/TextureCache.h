#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class Texture2D;

// Textures by key (the full path of their file, or a key of the caller's).
class TextureCache {
public:
    static TextureCache* getInstance();

    // loads (once) the image file; null when it cannot be found or decoded
    Texture2D* addImage(const std::string& filename);
    // decodes image bytes (PNG, JPEG, ...) and keeps the texture under key
    Texture2D* addImageFromBytes(const std::string& bytes, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // drops every texture that nothing but the cache holds
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t count() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::map<std::string, Texture2D*> textures_;  // retained
};

// The size of an encoded image; false when the bytes are no image.
bool readImageSize(const std::string& bytes, int& width, int& height);

}  // namespace engine

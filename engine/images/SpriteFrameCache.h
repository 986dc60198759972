#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

// Sprite frames by name: from atlases (.plist) and single images.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of a texture-packer atlas (XML property list, formats
    // 0 to 3). The texture is the one named in the atlas's metadata, else the
    // atlas's name with ".png"; it is looked up next to the atlas. A missing or
    // invalid atlas, or a missing texture, is logged and adds nothing. An atlas
    // already loaded is not read again.
    void addSpriteFramesWithFile(const std::string& plist);
    // the same with the texture given by the caller
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // drops the frames that the atlas added
    void removeSpriteFramesFromFile(const std::string& plist);

    // a whole image as one frame under name; null (and nothing added) when the
    // image cannot be loaded
    SpriteFrame* addSpriteFrameFromImage(const std::string& imageFile, const std::string& name);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();
    std::size_t count() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    void loadAtlas(const std::string& plist, const std::string* textureFile);

    std::map<std::string, SpriteFrame*> frames_;  // retained
    // frame names added by each atlas, by the atlas's full path
    std::map<std::string, std::vector<std::string>> atlases_;
};

}  // namespace engine

#pragma once

#include <map>
#include <string>

namespace engine {

class SpriteFrame;

// Sprite frames by name: from atlases (.plist) and single images.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();
    std::size_t count() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame*> frames_;  // retained
};

}  // namespace engine

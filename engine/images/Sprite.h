/*
 * Declares a node that draws its image data either from a whole texture or from a sprite frame,
 * with the texture rectangle recording which part is in use. Setting one kind of source updates
 * the texture, rectangle and content size together, so these are not set separately.
 */
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A node that shows a texture or a sprite frame; its content size is the
// image's size.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture2D* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);

    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // Compares identity, not content: another frame object with the same rectangle does not match.
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_ == frame; }
    const Rect& getTextureRect() const { return textureRect_; }
    // Only the flag is stored; the texture rectangle and content size stay as they are.
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

protected:
    Sprite() = default;

private:
    Texture2D* texture_ = nullptr;
    SpriteFrame* frame_ = nullptr;
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine

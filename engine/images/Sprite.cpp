/*
 * Creates sprites and keeps their texture, frame, texture rectangle and content size in step. The
 * create functions allocate, run the matching init method and pass its result to
 * autoreleasedOrNull. The init methods end in setTexture or setSpriteFrame, the two places where
 * the image state changes. File and frame names are resolved through TextureCache and
 * SpriteFrameCache.
 */
#include "engine/images/Sprite.h"

#include "engine/images/SpriteFrame.h"
#include "engine/images/SpriteFrameCache.h"
#include "engine/images/Texture2D.h"
#include "engine/images/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return initAndAutorelease(new (std::nothrow) Sprite()); }

Sprite* Sprite::create(const std::string& filename) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite == nullptr) return nullptr;
    return autoreleasedOrNull(sprite, sprite->initWithFile(filename));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite == nullptr) return nullptr;
    return autoreleasedOrNull(sprite, sprite->initWithTexture(texture));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new (std::nothrow) Sprite();
    if (sprite == nullptr) return nullptr;
    return autoreleasedOrNull(sprite, sprite->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    // An unknown name gives a null frame, which initWithSpriteFrame refuses.
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

Sprite::~Sprite() {
    safeRelease(texture_);
    safeRelease(frame_);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture != nullptr && initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // The null test comes first, so a missing texture fails before any node setup. init() is
    // virtual, so a subclass's override runs here.
    if (texture == nullptr || !init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
    safeRelease(frame_);
    // A null texture leaves an empty rectangle.
    textureRect_ =
        texture != nullptr ? Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height) : Rect();
    setContentSize(textureRect_.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // A null frame changes nothing, so an unknown name passed to the overload below keeps the
    // current image.
    if (frame == nullptr) return;
    assignRetained(texture_, frame->getTexture());
    assignRetained(frame_, frame);
    textureRect_ = frame->getRect();
    // The content size is the original size, not the packed one: a 20 by 10 rectangle cut from a
    // 32 by 32 image still gives a 32 by 32 node.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

}  // namespace engine

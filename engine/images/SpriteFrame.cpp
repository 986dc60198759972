/*
 * Creates sprite frames, each keeping a reference to its texture that the destructor gives back.
 */
#include "engine/images/SpriteFrame.h"

#include "engine/images/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    // Describes an untrimmed image: a 32 by 16 rectangle gets an original size of 32 by 16, no
    // rotation and no offset.
    return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    if (texture == nullptr) return nullptr;
    auto* frame = new (std::nothrow) SpriteFrame();
    if (frame == nullptr) return nullptr;
    assignRetained(frame->texture_, texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    return autoreleasedOrNull(frame, true);
}

SpriteFrame::~SpriteFrame() { safeRelease(texture_); }

}  // namespace engine

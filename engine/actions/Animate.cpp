/*
 * Turns the progress of the action into a frame index and hands that frame to the target sprite
 * when the index changes. Frames stay retained from creation to destruction. Starting resets the
 * remembered index, so a rerun sets its first frame again.
 */
#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/images/Sprite.h"
#include "engine/images/SpriteFrame.h"

namespace engine {

Animate* Animate::create(const std::vector<SpriteFrame*>& frames, float secondsPerFrame) {
    if (frames.empty() || !(secondsPerFrame > 0.0f)) return nullptr;
    for (const SpriteFrame* frame : frames) {
        if (frame == nullptr) return nullptr;
    }
    auto* action = new (std::nothrow) Animate();
    if (action == nullptr) return nullptr;
    action->frames_ = frames;
    for (SpriteFrame* frame : action->frames_) frame->retain();
    action->secondsPerFrame_ = secondsPerFrame;
    return autoreleasedOrNull(action, action->initWithDuration(secondsPerFrame * static_cast<float>(frames.size())));
}

Animate::~Animate() {
    for (SpriteFrame* frame : frames_) frame->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = frames_.size();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (sprite == nullptr) return;
    const std::size_t count = frames_.size();
    // Four frames at t 0.5 give index 2; at t 1 the product is 4, which the minimum brings back to
    // 3.
    const auto index = std::min(count - 1, static_cast<std::size_t>(std::max(0.0f, t) * static_cast<float>(count)));
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(frames_[index]);
}

Animate* Animate::clone() const { return create(frames_, secondsPerFrame_); }

}  // namespace engine

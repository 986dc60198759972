/*
 * Works out which part of a sprite's rectangle a progress value shows. The timer holds a reference
 * to the sprite, takes its content size and forwards colour and opacity to it. The setters clamp
 * their input, so the rectangle calculation can rely on a percentage of 0 to 100 and on midpoints
 * and rates of 0 to 1.
 */
#include "engine/images/ProgressTimer.h"

#include <algorithm>

#include "engine/images/Sprite.h"

namespace engine {
namespace {

// With this argument order a NaN fails both comparisons and comes out as high.
float clampTo(float value, float low, float high) { return std::max(low, std::min(high, value)); }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new (std::nothrow) ProgressTimer();
    if (timer == nullptr) return nullptr;
    return autoreleasedOrNull(timer, timer->initWithSprite(sprite));
}

ProgressTimer::~ProgressTimer() { safeRelease(sprite_); }

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (sprite == nullptr || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = clampTo(percentage, 0.0f, 100.0f); }

void ProgressTimer::setSprite(Sprite* sprite) {
    // Null is ignored, so a sprite once set stays until another replaces it.
    if (sprite == nullptr) return;
    assignRetained(sprite_, sprite);
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = {clampTo(midpoint.x, 0.0f, 1.0f), clampTo(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = {clampTo(rate.x, 0.0f, 1.0f), clampTo(rate.y, 0.0f, 1.0f)};
}

Rect ProgressTimer::getVisibleRect() const {
    const Size& size = getContentSize();
    const float fraction = percentage_ / 100.0f;
    // A radial timer reports the full rectangle for any progress above zero, not the sector.
    if (type_ == Type::Radial) return fraction > 0.0f ? Rect(0, 0, size.width, size.height) : Rect();
    // along each axis the bar covers a share of the sprite that keeps the
    // midpoint at the same relative place inside it
    auto span = [&](float mid, float rate, float length, float& origin, float& extent) {
        // Mirroring the midpoint makes a bar anchored at one end grow from the other.
        if (reverseDirection_) mid = 1.0f - mid;
        // Rate 1 makes the share equal to the fraction; rate 0 keeps the axis at full length.
        const float share = 1.0f - rate * (1.0f - fraction);
        // At 25 percent with midpoint 0.5, rate 1 and length 200, the share is 0.25, so the bar
        // starts at 0.5 * 0.75 * 200 = 75 and is 50 long.
        origin = mid * (1.0f - share) * length;
        extent = share * length;
    };
    Rect rect;
    span(midpoint_.x, barChangeRate_.x, size.width, rect.origin.x, rect.size.width);
    span(midpoint_.y, barChangeRate_.y, size.height, rect.origin.y, rect.size.height);
    return rect;
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (sprite_ != nullptr) sprite_->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (sprite_ != nullptr) sprite_->setOpacity(opacity);
}

}  // namespace engine

#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Shows a part of a sprite that depends on a percentage (0 to 100): a bar
// that grows from its midpoint, or a radial sweep. The node's content size is
// the sprite's.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    // null for a null sprite
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    bool initWithSprite(Sprite* sprite);

    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }
    // clamped to 0..100
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);

    // Bar: the point (0..1 on each axis) from which the bar grows; (0, y)
    // grows from the left, (1, y) from the right, 0.5 from the middle.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar: how much each axis follows the percentage (0: always full, 1:
    // proportional); (1, 0) is a horizontal bar.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Bar: grows from the mirrored midpoint; radial: sweeps the other way.
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }
    bool isReverseDirection() const { return reverseDirection_; }

    // The shown part of the sprite in this node's coordinates: the bar's
    // rectangle; for the radial type the whole rectangle unless nothing shows.
    Rect getVisibleRect() const;

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

protected:
    ProgressTimer() = default;

private:
    Sprite* sprite_ = nullptr;  // retained
    Type type_ = Type::Radial;
    float percentage_ = 0.0f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 1.0f};
    bool reverseDirection_ = false;
};

}  // namespace engine

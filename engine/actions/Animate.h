#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class SpriteFrame;

// Shows sprite frames on a sprite one after the other, each for the same
// time; its duration is the number of frames times that time. On a target
// that is not a sprite it changes nothing.
class Animate : public ActionInterval {
public:
    // null without a frame or without a positive time per frame
    static Animate* create(const std::vector<SpriteFrame*>& frames, float secondsPerFrame);
    ~Animate() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animate* clone() const override;

protected:
    Animate() = default;

private:
    std::vector<SpriteFrame*> frames_;  // retained
    float secondsPerFrame_ = 0.0f;
    std::size_t shown_ = 0;  // the frame shown last, or the frame count before the first update
};

}  // namespace engine

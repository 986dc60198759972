/*
 * Hangs a chain of small box bodies between two bubbles in a Box2D world. The constructor stores
 * the ends and their ids, then build makes any bubble body that is absent, lays equal segments
 * along the straight line and links them with revolute joints. Null arguments, a ratio of 0 or
 * less, or an absent end body leave the rope empty. The destructor removes only the segments, not
 * the bubbles' bodies, and needs the world to be still alive.
 */
#include "board/BallRope.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "board/Ball.h"
#include "engine/images/Sprite.h"

namespace puzzle {

namespace {
constexpr int kMinSegments = 2;
constexpr int kMaxSegments = 32;
}  // namespace

BallRope::BallRope(b2World* world, Ball* first, Ball* second, float ratio)
    : world_(world),
      first_(first),
      second_(second),
      firstId_(first != nullptr ? first->GetId() : 0),
      secondId_(second != nullptr ? second->GetId() : 0) {
    if (world_ != nullptr && first_ != nullptr && second_ != nullptr && ratio > 0.0f) build(ratio);
}

BallRope::~BallRope() {
    // destroying a segment also destroys its joints
    if (world_ != nullptr) {
        for (b2Body* segment : segments_) world_->DestroyBody(segment);
    }
}

void BallRope::build(float ratio) {
    b2Body* firstBody = first_->GetBody() != nullptr ? first_->GetBody() : first_->CreateBody(world_, ratio);
    b2Body* secondBody = second_->GetBody() != nullptr ? second_->GetBody() : second_->CreateBody(world_, ratio);
    if (firstBody == nullptr || secondBody == nullptr) return;

    const b2Vec2 start = firstBody->GetPosition();
    const b2Vec2 end = secondBody->GetPosition();
    const b2Vec2 span = end - start;
    const float length = span.Length();
    const float radius = first_->GetWidth() / 2.0f / ratio;
    const float segmentTarget = radius > 0.0f ? radius / 2.0f : 0.25f;
    // Segments aim at half a bubble radius. With radius 0.5, a length of 3 gives 12 segments of
    // 0.25, while a length of 10 asks for 40, is capped at 32 and gets segments of 0.3125.
    const int count = std::clamp(static_cast<int>(std::ceil(length / segmentTarget)), kMinSegments, kMaxSegments);
    const float segmentLength = length / static_cast<float>(count);
    const float angle = std::atan2(span.y, span.x);

    b2PolygonShape shape;
    // The lower limits keep the box from having no area when both bubbles share a position.
    shape.SetAsBox(std::max(segmentLength / 2.0f, 0.01f), std::max(segmentLength / 8.0f, 0.005f));
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = 1.0f;
    // rope segments never push bubbles or each other
    fixture.filter.maskBits = 0;

    b2Body* previous = firstBody;
    b2Vec2 anchor = start;
    for (int i = 0; i < count; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        const float middle = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        def.position = start + middle * span;
        def.angle = angle;
        b2Body* segment = world_->CreateBody(&def);
        segment->CreateFixture(&fixture);
        segments_.push_back(segment);

        b2RevoluteJointDef joint;
        joint.Initialize(previous, segment, anchor);
        joints_.push_back(world_->CreateJoint(&joint));
        previous = segment;
        // The next joint sits on the border between this segment and the following one.
        anchor = start + (static_cast<float>(i + 1) / static_cast<float>(count)) * span;
    }
    // Closes the chain at the second bubble, giving one joint more than there are segments.
    b2RevoluteJointDef last;
    last.Initialize(previous, secondBody, end);
    joints_.push_back(world_->CreateJoint(&last));
}

}  // namespace puzzle

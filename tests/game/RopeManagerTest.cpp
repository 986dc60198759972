/*
 * Checks ropes between two balls, which Box2D simulates as a chain of small bodies. The board
 * hands out the balls and the rope manager, and tests use them as plain pointers that they never
 * delete. With a physics world, a rope gives each end ball a static body and links dynamic
 * segments between them; without one, only the record of the rope exists. Body and joint counts of
 * the world show whether removal leaves anything behind.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "BoardFixture.h"
#include "board/Ball.h"
#include "board/BallRope.h"
#include "board/BallRopeManager.h"
#include "board/DollsBubbleManager.h"
#include "engine/images/Sprite.h"

using puzzle::Ball;
using puzzle::BallRope;
using puzzle::BallRopeManager;
using testing_support::TestBoard;

class RopeManagerTest : public BoardFixture {};

TEST_F(RopeManagerTest, RopeTiesTheTwoBubbleBodiesWithAChainOfSegments) {
    // The argument asks for a physics world; a board made without it has none.
    TestBoard board(true);
    b2World* world = board.GetWorld();
    Ball* first = board.GetBubbleAtIndex(0, 1, true);
    Ball* second = board.GetBubbleAtIndex(3, 6, true);
    Ball* other = board.GetBubbleAtIndex(1, 1, true);
    BallRopeManager* ropes = board.GetRopeManager();

    BallRope* rope = ropes->addRope(first, second);
    ASSERT_NE(rope, nullptr);
    ASSERT_NE(first->GetBody(), nullptr);
    ASSERT_NE(second->GetBody(), nullptr);
    EXPECT_EQ(first->GetBody()->GetType(), b2_staticBody);
    // The body carries its ball as an integer in the user data, so the cast back must yield the
    // very same pointer.
    EXPECT_EQ(reinterpret_cast<Ball*>(first->GetBody()->GetUserData().pointer), first);
    const float ratio = Ball::PhysicsRatio();
    // Box2D works in its own units and sprites in pixels; the ratio converts between them, and the
    // tolerance covers float rounding.
    EXPECT_NEAR(first->GetBody()->GetPosition().x * ratio, first->GetSprite()->getPositionX(), 1e-3);
    EXPECT_NEAR(first->GetBody()->GetFixtureList()->GetShape()->m_radius * ratio, 38, 1e-3);

    const std::size_t segments = rope->GetSegments().size();
    EXPECT_GE(segments, 2u);
    // A chain of 5 segments needs 6 joints: 4 between neighbors and one at each ball.
    EXPECT_EQ(rope->GetJoints().size(), segments + 1);
    // The two extra bodies belong to the end balls.
    EXPECT_EQ(world->GetBodyCount(), static_cast<int>(segments) + 2);
    EXPECT_EQ(world->GetJointCount(), static_cast<int>(segments) + 1);
    for (b2Body* segment : rope->GetSegments()) EXPECT_EQ(segment->GetType(), b2_dynamicBody);

    EXPECT_EQ(ropes->GetRopes().size(), 1u);
    EXPECT_EQ(ropes->GetRopesForBall(first), BallRopeManager::RopeList{rope});
    EXPECT_EQ(ropes->GetRopesForBall(second), BallRopeManager::RopeList{rope});
    // Comparing addresses shows that a ball without ropes gets the shared empty list itself. Since
    // other lookups can return it too, nothing may ever be added to it.
    EXPECT_EQ(&ropes->GetRopesForBall(other), &BallRopeManager::empty_vec);
    EXPECT_TRUE(BallRopeManager::empty_vec.empty());
}

TEST_F(RopeManagerTest, TheChainHoldsTogetherUnderGravity) {
    TestBoard board(true);
    b2World* world = board.GetWorld();
    world->SetGravity(b2Vec2(0.0f, -10.0f));
    Ball* first = board.GetBubbleAtIndex(0, 0, true);
    Ball* second = board.GetBubbleAtIndex(0, 6, true);
    BallRope* rope = board.GetRopeManager()->addRope(first, second);
    ASSERT_NE(rope, nullptr);
    // Taken before the first step, as the height to measure the sag against.
    const float startY = rope->GetSegments().front()->GetPosition().y;
    // 120 steps of a sixtieth of a second simulate two seconds.
    for (int i = 0; i < 120; ++i) world->Step(1.0f / 60.0f, 8, 3);
    for (b2Joint* joint : rope->GetJoints()) {
        // The two anchors of a joint should meet; the solver only comes close, so a small gap is
        // allowed.
        const b2Vec2 gap = joint->GetAnchorA() - joint->GetAnchorB();
        EXPECT_LT(gap.Length(), 0.1f);
    }
    float lowest = startY;
    for (b2Body* segment : rope->GetSegments()) {
        EXPECT_TRUE(std::isfinite(segment->GetPosition().x));
        lowest = std::min(lowest, segment->GetPosition().y);
    }
    EXPECT_LT(lowest, startY);  // it sags
    // the bubbles stay where they are
    EXPECT_NEAR(first->GetBody()->GetPosition().y * Ball::PhysicsRatio(), first->GetSprite()->getPositionY(), 1e-3);
}

TEST_F(RopeManagerTest, RemovingABubbleTakesItsRopesAndBodiesAway) {
    TestBoard board(true);
    b2World* world = board.GetWorld();
    Ball* a = board.GetBubbleAtIndex(0, 0, true);
    Ball* b = board.GetBubbleAtIndex(0, 4, true);
    Ball* c = board.GetBubbleAtIndex(2, 4, true);
    BallRopeManager* ropes = board.GetRopeManager();
    // Both ropes share ball b, so removing a must drop the first rope and leave the second intact.
    ropes->addRope(a, b);
    BallRope* kept = ropes->addRope(b, c);
    board.GetDollsBubbleManager()->addDollbuble(a, 1);

    // From here on a must not be used again, nor the first rope.
    board.RemoveBubble(a);
    EXPECT_EQ(ropes->GetRopes(), BallRopeManager::RopeList{kept});
    EXPECT_EQ(ropes->GetRopesForBall(b), BallRopeManager::RopeList{kept});
    EXPECT_EQ(board.GetDollsBubbleManager()->GetDollsCount(), 0u);
    // What remains is the kept rope's segments and the bodies of b and c.
    EXPECT_EQ(world->GetBodyCount(), static_cast<int>(kept->GetSegments().size()) + 2);

    ropes->clear();
    EXPECT_TRUE(ropes->GetRopes().empty());
    // Clearing the ropes removes segments and joints, but the balls keep their bodies.
    EXPECT_EQ(world->GetBodyCount(), 2);
    EXPECT_EQ(world->GetJointCount(), 0);
}

TEST_F(RopeManagerTest, RopesNeedTwoDifferentBubblesAndAWorldForPhysics) {
    TestBoard board;  // no world
    Ball* a = board.GetBubbleAtIndex(0, 0, true);
    Ball* b = board.GetBubbleAtIndex(0, 1, true);
    BallRopeManager* ropes = board.GetRopeManager();
    // A missing end or the same ball twice gives null and records nothing.
    EXPECT_EQ(ropes->addRope(a, nullptr), nullptr);
    EXPECT_EQ(ropes->addRope(nullptr, b), nullptr);
    EXPECT_EQ(ropes->addRope(a, a), nullptr);
    EXPECT_TRUE(ropes->GetRopes().empty());

    // Without a world the rope is still recorded and can be looked up, but it has no segments and
    // the ball gets no body.
    BallRope* rope = ropes->addRope(a, b);
    ASSERT_NE(rope, nullptr);
    EXPECT_TRUE(rope->GetSegments().empty());
    EXPECT_EQ(a->GetBody(), nullptr);
    EXPECT_EQ(ropes->GetRopesForBall(a).size(), 1u);
}

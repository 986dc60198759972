/*
 * Keeps one list of child sprites per live rope and moves them to the physics state at each
 * Sync(). piecesFor() makes or reuses a rope's list, Sync() places its sprites and then drops the
 * lists of ropes that are gone, and GetPieces() only looks a list up. The map is keyed by address,
 * and the address of a rope that is gone is compared but not followed.
 */
#include "play/RopesView.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "board/Ball.h"
#include "board/BallRope.h"
#include "board/BallRopeManager.h"
#include "board/FrameSprite.h"
#include "engine/images/Sprite.h"

namespace puzzle {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

RopesView* RopesView::create() { return engine::initAndAutorelease(new (std::nothrow) RopesView()); }

std::vector<engine::Sprite*>& RopesView::piecesFor(const BallRope* rope) {
    std::vector<engine::Sprite*>& pieces = pieces_[rope];
    const std::size_t segments = rope->GetSegments().size();
    // A rope of 5 segments has 7 pieces. A new rope's empty list fails this test even with no
    // segments, and a changed segment count rebuilds the whole list.
    if (pieces.size() == segments + 2) return pieces;
    for (engine::Sprite* sprite : pieces) removeChild(sprite);
    pieces.clear();
    for (std::size_t i = 0; i < segments + 2; ++i) {
        const bool knot = i >= segments;
        // a piece of a missing frame is an empty sprite: the rope still has its places
        engine::Sprite* sprite = spriteOfFrameOrEmpty(knot ? kTieFrame : kSegmentFrame);
        addChild(sprite, knot ? 1 : 0);
        pieces.push_back(sprite);
    }
    return pieces;
}

void RopesView::Sync(const BallRopeManager* ropes, float ratio) {
    const BallRopeManager::RopeList& live = ropes != nullptr ? ropes->GetRopes() : BallRopeManager::empty_vec;
    for (const BallRope* rope : live) {
        std::vector<engine::Sprite*>& pieces = piecesFor(rope);
        const std::vector<b2Body*>& segments = rope->GetSegments();
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const b2Vec2& at = segments[i]->GetPosition();
            pieces[i]->setPosition(at.x * ratio, at.y * ratio);
            // The sign reverses the sense of the turn along with the change of unit: 0.5 radians
            // becomes about -28.6 degrees.
            pieces[i]->setRotation(-segments[i]->GetAngle() * kDegreesPerRadian);
        }
        const Ball* ends[2] = {rope->GetFirst(), rope->GetSecond()};
        for (int end = 0; end < 2; ++end) {
            engine::Sprite* knot = pieces[segments.size() + static_cast<std::size_t>(end)];
            const engine::Sprite* bubble = ends[end] != nullptr ? ends[end]->GetSprite() : nullptr;
            knot->setVisible(bubble != nullptr);
            // Copied without the ratio, as it is already a node position; this holds while the
            // bubbles' parent and this view share one coordinate space.
            if (bubble != nullptr) knot->setPosition(bubble->getPosition());
        }
    }
    // every live rope has its pieces now: any further entry is a rope gone
    if (pieces_.size() == live.size()) return;
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        if (std::find(live.begin(), live.end(), it->first) != live.end()) {
            ++it;
            continue;
        }
        for (engine::Sprite* sprite : it->second) removeChild(sprite);
        // erase() returns the following entry, so this branch must not advance the iterator
        // itself.
        it = pieces_.erase(it);
    }
}

const std::vector<engine::Sprite*>* RopesView::GetPieces(const BallRope* rope) const {
    auto found = pieces_.find(rope);
    return found != pieces_.end() ? &found->second : nullptr;
}

}  // namespace puzzle

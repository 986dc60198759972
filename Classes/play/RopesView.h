#pragma once

#include <map>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace puzzle {

class BallRope;
class BallRopeManager;

// Draws the board's ropes: one "rope_texture.png" piece per physics segment
// at the segment's place and angle, and a "tie_texture.png" knot at each tied
// bubble. Sync() follows the physics world and the manager's ropes.
class RopesView : public engine::Node {
public:
    static constexpr const char* kSegmentFrame = "rope_texture.png";
    static constexpr const char* kTieFrame = "tie_texture.png";

    static RopesView* create();

    // ratio: points per metre of the physics world
    void Sync(const BallRopeManager* ropes, float ratio);
    // the pieces of one rope: its segments, then its two knots
    const std::vector<engine::Sprite*>* GetPieces(const BallRope* rope) const;

protected:
    RopesView() = default;

private:
    std::vector<engine::Sprite*>& piecesFor(const BallRope* rope);

    std::map<const BallRope*, std::vector<engine::Sprite*>> pieces_;  // children
};

}  // namespace puzzle

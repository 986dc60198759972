/*
 * Bounds a transformed rectangle by the extremes of its four mapped corners, since a rotation can
 * make any corner the outermost; a quarter turn makes a 2 by 1 rectangle 1 by 2.
 */
#include "engine/base/Types.h"

#include <algorithm>

namespace engine {

Rect AffineTransform::applyToRect(const Rect& r) const {
    const Vec2 p1 = apply({r.getMinX(), r.getMinY()});
    const Vec2 p2 = apply({r.getMaxX(), r.getMinY()});
    const Vec2 p3 = apply({r.getMinX(), r.getMaxY()});
    const Vec2 p4 = apply({r.getMaxX(), r.getMaxY()});
    const float minX = std::min({p1.x, p2.x, p3.x, p4.x});
    const float maxX = std::max({p1.x, p2.x, p3.x, p4.x});
    const float minY = std::min({p1.y, p2.y, p3.y, p4.y});
    const float maxY = std::max({p1.y, p2.y, p3.y, p4.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine

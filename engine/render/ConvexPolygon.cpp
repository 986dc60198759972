/*
 * Builds rectangles as point lists and cuts convex polygons one straight line at a time.
 * clipToRect feeds the result of each side's cut into the next, and an empty polygon stays empty
 * throughout.
 */
#include "engine/render/ConvexPolygon.h"

namespace engine {

std::vector<Vec2> rectPolygon(const Rect& rect) {
    return {{rect.getMinX(), rect.getMinY()},
            {rect.getMaxX(), rect.getMinY()},
            {rect.getMaxX(), rect.getMaxY()},
            {rect.getMinX(), rect.getMaxY()}};
}

std::vector<Vec2> clipToHalfPlane(const std::vector<Vec2>& polygon, const Vec2& point, const Vec2& normal) {
    std::vector<Vec2> clipped;
    const std::size_t n = polygon.size();
    // One straight cut adds at most one corner to a convex polygon.
    clipped.reserve(n + 1);
    auto side = [&](const Vec2& p) { return (p.x - point.x) * normal.x + (p.y - point.y) * normal.y; };
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % n];
        const float sa = side(a);
        const float sb = side(b);
        if (sa >= 0) clipped.push_back(a);
        if ((sa >= 0) != (sb >= 0)) {
            // The ends lie on different sides, so the divisor is not zero; sa = 3 and sb = -1 put
            // the crossing at t = 0.75.
            const float t = sa / (sa - sb);
            clipped.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return clipped;
}

std::vector<Vec2> clipToRect(const std::vector<Vec2>& polygon, const Rect& rect) {
    // Each normal points into the rectangle, since the non-negative side is kept.
    std::vector<Vec2> clipped = clipToHalfPlane(polygon, {rect.getMinX(), 0}, {1, 0});
    clipped = clipToHalfPlane(clipped, {rect.getMaxX(), 0}, {-1, 0});
    clipped = clipToHalfPlane(clipped, {0, rect.getMinY()}, {0, 1});
    return clipToHalfPlane(clipped, {0, rect.getMaxY()}, {0, -1});
}

}  // namespace engine

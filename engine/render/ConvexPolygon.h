#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace engine {

// The corners of a rectangle, counter-clockwise from its lower left.
std::vector<Vec2> rectPolygon(const Rect& rect);

// The part of a convex polygon where (p - point) . normal >= 0.
std::vector<Vec2> clipToHalfPlane(const std::vector<Vec2>& polygon, const Vec2& point, const Vec2& normal);

// The part of a convex polygon inside the rectangle.
std::vector<Vec2> clipToRect(const std::vector<Vec2>& polygon, const Rect& rect);

}  // namespace engine

#pragma once

#include <cmath>

namespace engine {

// Frame times arrive as floats and their sums carry rounding error (sixty
// frames of 1/60 s add up to slightly less than 1 s). A duration counts as
// reached when the elapsed time is within a tolerance of it that is far below
// any frame's length.
inline bool timeReached(double elapsed, double duration) {
    return elapsed >= duration - 1e-6 * (1.0 + std::fabs(duration));
}

}  // namespace engine

#pragma once

namespace puzzle {

// Number of level definitions in the catalogue (levels 1 to 1000). The shared
// state needs it without depending on the catalogue itself.
constexpr int kCatalogueLevelCount = 1000;

}  // namespace puzzle

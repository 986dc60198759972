#pragma once

// How a popup comes on screen (and leaves it).
enum class PopupDirection : int {
    Horizontal = 0,  // slides in from the left edge
    Vertical = 1,    // drops in from above
    Zoom = 2,        // grows from the centre
    None = 3,        // appears without motion
};

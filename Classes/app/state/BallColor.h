#pragma once

// Bubble colour codes.
struct BallColor {
    enum Value : int {
        None = 0,  // an empty cell
        DarkBlue = 1,
        Pink = 2,
        LightBlue = 3,
        Yellow = 4,
        Green = 5,
        Red = 6,
        Dark = 7,
        MultiColor = 8,  // matches any colour
        Diamond = 9,
        Avatar = 10,  // a friend's picture
        Gift = 11,
        BlackHole = 12,
        Cloud = 13,
    };

    static bool isRegular(int color) { return color >= DarkBlue && color <= Red; }
};

#pragma once

// The screen kinds under which popups are queued.
enum class ELayersType : int {
    Current = 0,
    LevelsMap = 1,
    Welcome = 2,
    Level = 3,
};

#pragma once

// How a level is won.
struct GoalKind {
    enum Value : int {
        Score = 0,        // reach reachScore
        ClearScreen = 1,  // no regular-colour bubble left
        Unwrap = 2,       // no wrapped bubble left
        ClearColor = 3,   // no bubble of targetColor left
        DropDolls = 4,    // no doll left
    };
};

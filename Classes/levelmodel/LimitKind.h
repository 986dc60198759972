#pragma once

// The play limit of a level. Unscoped inside a struct so that the codes read
// as LimitKind::Moves and convert to the int fields of a level.
struct LimitKind {
    enum Value : int {
        Moves = 0,  // moveLimit shots
        Time = 1,   // timeLimit seconds
        None = 2,   // no counter and no limit
    };
};

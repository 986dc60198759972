#pragma once

#include <cstdlib>

// One value of the process-wide 48-bit generator modulo n; 0, and no draw,
// for n <= 0.
inline int drawBelow(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(lrand48() % n);
}

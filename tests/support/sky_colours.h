// How the show's pixels are told apart in a screenshot, shared by the tests
// of the Linux program and of the Windows .scr.
#pragma once

#include "support/x_screen.h"

#include <algorithm>
#include <cstdlib>

// Bright enough to be something drawn rather than the black sky.
inline bool lit(Pixel p) {
    return std::max({p.red, p.green, p.blue}) >= 24;
}

// Stars are (0.6, 0.6, 1.0) times their brightness: blue leads, red and
// green are equal.
inline bool starColoured(Pixel p) {
    return p.blue > p.red && p.blue > p.green && std::abs(p.red - p.green) <= 8;
}

// Rockets are white at any brightness.
inline bool white(Pixel p) {
    return lit(p) && std::abs(p.red - p.green) <= 6 && std::abs(p.green - p.blue) <= 6 &&
           std::abs(p.red - p.blue) <= 6;
}

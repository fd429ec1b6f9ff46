// The ten colours of the display: stars take entry 6, rockets entry 5, and
// every burst draws the colours of its shells from the whole table.
#pragma once

#include "fireworks/vec3.h"

inline constexpr int kPaletteSize = 10;
inline constexpr int kStarColour = 6;
inline constexpr int kRocketColour = 5;

inline constexpr Vec3 kPalette[kPaletteSize] = {
    {1.0f, 0.1f, 0.1f}, {1.0f, 0.6f, 0.6f}, {0.6f, 1.0f, 0.6f}, {0.1f, 1.0f, 0.1f},
    {0.1f, 0.1f, 1.0f}, {1.0f, 1.0f, 1.0f}, {0.6f, 0.6f, 1.0f}, {1.0f, 1.0f, 0.1f},
    {0.1f, 1.0f, 1.0f}, {1.0f, 0.1f, 1.0f},
};

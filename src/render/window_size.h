// The current client size, read by the per-frame draw for its viewport and
// projection. Changed only at start-up and between frames.
#pragma once

#include <cstdint>

extern std::int32_t windowWidth;
extern std::int32_t windowHeight;
extern float windowAspect;

// Stores a new size; the aspect is always width over height in float (not
// finite while the height is 0, as for an iconified window).
void setWindowSize(std::int32_t width, std::int32_t height);

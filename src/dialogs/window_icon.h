// The window icon, drawn in code: a light-blue monitor on a stand whose
// screen is quartered red, green, blue and yellow, with a row of small dots
// on the bottom of its frame, on a transparent background.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kIconSize = 64;

struct IconPixel {
    std::uint8_t red, green, blue, alpha;
};

// The colour of one icon pixel; rows run from the top.
IconPixel iconPixelAt(int x, int y);

// The whole image as GLFW takes it: RGBA, 8 bits each, top row first.
std::array<std::uint8_t, kIconSize * kIconSize * 4> buildWindowIcon();

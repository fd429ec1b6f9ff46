// XScreenSaver's frame-rate overlay: a small black box in the lower-left
// corner with the figure written in light pixels, drawn over the finished
// picture just before the swap.
#pragma once

#include "render/pixel_font.h"

// Room for the longest line writeFrameRateText makes, terminator included.
inline constexpr int kFrameRateTextRoom = 16;

// "FPS: 59.9": the figure rounded to one decimal; "FPS: 0.0" for one that
// is not a positive number, and never more than "FPS: 99999.9".
void writeFrameRateText(double framesPerSecond, char (&text)[kFrameRateTextRoom]);

// Where a block of text sits in a window `windowHeight` pixels tall: its
// box, a margin in from the lower-left corner, and the text inside it.
// Letters grow with the window, so they read alike in a preview and on a
// large screen.
struct TextBlockPlace {
    PixelRect box;
    int textLeft = 0, textBottom = 0;
    int cell = 1; // pixels per font cell, across and up
};
TextBlockPlace placeTextBlock(const char* text, int windowHeight);

// Writes the figure's line in its block over the back buffer of the
// current window (render/window_size.h). Only pixels inside the box
// change, whatever program, texture, blending or depth test the scene left
// bound, and the clear colour and scissor are as they were afterwards.
void drawFrameRateOverlay(double framesPerSecond);

// A tiny built-in bitmap font, just the characters a frame-rate line needs
// ("FPS:0123456789. "), laid out as filled rectangles: a renderer that can
// fill a rectangle (a scissored clear) can then write text without a
// texture, a shader or a font file.
#pragma once

#include <cstdint>

// Window pixels, counted GL's way: (x, y) is the lower-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;
// One blank column between characters.
inline constexpr int kGlyphAdvance = kGlyphWidth + 1;
// No glyph of the font needs more rectangles than this: room enough for a
// line is this many per character.
inline constexpr int kMaxGlyphRects = 7;

// A glyph's rows, top first; bit kGlyphWidth - 1 is the leftmost column.
struct GlyphRows {
    char character;
    std::uint8_t rows[kGlyphHeight];
};

// The glyph of `c`; a blank one for a character the font lacks.
const GlyphRows& glyphRows(char c);

// Width and height of `text` in pixels with each font cell `cell` pixels
// square, from the first lit column to the last of a full advance.
int textWidth(const char* text, int cell);
int textHeight(int cell);

// Fills `out` with rectangles whose union is exactly the lit cells of
// `text`, drawn with its lower-left corner at (left, bottom). A glyph is a
// few whole strokes, which may overlap, rather than a rectangle per run of
// cells, so a line costs few fills. Writes at most `capacity`; returns how
// many.
int layOutText(const char* text, int left, int bottom, int cell, PixelRect* out, int capacity);

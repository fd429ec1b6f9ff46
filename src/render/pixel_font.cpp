#include "render/pixel_font.h"

#include <array>
#include <bit>

namespace {

// One row drawn as text, '#' lit, anything else dark: the table below then
// reads like the glyphs it holds.
constexpr std::uint8_t row(const char (&cells)[kGlyphWidth + 1]) {
    std::uint8_t bits = 0;
    for (int column = 0; column < kGlyphWidth; ++column)
        bits = static_cast<std::uint8_t>(bits << 1 | (cells[column] == '#'));
    return bits;
}

using Row = char[kGlyphWidth + 1];

constexpr GlyphRows glyph(char c, const Row& r0, const Row& r1, const Row& r2, const Row& r3,
                          const Row& r4, const Row& r5, const Row& r6) {
    return {c, {row(r0), row(r1), row(r2), row(r3), row(r4), row(r5), row(r6)}};
}

// clang-format off
constexpr GlyphRows kGlyphs[] = {
    glyph(' ', ".....", ".....", ".....", ".....", ".....", ".....", "....."),
    glyph('F', "#####", "#....", "#....", "####.", "#....", "#....", "#...."),
    glyph('P', "####.", "#...#", "#...#", "####.", "#....", "#....", "#...."),
    glyph('S', ".####", "#....", "#....", ".###.", "....#", "....#", "####."),
    glyph(':', ".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."),
    glyph('.', ".....", ".....", ".....", ".....", ".....", ".##..", ".##.."),
    glyph('0', ".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."),
    glyph('1', "..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."),
    glyph('2', ".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"),
    glyph('3', "#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."),
    glyph('4', "...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."),
    glyph('5', "#####", "#....", "####.", "....#", "....#", "#...#", ".###."),
    glyph('6', "..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."),
    glyph('7', "#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."),
    glyph('8', ".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."),
    glyph('9', ".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."),
};
// clang-format on

constexpr int kGlyphCount = static_cast<int>(std::size(kGlyphs));

// A glyph's cells as one bit each, row by row from the top.
using CellMask = std::uint64_t;

constexpr CellMask cellBit(int row, int column) {
    return CellMask{1} << (row * kGlyphWidth + column);
}

constexpr CellMask litCells(const GlyphRows& g) {
    CellMask lit = 0;
    for (int r = 0; r < kGlyphHeight; ++r) {
        for (int c = 0; c < kGlyphWidth; ++c) {
            if (g.rows[r] >> (kGlyphWidth - 1 - c) & 1u)
                lit |= cellBit(r, c);
        }
    }
    return lit;
}

// Rows [top, bottom) by columns [left, right).
constexpr CellMask blockCells(int top, int bottom, int left, int right) {
    CellMask cells = 0;
    for (int r = top; r < bottom; ++r) {
        for (int c = left; c < right; ++c)
            cells |= cellBit(r, c);
    }
    return cells;
}

struct GlyphCover {
    int count = 0;
    PixelRect rects[kMaxGlyphRects] = {}; // in font cells, y up from the bottom
};

// Of every all-lit block, the one that lights the most cells still dark.
constexpr PixelRect largestNewBlock(CellMask lit, CellMask covered) {
    PixelRect best;
    int bestGain = 0;
    for (int top = 0; top < kGlyphHeight; ++top) {
        for (int bottom = top + 1; bottom <= kGlyphHeight; ++bottom) {
            for (int left = 0; left < kGlyphWidth; ++left) {
                for (int right = left + 1; right <= kGlyphWidth; ++right) {
                    CellMask block = blockCells(top, bottom, left, right);
                    int gain = std::popcount(block & ~covered);
                    if ((block & ~lit) == 0 && gain > bestGain) {
                        bestGain = gain;
                        best = {left, kGlyphHeight - bottom, right - left, bottom - top};
                    }
                }
            }
        }
    }
    return best;
}

// Few rectangles whose union is exactly the glyph: each a fill, and a fill
// costs the same whatever its size. Overlaps are harmless, since every
// rectangle has the same colour; allowing them lets a stroke that crosses
// another stay whole. Greedy, the largest new block first: not always the
// fewest, but close for glyphs this small, and worked out while compiling.
constexpr GlyphCover coverGlyph(const GlyphRows& g) {
    GlyphCover cover;
    CellMask lit = litCells(g);
    CellMask covered = 0;
    while (covered != lit && cover.count < kMaxGlyphRects) {
        PixelRect r = largestNewBlock(lit, covered);
        int top = kGlyphHeight - r.y - r.height;
        covered |= blockCells(top, top + r.height, r.x, r.x + r.width);
        cover.rects[cover.count++] = r;
    }
    return cover;
}

constexpr std::array<GlyphCover, kGlyphCount> coverAll() {
    std::array<GlyphCover, kGlyphCount> covers;
    for (int i = 0; i < kGlyphCount; ++i)
        covers[i] = coverGlyph(kGlyphs[i]);
    return covers;
}

constexpr std::array<GlyphCover, kGlyphCount> kCovers = coverAll();

constexpr bool everyGlyphCovered() {
    for (int i = 0; i < kGlyphCount; ++i) {
        CellMask painted = 0;
        for (int k = 0; k < kCovers[i].count; ++k) {
            const PixelRect& r = kCovers[i].rects[k];
            int top = kGlyphHeight - r.y - r.height;
            painted |= blockCells(top, top + r.height, r.x, r.x + r.width);
        }
        if (painted != litCells(kGlyphs[i]))
            return false;
    }
    return true;
}
static_assert(everyGlyphCovered(), "a glyph needs more than kMaxGlyphRects rectangles");

// The index of `c`'s glyph; the blank one's for a character the font lacks.
int glyphIndex(char c) {
    for (int i = 0; i < kGlyphCount; ++i) {
        if (kGlyphs[i].character == c)
            return i;
    }
    return 0;
}

} // namespace

const GlyphRows& glyphRows(char c) {
    return kGlyphs[glyphIndex(c)];
}

int textWidth(const char* text, int cell) {
    int characters = 0;
    while (text[characters] != '\0')
        ++characters;
    return characters == 0 ? 0 : (characters * kGlyphAdvance - 1) * cell;
}

int textHeight(int cell) {
    return kGlyphHeight * cell;
}

int layOutText(const char* text, int left, int bottom, int cell, PixelRect* out, int capacity) {
    int count = 0;
    for (int i = 0; text[i] != '\0'; ++i) {
        const GlyphCover& cover = kCovers[glyphIndex(text[i])];
        int x = left + i * kGlyphAdvance * cell;
        for (int k = 0; k < cover.count && count < capacity; ++k) {
            const PixelRect& r = cover.rects[k];
            out[count++] = {x + r.x * cell, bottom + r.y * cell, r.width * cell, r.height * cell};
        }
    }
    return count;
}

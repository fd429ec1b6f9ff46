// The built-in font's glyphs as rectangles: they must paint each glyph
// exactly, few enough to be cheap, and line up a text as the font says.
#include "render/pixel_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kFontCharacters = "FPS:.0123456789 ";

std::vector<PixelRect> layOut(const char* text, int left, int bottom, int cell) {
    std::vector<PixelRect> rects(256);
    int n = layOutText(text, left, bottom, cell, rects.data(), static_cast<int>(rects.size()));
    EXPECT_LT(n, static_cast<int>(rects.size())) << "the room ran out";
    rects.resize(n);
    return rects;
}

using Cells = std::array<std::array<int, kGlyphWidth>, kGlyphHeight>; // [row from top][column]

// How often each cell of one glyph, laid out at cell size 1, is painted.
Cells paintCounts(const std::vector<PixelRect>& rects) {
    Cells counts{};
    for (const PixelRect& r : rects) {
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= kGlyphWidth &&
                    r.y + r.height <= kGlyphHeight && r.width > 0 && r.height > 0)
            << "rect " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, kGlyphHeight); ++y)
            for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, kGlyphWidth); ++x)
                ++counts[kGlyphHeight - 1 - y][x];
    }
    return counts;
}

class EveryGlyph : public ::testing::TestWithParam<char> {};

// The rectangles paint every lit cell and no dark cell, and stay within
// what callers make room for.
TEST_P(EveryGlyph, IsPaintedExactlyByItsRectangles) {
    char text[2] = {GetParam(), '\0'};
    std::vector<PixelRect> rects = layOut(text, 0, 0, 1);
    EXPECT_LE(static_cast<int>(rects.size()), kMaxGlyphRects);
    Cells counts = paintCounts(rects);
    const GlyphRows& glyph = glyphRows(GetParam());
    EXPECT_EQ(glyph.character, GetParam());
    for (int row = 0; row < kGlyphHeight; ++row) {
        for (int column = 0; column < kGlyphWidth; ++column) {
            bool lit = glyph.rows[row] >> (kGlyphWidth - 1 - column) & 1;
            EXPECT_EQ(counts[row][column] > 0, lit) << "row " << row << " column " << column;
        }
    }
}

std::string glyphName(const ::testing::TestParamInfo<char>& info) {
    switch (info.param) {
    case ' ':
        return "Space";
    case ':':
        return "Colon";
    case '.':
        return "Point";
    default:
        return std::string(1, info.param);
    }
}

INSTANTIATE_TEST_SUITE_P(Font, EveryGlyph, ::testing::ValuesIn(std::string(kFontCharacters)),
                         glyphName);

// Every character is its own picture, and only the space is blank: a
// glyph copied over another, or a lookup that misses, would read wrong.
TEST(PixelFont, NoTwoCharactersLookAlike) {
    // Fixed-size rows: GCC 12 warns about a vector's comparison, wrongly,
    // when building for 32-bit Windows.
    using Rows = std::array<std::uint8_t, kGlyphHeight>;
    std::set<Rows> seen;
    for (const char* c = kFontCharacters; *c != '\0'; ++c) {
        const GlyphRows& g = glyphRows(*c);
        Rows rows{};
        std::copy(g.rows, g.rows + kGlyphHeight, rows.begin());
        EXPECT_TRUE(seen.insert(rows).second) << "'" << *c << "' looks like another";
        bool blank = rows == Rows{};
        EXPECT_EQ(blank, *c == ' ') << "'" << *c << "'";
    }
}

// Each rectangle is a fill, and on a software renderer a fill costs about
// the same whatever its size: the font's glyphs take 71 today, where a
// rectangle for each run of cells in a row would take 125.
TEST(PixelFont, TheWholeFontTakesFewFills) {
    EXPECT_LE(layOut(kFontCharacters, 0, 0, 1).size(), 71u);
}

// A line is its glyphs side by side, a blank column apart, every cell
// `cell` pixels square, from the corner it is given.
TEST(PixelFont, ALineIsItsGlyphsScaledAndSideBySide) {
    const char* text = "P1.";
    constexpr int kLeft = 10, kBottom = 20, kCell = 3;
    std::vector<PixelRect> expected;
    for (int i = 0; text[i] != '\0'; ++i) {
        char one[2] = {text[i], '\0'};
        for (PixelRect r : layOut(one, 0, 0, 1)) {
            expected.push_back({kLeft + (i * kGlyphAdvance + r.x) * kCell, kBottom + r.y * kCell,
                                r.width * kCell, r.height * kCell});
        }
    }
    EXPECT_EQ(layOut(text, kLeft, kBottom, kCell), expected);
    EXPECT_EQ(textWidth(text, kCell), (3 * kGlyphAdvance - 1) * kCell);
    EXPECT_EQ(textHeight(kCell), kGlyphHeight * kCell);
    EXPECT_EQ(textWidth("", kCell), 0);
}

// A character the font lacks is a space: nothing drawn, the same advance.
TEST(PixelFont, AnUnknownCharacterIsBlankButTakesItsPlace) {
    EXPECT_EQ(layOut("F?F", 0, 0, 1), layOut("F F", 0, 0, 1));
    EXPECT_EQ(textWidth("F?F", 1), textWidth("F F", 1));
}

// The caller's room is never overrun; what fits is written in order.
TEST(PixelFont, StopsAtTheRoomItIsGiven) {
    std::vector<PixelRect> all = layOut("FPS: 88", 0, 0, 2);
    ASSERT_GT(all.size(), 5u);
    PixelRect room[5];
    PixelRect sentinel{-1, -1, -1, -1};
    room[4] = sentinel;
    EXPECT_EQ(layOutText("FPS: 88", 0, 0, 2, room, 4), 4);
    EXPECT_EQ(std::vector<PixelRect>(room, room + 4),
              std::vector<PixelRect>(all.begin(), all.begin() + 4));
    EXPECT_EQ(room[4], sentinel);
}

} // namespace

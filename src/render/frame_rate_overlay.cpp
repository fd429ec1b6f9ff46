#include "render/frame_rate_overlay.h"

#include "render/gl_functions.h"
#include "render/window_size.h"

#include <algorithm>

namespace {

// Font cells grow by one pixel for each step of window height.
constexpr int kHeightPerCellStep = 480;
// Space around the text inside the box, and between the box and the
// window's edges, in font cells.
constexpr int kPadding = 2;
constexpr int kMargin = 2;
constexpr double kLargestFigure = 99999.9;
// Exact in any colour depth, so neither dithering nor rounding can make a
// box or letter pixel differ from frame to frame.
constexpr GLfloat kBoxColour[4] = {0, 0, 0, 1};
constexpr GLfloat kTextColour[4] = {1, 1, 1, 1};

// Writes the decimal digits of `value` (at least one) at `out`; returns
// the position after them.
char* writeDigits(long value, char* out) {
    char reversed[20];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0)
        *out++ = reversed[--n];
    return out;
}

// The state the overlay's clears change, as the scene left it.
struct ClearState {
    GLfloat colour[4] = {0, 0, 0, 0};
    GLint scissorBox[4] = {0, 0, 0, 0};
    GLboolean scissorOn = GL_FALSE;
};

ClearState saveClearState() {
    ClearState saved;
    gl.getFloatv(GL_COLOR_CLEAR_VALUE, saved.colour);
    gl.getIntegerv(GL_SCISSOR_BOX, saved.scissorBox);
    saved.scissorOn = gl.isEnabled(GL_SCISSOR_TEST);
    return saved;
}

void restoreClearState(const ClearState& saved) {
    gl.clearColor(saved.colour[0], saved.colour[1], saved.colour[2], saved.colour[3]);
    gl.scissor(saved.scissorBox[0], saved.scissorBox[1], saved.scissorBox[2], saved.scissorBox[3]);
    if (!saved.scissorOn)
        gl.disable(GL_SCISSOR_TEST);
}

void fill(const PixelRect& r) {
    gl.scissor(r.x, r.y, r.width, r.height);
    gl.clear(GL_COLOR_BUFFER_BIT);
}

void setClearColour(const GLfloat (&c)[4]) {
    gl.clearColor(c[0], c[1], c[2], c[3]);
}

void drawTextBlock(const char* text, int height) {
    TextBlockPlace place = placeTextBlock(text, height);
    // Room for every line writeFrameRateText makes.
    constexpr int kCapacity = (kFrameRateTextRoom - 1) * kMaxGlyphRects;
    PixelRect strokes[kCapacity];
    int count = layOutText(text, place.textLeft, place.textBottom, place.cell, strokes, kCapacity);
    // Scissored clears touch the colour buffer alone, inside the scissor
    // box, and ignore everything else the scene's draw depends on.
    ClearState saved = saveClearState();
    gl.enable(GL_SCISSOR_TEST);
    setClearColour(kBoxColour);
    fill(place.box);
    setClearColour(kTextColour);
    for (int i = 0; i < count; ++i)
        fill(strokes[i]);
    restoreClearState(saved);
}

} // namespace

void writeFrameRateText(double framesPerSecond, char (&text)[kFrameRateTextRoom]) {
    // Written by hand rather than with printf: no locale's decimal comma,
    // and nothing that could allocate in the frame.
    double figure = framesPerSecond > 0 ? std::min(framesPerSecond, kLargestFigure) : 0.0;
    long tenths = static_cast<long>(figure * 10 + 0.5);
    char* out = text;
    for (const char* p = "FPS: "; *p != '\0'; ++p)
        *out++ = *p;
    out = writeDigits(tenths / 10, out);
    *out++ = '.';
    *out++ = static_cast<char>('0' + tenths % 10);
    *out = '\0';
}

TextBlockPlace placeTextBlock(const char* text, int windowHeight) {
    TextBlockPlace place;
    place.cell = 1 + std::max(windowHeight, 0) / kHeightPerCellStep;
    int padding = kPadding * place.cell;
    place.box.x = place.box.y = kMargin * place.cell;
    place.box.width = textWidth(text, place.cell) + 2 * padding;
    place.box.height = textHeight(place.cell) + 2 * padding;
    place.textLeft = place.box.x + padding;
    place.textBottom = place.box.y + padding;
    return place;
}

void drawFrameRateOverlay(double framesPerSecond) {
    char text[kFrameRateTextRoom];
    writeFrameRateText(framesPerSecond, text);
    drawTextBlock(text, windowHeight);
}

// What the toolkit draws with: colours, pictures, and fonts and text
// (opening faces through fontconfig, drawing, measuring and wrapping UTF-8
// text with Xft). Calls nothing else of the toolkit's, so the window and
// the button can both draw with it.
#include "dialogs/toolkit_x11.h"
#include "platform/bitmap.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

XftFont* openMatchingFont(Display* display, const char* family, double pixelSize, bool bold,
                          double stretch) {
    int weight = bold ? XFT_WEIGHT_BOLD : XFT_WEIGHT_MEDIUM;
    FcMatrix matrix;
    FcMatrixInit(&matrix);
    FcMatrixScale(&matrix, stretch, 1.0);
    // XftFontOpen goes through FcFontMatch, which always answers with the
    // closest installed face (for Arial, Liberation Sans where installed).
    return XftFontOpen(display, DefaultScreen(display), XFT_FAMILY, XftTypeString, family,
                       XFT_PIXEL_SIZE, XftTypeDouble, pixelSize, XFT_WEIGHT, XftTypeInteger, weight,
                       XFT_MATRIX, XftTypeMatrix, &matrix, nullptr);
}

// A face's vertical extent in its own design units.
struct FaceMetrics {
    double unitsPerEm = 0;
    double cellUnits = 0;
};

bool readFaceMetrics(XftFont* font, FaceMetrics& m) {
    FT_Face face = XftLockFace(font);
    if (!face)
        return false;
    m.unitsPerEm = face->units_per_EM;
    m.cellUnits = face->ascender - face->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // Windows measures the cell with the OS/2 table's "win" extents, which
    // metric-compatible faces copy from the face they stand in for.
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        m.cellUnits = os2->usWinAscent + os2->usWinDescent;
    }
    XftUnlockFace(font);
    return m.unitsPerEm > 0 && m.cellUnits > 0;
}

// The average character width of English text, as a fraction of the size
// the font was opened at: lower-case letters and the space weighted by how
// often they occur (per thousand characters). This is how fonts used to
// state their average width; newer faces average over every glyph they
// have, which would make two faces with the same letters disagree.
double averageWidthPerPixel(Display* display, XftFont* font, double pixelSize) {
    static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                         56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    double total = 0;
    for (int i = 0; i < 27; ++i) {
        std::string letter(1, i < 26 ? static_cast<char>('a' + i) : ' ');
        total += kWeights[i] * textWidth(display, font, letter);
    }
    return total / 1000.0 / pixelSize;
}

XftColor allocColour(Display* display, Rgb colour) {
    XRenderColor render{static_cast<unsigned short>(colour.red * 257),
                        static_cast<unsigned short>(colour.green * 257),
                        static_cast<unsigned short>(colour.blue * 257), 0xffff};
    XftColor xft{};
    int screen = DefaultScreen(display);
    XftColorAllocValue(display, DefaultVisual(display, screen), DefaultColormap(display, screen),
                       &render, &xft);
    return xft;
}

void freeColour(Display* display, XftColor& colour) {
    int screen = DefaultScreen(display);
    XftColorFree(display, DefaultVisual(display, screen), DefaultColormap(display, screen),
                 &colour);
}

} // namespace

XftFont* openFont(Display* display, const char* family, double pixelSize, bool bold) {
    XftFont* font = openMatchingFont(display, family, pixelSize, bold, 1.0);
    if (!font) {
        font = XftFontOpenName(display, DefaultScreen(display), "sans");
    }
    return font;
}

XftFont* openCellFont(Display* display, const char* family, int cellHeight, int averageWidth,
                      bool bold) {
    // Open once, large for precise measures, only to learn the matched
    // face's proportions; then at the size that gives the wanted cell.
    constexpr double kProbeSize = 200;
    XftFont* probe = openFont(display, family, kProbeSize, bold);
    FaceMetrics m;
    if (!probe || !readFaceMetrics(probe, m)) {
        if (probe)
            XftFontClose(display, probe);
        return openFont(display, family, cellHeight, bold);
    }
    double em = cellHeight * m.unitsPerEm / m.cellUnits;
    double stretch = 1.0;
    double average = averageWidthPerPixel(display, probe, kProbeSize) * em;
    if (averageWidth > 0 && average > 0)
        stretch = averageWidth / average;
    XftFontClose(display, probe);
    XftFont* font = openMatchingFont(display, family, em, bold, stretch);
    return font ? font : openFont(display, family, em, bold);
}

void drawText(XftDraw* draw, XftFont* font, Rgb colour, int x, int y, const std::string& text) {
    Display* display = XftDrawDisplay(draw);
    XftColor xft = allocColour(display, colour);
    XftDrawStringUtf8(draw, &xft, font, x, y, reinterpret_cast<const FcChar8*>(text.data()),
                      static_cast<int>(text.size()));
    freeColour(display, xft);
}

void drawUnderline(XftDraw* draw, XftFont* font, Rgb colour, int x, int y, int width) {
    // Without a scalable face to ask, a line just below the baseline.
    int centre = std::max(1, font->descent / 2);
    int thickness = 1;
    FT_Face face = XftLockFace(font);
    if (face && FT_IS_SCALABLE(face)) {
        FT_Fixed scale = face->size->metrics.y_scale;
        centre = static_cast<int>(std::lround(-FT_MulFix(face->underline_position, scale) / 64.0));
        thickness = std::max(
            1, static_cast<int>(std::lround(FT_MulFix(face->underline_thickness, scale) / 64.0)));
    }
    if (face)
        XftUnlockFace(font);
    Display* display = XftDrawDisplay(draw);
    XftColor xft = allocColour(display, colour);
    XftDrawRect(draw, &xft, x, y + centre - thickness / 2, static_cast<unsigned>(width),
                static_cast<unsigned>(thickness));
    freeColour(display, xft);
}

void drawTextBox(XftDraw* draw, XftFont* font, Rgb colour, int x, int y, int width, int height,
                 const std::vector<std::string>& lines, bool underline) {
    XRectangle box{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(width),
                   static_cast<unsigned short>(height)};
    XftDrawSetClipRectangles(draw, 0, 0, &box, 1);
    int baseline = y + font->ascent;
    for (const std::string& line : lines) {
        if (baseline - font->ascent >= y + height)
            break;
        drawText(draw, font, colour, x, baseline, line);
        if (underline) {
            drawUnderline(draw, font, colour, x, baseline,
                          textWidth(XftDrawDisplay(draw), font, line));
        }
        baseline += font->ascent + font->descent;
    }
    XftDrawSetClip(draw, nullptr);
}

int textWidth(Display* display, XftFont* font, const std::string& text) {
    XGlyphInfo extents{};
    XftTextExtentsUtf8(display, font, reinterpret_cast<const FcChar8*>(text.data()),
                       static_cast<int>(text.size()), &extents);
    return extents.xOff;
}

// Length in bytes of the UTF-8 sequence that starts with `lead`.
static std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xf0)
        return 4;
    if (lead >= 0xe0)
        return 3;
    if (lead >= 0xc0)
        return 2;
    return 1;
}

static void wrapLine(Display* display, XftFont* font, const std::string& line, int maxWidth,
                     std::vector<std::string>& out) {
    std::string current;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t wordEnd = line.find(' ', i);
        if (wordEnd == std::string::npos)
            wordEnd = line.size();
        std::string word = line.substr(i, wordEnd - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        if (textWidth(display, font, candidate) <= maxWidth) {
            current = candidate;
        } else {
            if (!current.empty())
                out.push_back(current);
            current.clear();
            // Break an over-long word (a path in a shader log) by characters.
            for (std::size_t c = 0; c < word.size();) {
                std::size_t n = utf8Length(static_cast<unsigned char>(word[c]));
                std::string next = current + word.substr(c, n);
                if (!current.empty() && textWidth(display, font, next) > maxWidth) {
                    out.push_back(current);
                    next = word.substr(c, n);
                }
                current = next;
                c += n;
            }
        }
        i = wordEnd + 1;
    }
    out.push_back(current);
}

std::vector<std::string> wrapText(Display* display, XftFont* font, const std::string& text,
                                  int maxWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (char& c : line) {
            if (c == '\t')
                c = ' ';
        }
        wrapLine(display, font, line, maxWidth, lines);
        start = end + 1;
    }
    // A trailing line end (common at the end of a compiler log) adds nothing.
    while (lines.size() > 1 && lines.back().empty())
        lines.pop_back();
    return lines;
}

unsigned long pixelOf(Display* display, Rgb colour) {
    XColor c{};
    c.red = colour.red * 257;
    c.green = colour.green * 257;
    c.blue = colour.blue * 257;
    c.flags = DoRed | DoGreen | DoBlue;
    Colormap map = DefaultColormap(display, DefaultScreen(display));
    if (!XAllocColor(display, map, &c)) {
        return BlackPixel(display, DefaultScreen(display));
    }
    return c.pixel;
}

namespace {

// Where one colour channel sits in a true-colour pixel.
struct Channel {
    int shift = 0;
    unsigned long maximum = 0;

    explicit Channel(unsigned long mask) {
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        maximum = mask;
    }
    unsigned long place(unsigned char value) const {
        return ((value * maximum + 127) / 255) << shift;
    }
};

} // namespace

XImage* createImage(Display* display, const BitmapPixels& pixels) {
    int screen = DefaultScreen(display);
    Visual* visual = DefaultVisual(display, screen);
    // Every server this runs on offers a true-colour default visual; a
    // palette visual would need a colour allocated per distinct pixel.
    if (visual->c_class != TrueColor || pixels.width <= 0 || pixels.height <= 0)
        return nullptr;
    XImage* image = XCreateImage(
        display, visual, static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0, nullptr,
        static_cast<unsigned>(pixels.width), static_cast<unsigned>(pixels.height), 32, 0);
    if (!image)
        return nullptr;
    image->data = static_cast<char*>(
        std::malloc(static_cast<std::size_t>(image->bytes_per_line) * pixels.height));
    if (!image->data) {
        XDestroyImage(image);
        return nullptr;
    }
    Channel red(visual->red_mask), green(visual->green_mask), blue(visual->blue_mask);
    const unsigned char* p = pixels.rgb.data();
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x, p += 3) {
            XPutPixel(image, x, y, red.place(p[0]) | green.place(p[1]) | blue.place(p[2]));
        }
    }
    return image;
}

/*
 * Computes the 64 by 64 window icon from a few fixed boxes: each pixel's colour is chosen by
 * testing the screen first, then the dots, then the frame, neck and base, and anything else is
 * transparent. buildWindowIcon visits every pixel row by row and packs the colours into RGBA
 * bytes.
 */
#include "dialogs/window_icon.h"

namespace {

// Half-open boxes [left, right) x [top, bottom).
struct Box {
    int left, top, right, bottom;
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

constexpr Box kFrame{4, 6, 60, 46};
constexpr Box kScreen{8, 10, 56, 40};
constexpr Box kNeck{28, 46, 36, 52};
constexpr Box kBase{18, 52, 46, 56};
constexpr int kDotTop = 42, kDotSize = 2;
constexpr int kDotLefts[] = {40, 44, 48, 52};

constexpr IconPixel kTransparent{0, 0, 0, 0};
constexpr IconPixel kLightBlue{150, 200, 245, 255};
constexpr IconPixel kDotColour{40, 70, 130, 255};
constexpr IconPixel kRed{230, 30, 30, 255};
constexpr IconPixel kGreen{30, 190, 50, 255};
constexpr IconPixel kBlue{30, 60, 230, 255};
constexpr IconPixel kYellow{245, 220, 30, 255};

bool isDot(int x, int y) {
    if (y < kDotTop || y >= kDotTop + kDotSize)
        return false;
    for (int left : kDotLefts) {
        if (x >= left && x < left + kDotSize)
            return true;
    }
    return false;
}

IconPixel screenQuarter(int x, int y) {
    // The midpoints are 32 and 25, so for example (32, 25) is yellow and (31, 24) is red.
    bool right = x >= (kScreen.left + kScreen.right) / 2;
    bool bottom = y >= (kScreen.top + kScreen.bottom) / 2;
    if (bottom)
        return right ? kYellow : kBlue;
    return right ? kGreen : kRed;
}

} // namespace

IconPixel iconPixelAt(int x, int y) {
    if (kScreen.contains(x, y))
        return screenQuarter(x, y);
    // Dots sit at rows 42 and 43, inside the frame but below the screen, so they must be tested
    // before the frame or they would come out light blue.
    if (isDot(x, y))
        return kDotColour;
    if (kFrame.contains(x, y) || kNeck.contains(x, y) || kBase.contains(x, y))
        return kLightBlue;
    return kTransparent;
}

std::array<std::uint8_t, kIconSize * kIconSize * 4> buildWindowIcon() {
    std::array<std::uint8_t, kIconSize * kIconSize * 4> image{};
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            IconPixel p = iconPixelAt(x, y);
            std::uint8_t* out = &image[(y * kIconSize + x) * 4];
            out[0] = p.red;
            out[1] = p.green;
            out[2] = p.blue;
            out[3] = p.alpha;
        }
    }
    return image;
}

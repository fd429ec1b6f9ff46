/*
 * Passes command lines of the Windows screensaver form to CommandLineArgs and checks the run mode
 * and parent window handle it finds, and that the frame-rate option stays off. It also checks null
 * text and the fixed numeric values of RunMode.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ScanCase {
    std::string text;
    RunMode mode;
    std::int32_t handle;
};

// gtest prints the parameter with this, and only the first 40 characters so the
// ten-thousand-character case stays readable.
std::ostream& operator<<(std::ostream& out, const ScanCase& c) {
    return out << '"' << c.text.substr(0, 40) << '"';
}

class CommandLineScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(CommandLineScan, GivesModeAndHandle) {
    const ScanCase& c = GetParam();
    CommandLineArgs args(c.text.c_str());
    EXPECT_EQ(args.runMode, c.mode);
    EXPECT_EQ(args.parentWindow, c.handle);
    // The frame rate is XScreenSaver's option; the Windows host has none.
    EXPECT_FALSE(args.showFrameRate);
}

// A switch placed after 9990 characters of filler must still be found with its number.
const std::string kLong = std::string(9990, 'x') + " /p 4242";

// "/S" and "/P 12" select nothing, so only lower-case letters are read. "/p 100 /s" shows that a
// later switch replaces the earlier mode and number.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineScan,
    ::testing::Values(
        ScanCase{"", RunMode::None, 0}, ScanCase{"   ", RunMode::None, 0},
        ScanCase{"/S", RunMode::None, 0}, ScanCase{"/P 12", RunMode::None, 0},
        ScanCase{"/p 1234", RunMode::Preview, 1234}, ScanCase{"/c:5678", RunMode::Configure, 5678},
        ScanCase{"/c", RunMode::Configure, 0}, ScanCase{"/s", RunMode::Screensaver, 0},
        ScanCase{"/p 100 /s", RunMode::Screensaver, 0},
        ScanCase{"/p 100 /x 7", RunMode::Preview, 7},
        // The number starts three characters after the slash, whatever they are.
        ScanCase{"/p1234", RunMode::Preview, 234}, ScanCase{"/p  99", RunMode::Preview, 99},
        ScanCase{"/p -42", RunMode::Preview, -42}, ScanCase{"/p +42", RunMode::Preview, 42},
        ScanCase{"/p 12ab", RunMode::Preview, 12}, ScanCase{"/p abc", RunMode::Preview, 0},
        ScanCase{"/p", RunMode::Preview, 0}, ScanCase{"/p ", RunMode::Preview, 0},
        ScanCase{"/", RunMode::None, 0}, ScanCase{"/p 5 /", RunMode::Preview, 0},
        ScanCase{"/x 5", RunMode::None, 0}, ScanCase{"junk /c 9 junk", RunMode::Configure, 9},
        ScanCase{"/p 2147483647", RunMode::Preview, 2147483647},
        ScanCase{"/p -2147483648", RunMode::Preview, -2147483647 - 1},
        // Out of range: saturated rather than undefined.
        ScanCase{"/p 99999999999999999999", RunMode::Preview, 2147483647},
        ScanCase{"/p -99999999999999999999", RunMode::Preview, -2147483647 - 1},
        ScanCase{kLong, RunMode::Preview, 4242}, ScanCase{"/s --fps", RunMode::Screensaver, 0},
        ScanCase{"/p 5 -fps", RunMode::Preview, 5}));

// Null text is taken as an empty line: no mode and handle 0.
TEST(CommandLine, NullTextIsNone) {
    CommandLineArgs args(nullptr);
    EXPECT_EQ(args.runMode, RunMode::None);
    EXPECT_EQ(args.parentWindow, 0);
}

// A reordering of the enum's members changes these numbers and fails here.
TEST(CommandLine, RunModeValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(RunMode::Preview), 0);
    EXPECT_EQ(static_cast<int>(RunMode::Screensaver), 1);
    EXPECT_EQ(static_cast<int>(RunMode::Configure), 2);
    EXPECT_EQ(static_cast<int>(RunMode::None), 3);
}

} // namespace

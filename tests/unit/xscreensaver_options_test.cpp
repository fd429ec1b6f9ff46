/*
 * Checks how command-line options and the screensaver daemon's window variable become a run mode,
 * a parent window and a frame-rate flag, and how window ids are read from text.
 * readXScreenSaverOptions returns nothing for arguments it does not recognise. Otherwise it fills
 * args, and it keeps the variable's text in daemonWindow only when the run draws into that window.
 * readWindowId accepts hex with a 0x or 0X prefix or plain decimal, and yields 0 for anything
 * else.
 */
#include "app/xscreensaver_options.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct OptionsCase {
    // The test prepends a program name, so argv[0] is never read as an option.
    std::vector<const char*> args; // without the program name
    const char* environment;       // XSCREENSAVER_WINDOW, or null
    bool recognised;
    RunMode mode;
    std::int32_t window;
    // Defaults to false so that cases without a frame-rate option can leave it out.
    bool showFrameRate = false;
};

// These cases carry no name, so the arguments and the variable serve as the description in failure
// output.
void PrintTo(const OptionsCase& c, std::ostream* out) {
    for (const char* a : c.args)
        *out << a << ' ';
    if (c.environment)
        *out << "XSCREENSAVER_WINDOW=" << c.environment;
}

class XScreenSaverOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(XScreenSaverOptions, ChooseTheRun) {
    const OptionsCase& c = GetParam();
    std::vector<const char*> argv{"pyrelume"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto result =
        readXScreenSaverOptions(static_cast<int>(argv.size()), argv.data(), c.environment);
    // The recognised flag decides whether a value comes back. The other fields are checked only
    // when one does.
    ASSERT_EQ(result.has_value(), c.recognised);
    if (!result)
        return;
    EXPECT_EQ(result->args.runMode, c.mode);
    EXPECT_EQ(result->args.parentWindow, c.window);
    EXPECT_EQ(result->args.showFrameRate, c.showFrameRate);
}

// --root with a readable variable draws into that window. With no variable, or an empty one, it
// runs full screen. An unreadable variable still gives Preview, with window 0. --window-id
// overrides the variable, and with no number after it gives window 0. One or two dashes are
// accepted, three are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, XScreenSaverOptions,
    ::testing::Values(
        // The Windows host's switches are left to their own scan.
        OptionsCase{{}, nullptr, false, RunMode::None, 0},
        OptionsCase{{"/p", "1234"}, "0x10", false, RunMode::None, 0},
        OptionsCase{{"/s"}, nullptr, false, RunMode::None, 0},
        // The daemon: draw into the window it names.
        OptionsCase{{"--root"}, "0x1a00007", true, RunMode::Preview, 0x1a00007},
        OptionsCase{{"-root"}, "27262983", true, RunMode::Preview, 27262983},
        OptionsCase{{"--root"}, nullptr, true, RunMode::Screensaver, 0},
        OptionsCase{{"--root"}, "bogus", true, RunMode::Preview, 0},
        // Set but empty is as good as unset.
        OptionsCase{{"--root"}, "", true, RunMode::Screensaver, 0},
        // The settings pane's preview, also after --root.
        OptionsCase{{"--window-id", "0x2c0000a"}, nullptr, true, RunMode::Preview, 0x2c0000a},
        OptionsCase{{"-window-id", "4242"}, nullptr, true, RunMode::Preview, 4242},
        OptionsCase{{"--root", "--window-id", "0x10"}, "0x20", true, RunMode::Preview, 0x10},
        OptionsCase{{"--window-id"}, nullptr, true, RunMode::Preview, 0},
        // The frame rate, in every run XScreenSaver starts; alone, full screen.
        OptionsCase{{"--fps"}, nullptr, true, RunMode::Screensaver, 0, true},
        OptionsCase{{"-fps"}, nullptr, true, RunMode::Screensaver, 0, true},
        OptionsCase{{"--fps", "--root"}, "0x30", true, RunMode::Preview, 0x30, true},
        OptionsCase{{"--root", "-fps"}, nullptr, true, RunMode::Screensaver, 0, true},
        OptionsCase{{"--window-id", "0x40", "--fps"}, nullptr, true, RunMode::Preview, 0x40, true},
        OptionsCase{{"--fps", "--window-id", "77"}, "0x30", true, RunMode::Preview, 77, true},
        OptionsCase{{"--fpsx"}, nullptr, false, RunMode::None, 0},
        OptionsCase{{"/s", "fps"}, nullptr, false, RunMode::None, 0},
        // Accepted and ignored.
        OptionsCase{{"--window"}, nullptr, true, RunMode::Screensaver, 0},
        OptionsCase{{"---root"}, nullptr, false, RunMode::None, 0}));

// What the daemon's variable said is kept for a message, only when the run
// draws into that window.
TEST(XScreenSaverOptionsDaemonWindow, IsKeptWhenTheRunDrawsIntoIt) {
    struct Case {
        std::vector<const char*> argv;
        const char* environment;
        const char* kept;
    };
    // The text is kept only for --root without --window-id. It is kept as written, even when it is
    // not a number. With --fps alone, nothing is kept although the variable is set.
    for (const Case& c :
         {Case{{"pyrelume", "--root"}, "garbage", "garbage"},
          Case{{"pyrelume", "--root"}, "0x10", "0x10"}, Case{{"pyrelume", "--root"}, "", ""},
          Case{{"pyrelume", "--root"}, nullptr, ""},
          Case{{"pyrelume", "--root", "--window-id", "0x20"}, "0x10", ""},
          Case{{"pyrelume", "--fps"}, "0x10", ""}}) {
        auto run =
            readXScreenSaverOptions(static_cast<int>(c.argv.size()), c.argv.data(), c.environment);
        ASSERT_TRUE(run.has_value());
        EXPECT_EQ(run->daemonWindow, c.kept) << c.argv.size() << " " << c.kept;
    }
}

struct IdCase {
    const char* name;
    const char* text;
    std::int32_t id;
};

void PrintTo(const IdCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowIds : public ::testing::TestWithParam<IdCase> {};

TEST_P(WindowIds, ReadHexOrDecimalOrNothing) {
    EXPECT_EQ(readWindowId(GetParam().text), GetParam().id) << GetParam().text;
}

// Any text that is not wholly digits after an optional prefix gives 0. So do negative numbers, a
// leading space, a value above 0x7fffffff, empty text and null. Each of these is indistinguishable
// from reading "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowIds,
    ::testing::Values(IdCase{"HexWithCapitalDigits", "0x1A00007", 0x1a00007},
                      IdCase{"CapitalXPrefix", "0X10", 16}, IdCase{"Decimal", "12345", 12345},
                      IdCase{"Zero", "0", 0}, IdCase{"Empty", "", 0}, IdCase{"PrefixOnly", "0x", 0},
                      IdCase{"TrailingLetters", "12ab", 0}, IdCase{"Negative", "-5", 0},
                      IdCase{"LeadingSpace", " 5", 0}, IdCase{"Largest", "0x7fffffff", 0x7fffffff},
                      IdCase{"PastTheLargest", "0x80000000", 0},
                      IdCase{"FarPastTheLargest", "99999999999999999999999", 0},
                      IdCase{"Null", nullptr, 0}));

} // namespace

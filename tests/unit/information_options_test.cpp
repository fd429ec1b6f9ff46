/*
 * Checks readInformationRequest, which looks through the arguments after the program name for a
 * version or help request and returns the text to print, or nothing. Each case lists its arguments
 * without the program name. The test puts "pyrelume" in front and passes the count and the array
 * as main receives them. The version answer must be exactly the program name, PYRELUME_VERSION and
 * a newline. The help answer must begin with the usage line and name every run option. Only the
 * exact words --version, -version, --help and -help get an answer; near misses and run options get
 * nothing.
 */
#include "app/information_options.h"

#include "product_version.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

enum class Answer { Nothing, Version, Help };

struct InformationCase {
    std::vector<const char*> args; // without the program name
    Answer answer;
};

// Names each case by its arguments followed by spaces, so the empty case prints as nothing.
void PrintTo(const InformationCase& c, std::ostream* out) {
    for (const char* a : c.args)
        *out << a << ' ';
}

class InformationOptions : public ::testing::TestWithParam<InformationCase> {};

TEST_P(InformationOptions, AnswerOnlyTheirOwnWords) {
    const InformationCase& c = GetParam();
    std::vector<const char*> argv{"pyrelume"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    auto text = readInformationRequest(static_cast<int>(argv.size()), argv.data());
    switch (c.answer) {
    case Answer::Nothing:
        // The streamed text is evaluated only when the expectation fails, which is when text holds
        // a value, so the dereference never meets an empty optional.
        EXPECT_FALSE(text.has_value()) << *text;
        break;
    case Answer::Version:
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, std::string("pyrelume ") + PYRELUME_VERSION + "\n");
        break;
    case Answer::Help:
        ASSERT_TRUE(text.has_value());
        // rfind from position 0 can only match at the start, so a result of 0 means the text
        // begins with the usage line.
        EXPECT_EQ(text->rfind("Usage: pyrelume ", 0), 0u) << *text;
        for (const char* option : {"/s", "/p N", "/c", "--root", "--window-id ID", "--fps"})
            EXPECT_NE(text->find(option), std::string::npos) << option;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InformationOptions,
                         ::testing::Values(InformationCase{{"--version"}, Answer::Version},
                                           InformationCase{{"-version"}, Answer::Version},
                                           InformationCase{{"--help"}, Answer::Help},
                                           InformationCase{{"-help"}, Answer::Help},
                                           // The first of the two wins, wherever it stands.
                                           InformationCase{{"--root", "--help", "--version"},
                                                           Answer::Help},
                                           InformationCase{{"/s", "--version"}, Answer::Version},
                                           // Everything else is left to the run's own options.
                                           InformationCase{{}, Answer::Nothing},
                                           InformationCase{{"/s"}, Answer::Nothing},
                                           InformationCase{{"/p", "1234"}, Answer::Nothing},
                                           InformationCase{{"--root", "--fps"}, Answer::Nothing},
                                           InformationCase{{"--versions"}, Answer::Nothing},
                                           InformationCase{{"-h"}, Answer::Nothing},
                                           InformationCase{{"version"}, Answer::Nothing}));

} // namespace

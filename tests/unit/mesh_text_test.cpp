/*
 * Table-driven tests of the objl text helpers that MeshReader's parsing rests on. They cover
 * separator and blank-run splitting, keyword and argument extraction, line-end trimming, line
 * splitting, float and 32-bit integer parsing, and index lookup into a pool. Each case struct has
 * a PrintTo, so a failing parameter prints its name. The cases fix edge rules the reader tests
 * rely on: trailing carriage returns stay in fields but do not stop number parsing, empty pieces
 * appear only between or before separators, and indices count from 1 or back from the end.
 */
#include "mesh/line_tokenizer.h"
#include "mesh/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string text;
    std::string separator;
    Pieces expected;
};

// Lets googletest print the case name for a failing parameter instead of the struct's raw bytes.
void PrintTo(const SplitCase& c, std::ostream* out) {
    *out << c.name;
}

class SplitBy : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitBy, GivesThePieces) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(objl::splitBy(c.text, c.separator), c.expected)
        << "'" << c.text << "' by '" << c.separator << "'";
}

// Empty pieces are kept between separators and before a leading one, but a trailing empty piece is
// dropped: "//" gives two pieces, not three.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitBy,
    ::testing::Values(
        SplitCase{"Empty", "", " ", {}}, SplitCase{"OnePiece", "x", "/", {"x"}},
        SplitCase{"ThreePieces", "1/2/3", "/", {"1", "2", "3"}},
        SplitCase{"NormalWithoutTexcoord", "1//3", "/", {"1", "", "3"}},
        SplitCase{"DoubleSpace", "a  b", " ", {"a", "", "b"}}, // double space: empty piece
        SplitCase{"TrailingSeparator", "1/", "/", {"1"}},      // no trailing empty piece
        SplitCase{"LeadingSeparator", "/1", "/", {"", "1"}},   // a leading one gives a piece
        SplitCase{"OnlyTheSeparator", " ", " ", {""}},
        SplitCase{"TwoSeparators", "//", "/", {"", ""}},
        SplitCase{"Numbers", "1.5 -2 3e1", " ", {"1.5", "-2", "3e1"}},
        SplitCase{"LongSeparator", "ab::cd", "::", {"ab", "cd"}},
        SplitCase{"LongSeparatorAbsent", "abc", "::", {"abc"}},
        SplitCase{"ShorterThanTheSeparator", "a", "::", {"a"}}));

struct FieldsCase {
    const char* name;
    std::string text;
    Pieces expected;
};

void PrintTo(const FieldsCase& c, std::ostream* out) {
    *out << c.name;
}

class SplitFields : public ::testing::TestWithParam<FieldsCase> {};

// Spaces and tabs count as blanks: any run of them separates two fields, and blanks at either end
// produce no field.
TEST_P(SplitFields, TakeARunOfBlanksAsOneSeparator) {
    EXPECT_EQ(objl::splitFields(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitFields,
    ::testing::Values(FieldsCase{"Empty", "", {}}, FieldsCase{"OnlyBlanks", " \t  ", {}},
                      FieldsCase{"OneField", "1.5", {"1.5"}},
                      FieldsCase{"SingleSpaces", "1 -2 3e1", {"1", "-2", "3e1"}},
                      FieldsCase{"Columns", "1   2  3", {"1", "2", "3"}},
                      FieldsCase{"TabsAndSpaces", "1\t2 \t 3", {"1", "2", "3"}},
                      FieldsCase{"BlanksAtBothEnds", "  1/2 3//4\t", {"1/2", "3//4"}},
                      // A carriage return is no blank: it stays in its field.
                      FieldsCase{"CarriageReturnKept", "1 2\r", {"1", "2\r"}},
                      FieldsCase{"CarriageReturnAlone", "1 \r", {"1", "\r"}}));

struct LineCase {
    const char* name;
    std::string line;
    std::string keyword;
    std::string arguments;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class LineParts : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineParts, SplitIntoKeywordAndArguments) {
    const LineCase& c = GetParam();
    // The keyword is the first blank-delimited word. The arguments are the rest with outer blanks
    // cut but inner runs kept, and a carriage return counts as neither.
    EXPECT_EQ(objl::keywordOf(c.line), c.keyword) << "'" << c.line << "'";
    EXPECT_EQ(objl::argumentsOf(c.line), c.arguments) << "'" << c.line << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineParts,
    ::testing::Values(LineCase{"Empty", "", "", ""}, LineCase{"Spaces", "   ", "", ""},
                      LineCase{"Tabs", "\t \t", "", ""}, LineCase{"KeywordOnly", "f", "f", ""},
                      LineCase{"KeywordAndBlanks", "f  \t ", "f", ""},
                      LineCase{"Plain", "v 1 2 3", "v", "1 2 3"},
                      LineCase{"InnerBlanksKept", "  vt\t0.5  1 \t", "vt", "0.5  1"},
                      LineCase{"ObjectName", "o Plane001", "o", "Plane001"},
                      // A carriage return is no whitespace: it stays in both.
                      LineCase{"CarriageReturnInArguments", "newmtl wire\r", "newmtl", "wire\r"},
                      LineCase{"CarriageReturnInKeyword", "usemtl\r", "usemtl\r", ""},
                      LineCase{"BlankBeforeCarriageReturn", "Ka 1 0 1 \r", "Ka", "1 0 1 \r"},
                      LineCase{"Comment", "# a comment", "#", "a comment"}));

struct TrimCase {
    const char* name;
    std::string text;
    std::string expected;
};

void PrintTo(const TrimCase& c, std::ostream* out) {
    *out << c.name;
}

class TrimLineEnd : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimLineEnd, DropsOnlyTrailingLineEnds) {
    // Removes a trailing run of carriage returns and line feeds, unless they make up the whole
    // text, which comes back unchanged. That is why a "newmtl \r" line keeps "\r" as its name.
    EXPECT_EQ(objl::trimLineEnd(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimLineEnd,
                         ::testing::Values(TrimCase{"NothingToTrim", "abc", "abc"},
                                           TrimCase{"CarriageReturn", "abc\r", "abc"},
                                           TrimCase{"CarriageReturnLineFeed", "abc\r\n", "abc"},
                                           TrimCase{"MixedRun", "abc\n\r\r", "abc"},
                                           TrimCase{"InnerCarriageReturn", "a\rb", "a\rb"},
                                           TrimCase{"BlankBeforeTheEnd", "abc \r", "abc "},
                                           TrimCase{"Empty", "", ""},
                                           TrimCase{"OnlyACarriageReturn", "\r", "\r"},
                                           TrimCase{"OnlyLineEnds", "\r\n\r", "\r\n\r"}));

TEST(SplitLines, KeepsALastLineWithoutFeedButNoEmptyRemainder) {
    using Lines = std::vector<std::string_view>;
    // Splits only at line feeds, so carriage returns remain in the lines. A last line without a
    // feed is kept, and nothing follows a final feed: "\n" gives one empty line.
    EXPECT_EQ(objl::splitLines(""), Lines{});
    EXPECT_EQ(objl::splitLines("a\n"), Lines{"a"});
    EXPECT_EQ(objl::splitLines("a\r\n\nb"), (Lines{"a\r", "", "b"}));
    EXPECT_EQ(objl::splitLines("\n"), Lines{""});
}

struct NumberCase {
    const char* name;
    std::string field;
    bool ok;
    float value;
};

void PrintTo(const NumberCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseFloat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseFloat, FollowsStrtodAndRejectsNonNumbers) {
    const NumberCase& c = GetParam();
    // The sentinel -123 shows whether a failed parse wrote to the output at all; on failure it
    // must stay untouched.
    float value = -123.0f;
    EXPECT_EQ(objl::parseFloat(c.field, value), c.ok) << "'" << c.field << "'";
    EXPECT_EQ(value, c.ok ? c.value : -123.0f) << "'" << c.field << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFloat,
    ::testing::Values(NumberCase{"Plain", "1.5", true, 1.5f},
                      NumberCase{"TrailingCarriageReturn", "96.0784\r", true, 96.0784f},
                      NumberCase{"LeadingWhitespace", "\r 0.64", true, 0.64f},
                      NumberCase{"TrailingLetters", "-2e1abc", true, -20.0f},
                      NumberCase{"Empty", "", false, 0}, NumberCase{"Letters", "abc", false, 0},
                      NumberCase{"Slash", "/1", false, 0},
                      NumberCase{"BeyondDouble", "1e400", false, 0},
                      NumberCase{"BeyondFloat", "1e39", false, 0},
                      NumberCase{"BeyondFloatBelow", "-1e39", false, 0}));

struct IntCase {
    const char* name;
    std::string field;
    bool ok;
    std::int32_t value;
};

void PrintTo(const IntCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseInt, NeedsANumberThatFitsThirtyTwoBits) {
    const IntCase& c = GetParam();
    // Same sentinel check: a failed parse leaves the output at -123.
    std::int32_t value = -123;
    EXPECT_EQ(objl::parseInt(c.field, value), c.ok) << "'" << c.field << "'";
    EXPECT_EQ(value, c.ok ? c.value : -123) << "'" << c.field << "'";
}

INSTANTIATE_TEST_SUITE_P(Cases, ParseInt,
                         ::testing::Values(IntCase{"Plain", "2", true, 2},
                                           IntCase{"TrailingCarriageReturn", "2\r", true, 2},
                                           IntCase{"SignAndTrailingLetter", " -7x", true, -7},
                                           IntCase{"Largest", "2147483647", true, 2147483647},
                                           IntCase{"PastTheLargest", "2147483648", false, 0},
                                           IntCase{"PastTheSmallest", "-2147483649", false, 0},
                                           IntCase{"PastLong", "99999999999999999999", false, 0},
                                           IntCase{"Letter", "x", false, 0},
                                           IntCase{"Empty", "", false, 0}));

struct IndexCase {
    const char* name;
    std::string text;
    int position; // into the pool, or -1 for no element
};

void PrintTo(const IndexCase& c, std::ostream* out) {
    *out << c.name;
}

class ElementAt : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ElementAt, CountsFromOneOrBackFromTheEnd) {
    const std::vector<objl::Vector2> pool = {{1, 0}, {2, 0}, {3, 0}};
    // Returns a pointer into the pool itself, so each case compares addresses, not values.
    const objl::Vector2* element = objl::elementAt(pool, GetParam().text);
    if (GetParam().position < 0) {
        EXPECT_EQ(element, nullptr) << GetParam().text;
    } else {
        EXPECT_EQ(element, &pool[GetParam().position]) << GetParam().text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ElementAt,
    ::testing::Values(IndexCase{"First", "1", 0}, IndexCase{"Second", "2", 1},
                      IndexCase{"Third", "3", 2}, IndexCase{"LastFromTheEnd", "-1", 2},
                      IndexCase{"FirstFromTheEnd", "-3", 0}, IndexCase{"LeadingSpace", " 2", 1},
                      IndexCase{"TrailingLetters", "2abc", 1}, IndexCase{"Zero", "0", -1},
                      IndexCase{"PastTheEnd", "4", -1}, IndexCase{"BeforeTheStart", "-4", -1},
                      IndexCase{"SmallestInt", "-2147483648", -1},
                      IndexCase{"WrapsPastThirtyTwoBits", "4294967297", -1},
                      IndexCase{"Empty", "", -1}, IndexCase{"Letter", "x", -1}));

TEST(ElementAt, EmptyPoolHasNoElement) {
    const std::vector<objl::Vector3> pool;
    // An empty pool has no element for either a forward or a backward index.
    EXPECT_EQ(objl::elementAt(pool, "1"), nullptr);
    EXPECT_EQ(objl::elementAt(pool, "-1"), nullptr);
}

} // namespace

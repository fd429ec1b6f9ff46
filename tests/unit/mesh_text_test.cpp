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
    std::string text;
    std::string separator;
    Pieces expected;
};

class SplitBy : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitBy, GivesThePieces) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(objl::splitBy(c.text, c.separator), c.expected)
        << "'" << c.text << "' by '" << c.separator << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitBy,
    ::testing::Values(SplitCase{"", " ", {}}, SplitCase{"x", "/", {"x"}},
                      SplitCase{"1/2/3", "/", {"1", "2", "3"}},
                      SplitCase{"1//3", "/", {"1", "", "3"}}, // normal without texcoord
                      SplitCase{"a  b", " ", {"a", "", "b"}}, // double space: empty piece
                      SplitCase{"1/", "/", {"1"}},            // no trailing empty piece
                      SplitCase{"/1", "/", {"", "1"}},        // a leading one gives a piece
                      SplitCase{" ", " ", {""}}, SplitCase{"//", "/", {"", ""}},
                      SplitCase{"1.5 -2 3e1", " ", {"1.5", "-2", "3e1"}},
                      SplitCase{"ab::cd", "::", {"ab", "cd"}}, SplitCase{"abc", "::", {"abc"}},
                      SplitCase{"a", "::", {"a"}}));

struct FieldsCase {
    const char* name;
    std::string text;
    Pieces expected;
};

void PrintTo(const FieldsCase& c, std::ostream* out) {
    *out << c.name;
}

class SplitFields : public ::testing::TestWithParam<FieldsCase> {};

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
    std::string line;
    std::string keyword;
    std::string arguments;
};

class LineParts : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineParts, SplitIntoKeywordAndArguments) {
    const LineCase& c = GetParam();
    EXPECT_EQ(objl::keywordOf(c.line), c.keyword) << "'" << c.line << "'";
    EXPECT_EQ(objl::argumentsOf(c.line), c.arguments) << "'" << c.line << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineParts,
    ::testing::Values(
        LineCase{"", "", ""}, LineCase{"   ", "", ""}, LineCase{"\t \t", "", ""},
        LineCase{"f", "f", ""}, LineCase{"f  \t ", "f", ""}, LineCase{"v 1 2 3", "v", "1 2 3"},
        LineCase{"  vt\t0.5  1 \t", "vt", "0.5  1"}, // inner blanks kept
        LineCase{"o Plane001", "o", "Plane001"},
        // A carriage return is no whitespace: it stays in both.
        LineCase{"newmtl wire\r", "newmtl", "wire\r"}, LineCase{"usemtl\r", "usemtl\r", ""},
        LineCase{"Ka 1 0 1 \r", "Ka", "1 0 1 \r"}, LineCase{"# a comment", "#", "a comment"}));

struct TrimCase {
    std::string text;
    std::string expected;
};

class TrimLineEnd : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimLineEnd, DropsOnlyTrailingLineEnds) {
    EXPECT_EQ(objl::trimLineEnd(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrimLineEnd,
                         ::testing::Values(TrimCase{"abc", "abc"}, TrimCase{"abc\r", "abc"},
                                           TrimCase{"abc\r\n", "abc"}, TrimCase{"abc\n\r\r", "abc"},
                                           TrimCase{"a\rb", "a\rb"}, TrimCase{"abc \r", "abc "},
                                           TrimCase{"", ""}, TrimCase{"\r", "\r"},
                                           TrimCase{"\r\n\r", "\r\n\r"}));

TEST(SplitLines, KeepsALastLineWithoutFeedButNoEmptyRemainder) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(objl::splitLines(""), Lines{});
    EXPECT_EQ(objl::splitLines("a\n"), Lines{"a"});
    EXPECT_EQ(objl::splitLines("a\r\n\nb"), (Lines{"a\r", "", "b"}));
    EXPECT_EQ(objl::splitLines("\n"), Lines{""});
}

struct NumberCase {
    std::string field;
    bool ok;
    float value;
};

class ParseFloat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseFloat, FollowsStrtodAndRejectsNonNumbers) {
    const NumberCase& c = GetParam();
    float value = -123.0f;
    EXPECT_EQ(objl::parseFloat(c.field, value), c.ok) << "'" << c.field << "'";
    EXPECT_EQ(value, c.ok ? c.value : -123.0f) << "'" << c.field << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFloat,
    ::testing::Values(NumberCase{"1.5", true, 1.5f}, NumberCase{"96.0784\r", true, 96.0784f},
                      NumberCase{"\r 0.64", true, 0.64f}, // leading whitespace is skipped
                      NumberCase{"-2e1abc", true, -20.0f}, NumberCase{"", false, 0},
                      NumberCase{"abc", false, 0}, NumberCase{"/1", false, 0},
                      NumberCase{"1e400", false, 0}, // beyond double
                      NumberCase{"1e39", false, 0},  // beyond float
                      NumberCase{"-1e39", false, 0}));

struct IntCase {
    std::string field;
    bool ok;
    std::int32_t value;
};

class ParseInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseInt, NeedsANumberThatFitsThirtyTwoBits) {
    const IntCase& c = GetParam();
    std::int32_t value = -123;
    EXPECT_EQ(objl::parseInt(c.field, value), c.ok) << "'" << c.field << "'";
    EXPECT_EQ(value, c.ok ? c.value : -123) << "'" << c.field << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseInt,
    ::testing::Values(IntCase{"2", true, 2}, IntCase{"2\r", true, 2}, IntCase{" -7x", true, -7},
                      IntCase{"2147483647", true, 2147483647}, IntCase{"2147483648", false, 0},
                      IntCase{"-2147483649", false, 0}, IntCase{"99999999999999999999", false, 0},
                      IntCase{"x", false, 0}, IntCase{"", false, 0}));

struct IndexCase {
    std::string text;
    int position; // into the pool, or -1 for no element
};

class ElementAt : public ::testing::TestWithParam<IndexCase> {};

TEST_P(ElementAt, CountsFromOneOrBackFromTheEnd) {
    const std::vector<objl::Vector2> pool = {{1, 0}, {2, 0}, {3, 0}};
    const objl::Vector2* element = objl::elementAt(pool, GetParam().text);
    if (GetParam().position < 0) {
        EXPECT_EQ(element, nullptr) << GetParam().text;
    } else {
        EXPECT_EQ(element, &pool[GetParam().position]) << GetParam().text;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ElementAt,
                         ::testing::Values(IndexCase{"1", 0}, IndexCase{"2", 1}, IndexCase{"3", 2},
                                           IndexCase{"-1", 2}, IndexCase{"-3", 0},
                                           IndexCase{" 2", 1}, IndexCase{"2abc", 1},
                                           IndexCase{"0", -1}, IndexCase{"4", -1},
                                           IndexCase{"-4", -1}, IndexCase{"-2147483648", -1},
                                           IndexCase{"4294967297", -1}, IndexCase{"", -1},
                                           IndexCase{"x", -1}));

TEST(ElementAt, EmptyPoolHasNoElement) {
    const std::vector<objl::Vector3> pool;
    EXPECT_EQ(objl::elementAt(pool, "1"), nullptr);
    EXPECT_EQ(objl::elementAt(pool, "-1"), nullptr);
}

} // namespace

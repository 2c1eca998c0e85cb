// Cell conversions: what converts, what is a data fault, and the exact "none" rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/ParseUtil.h"

namespace rr {
namespace {

// Puts tables of cell texts through ParseUtil: a row marked ok must convert to its value, and any
// other row must throw ParseError, so a bad cell cannot pass as a zero. The tests climb from
// single numbers to lists split at a dollar sign and then to lists of lists split at a bar, with
// "none" as the spelling of an empty list.
struct IntCase {
    const char* text;
    bool ok;
    int value;
};

TEST(ParseUtilTest, IntCells) {
    // A plus sign and outer blanks are fine here, though the decoders for saved data refuse them.
    // The smallest int is written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    const IntCase cases[] = {
        {"3", true, 3},
        {"-12", true, -12},
        {"+7", true, 7},
        {"  42 ", true, 42},
        {"\t5", true, 5},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"1.5", false, 0},
        {"1e3", false, 0},
        {"0x10", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"none", false, 0},
    };
    for (const IntCase& c : cases) {
        // The quotes make blanks in a failing cell visible.
        SCOPED_TRACE(std::string("cell \"") + c.text + "\"");
        if (c.ok) {
            EXPECT_EQ(ParseUtil::ParseInt(c.text), c.value);
        } else {
            EXPECT_THROW(ParseUtil::ParseInt(c.text), ParseError);
        }
    }
}

struct FloatCase {
    const char* text;
    bool ok;
    float value;
};

TEST(ParseUtilTest, FloatCells) {
    // A point needs a digit on at least one side: ".5" and "5." convert, "." does not. "1e40" is
    // well formed but beyond the largest float, about 3.4e38, so it is a fault and not infinity.
    const FloatCase cases[] = {
        {"0.75", true, 0.75f},   {"-1.5", true, -1.5f}, {"+2", true, 2.0f},     {"260", true, 260.0f},
        {".5", true, 0.5f},      {"5.", true, 5.0f},    {"1e3", true, 1000.0f}, {"-2.5E-1", true, -0.25f},
        {" 3.25 ", true, 3.25f}, {"", false, 0},        {".", false, 0},        {"1e", false, 0},
        {"e5", false, 0},        {"inf", false, 0},     {"nan", false, 0},      {"0x1p3", false, 0},
        {"1,5", false, 0},       {"1e40", false, 0},    {"--1", false, 0},      {"1.2.3", false, 0},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(std::string("cell \"") + c.text + "\"");
        if (c.ok) {
            EXPECT_FLOAT_EQ(ParseUtil::ParseFloat(c.text), c.value);
        } else {
            EXPECT_THROW(ParseUtil::ParseFloat(c.text), ParseError);
        }
    }
}

TEST(ParseUtilTest, IntListsSplitAtDollarAndNoneIsExactlyEmpty) {
    EXPECT_EQ(ParseUtil::ParseInt2("3"), (std::vector<int>{3}));
    EXPECT_EQ(ParseUtil::ParseInt2("1$2$5"), (std::vector<int>{1, 2, 5}));
    // Blanks around each piece are dropped, as in a single cell.
    EXPECT_EQ(ParseUtil::ParseInt2(" 1 $ 2"), (std::vector<int>{1, 2}));
    EXPECT_TRUE(ParseUtil::ParseInt2("none").empty());
    // "none" is matched exactly and case-sensitively; anything else is read as numbers.
    for (const char* bad : {"None", " none", "none ", "NONE", "", "1$", "$1", "1$$2", "1|2"}) {
        // Blanks are not dropped around "none", and "1|2" fails because the bar separates only
        // lists of lists.
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseUtil::ParseInt2(bad), ParseError);
    }
}

TEST(ParseUtilTest, FloatListsFollowTheSameRules) {
    EXPECT_EQ(ParseUtil::ParseFloat2("0.75$0.9$1.1"), (std::vector<float>{0.75f, 0.9f, 1.1f}));
    EXPECT_TRUE(ParseUtil::ParseFloat2("none").empty());
    EXPECT_THROW(ParseUtil::ParseFloat2("None"), ParseError);
    EXPECT_THROW(ParseUtil::ParseFloat2(""), ParseError);
}

TEST(ParseUtilTest, ListsOfListsSplitAtBarAndEachPieceMayBeNone) {
    EXPECT_EQ(ParseUtil::ParseInt3("1$2|3$4"), (std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
    EXPECT_EQ(ParseUtil::ParseInt3("none|7"), (std::vector<std::vector<int>>{{}, {7}}));
    // A whole cell of "none" gives no inner lists, not one empty inner list.
    EXPECT_TRUE(ParseUtil::ParseInt3("none").empty());
    // The bar at the end leaves an empty piece, which is a fault and not an empty list.
    EXPECT_THROW(ParseUtil::ParseInt3("1$2|"), ParseError);
    EXPECT_THROW(ParseUtil::ParseInt3("None"), ParseError);
    EXPECT_EQ(ParseUtil::ParseFloat3("0.5$1|none"), (std::vector<std::vector<float>>{{0.5f, 1.0f}, {}}));
    EXPECT_THROW(ParseUtil::ParseFloat3("1|x"), ParseError);
}

}  // namespace
}  // namespace rr

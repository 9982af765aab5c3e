#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "state/NumberText.h"

namespace zu {
namespace {

TEST(NumberText, EverySixteenBitIntegerReadsBack) {
    for (int n = std::numeric_limits<int16_t>::min(); n <= std::numeric_limits<int16_t>::max(); ++n) {
        const auto v = static_cast<int16_t>(n);
        ASSERT_EQ(ParseNumber(NumberText(v)), n) << NumberText(v);
        ASSERT_EQ(RoundToInteger(ParseNumber(NumberText(v))), v);
    }
}

TEST(NumberText, SignPositionAndPlainDigits) {
    EXPECT_EQ(NumberText(int16_t{13}), " 13");
    EXPECT_EQ(NumberText(int16_t{-5}), "-5");
    EXPECT_EQ(NumberText(int16_t{0}), " 0");
    EXPECT_EQ(NumberText(int16_t{50}), " 50");
    EXPECT_EQ(NumberText(int16_t{-1}), "-1");
    EXPECT_EQ(NumberText(2.5f), " 2.5");
    EXPECT_EQ(NumberText(-0.0f), " 0");
    EXPECT_EQ(NumberText(10.0), " 10");
    EXPECT_EQ(PlainNumberText(2.5f), "2.5");
    EXPECT_EQ(PlainNumberText(1.0f), "1");
    EXPECT_EQ(PlainNumberText(-3.0f), "-3");
}

TEST(NumberText, TypedFloatsComeBackAsTyped) {
    struct Case {
        const char* typed;
        const char* plain;
    };
    for (const Case c : {Case{"0.1", "0.1"}, {"2.25", "2.25"}, {"-0.5", "-0.5"}, {"0.001", "0.001"},
                         {"123456.7", "123456.7"}, {"16777216", "16777216"}, {"3.1415927", "3.1415927"},
                         {"1e20", "1E+20"}, {"0.00000001", "1E-08"}}) {
        const float stored = ToFloat(ParseNumber(c.typed));
        EXPECT_EQ(PlainNumberText(stored), c.plain) << c.typed;
        EXPECT_EQ(ToFloat(ParseNumber(PlainNumberText(stored))), stored) << c.typed;
    }
}

TEST(NumberText, DoublesAreWrittenWithFifteenDigits) {
    // A scan value that carries the rounding of repeated steps of 0.1.
    double v = -1;
    for (int i = 0; i < 3; ++i) v += 0.1;
    ASSERT_NE(v, -0.7);
    EXPECT_EQ(NumberText(v), "-0.7");
    EXPECT_EQ(NumberText(0.9999999999999998), " 1");
    EXPECT_EQ(NumberText(-1.3877787807814457e-16), "-1.38777878078145E-16");
}

TEST(ParseNumber, LenientReading) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case c : {Case{"", 0}, {"abc", 0}, {"-", 0}, {"+", 0}, {".", 0}, {" 13", 13}, {"2.5cm", 2.5},
                         {"-0.5", -0.5}, {"+7", 7}, {"  -3.25xyz", -3.25}, {".5", 0.5}, {"5.", 5},
                         {"1.2.3", 1.2}, {"12 34", 12}, {"1e3", 1000}, {"1e", 1}, {"2E-2", 0.02},
                         {"3e+x", 3}, {"\t4", 4}, {"- 5", 0}}) {
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ParseNumber, FullWidthInput) {
    EXPECT_EQ(ParseNumber("１２．５"), 12.5);
    EXPECT_EQ(ParseNumber("－３"), -3);
    EXPECT_EQ(ParseNumber("＋４"), 4);
    EXPECT_EQ(ParseNumber("　８"), 8);  // ideographic space
    EXPECT_EQ(ParseNumber("−２"), -2);  // minus sign
    EXPECT_EQ(ParseNumber("３ｃｍ"), 3);
    EXPECT_EQ(ParseNumber("1２"), 12);
}

// The dashes an input method gives for the minus key read as a leading minus.
TEST(ParseNumber, MinusAsTheInputMethodTypesIt) {
    for (const char* minus : {"ー", "ｰ", "‐", "–", "−", "－", "-"}) {
        const std::string m = minus;
        EXPECT_EQ(ParseNumber(m + "２"), -2) << m;
        EXPECT_EQ(ParseNumber(m + "0.5"), -0.5) << m;
        EXPECT_EQ(ParseNumber("  " + m + "3cm"), -3) << m;
        EXPECT_EQ(ParseNumber("1/" + m + "4"), -0.25) << m;
        EXPECT_EQ(ParseNumber("3" + m + "4"), 3) << m << " between digits is no sign";
        EXPECT_EQ(ParseNumber(m), 0) << m;
    }
    EXPECT_EQ(ParseNumber("ーー２"), 0);
}

TEST(ParseNumber, Fractions) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case c : {Case{"1/2", 0.5}, {"-1/2", -0.5}, {"1/-2", -0.5}, {"-3/-4", 0.75}, {"１／２", 0.5},
                         {"ー１／４", -0.25}, {"3/4cm", 0.75}, {"1 / 2", 0.5}, {"1.5/3", 0.5}, {"2/0.5", 4},
                         {"7/7", 1}, {"1e3/1e1", 100}, {"１２／５", 2.4},
                         // Bad fractions read as the number before the slash, or 0 without one.
                         {"1/0", 1}, {"1/", 1}, {"/2", 0}, {"1/x", 1}, {"1/-", 1}, {"-/2", 0}, {"1//2", 1},
                         {"1/0.0", 1}}) {
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(ParseNumber("1/3"), 1.0 / 3);
    EXPECT_EQ(ParseNumber("1e300/1e-300"), DBL_MAX);
    EXPECT_EQ(ParseNumber("-1e300/1e-300"), -DBL_MAX);
    EXPECT_EQ(ParseNumber("1e-300/1e300"), 0);
}

TEST(ParseNumber, ExtremeTexts) {
    const std::string huge(400, '9');
    EXPECT_EQ(ParseNumber(huge), DBL_MAX);
    EXPECT_EQ(ParseNumber("-" + huge), -DBL_MAX);
    EXPECT_EQ(ParseNumber("1e999999999999"), DBL_MAX);
    EXPECT_EQ(ParseNumber("1e-999999"), 0);
    EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1"), 0);
    EXPECT_EQ(ToFloat(ParseNumber("1e39")), FLT_MAX);
    EXPECT_EQ(ToFloat(ParseNumber("-1e39")), -FLT_MAX);
    EXPECT_EQ(RoundToInteger(ParseNumber(huge) + 1), 32767);
}

TEST(RoundToInteger, HalvesToEvenAndSaturates) {
    struct Case {
        double value;
        int16_t rounded;
    };
    for (const Case c : {Case{12.5, 12}, {13.5, 14}, {-2.5, -2}, {-0.5, 0}, {50.0, 50}, {0.49, 0}, {2.5000001, 3},
                         {99999, 32767}, {-99999, -32768}, {32767.5, 32767}, {-32768.5, -32768},
                         {INFINITY, 32767}, {-INFINITY, -32768}, {NAN, 0}}) {
        EXPECT_EQ(RoundToInteger(c.value), c.rounded) << c.value;
    }
}

}  // namespace
}  // namespace zu

/*
 * Checks the conversions between numbers and text: writing with a sign column or plain, lenient
 * reading of ASCII and full-width input, narrowing to float or 16 bits, and the reasons a typed
 * number is refused. Text goes through ParseNumber to a double and, where a narrower type matters,
 * on through ToFloat or RoundToInteger. The last two tests run two digit back ends, library and
 * printf_path, over the same inputs, fixed edge values first and seeded random ones after. The
 * tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "state/Digits.h"
#include "state/NumberText.h"

namespace zu {
namespace {

TEST(NumberText, EverySixteenBitIntegerReadsBack) {
    // The counter is an int because an int16_t could never exceed 32767, and the loop would not
    // end.
    for (int n = std::numeric_limits<int16_t>::min(); n <= std::numeric_limits<int16_t>::max(); ++n) {
        const auto v = static_cast<int16_t>(n);
        ASSERT_EQ(ParseNumber(NumberText(v)), n) << NumberText(v);
        ASSERT_EQ(RoundToInteger(ParseNumber(NumberText(v))), v);
    }
}

// NumberText keeps a column for the sign, a blank when there is no minus, while PlainNumberText
// starts with the first digit. Negative zero counts as unsigned here: -0.0f gives " 0", not "-0".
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
    // The plain text is the shortest that reads back to the same float, so 0.1 does not show the
    // tail that its stored value, about 0.100000001, has as a double. Very large and very small
    // values switch to an exponent of at least two digits, as in 1E-08.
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
    // Guards the premise: if the sum came out as exactly -0.7, the next line would pass without
    // any rounding being tested.
    ASSERT_NE(v, -0.7);
    EXPECT_EQ(NumberText(v), "-0.7");
    // Sixteen significant digits rounded to fifteen carry all the way up, so the text becomes 1.
    // In the next case the digits after the fifteenth are 57, which lifts the final 4 to 5.
    EXPECT_EQ(NumberText(0.9999999999999998), " 1");
    EXPECT_EQ(NumberText(-1.3877787807814457e-16), "-1.38777878078145E-16");
}

TEST(ParseNumber, LenientReading) {
    struct Case {
        const char* text;
        double value;
    };
    // Reading stops at the first character that cannot continue the number and keeps what came
    // before, or 0 if there was no digit. An exponent counts only with digits of its own, so "1e"
    // is 1 and "3e+x" is 3. Blanks may lead, but one between sign and digit ends the reading: "-
    // 5" is 0.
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
        // A dash counts as a sign only at the start of a number, including the divisor after a
        // slash. Between digits it ends the reading, so nothing is subtracted.
        EXPECT_EQ(ParseNumber("3" + m + "4"), 3) << m << " between digits is no sign";
        EXPECT_EQ(ParseNumber(m), 0) << m;
    }
    // Only one sign is accepted; the second dash is not a digit, so no number is found.
    EXPECT_EQ(ParseNumber("ーー２"), 0);
}

TEST(ParseNumber, Fractions) {
    struct Case {
        const char* text;
        double value;
    };
    // Both parts follow the lenient rules, with their own sign, decimals and exponent, and blanks
    // may surround the slash. "1e3/1e1" is 1000 / 10 = 100.
    for (const Case c : {Case{"1/2", 0.5}, {"-1/2", -0.5}, {"1/-2", -0.5}, {"-3/-4", 0.75}, {"１／２", 0.5},
                         {"ー１／４", -0.25}, {"3/4cm", 0.75}, {"1 / 2", 0.5}, {"1.5/3", 0.5}, {"2/0.5", 4},
                         {"7/7", 1}, {"1e3/1e1", 100}, {"１２／５", 2.4},
                         // Bad fractions read as the number before the slash, or 0 without one.
                         {"1/0", 1}, {"1/", 1}, {"0/1e-400", 0}, {"/2", 0}, {"1/x", 1}, {"1/-", 1}, {"-/2", 0}, {"1//2", 1},
                         {"1/0.0", 1}}) {
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(ParseNumber("1/3"), 1.0 / 3);
    // The quotient would be 1e600, so it is held at the largest finite double instead of becoming
    // infinite. Too small a quotient, as two lines below, becomes 0.
    EXPECT_EQ(ParseNumber("1e300/1e-300"), DBL_MAX);
    EXPECT_EQ(ParseNumber("-1e300/1e-300"), -DBL_MAX);
    EXPECT_EQ(ParseNumber("1e-300/1e300"), 0);
    // A divisor below the double range is no 0: the quotient is beyond it.
    EXPECT_EQ(ParseNumber("1/1e-400"), DBL_MAX);
    EXPECT_EQ(ParseNumber("-1/1e-400"), -DBL_MAX);
    EXPECT_EQ(ParseNumber("1/-1e-400"), -DBL_MAX);
}

// A text pasted from a page written right to left, or from a document,
// carries marks the box does not show: the number read is the one shown.
TEST(ParseNumber, InvisibleMarksArePassedOver) {
    for (const char* mark : {"\u200F", "\u200E", "\u200B", "\u200D", "\uFEFF", "\u2060", "\u061C", "\u202B",
                             "\u2067", "\u00AD"}) {
        const std::string m = mark;
        EXPECT_EQ(ParseNumber(m + "5"), 5) << "U+" << std::hex << static_cast<int>(m[0]);
        // Marks before the sign, after it and between digits are all skipped, so the 2 and the 5
        // join into 25.
        EXPECT_EQ(ParseNumber(m + "-" + m + "2" + m + "5"), -25);
        EXPECT_EQ(ParseNumber("1" + m + "/" + m + "4"), 0.25);
        EXPECT_EQ(ParseNumber("3" + m + "e2"), 300);
    }
    // Visible characters that are not numbers still end one.
    EXPECT_EQ(ParseNumber("5\u00A05"), 5);
}

// What the dialog refuses, as the single precision of the drawing holds it:
// FLT_MAX = (2 - 2^-23) 2^127, and half the least subnormal 2^-150.
TEST(UnusableNumber, WhatTheDrawingCannotHoldAsShown) {
    struct Case {
        const char* text;
        Unusable why;
    };
    // A zero that was typed as zero is usable, but a nonzero number that would vanish to zero is
    // not: "0.000" passes and "1e-400" is TooSmall. A fraction is judged by its quotient, so
    // 1e30/1e-10 = 1e40 is TooLarge although a float could hold both parts. 2^128 - 2^103 lies
    // exactly halfway between FLT_MAX and 2^128, and the tie goes up.
    for (const Case c : {Case{"5", Unusable::None}, {"abc", Unusable::None}, {"", Unusable::None}, {"0", Unusable::None},
                         {"0/3", Unusable::None}, {"1/0", Unusable::DividedByZero}, {"１／０", Unusable::DividedByZero},
                         {"0/0", Unusable::DividedByZero}, {"3/0.00", Unusable::DividedByZero},
                         {"1/", Unusable::None}, {"1/x", Unusable::None},
                         {"3.4028235E+38", Unusable::None},   // FLT_MAX as the legend writes it
                         {"3.40282356e38", Unusable::None},      // under the halfway to 2^128: FLT_MAX
                         {"3.4028236e38", Unusable::TooLarge},    // past it: infinite
                         {"340282356779733661637539395458142568448", Unusable::TooLarge},  // 2^128 - 2^103
                         {"-3.5e38", Unusable::TooLarge}, {"1e39", Unusable::TooLarge}, {"1e999999", Unusable::TooLarge},
                         {"1e30/1e-10", Unusable::TooLarge}, {"1/1e-400", Unusable::TooLarge},
                         {"1.4e-45", Unusable::None},  // the least subnormal, 2^-149
                         {"7.1e-46", Unusable::None},  // above 2^-150: rounds up to it
                         {"7e-46", Unusable::TooSmall}, {"-1e-50", Unusable::TooSmall}, {"1e-400", Unusable::TooSmall},
                         {"1/1e50", Unusable::TooSmall}, {"0.000", Unusable::None}}) {
        EXPECT_EQ(UnusableNumber(c.text), c.why) << '"' << c.text << '"';
    }
}

TEST(ParseNumber, ExtremeTexts) {
    // 400 nines are close to 1e400, past the double limit of about 1.8e308.
    const std::string huge(400, '9');
    EXPECT_EQ(ParseNumber(huge), DBL_MAX);
    EXPECT_EQ(ParseNumber("-" + huge), -DBL_MAX);
    EXPECT_EQ(ParseNumber("1e999999999999"), DBL_MAX);
    EXPECT_EQ(ParseNumber("1e-999999"), 0);
    EXPECT_EQ(ParseNumber("0." + std::string(400, '0') + "1"), 0);
    // 1e39 fits a double but not a float, so here the limiting is done by ToFloat and not by
    // ParseNumber.
    EXPECT_EQ(ToFloat(ParseNumber("1e39")), FLT_MAX);
    EXPECT_EQ(ToFloat(ParseNumber("-1e39")), -FLT_MAX);
    // Adding 1 to DBL_MAX changes nothing at that size; the result is still finite and saturates
    // at the 16-bit limit.
    EXPECT_EQ(RoundToInteger(ParseNumber(huge) + 1), 32767);
}

TEST(RoundToInteger, HalvesToEvenAndSaturates) {
    struct Case {
        double value;
        int16_t rounded;
    };
    // An exact half goes to the even neighbour, 12.5 to 12 and 13.5 to 14, while 2.5000001 is past
    // the half and gives 3. 32767.5 would round to 32768, which int16_t cannot hold, so it stays
    // at 32767. NaN gives 0.
    for (const Case c : {Case{12.5, 12}, {13.5, 14}, {-2.5, -2}, {-0.5, 0}, {50.0, 50}, {0.49, 0}, {2.5000001, 3},
                         {99999, 32767}, {-99999, -32768}, {32767.5, 32767}, {-32768.5, -32768},
                         {INFINITY, 32767}, {-INFINITY, -32768}, {NAN, 0}}) {
        EXPECT_EQ(RoundToInteger(c.value), c.rounded) << c.value;
    }
}

}  // namespace
}  // namespace zu

// The web page's library has no floating-point to_chars: its path through
// printf and strtod must give the very digits and values of the library's.
namespace zu::digit_paths {

TEST(DigitPaths, PrintfGivesTheLibrarysDigits) {
    std::mt19937 random(20261224);
    // Includes the least subnormal, the least normal and the largest float, where the spacing
    // between neighbours changes or ends.
    std::vector<float> floats{0.0f, 1.0f, 0.1f, 0.3f, 1e-45f, 1.17549435e-38f, 3.40282347e+38f, 123456.78f,
                              0.0123456f, 16777216.0f, 9.999999e-8f};
    for (int i = 0; i < 300000; ++i) {
        // Random bits spread the floats over the whole exponent range, which a uniform
        // distribution of values would not. The mask clears the sign bit, so only non-negative
        // values are compared.
        const uint32_t bits = random() & 0x7FFFFFFFu;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Bit patterns with all exponent bits set are infinities or NaN and have no digits to
        // compare.
        if (std::isfinite(f)) floats.push_back(f);
    }
    for (float f : floats) {
        const auto a = digits::library::Shortest(f), b = digits::printf_path::Shortest(f);
        ASSERT_EQ(a.digits, b.digits) << f;
        ASSERT_EQ(a.exponent, b.exponent) << f;
    }
    std::uniform_real_distribution<double> mantissa(1, 10);
    // Exponents below -308 reach into the subnormal doubles. At 308 a mantissa of 2 or more
    // overflows to infinity, which the loop skips.
    std::uniform_int_distribution<int> exponent(-320, 308);
    for (int i = 0; i < 100000; ++i) {
        const double d = mantissa(random) * std::pow(10.0, exponent(random));
        if (!std::isfinite(d)) continue;
        const auto a = digits::library::Rounded(d, 15), b = digits::printf_path::Rounded(d, 15);
        ASSERT_EQ(a.digits, b.digits) << d;
        ASSERT_EQ(a.exponent, b.exponent) << d;
    }
}

TEST(DigitPaths, StrtodReadsAsTheLibraryReads) {
    // These sit on both sides of the range limits: 1.7976931348623157e308 is DBL_MAX and 1.8e308
    // is beyond it; 5e-324 rounds to the least subnormal, while 2e-324 is under half of it.
    std::vector<std::string> texts{"0", "1", "0.1", "123456.78", "1e308", "1.7976931348623157e308", "1.8e308",
                                   "1e400", "1e-400", "2.2250738585072014e-308", "4.9e-324", "1e-310", "0.000",
                                   "00012.5000", "5e-324", "2e-324"};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> digit(0, 9), length(1, 25), exponent(-340, 340);
    for (int i = 0; i < 50000; ++i) {
        std::string t;
        // Up to 25 digits, more than the 17 that identify a double, so the correct rounding of
        // surplus digits is tested too.
        for (int k = length(random); k > 0; --k) t += static_cast<char>('0' + digit(random));
        // Odd rounds get a point in the middle, which for a single digit means in front, as in
        // ".7". Two rounds in three get an exponent, so the texts mix both forms with plain
        // integers.
        if (i % 2) t.insert(t.size() / 2, ".");
        if (i % 3) t += "e" + std::to_string(exponent(random));
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const auto a = digits::library::ReadAscii(t), b = digits::printf_path::ReadAscii(t);
        ASSERT_EQ(a.outOfRange, b.outOfRange) << t;
        // Out of range, only the flag has to agree; the values are compared only when both readers
        // accept the text.
        if (!a.outOfRange) {
            ASSERT_EQ(a.value, b.value) << t;
        }
    }
}

}  // namespace zu::digit_paths

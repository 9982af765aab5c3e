// Numbers as typed, exactly, and their texts: worked by hand.
#include <gtest/gtest.h>

#include <string>

#include "state/Exact.h"
#include "state/NumberText.h"

namespace zu {
namespace {

Rational Q(long long p, long long q = 1) { return Rational(p, q); }

// What the pupil typed, what it is exactly, and how it is read back.
TEST(Exact, TypedNumbersAreKeptExactly) {
    struct Case {
        const char* typed;
        Rational value;
        const char* kept;
    };
    const Case cases[] = {
        {"0.1", Q(1, 10), "1/10"},
        {"-9.1", Q(-91, 10), "-91/10"},
        {"1/3", Q(1, 3), "1/3"},
        {"2/4", Q(1, 2), "1/2"},
        {"１／３", Q(1, 3), "1/3"},                 // full-width, as the IME types it
        {"ー０．７", Q(-7, 10), "-7/10"},           // the IME's long-vowel mark for the minus
        {"−1000", Q(-1000), "-1000"},
        {"0.001", Q(1, 1000), "1/1000"},
        {"2.5e3", Q(2500), "2500"},
        {"1.5/0.5", Q(3), "3"},
        {"1/-3", Q(-1, 3), "-1/3"},
        {"-2/-0.5", Q(4), "4"},
        {"7/0", Q(7), "7"},                         // a 0 after the slash leaves the number before it
        {"3abc", Q(3), "3"},
        {"abc", Q(0), "0"},
        {"", Q(0), "0"},
        {"0.33333334", Q(33333334, 100000000), "16666667/50000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const float stored = ToFloat(ParseNumber(c.typed));
        const Rational v = TypedValue(c.typed, stored);
        EXPECT_EQ(v, c.value);
        EXPECT_EQ(KeptText(v), c.kept);
        EXPECT_EQ(FromKept(KeptText(v)), v);
    }
}

// Beyond what anybody types or the float holds, the value drawn stands for it.
TEST(Exact, BeyondTheFloatTheStoredValueStands) {
    const float big = ToFloat(ParseNumber("1e300"));
    EXPECT_EQ(TypedValue("1e300", big), ShortestValue(big));
    EXPECT_EQ(Written(TypedValue("1e300", big)), "約 3.402824E+38");
    EXPECT_EQ(TypedValue("1e-80", 0.0f), Q(0));
    const std::string many(60, '7');
    const float f = ToFloat(ParseNumber(many));
    EXPECT_EQ(TypedValue(many, f), ShortestValue(f));
    // Within them, the typed value itself.
    EXPECT_EQ(TypedValue("1e-30", ToFloat(1e-30)), Rational(1, Integer("1000000000000000000000000000000")));
    EXPECT_EQ(ShortestValue(0.7f), Q(7, 10));
    EXPECT_EQ(ShortestValue(-0.33333334f), Q(-33333334, 100000000));
}

TEST(Exact, WrittenAsDecimalsFractionsOrAbout) {
    struct Case {
        Rational value;
        const char* written;
        const char* spoken;
    };
    const Case cases[] = {
        {Q(0), "0", "0"},
        {Q(1, 10), "0.1", "0.1"},
        {Q(162, 100), "1.62", "1.62"},
        {Q(-91, 10), "-9.1", "−9.1"},
        {Q(6250000000), "6250000000", "6250000000"},
        {Q(4, 3), "4/3", "3 分の 4"},
        {Q(-1, 3), "-1/3", "−3 分の 1"},
        {Q(-60, 7), "-60/7", "−7 分の 60"},
        {Q(1, 1024), "0.0009765625", "0.0009765625"},
        {Q(1000), "1000", "1000"},
        {Q(1, 1000), "0.001", "0.001"},
        {Q(999999999999), "999999999999", "999999999999"},   // 12 digits
        {Q(1000000000000), "約 1000000000000", "約 1000000000000"},  // 13
        {Q(1234567890123LL), "約 1234568000000", "約 1234568000000"},
        {Q(1, 100000000000LL), "0.00000000001", "0.00000000001"},  // 11 places
        {Q(1, 1000000000000LL), "約 1E-12", "約 1E-12"},           // 12 places
        {Q(1, 7000000000000LL), "約 1.428571E-13", "約 1.428571E-13"},
        {Q(-2, 3000000000000LL), "約 -6.666667E-13", "約 −6.666667E-13"},
        {Q(1, 999999999999LL), "1/999999999999", "999999999999 分の 1"},
        {Q(9999995, 1000000000000LL), "約 0.000009999995", "約 0.000009999995"},
        {Q(99999995, 1000000000000LL), "約 0.0001", "約 0.0001"},  // rounds up into the next power of ten
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(KeptText(c.value));
        EXPECT_EQ(Written(c.value), c.written);
        EXPECT_EQ(Spoken(c.value), c.spoken);
        EXPECT_EQ(WrittenExactly(c.value), std::string(c.written).rfind("約", 0) != 0);
    }
    EXPECT_EQ(Written(Q(-91, 10), Minus::Sign), "−9.1");
    EXPECT_EQ(Approximately(Q(1, 3)), "約 0.3333333");
    EXPECT_EQ(Approximately(Q(-2, 3), Minus::Sign), "約 −0.6666667");
    EXPECT_EQ(Approximately(Q(100)), "約 100");
}

}  // namespace
}  // namespace zu

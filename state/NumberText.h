#pragma once
// Conversions between numbers and the texts the pupil types or reads.
// All of them ignore the C library's locale: "." is always the decimal point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zu {

// A number as typed, in ASCII digits: what ParseNumber reads, before it is
// rounded. The exponent is held within a million either way.
struct TypedDecimal {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
    long exponent = 0;
};
struct TypedNumber {
    TypedDecimal value;
    std::optional<TypedDecimal> divisor;  // after a slash, only where it is not 0
    bool dividedByZero = false;           // a slash and a number that reads 0 after it
};

// What ParseNumber reads of a text, digit for digit; none where it reads 0
// for want of a number. The invisible marks a pasted or right-to-left text
// carries (direction marks, zero-width spaces, the byte order mark) are
// passed over wherever they stand: the box shows no sign of them.
std::optional<TypedNumber> ScanNumber(std::string_view text);

// Why a typed coefficient cannot be used as it is shown: a division by 0,
// or a number the single precision of the drawing would hold as infinite
// or as 0. A text that holds no number at all reads leniently as 0.
enum class Unusable { None, DividedByZero, TooLarge, TooSmall };
Unusable UnusableNumber(std::string_view text);
// The double nearest a typed decimal; beyond the double range +-DBL_MAX or 0.
double ValueOf(const TypedDecimal& d);

// Decimal digits d0.d1d2... x 10^exponent written out: plain up to 15 digits
// before the point and 7 zeros after it ("0.0000001"), else with an
// exponent ("1E-08", "1.5E+20"); trailing zeros dropped.
std::string LayOut(std::string digits, int exponent);

// Leniently reads the number at the start of a text (0 when there is none).
// Accepts full-width digits, signs, point and blanks as the Japanese input
// method types them. A number beyond the double range reads as +-DBL_MAX.
double ParseNumber(std::string_view text);

// Sign position ("-" or a blank) followed by the magnitude.
std::string NumberText(int16_t n);
std::string NumberText(float x);   // shortest digits that read back as the float
std::string NumberText(double x);  // at most 15 significant digits

// As NumberText, without the blank before a number that is not negative.
std::string PlainNumberText(float x);

// Nearest integer, halves to even; saturates at the 16-bit limits, NaN gives 0.
int16_t RoundToInteger(double value);


// A double stored as the nearest float; beyond the float range it saturates
// at +-FLT_MAX instead of being undefined. Inline: the sampler calls it for
// every sample.
inline float ToFloat(double value) {
    constexpr double kMax = 3.40282346638528859811704183484516925440e+38;  // FLT_MAX
    if (value > kMax) return static_cast<float>(kMax);
    if (value < -kMax) return static_cast<float>(-kMax);
    return static_cast<float>(value);
}

}  // namespace zu

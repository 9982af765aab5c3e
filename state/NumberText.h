#pragma once
// Conversions between numbers and the texts the pupil types or reads.
// All of them ignore the C library's locale: "." is always the decimal point.

#include <cstdint>
#include <string>
#include <string_view>

namespace zu {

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

// The same rounding into 32 bits (for whole numbers stored in the table).
int32_t RoundToInt32(double value);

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

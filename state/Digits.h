#pragma once
// The decimal digits of numbers, for the number texts. Where the C++
// library converts floating point itself (std::to_chars and from_chars),
// that is used; elsewhere (the web page's library has no floating-point
// to_chars) the C library's correctly rounded printf and strtod give the
// same digits. Both paths are built everywhere, so that they can be held
// against each other.

#include <string>
#include <string_view>

namespace zu::digits {

// d0.d1d2... x 10^exponent; `digits` holds d0 d1 d2... without the point.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The read value, or `outOfRange` beyond what a double holds (either way).
struct Read {
    double value = 0;
    bool outOfRange = false;
};

// The shortest digits that read back as the float; the float's magnitude.
Decimal Shortest(float magnitude);
// `significant` digits, correctly rounded; the double's magnitude.
Decimal Rounded(double magnitude, int significant);
// An ASCII text of digits, an optional "." with digits and an optional
// "e" with a signed exponent.
Read ReadAscii(std::string_view ascii);

namespace library {
Decimal Shortest(float magnitude);
Decimal Rounded(double magnitude, int significant);
Read ReadAscii(std::string_view ascii);
}  // namespace library

namespace printf_path {
Decimal Shortest(float magnitude);
Decimal Rounded(double magnitude, int significant);
Read ReadAscii(std::string_view ascii);
}  // namespace printf_path

}  // namespace zu::digits

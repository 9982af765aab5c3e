#pragma once
// Numbers exactly as the pupil typed them, and how they are written and
// said. What a pupil reads (the table, the readouts, the spoken words) is
// worked out from these in exact rational arithmetic; the drawing keeps the
// single precision its rules ask for.

#include <boost/multiprecision/cpp_int.hpp>
#include <string>
#include <string_view>

namespace zu {

// Without expression templates: every result is a number, as in plain code.
using Integer = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<>, boost::multiprecision::et_off>;
using Rational = boost::multiprecision::number<boost::multiprecision::rational_adaptor<boost::multiprecision::cpp_int_backend<>>,
                                               boost::multiprecision::et_off>;

// The number ParseNumber reads of `text`, exactly (0 where there is none).
// A number with more digits, or a larger or smaller exponent, than a pupil
// types, or one beyond the float range (where the drawing saturates), is
// taken as `stored` reads instead: the work on it stays bounded.
Rational TypedValue(std::string_view text, float stored);
// The float as the legend writes it: its shortest decimal, exactly.
Rational ShortestValue(float stored);

// A value kept as text: "p/q" in lowest terms, "p" for a whole number.
std::string KeptText(const Rational& v);
// The value of such a text; "" reads as 0.
Rational FromKept(std::string_view kept);

// The minus a value is written with: "-" where a spreadsheet reads it (the
// table's cells), "−" in running text.
enum class Minus { Hyphen, Sign };

// A value as a pupil reads it: a terminating decimal in full (0.1, -9.1,
// 6250000000), else a reduced fraction (4/3); where either would need more
// than 12 digits above or below its line, 7 significant digits after 約.
std::string Written(const Rational& v, Minus minus = Minus::Hyphen);
// The same said aloud: "3 分の 4", "−0.5", "約 0.1428571".
std::string Spoken(const Rational& v);
// Whether Written gives the value itself, not 約 and its digits.
bool WrittenExactly(const Rational& v);

// All of them at once, for a value read many times over (a table's cells).
struct ValueTexts {
    std::string written;  // with "-"
    std::string shown;    // with "−"
    std::string spoken;
    bool exact = true;
};
ValueTexts TextsOf(const Rational& v);

// At most 12 digits: a numerator or denominator a pupil can still read.
bool FitsDigits(const Integer& n);
// 7 significant digits after 約: "約 1.414214", "約 -2.5E-20".
std::string Approximately(const Rational& v, Minus minus = Minus::Hyphen);

}  // namespace zu

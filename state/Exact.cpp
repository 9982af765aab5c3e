/*
 * Makes exact rationals from typed text or a stored float, keeps them as text, and writes them for
 * reading. TypedValue scans the text and falls back on ShortestValue where the exact number is out
 * of bounds. KeptText and FromKept are a pair, each reading or writing the other's form. TextsOf
 * alone chooses between decimal, fraction and approximation, and Written, Spoken and
 * WrittenExactly all take their answer from it, so they agree.
 */
#include "state/Exact.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "state/Digits.h"
#include "state/NumberText.h"

namespace zu {
namespace {

// Beyond this many significant digits, or a decimal exponent this large,
// nobody typed the number to be read back: the float stands for it.
constexpr size_t kTypedDigits = 40;
constexpr long kTypedExponent = 60;

constexpr const char* kSign = "\u2212";  // − : read "minus", where "-" may be read "hyphen"
constexpr const char* kAbout = "約 ";

// Gives 1 for k of 0 or less, so callers turn a negative exponent round themselves.
Integer Power10(long k) {
    Integer p = 1;
    for (long i = 0; i < k; ++i) p *= 10;
    return p;
}

// d0 d1 d2... x 10^exponent as digits go, without the point.
Rational DecimalValue(const std::string& digits, long exponent) {
    const Integer mantissa(digits.empty() ? std::string("0") : digits);
    if (exponent >= 0) return Rational(mantissa * Power10(exponent));
    return Rational(mantissa, Power10(-exponent));
}

// For "0.050" the digits become "50" and the exponent -3, so the value is 50/1000 = 1/20. None is
// returned past the limits above.
std::optional<Rational> ExactOf(const TypedDecimal& d) {
    std::string digits = d.intDigits + d.fracDigits;
    const size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) return Rational(0);
    // Leading zeros must go: they would count against the digit limit, and Integer reads a text
    // starting with 0 as octal.
    digits.erase(0, lead);
    const long exponent = d.exponent - static_cast<long>(d.fracDigits.size());
    const long magnitude = exponent + static_cast<long>(digits.size()) - 1;
    // Tested before any power of ten is built, which keeps the numbers small. The magnitude is the
    // exponent of the first significant digit, so zeros after the point do not hide a tiny number.
    if (digits.size() > kTypedDigits || magnitude > kTypedExponent || magnitude < -kTypedExponent) return std::nullopt;
    const Rational v = DecimalValue(digits, exponent);
    return d.negative ? Rational(-v) : v;
}

// n / d of a positive value as 10^e times something in [1, 10): first
// from their bits, then made right.
long DecimalExponent(const Integer& n, const Integer& d) {
    // The difference in bit lengths times log10 of 2 is only an estimate, put right by the two
    // loops. For 1000/1 it is floor(9 · 0.301) = 2, and the second loop raises it to 3. Both
    // numbers must be positive, as msb has no answer for 0.
    long e = static_cast<long>(std::floor((static_cast<double>(boost::multiprecision::msb(n)) -
                                           static_cast<double>(boost::multiprecision::msb(d))) * 0.30102999566398120));
    // Whether n/d is under 10^k, by multiplying across so that no fraction is needed.
    const auto below = [&](long k) { return k >= 0 ? n < d * Power10(k) : n * Power10(-k) < d; };
    while (below(e)) --e;
    while (!below(e + 1)) ++e;
    return e;
}

// The decimal digits of a terminating value, and how many of them follow
// the point; none where the value does not terminate.
struct Terminating {
    Integer scaled;  // the value times 10^places
    long places = 0;
};
// A reduced fraction terminates just when its denominator has no prime factor but 2 and 5, and the
// larger count of the two gives the places. For 3/40, with 40 = 2³ · 5, that is 3 places and a
// scaled value of 75.
std::optional<Terminating> TerminatingOf(const Rational& magnitude) {
    Integer rest = boost::multiprecision::denominator(magnitude);
    long twos = 0, fives = 0;
    while ((rest & 1) == 0) rest >>= 1, ++twos;
    while (rest % 5 == 0) rest /= 5, ++fives;
    if (rest != 1) return std::nullopt;
    const long places = std::max(twos, fives);
    return Terminating{boost::multiprecision::numerator(magnitude) * Power10(places) /
                           boost::multiprecision::denominator(magnitude),
                       places};
}

bool DecimalFits(const Terminating& t) { return FitsDigits(t.scaled) && t.places < 12; }

// Takes a value without a sign, since a "-" would be counted as a digit. For 75 with 3 places the
// zeros put in front make "0075", and the point then gives "0.075".
std::string DecimalText(const Terminating& t) {
    std::string s = t.scaled.str();
    const auto places = static_cast<size_t>(t.places);
    if (places == 0) return s;
    if (s.size() <= places) s.insert(0, places - s.size() + 1, '0');
    s.insert(s.size() - places, ".");
    return s;
}

const char* MinusOf(Minus minus) { return minus == Minus::Sign ? kSign : "-"; }


}  // namespace

Rational TypedValue(std::string_view text, float stored) {
    const std::optional<TypedNumber> typed = ScanNumber(text);
    if (!typed) return 0;
    std::optional<Rational> v = ExactOf(typed->value);
    // A divisor outside the limits drops the whole quotient, not just the divisor, so the float
    // stands for all of it. After "/0" ScanNumber sets no divisor, and the number before the slash
    // is kept.
    if (v && typed->divisor) {
        const std::optional<Rational> q = ExactOf(*typed->divisor);
        if (q && *q != 0) *v /= *q;
        else v.reset();
    }
    // The float saturates past its range and is 0 below it: there the
    // drawing does not show the number typed, and the typed one stays unread.
    if (!v || boost::multiprecision::abs(*v) > Rational(Integer(FLT_MAX)) || (*v != 0 && stored == 0))
        return ShortestValue(stored);
    return *v;
}

Rational ShortestValue(float stored) {
    if (!std::isfinite(stored) || stored == 0) return 0;
    const digits::Decimal d = digits::Shortest(std::fabs(stored));
    // The digits are taken as a whole number, so the exponent drops by one less than their count:
    // 1.25 comes as "125" with exponent 0, giving 125 · 10^-2 = 5/4.
    const Rational v = DecimalValue(d.digits, d.exponent - static_cast<long>(d.digits.size()) + 1);
    return stored < 0 ? Rational(-v) : v;
}

// The sign stays with the numerator, as in "-4/3".
std::string KeptText(const Rational& v) {
    const Integer& d = boost::multiprecision::denominator(v);
    std::string s = boost::multiprecision::numerator(v).str();
    if (d != 1) s.append("/").append(d.str());
    return s;
}

// Expects the form KeptText writes; Integer throws on a text that is not a number.
Rational FromKept(std::string_view kept) {
    if (kept.empty()) return 0;
    const size_t slash = kept.find('/');
    if (slash == std::string_view::npos) return Rational(Integer(std::string(kept)));
    return Rational(Integer(std::string(kept.substr(0, slash))), Integer(std::string(kept.substr(slash + 1))));
}

bool FitsDigits(const Integer& n) {
    static const Integer kLimit = Power10(12);
    return boost::multiprecision::abs(n) < kLimit;
}

// A terminating value too long for a decimal becomes an approximation, not a fraction: 1/4096
// needs 12 places and reads "約 0.0002441406". For -4/3 the spoken form puts the denominator first,
// "−3 分の 4".
ValueTexts TextsOf(const Rational& v) {
    if (v == 0) return {"0", "0", "0", true};
    const Rational a = boost::multiprecision::abs(v);
    const bool negative = v < 0;
    const std::string hyphen = negative ? "-" : "", sign = negative ? kSign : "";
    if (const std::optional<Terminating> t = TerminatingOf(a)) {
        if (DecimalFits(*t)) {
            const std::string d = DecimalText(*t);
            return {hyphen + d, sign + d, sign + d, true};
        }
    } else {
        const Integer& n = boost::multiprecision::numerator(a);
        const Integer& q = boost::multiprecision::denominator(a);
        if (FitsDigits(n) && FitsDigits(q)) {
            const std::string ns = n.str(), qs = q.str();
            return {hyphen + ns + "/" + qs, sign + ns + "/" + qs, sign + qs + " 分の " + ns, true};
        }
    }
    const std::string shown = Approximately(v, Minus::Sign);
    return {Approximately(v, Minus::Hyphen), shown, shown, false};
}

bool WrittenExactly(const Rational& v) { return TextsOf(v).exact; }

std::string Written(const Rational& v, Minus minus) {
    ValueTexts t = TextsOf(v);
    return minus == Minus::Sign ? std::move(t.shown) : std::move(t.written);
}

std::string Spoken(const Rational& v) { return TextsOf(v).spoken; }

std::string Approximately(const Rational& v, Minus minus) {
    if (v == 0) return std::string(kAbout) + "0";
    const Rational a = boost::multiprecision::abs(v);
    const Integer& n = boost::multiprecision::numerator(a);
    const Integer& d = boost::multiprecision::denominator(a);
    long e = DecimalExponent(n, d);
    // 7 digits: the value times 10^(6 - e), rounded half up.
    Integer num = n, den = d;
    if (6 - e >= 0) num *= Power10(6 - e);
    else den *= Power10(e - 6);
    // Adding half of the denominator before the whole division does the rounding. For 2/3, e is
    // -1, and (2 · 20000000 + 3) / 6 gives 6666667, laid out as 0.6666667. Working on the
    // magnitude, halves go away from 0 for negative values.
    Integer m = (2 * num + den) / (2 * den);
    // Rounding can carry into an eighth digit: 9.99999996 becomes 10000000, which is put back to
    // 1000000 with e one higher and reads "約 10".
    if (m == Power10(7)) m = Power10(6), ++e;
    const std::string sign = v < 0 ? MinusOf(minus) : "";
    return kAbout + sign + LayOut(m.str(), static_cast<int>(e));
}

}  // namespace zu

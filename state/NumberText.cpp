#include "state/NumberText.h"

#include "state/Digits.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace zu {
namespace {

// One character of a typed text, with full-width forms folded to ASCII.
struct Folded {
    char ascii;   // 0 for anything that cannot be part of a number
    size_t size;  // bytes taken from the text
};

Folded FoldAt(std::string_view t, size_t i) {
    const auto u = [&](size_t k) { return static_cast<unsigned char>(t[i + k]); };
    if (u(0) < 0x80) return {t[i], 1};
    if (i + 2 < t.size()) {
        if (u(0) == 0xEF && u(1) == 0xBC) {
            const unsigned c = u(2);
            if (c >= 0x90 && c <= 0x99) return {static_cast<char>('0' + (c - 0x90)), 3};
            if (c == 0x8B) return {'+', 3};
            if (c == 0x8D) return {'-', 3};
            if (c == 0x8E) return {'.', 3};
            if (c == 0x8F) return {'/', 3};  // ／
            if (c == 0xA5) return {'e', 3};  // Ｅ
        }
        if (u(0) == 0xEF && u(1) == 0xBD && u(2) == 0x85) return {'e', 3};  // ｅ
        if (u(0) == 0xE3 && u(1) == 0x80 && u(2) == 0x80) return {' ', 3};  // ideographic space
        // The dashes an input method gives for the minus key: the minus sign,
        // the long-vowel marks ー and ｰ (hiragana mode), the hyphen and the en dash.
        if (u(0) == 0xE2 && u(1) == 0x88 && u(2) == 0x92) return {'-', 3};
        if (u(0) == 0xE3 && u(1) == 0x83 && u(2) == 0xBC) return {'-', 3};
        if (u(0) == 0xEF && u(1) == 0xBD && u(2) == 0xB0) return {'-', 3};
        if (u(0) == 0xE2 && u(1) == 0x80 && (u(2) == 0x90 || u(2) == 0x93)) return {'-', 3};
    }
    return {0, 1};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

using Scanned = TypedDecimal;

// Reads the number at the start of `t` into ASCII parts; false when there is none.
// `end` is left just past what was read.
bool Scan(std::string_view t, Scanned& s, size_t& end) {
    size_t i = 0;
    auto peek = [&]() { return i < t.size() ? FoldAt(t, i) : Folded{0, 0}; };
    while (i < t.size()) {
        const Folded f = peek();
        if (f.ascii != ' ' && f.ascii != '\t') break;
        i += f.size;
    }
    if (Folded f = peek(); f.ascii == '-' || f.ascii == '+') {
        s.negative = f.ascii == '-';
        i += f.size;
    }
    bool point = false;
    for (Folded f = peek(); f.size != 0; f = peek()) {
        if (IsDigit(f.ascii)) {
            (point ? s.fracDigits : s.intDigits) += f.ascii;
        } else if (f.ascii == '.' && !point) {
            point = true;
        } else {
            break;
        }
        i += f.size;
    }
    end = i;
    if (s.intDigits.empty() && s.fracDigits.empty()) return false;
    // An exponent counts only when at least one digit follows it.
    if (Folded e = peek(); e.ascii == 'e' || e.ascii == 'E') {
        size_t j = i + e.size;
        bool expNegative = false;
        if (j < t.size()) {
            const Folded sg = FoldAt(t, j);
            if (sg.ascii == '-' || sg.ascii == '+') {
                expNegative = sg.ascii == '-';
                j += sg.size;
            }
        }
        long value = 0;
        bool any = false;
        while (j < t.size()) {
            const Folded d = FoldAt(t, j);
            if (!IsDigit(d.ascii)) break;
            value = std::min(value * 10 + (d.ascii - '0'), 1'000'000L);
            any = true;
            j += d.size;
        }
        if (any) {
            s.exponent = expNegative ? -value : value;
            end = j;
        }
    }
    return true;
}

}  // namespace

// Plain up to 15 digits before the point and 7 zeros after it, else with an exponent.
std::string LayOut(std::string digits, int exp) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") return "0";
    const int n = static_cast<int>(digits.size());
    if (exp >= 15 || exp < -7) {
        std::string out(1, digits[0]);
        if (n > 1) out.append(".").append(digits, 1);
        out += exp < 0 ? "E-" : "E+";
        const std::string e = std::to_string(std::abs(exp));
        if (e.size() < 2) out += '0';
        return out + e;
    }
    if (exp < 0) return std::string("0.").append(static_cast<size_t>(-exp - 1), '0').append(digits);
    if (n <= exp + 1) return digits + std::string(static_cast<size_t>(exp + 1 - n), '0');
    const auto cut = static_cast<size_t>(exp + 1);
    return digits.substr(0, cut).append(".").append(digits, cut);
}

namespace {

template <typename T>
bool Special(T magnitude, std::string& text) {
    if (std::isfinite(magnitude)) return false;
    text = std::isnan(magnitude) ? "NaN" : "Infinity";
    return true;
}

std::string Magnitude(float magnitude) {
    std::string special;
    if (Special(magnitude, special)) return special;
    digits::Decimal d = digits::Shortest(magnitude);
    return LayOut(std::move(d.digits), d.exponent);
}

std::string Magnitude(double magnitude, int significant) {
    std::string special;
    if (Special(magnitude, special)) return special;
    digits::Decimal d = digits::Rounded(magnitude, significant);
    return LayOut(std::move(d.digits), d.exponent);
}

template <typename T>
std::string Signed(T x, const std::string& magnitude, bool blank) {
    // Appending keeps GCC 12 from a false -Wrestrict on "literal" + string.
    if (x < 0) return std::string("-").append(magnitude);
    return blank ? std::string(" ").append(magnitude) : magnitude;
}

}  // namespace

double ValueOf(const TypedDecimal& s) {
    std::string ascii = (s.intDigits.empty() ? "0" : s.intDigits);
    if (!s.fracDigits.empty()) ascii.append(".").append(s.fracDigits);
    if (s.exponent != 0) ascii.append("e").append(std::to_string(s.exponent));
    const digits::Read r = digits::ReadAscii(ascii);
    double value = r.value;
    if (r.outOfRange) {
        // Decide between overflow and underflow from the decimal magnitude.
        const size_t lead = s.intDigits.find_first_not_of('0');
        long mag10 = 0;
        if (lead != std::string::npos) {
            mag10 = static_cast<long>(s.intDigits.size() - lead) - 1 + s.exponent;
        } else {
            const size_t z = s.fracDigits.find_first_not_of('0');
            mag10 = -static_cast<long>(z + 1) + s.exponent;
        }
        value = mag10 > 0 ? DBL_MAX : 0.0;
    }
    return s.negative ? -value : value;
}

namespace {

// Bytes of an invisible format mark at `i` (U+00AD, U+061C, U+180E,
// U+200B-U+200F, U+202A-U+202E, U+2060-U+2064, U+2066-U+206F, U+FEFF), else 0.
size_t InvisibleAt(std::string_view t, size_t i) {
    const auto u = [&](size_t k) { return i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0U; };
    if (u(0) == 0xC2 && u(1) == 0xAD) return 2;
    if (u(0) == 0xD8 && u(1) == 0x9C) return 2;
    if (u(0) == 0xE1 && u(1) == 0xA0 && u(2) == 0x8E) return 3;
    if (u(0) == 0xE2 && u(1) == 0x80 && ((u(2) >= 0x8B && u(2) <= 0x8F) || (u(2) >= 0xAA && u(2) <= 0xAE))) return 3;
    if (u(0) == 0xE2 && u(1) == 0x81 && ((u(2) >= 0xA0 && u(2) <= 0xA4) || (u(2) >= 0xA6 && u(2) <= 0xAF))) return 3;
    if (u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) return 3;
    return 0;
}

std::string WithoutInvisible(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size();) {
        if (const size_t n = InvisibleAt(t, i)) {
            i += n;
            continue;
        }
        out += t[i++];
    }
    return out;
}

bool IsZero(const TypedDecimal& d) {
    return d.intDigits.find_first_not_of('0') == std::string::npos &&
           d.fracDigits.find_first_not_of('0') == std::string::npos;
}

}  // namespace

// The number at the start, or the fraction p/q there: pupils write ½ as 1/2.
// A slash with no number after it, or one that reads as 0, leaves the
// number before it.
std::optional<TypedNumber> ScanNumber(std::string_view typed) {
    const std::string visible = WithoutInvisible(typed);
    const std::string_view text = visible;
    TypedNumber n;
    size_t end = 0;
    if (!Scan(text, n.value, end)) return std::nullopt;
    while (end < text.size() && (FoldAt(text, end).ascii == ' ' || FoldAt(text, end).ascii == '\t'))
        end += FoldAt(text, end).size;
    if (end >= text.size() || FoldAt(text, end).ascii != '/') return n;
    TypedDecimal q;
    size_t after = 0;
    if (!Scan(text.substr(end + FoldAt(text, end).size), q, after)) return n;
    if (IsZero(q)) {
        n.dividedByZero = true;
        return n;
    }
    // A divisor too small for a double is still a number: the quotient is
    // then beyond the range, and reads as the largest double.
    n.divisor = q;
    return n;
}

Unusable UnusableNumber(std::string_view text) {
    const std::optional<TypedNumber> n = ScanNumber(text);
    if (!n) return Unusable::None;
    if (n->dividedByZero) return Unusable::DividedByZero;
    const double v = ParseNumber(text);
    // The float nearest v is infinite from 2^128 - 2^103 on, halves going to
    // the even side; below half the least subnormal it is 0.
    if (std::fabs(v) >= 0x1.ffffffp+127) return Unusable::TooLarge;
    if (!IsZero(n->value) && static_cast<float>(v) == 0.0F) return Unusable::TooSmall;
    return Unusable::None;
}

double ParseNumber(std::string_view text) {
    const std::optional<TypedNumber> n = ScanNumber(text);
    if (!n) return 0;
    const double value = ValueOf(n->value);
    if (!n->divisor) return value;
    const double divisor = ValueOf(*n->divisor);
    // A divisor below the double range: the quotient is beyond it.
    if (divisor == 0) return value == 0 ? 0.0 : std::copysign(DBL_MAX, value) * (n->divisor->negative ? -1 : 1);
    return std::clamp(value / divisor, -DBL_MAX, DBL_MAX);
}

std::string NumberText(int16_t n) {
    return Signed(n, std::to_string(std::abs(static_cast<int>(n))), true);
}

std::string NumberText(float x) { return Signed(x, Magnitude(std::fabs(x)), true); }

std::string NumberText(double x) { return Signed(x, Magnitude(std::fabs(x), 15), true); }

std::string PlainNumberText(float x) { return Signed(x, Magnitude(std::fabs(x)), false); }

namespace {
template <typename Int>
Int RoundSaturating(double value) {
    if (std::isnan(value)) return 0;
    const double r = std::nearbyint(value);  // the default rounding: halves to even
    if (r > std::numeric_limits<Int>::max()) return std::numeric_limits<Int>::max();
    if (r < std::numeric_limits<Int>::min()) return std::numeric_limits<Int>::min();
    return static_cast<Int>(r);
}
}  // namespace

int16_t RoundToInteger(double value) { return RoundSaturating<int16_t>(value); }

}  // namespace zu

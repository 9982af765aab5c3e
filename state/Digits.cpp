#include "state/Digits.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdio>
#include <cstdlib>

// libstdc++ has floating-point to_chars from GCC 11; the web page's libc++ has none.
#if defined(__GLIBCXX__) && defined(__cpp_lib_to_chars)
#define ZU_FLOAT_CHARCONV 1
#else
#define ZU_FLOAT_CHARCONV 0
#endif

namespace zu::digits {
namespace {

// "d.ddde+XX" (in any locale's decimal point) into digits and exponent.
Decimal Split(std::string_view sci) {
    Decimal d;
    const size_t e = sci.find_first_of("eE");
    for (char c : sci.substr(0, e))
        if (c >= '0' && c <= '9') d.digits += c;
    std::string_view es = sci.substr(e + 1);
    const bool negative = !es.empty() && es[0] == '-';
    if (!es.empty() && (es[0] == '+' || es[0] == '-')) es.remove_prefix(1);
    for (char c : es) d.exponent = d.exponent * 10 + (c - '0');
    if (negative) d.exponent = -d.exponent;
    return d;
}

std::string Printed(double v, int decimals) {
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.*e", decimals, v);
    return std::string(buf, static_cast<size_t>(n));
}

}  // namespace

namespace library {
#if ZU_FLOAT_CHARCONV
Decimal Shortest(float magnitude) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    return Split(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

Decimal Rounded(double magnitude, int significant) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, significant - 1);
    return Split(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

Read ReadAscii(std::string_view ascii) {
    Read r;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), r.value);
    r.outOfRange = result.ec == std::errc::result_out_of_range;
    return r;
}
#else
Decimal Shortest(float magnitude) { return printf_path::Shortest(magnitude); }
Decimal Rounded(double magnitude, int significant) { return printf_path::Rounded(magnitude, significant); }
Read ReadAscii(std::string_view ascii) { return printf_path::ReadAscii(ascii); }
#endif
}  // namespace library

namespace printf_path {

// The fewest digits whose correctly rounded text reads back as the float:
// among those, printf's is the nearest, as to_chars' is.
Decimal Shortest(float magnitude) {
    constexpr int kMostDecimals = 8;  // 9 significant digits always read back
    for (int decimals = 0; decimals < kMostDecimals; ++decimals) {
        const std::string t = Printed(magnitude, decimals);
        if (std::strtof(t.c_str(), nullptr) == magnitude) return Split(t);
    }
    return Split(Printed(magnitude, kMostDecimals));
}

Decimal Rounded(double magnitude, int significant) { return Split(Printed(magnitude, significant - 1)); }

// strtod reads the locale's decimal point, which the text is given.
Read ReadAscii(std::string_view ascii) {
    std::string local(ascii);
    if (const size_t dot = local.find('.'); dot != std::string::npos) {
        const char* point = std::localeconv()->decimal_point;
        local.replace(dot, 1, point && *point ? point : ".");
    }
    Read r;
    errno = 0;
    r.value = std::strtod(local.c_str(), nullptr);
    // strtod sets ERANGE for a subnormal result too, which from_chars
    // reads as it is: out of range is a result rounded to 0 or beyond the largest.
    r.outOfRange = errno == ERANGE && (r.value == 0 || std::isinf(r.value));
    return r;
}

}  // namespace printf_path

Decimal Shortest(float magnitude) { return library::Shortest(magnitude); }
Decimal Rounded(double magnitude, int significant) { return library::Rounded(magnitude, significant); }
Read ReadAscii(std::string_view ascii) { return library::ReadAscii(ascii); }

}  // namespace zu::digits

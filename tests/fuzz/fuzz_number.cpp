// Fuzz target: reading any text as a number, and writing numbers back.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "state/Exact.h"
#include "state/NumberText.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double v = zu::ParseNumber(text);
    Check(!std::isnan(v));
    Check(std::isfinite(v));
    const float f = zu::ToFloat(v);
    Check(std::isfinite(f));
    // What a dialog stores reads back as itself from its default text.
    Check(zu::ToFloat(zu::ParseNumber(zu::PlainNumberText(f))) == f);
    Check(zu::ToFloat(zu::ParseNumber(zu::NumberText(f))) == f);
    // The same text read exactly: the value the float was rounded from, or
    // (beyond what a pupil types) the float itself; written and read back.
    const zu::Rational exact = zu::TypedValue(text, f);
    const double near = exact.convert_to<double>();
    Check(std::isfinite(near));
    Check(zu::ToFloat(near) == f || std::fabs(near - v) <= std::fabs(v) * 1e-15 || exact == zu::ShortestValue(f));
    Check(zu::FromKept(zu::KeptText(exact)) == exact);
    Check(!zu::Written(exact).empty() && !zu::Spoken(exact).empty());
    const int16_t n = zu::RoundToInteger(v + 1);
    Check(zu::ParseNumber(zu::NumberText(n)) == n);
    // Any float's bits, finite ones, round-trip too; doubles to 15 digits.
    if (size >= 8) {
        float raw;
        std::memcpy(&raw, data, sizeof raw);
        if (std::isfinite(raw)) Check(zu::ToFloat(zu::ParseNumber(zu::PlainNumberText(raw))) == raw);
        double d;
        std::memcpy(&d, data, sizeof d);
        if (std::isfinite(d) && std::fabs(d) < 1e300) {
            const double back = zu::ParseNumber(zu::NumberText(d));
            Check(std::fabs(back - d) <= std::fabs(d) * 1e-14);
        }
    }
    return 0;
}

/*
 * Builds the text of a legend line, a file name to suggest for a picture, and a shade of a colour
 * that can be read on a given background. The three share no state: each result depends on the
 * arguments and on fixed texts. The legend text follows the kind's legend form, with sign texts
 * taken from the form's variables.
 */
#include "program/Legend.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "program/Spoken.h"
#include "state/NumberText.h"

namespace zu {
namespace {

// A magnitude of 1 is left out, so -1 gives just the negative sign text and the x, while -2 gives
// the sign, 2 and the x. Zero takes the non-negative sign text.
std::string LeadingTerm(float a, const Form1Vars& f) {
    std::string t = f.signTextA[a < 0 ? 0 : 1];
    if (std::fabs(a) != 1) t += NumberText(std::fabs(a));
    return t + text::kChi;
}

// Unlike the leading term, a magnitude of 1 is written out here, since no x follows it.
std::string ConstantTerm(float b, const Form1Vars& f) { return f.signTextB[b < 0 ? 0 : 1] + NumberText(std::fabs(b)); }

// Tells whether a blank starts at byte `at`, and sets `size` to its length only if so. The
// ideographic space takes three bytes in UTF-8.
bool Blank(std::string_view s, size_t at, size_t& size) {
    if (at < s.size() && (s[at] == ' ' || s[at] == '\t' || s[at] == '\r' || s[at] == '\n')) return size = 1, true;
    if (s.substr(at, 3) == "\u3000") return size = 3, true;
    return false;
}

}  // namespace

LegendLine LegendFor(const KindDescriptor& kind, const GraphRow& row, const Form1Vars& f) {
    LegendLine line{text::kLegendY, {}, kind.exponent, 0, 0, {}, {}};
    switch (kind.legend) {
    case LegendForm::Leading: line.rhs = LeadingTerm(row.a, f); break;
    case LegendForm::Inverse: line.rhs = NumberText(row.a) + text::kOverChi; break;
    case LegendForm::LeadingAndConstant: line.rhs = LeadingTerm(row.a, f) + ConstantTerm(row.b, f); break;
    case LegendForm::NotShown: line.rhs = text::kNotShown; break;
    }
    // Made from the kind and the row rather than from rhs, and for every legend form, NotShown
    // included.
    std::tie(line.spokenRhs, line.spokenExponent) = SpokenLegend(kind, row);
    return line;
}

std::string SuggestedName(const std::string& name, const std::string& extension) {
    std::string_view s = name;
    size_t n = 0;
    while (!s.empty() && Blank(s, 0, n)) s.remove_prefix(n);
    // Blanks at the end may be one or three bytes long, so both widths are tried until a pass
    // removes nothing. The test n == k stops a plain space three bytes from the end from taking
    // the two characters after it along.
    for (bool trimmed = false; !trimmed;) {
        trimmed = true;
        for (size_t k : {size_t{1}, size_t{3}})
            if (s.size() >= k && Blank(s, s.size() - k, n) && n == k) s.remove_suffix(k), trimmed = false;
    }
    std::string safe;
    for (char c : s) {
        // Without the cast, bytes of multibyte characters could be negative where char is signed,
        // and would pass for control characters.
        const auto u = static_cast<unsigned char>(c);
        const bool bad = u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        safe += bad ? '_' : c;
    }
    const std::string stem = text::kFileStem;
    return (safe.empty() ? stem : stem + "_" + safe) + "." + extension;
}

namespace {

// Relative luminance of an sRGB colour 0xRRGGBB.
double Luminance(Color c) {
    auto channel = [](unsigned v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel(c & 0xFF);
}

// The order of the colours doesn't matter: equal ones give 1, black and white 21.
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each of red, green and blue times k / of.
Color Scaled(Color c, unsigned k, unsigned of) {
    // Each channel is masked out before it is multiplied, so none spills into its neighbour; the
    // division rounds down, so 255 at 128 / 256 gives 127.
    auto part = [&](int shift) { return (((c >> shift) & 0xFFU) * k / of) << shift; };
    return part(16) | part(8) | part(0);
}

}  // namespace

Color ReadableShade(Color c, Color background, double enough) {
    // Two thresholds: with `enough` at 3, a colour at contrast 3.2 is kept as it is, but one at
    // 2.9 is darkened until it reaches 4.5.
    const double kEnough = enough, kAim = std::max(4.5, enough);
    constexpr unsigned kSteps = 256;
    if (Contrast(c, background) >= kEnough) return c;
    // Goes from the full colour towards black, so the first shade to pass is the least darkened
    // one.
    for (unsigned k = kSteps; k > 0; --k) {
        const Color shade = Scaled(c, k, kSteps);
        if (Contrast(shade, background) >= kAim) return shade;
    }
    return 0;  // black, in the end, stands out from anything light
}

}  // namespace zu

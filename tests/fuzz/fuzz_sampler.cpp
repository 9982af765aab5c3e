// Fuzz target: sampling a row at any maximum 1..50 in either mode, over the
// domain the program gives the sampler: any kind code, finite coefficients
// (typed numbers are held within the float range), and steps that are
// positive or zero (they start at 1, 0.1 or axisMax / 5 and only ever halve,
// down to 0). A sweep must end: the surface calls are bounded by the range
// over the step, so a hang shows as a failure, not as a time-out. On the
// real raster surface, at a pixel ratio the input picks, the drawing by
// spots must give the picture of every sample drawn in order.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "plot/Plot.h"
#include "tests/support/Doubles.h"
#include "tests/support/RecordingSurface.h"

namespace {

struct Input {
    float row[5];  // kind, a, b, c, d
    float straightStep;
    float curveStep;
    uint8_t axisMax;
    uint8_t drawMode;  // and, above the mode, the pixel ratio and the fill
};

std::vector<uint32_t> Picture(const zu::CurveInput& in, double ratio, zu::FillMode fill, bool inOrder) {
    zu::test::BlockGlyphs glyphs;
    zu::RasterSurface target(653, 533, ratio, glyphs);
    zu::test::NullSurface nothing;
    zu::test::InOrderSurface plain(nothing, target);
    zu::Surface& s = inOrder ? static_cast<zu::Surface&>(plain) : target;
    const auto m = static_cast<float>(in.axisMax);
    s.SetScale(-m, m, 1.5f * m, -1.01f * m);
    s.SetPenWidth(2);
    s.SetFillMode(fill);
    zu::SampleCurve(in, s);
    const zu::PixelBuffer& b = target.Pixels();
    return {b.bits, b.bits + b.stride * b.height};
}

// Samples a sweep may take: twice the range over the step (a float counter
// can advance by as little as about half the step) and a few to spare.
double SweepBound(double range, double step) {
    if (!(std::fabs(step) > 0)) return 2;
    return 2 * std::fabs(range) / std::fabs(step) + 4;
}

// The kind whose code the cell holds exactly; none for any other value.
std::optional<zu::GraphKind> KindOf(float cell) {
    for (int16_t code = 0; code < zu::kKindCount; ++code)
        if (cell == code) return static_cast<zu::GraphKind>(code);
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{};
    if (size < sizeof in) return 0;
    std::memcpy(&in, data, sizeof in);
    for (int i = 1; i < 5; ++i)
        if (!std::isfinite(in.row[i])) return 0;
    if (!(in.straightStep >= 0 && in.curveStep >= 0) || std::isinf(in.straightStep) || std::isinf(in.curveStep))
        return 0;
    zu::CurveInput curve{KindOf(in.row[0]), in.row[1], in.row[2], in.row[3], in.row[4],
                         static_cast<int16_t>(1 + in.axisMax % 50),
                         in.drawMode % 3 == 1 ? zu::DrawMode::Lines : zu::DrawMode::Points, in.straightStep,
                         in.curveStep};
    const double max = curve.axisMax;
    // The sweeps of y = a/x reach from the plane's edge to sqrt|a|.
    const double root = std::sqrt(std::fabs(static_cast<double>(in.row[1])));
    const double range = 2 * max + 2 + 2 * root;
    const double steps[] = {in.straightStep, in.curveStep / 10.0f, in.curveStep};
    double bound = 2;  // the seed dots
    for (double step : steps) bound += 4 * SweepBound(range, step);
    // Keep the run short: steps that ask for billions of samples are valid
    // but belong to a long run, not to every execution.
    if (bound > 2e7) return 0;
    zu::RecordingSurface s;
    s.limit = 0;  // count only
    zu::SampleCurve(curve, s);
    if (static_cast<double>(s.calls) > bound) std::abort();
    constexpr double kRatios[] = {1, 1.5, 2, 3};
    const double ratio = kRatios[(in.drawMode / 3) % 4];
    const zu::FillMode fill = (in.drawMode / 12) % 2 == 0 ? zu::FillMode::Filled : zu::FillMode::Hollow;
    // The picture in order only where that stays quick.
    if (static_cast<double>(s.calls) > 2e5) {
        Picture(curve, ratio, fill, false);
    } else if (Picture(curve, ratio, fill, false) != Picture(curve, ratio, fill, true)) {
        std::abort();
    }
    return 0;
}

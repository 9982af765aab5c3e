#include "plot/Curve.h"

#include <cmath>

#include "plot/Laws.h"
#include "state/NumberText.h"

namespace zu {
namespace {

void Add(CurveParts& p, CurvePart part) { p.part[p.count++] = part; }

// y = a/x: a seed dot and a sweep over x where the branch is flat, then a
// sweep over y where it is steep, for each branch.
void InverseParts(const CurveInput& in, CurveParts& p) {
    const double root = std::sqrt(std::fabs(static_cast<double>(in.a)));
    const double sigma = in.a > 0 ? 1 : in.a < 0 ? -1 : 0;
    const auto m1 = static_cast<float>(static_cast<int16_t>(in.axisMax + 1));
    const auto m = static_cast<float>(in.axisMax);
    const float h = in.curveStep;
    const float r = ToFloat(root);
    using T = CurvePart::Type;
    p.dotFirst = false;
    Add(p, {T::Seed, -m1, {}});
    Add(p, {T::OverX, 0, {-m, -r, h}});
    Add(p, {T::OverY, 0, {ToFloat(-sigma * root), ToFloat(-sigma * m1), ToFloat(-sigma * h)}});
    Add(p, {T::Seed, m1, {}});
    Add(p, {T::OverX, 0, {m, r, -h}});
    Add(p, {T::OverY, 0, {ToFloat(sigma * root), ToFloat(sigma * m1), ToFloat(sigma * h)}});
}

}  // namespace

CurveParts PartsOf(const CurveInput& in) {
    CurveParts p;
    if (!in.kind) return p;
    const SweepRule rule = SweepOf(*in.kind);
    if (rule == SweepRule::Inverse) {
        InverseParts(in, p);
        return p;
    }
    // The straight kinds end at the maximum, the curved ones one unit further.
    const bool straight = rule == SweepRule::Straight;
    const float step = straight ? in.straightStep : rule == SweepRule::Power ? in.curveStep / 10.0f : in.curveStep;
    const auto end = static_cast<int16_t>(straight ? in.axisMax : in.axisMax + 1);
    Add(p, {CurvePart::Type::OverX, 0, {-static_cast<float>(in.axisMax), static_cast<float>(end), step}});
    p.restartAfterGap = rule == SweepRule::Curve;
    return p;
}

float MarkerRadius(int16_t axisMax) { return ToFloat(axisMax / 200.0); }

}  // namespace zu

#include "plot/Curve.h"

#include <cmath>

#include "state/NumberText.h"

namespace zu {
namespace {

bool Straight(GraphKind k) { return k == GraphKind::Proportional || k == GraphKind::Linear; }
bool Power(GraphKind k) {
    return k == GraphKind::SquareLaw || k == GraphKind::CubeLaw || k == GraphKind::FourthPowerLaw;
}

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
    const GraphKind k = *in.kind;
    if (k == GraphKind::InverseProportional) {
        InverseParts(in, p);
        return p;
    }
    // The straight kinds end at the maximum, the curved ones one unit further.
    const float step = Straight(k) ? in.straightStep : Power(k) ? in.curveStep / 10.0f : in.curveStep;
    const auto end = static_cast<int16_t>(Straight(k) ? in.axisMax : in.axisMax + 1);
    Add(p, {CurvePart::Type::OverX, 0, {-static_cast<float>(in.axisMax), static_cast<float>(end), step}});
    p.restartAfterGap = k == GraphKind::GeneralCubic;
    return p;
}

float MarkerRadius(int16_t axisMax) { return ToFloat(axisMax / 200.0); }

}  // namespace zu

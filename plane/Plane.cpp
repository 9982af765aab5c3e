#include "plane/Plane.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "state/NumberText.h"

namespace zu {
namespace {

float F(double v) { return ToFloat(v); }

// The grid scan: v runs by repeated addition, in the type of the step, so the
// fractional scans carry the rounding of every addition.
template <typename T>
std::vector<double> Scan(int16_t max, T scanStep, double gridStep) {
    std::vector<double> lines;
    const T end = static_cast<T>(max);
    for (T v = static_cast<T>(-max); v <= end; v = static_cast<T>(v + scanStep)) {
        const double dv = static_cast<double>(v);
        if (GridMod(10 * dv, 10 * gridStep) == 0) lines.push_back(dv);
    }
    return lines;
}

// How the maximum picks the scan: whole numbers or fractions, by what step,
// and which of the scanned values are grid lines.
struct ScanRule {
    bool whole;
    double scanStep, gridStep;
};

ScanRule RuleOf(int16_t max) {
    if (max > 15) return {true, 1, 5};
    if (max > 5) return {true, 1, 1};
    if (max > 1) return {false, 0.5, 0.5};
    return {false, 0.1, 0.1};
}

void GridLines(Surface& s, int16_t max, const Grid& grid) {
    const float lo = -static_cast<float>(max);
    const float hi = static_cast<float>(max);
    for (const double dv : grid.lines) {
        const bool wide = GridMod(10 * dv, 50) == 0 && grid.step != 5;
        const bool dotted = grid.step < 1 && dv != std::floor(dv);
        if (wide) s.SetPenWidth(2);
        if (dotted) s.SetPenStyle(PenStyle::Dotted);
        const float fv = F(dv);
        s.DrawLine(fv, lo, fv, hi);
        s.DrawLine(lo, fv, hi, fv);
        if (wide) s.SetPenWidth(1);
        if (dotted) s.SetPenStyle(PenStyle::Solid);
    }
}

bool Labelled(double v, double gridStep) {
    if (v == 0) return false;
    if (gridStep == 5) return std::floor(v / 10) * 10 == v;
    if (gridStep == 1) return GridMod(10 * v, 50) == 0;
    if (gridStep == 0.5) return std::floor(v) == v;
    return std::fabs(std::floor(10 * v + 0.5)) == 5;
}

// A y-axis label stands this far (times axisMax) above its grid line: the
// whole text clear of the line, so that the minus of a negative label does
// not fall on it, and still below the next line at every maximum.
constexpr double kLabelRise = 0.06;
// A y-axis label too high to be raised hangs this far (times axisMax) below
// its grid line: clear of it, in the white box's margin.
constexpr double kLabelDrop = 0.01;
// An x-axis label starts no further left than the plane's edge, here.
constexpr double kLabelEdge = 0.995;
// The labels move left by these (times axisMax) for each character of their
// text: an x-axis label to stand centred under its grid line, a y-axis label
// (and the 0) to end left of the y axis.
constexpr double kBelowShift = 0.023;
constexpr double kBesideShift = 0.04;

template <typename T>
void TickLabels(Surface& s, int16_t max, T scanStep, double gridStep) {
    const double m = max;
    const T first = static_cast<T>(static_cast<T>(-max) + scanStep);
    const T last = static_cast<T>(static_cast<T>(max) - scanStep);
    for (T v = first; v <= last; v = static_cast<T>(v + scanStep)) {
        const double dv = static_cast<double>(v);
        if (!Labelled(dv, gridStep)) continue;
        const double w = std::floor(10 * dv + 0.5) / 10;
        // The offset comes from the text of the scan value, not of w.
        const double n = static_cast<double>(NumberText(v).size());
        const std::string label = NumberText(w);
        s.SetPenX(F(std::max(dv - n * (m * kBelowShift), -m * kLabelEdge)));
        s.SetPenY(0);
        s.PrintText(label);
        s.SetPenX(F(n * (-m * kBesideShift)));
        // Raised; where that would pass the plane's top, hung below its line
        // instead (the text hangs below its pen): held at the top, its own
        // line would run into its middle, a minus before "30" at 31.
        const double raised = dv + m * kLabelRise;
        s.SetPenY(F(raised <= m ? raised : dv - m * kLabelDrop));
        s.PrintText(label);
    }
}

void Scans(Surface& s, int16_t max) {
    const ScanRule rule = RuleOf(max);
    GridLines(s, max, GridOf(max));
    s.SetPenX(F(-max * kBesideShift));
    s.SetPenY(0);
    s.PrintText("0");
    if (rule.whole) {
        TickLabels<int16_t>(s, max, 1, rule.gridStep);
    } else {
        TickLabels<double>(s, max, rule.scanStep, rule.gridStep);
    }
}

// The plane's user coordinates: the legend's room to the right, a margin below.
struct PlaneScale {
    float left, top, right, bottom;
    explicit PlaneScale(int16_t max)
        : left(-static_cast<float>(max)), top(static_cast<float>(max)), right(F(1.5 * max)), bottom(F(-1.01 * max)) {}
};
constexpr int16_t kGraphPen = 2;  // the pen the plane leaves for the graphs

}  // namespace

Grid GridOf(int16_t axisMax) {
    const ScanRule rule = RuleOf(axisMax);
    if (rule.whole) return {rule.gridStep, Scan<int16_t>(axisMax, 1, rule.gridStep)};
    return {rule.gridStep, Scan<double>(axisMax, rule.scanStep, rule.gridStep)};
}

long long GridMod(double x, double m) {
    const auto rx = static_cast<long long>(std::nearbyint(x));
    const auto rm = static_cast<long long>(std::nearbyint(m));
    return rm == 0 ? rx : rx % rm;
}

void DrawPlane(int16_t axisMax, Surface& s) {
    const int16_t max = axisMax;
    const float fm = static_cast<float>(max);
    const PlaneScale scale(max);
    s.SetPenColor(PaletteColor(0));
    s.SetScale(scale.left, scale.top, scale.right, scale.bottom);
    s.Clear();
    s.SetPenWidth(4);
    s.DrawLine(0, -fm, 0, fm);
    s.DrawLine(-fm, 0, fm, 0);
    s.SetPenWidth(1);
    Scans(s, max);
    s.SetPenWidth(kGraphPen);
}

}  // namespace zu

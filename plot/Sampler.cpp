#include <cmath>

#include "plot/Plot.h"
#include "state/NumberText.h"

namespace zu {
namespace {

struct Sweep {
    float start;
    float end;
    float step;
};

// Runs a sweep by the accumulating 32-bit counter. A step of 0 draws nothing,
// and a sweep whose counter no longer moves when the step is added ends there.
template <typename Sample>
void Run(const Sweep& w, Sample&& sample) {
    if (w.step == 0 || std::isnan(w.step)) return;
    const bool up = w.step > 0;
    for (float c = w.start; up ? c <= w.end : c >= w.end;) {
        sample(c);
        const float next = c + w.step;
        if (next == c) return;
        c = next;
    }
}

// The finished value as a 32-bit float; a value beyond the float range (or
// NaN) is reported as not drawable.
bool Drawable(double value, float& out) {
    out = ToFloat(value);
    return std::fabs(out) < 500;
}

double Evaluate(GraphKind kind, const Module1& m, double x) {
    const double a = m.coefA;
    switch (kind) {
    case GraphKind::Proportional: return a * x;
    case GraphKind::Linear: return a * x + m.coefB;
    case GraphKind::SquareLaw: return a * x * x;
    case GraphKind::CubeLaw: return a * x * x * x;
    case GraphKind::FourthPowerLaw: return a * x * x * x * x;
    case GraphKind::GeneralCubic: {
        const double t1 = a * x * x * x;
        const double t2 = static_cast<double>(m.coefB) * x * x;
        const double t3 = static_cast<double>(m.coefC) * x;
        return ((t1 + t2) + t3) + m.coefD;
    }
    case GraphKind::InverseProportional: break;
    }
    return 0;
}

void SingleSweep(GraphKind kind, const Module1& m, const Form1Vars& f, Surface& s) {
    const bool straight = kind == GraphKind::Proportional || kind == GraphKind::Linear;
    const bool power = kind == GraphKind::SquareLaw || kind == GraphKind::CubeLaw ||
                       kind == GraphKind::FourthPowerLaw;
    const float step = straight ? f.straightStep : power ? f.curveStep / 10.0f : f.curveStep;
    const auto end = static_cast<int16_t>(straight ? m.axisMax : m.axisMax + 1);
    int16_t segmentStarted = 0;
    Run({-static_cast<float>(m.axisMax), static_cast<float>(end), step}, [&](float x) {
        float y = 0;
        if (Drawable(Evaluate(kind, m, x), y)) {
            PlotSample(m, s, x, y, segmentStarted);
        } else if (kind == GraphKind::GeneralCubic) {
            segmentStarted = 0;  // the next sample drawn starts a new piece
        }
    });
}

// y = a/x: a seed dot and a sweep over x where the branch is flat, then a
// sweep over y where it is steep, for each branch.
void InverseSweeps(const Module1& m, const Form1Vars& f, Surface& s) {
    const float a = m.coefA;
    const double root = std::sqrt(std::fabs(static_cast<double>(a)));
    const double sigma = a > 0 ? 1 : a < 0 ? -1 : 0;
    const auto m1 = static_cast<float>(static_cast<int16_t>(m.axisMax + 1));
    const auto mf = static_cast<float>(m.axisMax);
    const float h = f.curveStep;
    int16_t segmentStarted = 1;
    // A divisor of exactly 0 (only with a = 0) has no quotient to draw.
    auto quotient = [a](float divisor, float& out) {
        if (divisor == 0) return false;
        out = ToFloat(static_cast<double>(a) / divisor);
        return std::isfinite(out);
    };
    auto overX = [&](float x) {
        if (float y = 0; quotient(x, y)) PlotSample(m, s, x, y, segmentStarted);
    };
    auto overY = [&](float y) {
        if (float x = 0; quotient(y, x)) PlotSample(m, s, x, y, segmentStarted);
    };
    auto seed = [&](float x) {
        if (float y = 0; quotient(x, y)) s.DrawDot(x, y);
    };
    const float r = ToFloat(root);
    seed(-m1);
    Run({-mf, -r, h}, overX);
    Run({ToFloat(-sigma * root), ToFloat(-sigma * m1), ToFloat(-sigma * h)}, overY);
    seed(m1);
    Run({mf, r, -h}, overX);
    Run({ToFloat(sigma * root), ToFloat(sigma * m1), ToFloat(sigma * h)}, overY);
}

}  // namespace

void PlotSample(const Module1& m, Surface& s, float x, float y, int16_t& segmentStarted) {
    if (segmentStarted == 0) {
        s.DrawDot(x, y);
        segmentStarted = 1;
    } else if (m.drawMode == DrawMode::Lines) {
        s.LineTo(x, y);
    } else {
        s.DrawCircle(x, y, ToFloat(m.axisMax / 200.0));
    }
}

void SampleCurve(Module1& m, const Form1Vars& f, Surface& s) {
    if (m.graphCount < 0 || m.graphCount >= static_cast<int16_t>(m.graphTable.size())) return;
    const GraphRow& row = m.graphTable[static_cast<size_t>(m.graphCount)];
    const std::optional<GraphKind> kind = KindOf(row[col::kind]);
    m.coefA = row[col::a];
    if (kind == GraphKind::Linear || kind == GraphKind::GeneralCubic) m.coefB = row[col::b];
    if (kind == GraphKind::GeneralCubic) {
        m.coefC = row[col::c];
        m.coefD = row[col::d];
    }
    if (kind == GraphKind::InverseProportional) {
        InverseSweeps(m, f, s);
    } else if (kind) {
        SingleSweep(*kind, m, f, s);
    }
}

}  // namespace zu

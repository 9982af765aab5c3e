#include <cmath>

#include "plot/Plot.h"
#include "plot/Sinks.h"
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

// The formulas, one instance per kind so that the sweep's loop holds no choice.
template <GraphKind kind>
double Evaluate(const Module1& m, double x) {
    const double a = m.coefA;
    if constexpr (kind == GraphKind::Proportional) return a * x;
    if constexpr (kind == GraphKind::Linear) return a * x + m.coefB;
    if constexpr (kind == GraphKind::SquareLaw) return a * x * x;
    if constexpr (kind == GraphKind::CubeLaw) return a * x * x * x;
    if constexpr (kind == GraphKind::FourthPowerLaw) return a * x * x * x * x;
    if constexpr (kind == GraphKind::GeneralCubic) {
        const double t1 = a * x * x * x;
        const double t2 = static_cast<double>(m.coefB) * x * x;
        const double t3 = static_cast<double>(m.coefC) * x;
        return ((t1 + t2) + t3) + m.coefD;
    }
    return 0;
}

// One sample: a dot that starts a segment, a line on from the pen, or a marker.
template <typename Sink>
[[gnu::always_inline]] inline void Plot(const Module1& m, Sink& sink, float x, float y, int16_t& segmentStarted) {
    if (segmentStarted == 0) {
        sink.Add({x, y, MarkKind::Dot});
        segmentStarted = 1;
    } else if (m.drawMode == DrawMode::Lines) {
        sink.Add({x, y, MarkKind::Line});
    } else {
        sink.Add({x, y, MarkKind::Circle});
    }
}

template <GraphKind kind, typename Sink>
void SingleSweep(const Module1& m, const Form1Vars& f, Sink& sink) {
    constexpr bool straight = kind == GraphKind::Proportional || kind == GraphKind::Linear;
    constexpr bool power =
        kind == GraphKind::SquareLaw || kind == GraphKind::CubeLaw || kind == GraphKind::FourthPowerLaw;
    const float step = straight ? f.straightStep : power ? f.curveStep / 10.0f : f.curveStep;
    const auto end = static_cast<int16_t>(straight ? m.axisMax : m.axisMax + 1);
    int16_t segmentStarted = 0;
    Run({-static_cast<float>(m.axisMax), static_cast<float>(end), step}, [&](float x) {
        float y = 0;
        if (Drawable(Evaluate<kind>(m, x), y)) {
            Plot(m, sink, x, y, segmentStarted);
        } else if constexpr (kind == GraphKind::GeneralCubic) {
            segmentStarted = 0;  // the next sample drawn starts a new piece
        }
    });
}

// y = a/x: a seed dot and a sweep over x where the branch is flat, then a
// sweep over y where it is steep, for each branch.
template <typename Sink>
void InverseSweeps(const Module1& m, const Form1Vars& f, Sink& sink) {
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
        if (float y = 0; quotient(x, y)) Plot(m, sink, x, y, segmentStarted);
    };
    auto overY = [&](float y) {
        if (float x = 0; quotient(y, x)) Plot(m, sink, x, y, segmentStarted);
    };
    auto seed = [&](float x) {
        if (float y = 0; quotient(x, y)) sink.Add({x, y, MarkKind::Dot});
    };
    const float r = ToFloat(root);
    seed(-m1);
    Run({-mf, -r, h}, overX);
    Run({ToFloat(-sigma * root), ToFloat(-sigma * m1), ToFloat(-sigma * h)}, overY);
    seed(m1);
    Run({mf, r, -h}, overX);
    Run({ToFloat(sigma * root), ToFloat(sigma * m1), ToFloat(sigma * h)}, overY);
}

// Samples the row at m.graphCount, whose coefficients are already in the
// working coefficients; a kind code of none of the kinds draws nothing.
template <typename Sink>
void SampleRow(const Module1& m, const Form1Vars& f, Sink& sink) {
    const std::optional<GraphKind> kind = KindOf(m.graphTable[static_cast<size_t>(m.graphCount)][col::kind]);
    if (!kind) return;
    switch (*kind) {
    case GraphKind::Proportional: SingleSweep<GraphKind::Proportional>(m, f, sink); break;
    case GraphKind::InverseProportional: InverseSweeps(m, f, sink); break;
    case GraphKind::Linear: SingleSweep<GraphKind::Linear>(m, f, sink); break;
    case GraphKind::SquareLaw: SingleSweep<GraphKind::SquareLaw>(m, f, sink); break;
    case GraphKind::GeneralCubic: SingleSweep<GraphKind::GeneralCubic>(m, f, sink); break;
    case GraphKind::CubeLaw: SingleSweep<GraphKind::CubeLaw>(m, f, sink); break;
    case GraphKind::FourthPowerLaw: SingleSweep<GraphKind::FourthPowerLaw>(m, f, sink); break;
    }
}

bool InRange(const Module1& m) {
    return m.graphCount >= 0 && m.graphCount < static_cast<int16_t>(m.graphTable.size());
}

}  // namespace

float MarkerRadius(const Module1& m) { return ToFloat(m.axisMax / 200.0); }

void PlotSample(const Module1& m, Surface& s, float x, float y, int16_t& segmentStarted) {
    DirectSink sink{s, MarkerRadius(m)};
    Plot(m, sink, x, y, segmentStarted);
}

void LoadCoefficients(Module1& m) {
    if (!InRange(m)) return;
    const GraphRow& row = m.graphTable[static_cast<size_t>(m.graphCount)];
    const std::optional<GraphKind> kind = KindOf(row[col::kind]);
    m.coefA = row[col::a];
    if (kind == GraphKind::Linear || kind == GraphKind::GeneralCubic) m.coefB = row[col::b];
    if (kind == GraphKind::GeneralCubic) {
        m.coefC = row[col::c];
        m.coefD = row[col::d];
    }
}

void SampleCurve(Module1& m, const Form1Vars& f, Surface& s) {
    if (!InRange(m)) return;
    LoadCoefficients(m);
    BatchSink batch{s, MarkerRadius(m)};
    const std::optional<PixelGrid> grid = s.Grid();
    if (grid) {
        // Of many samples on one pixel in a row, only what shows is drawn.
        ReducingSink<BatchSink> reduce{*grid, batch};
        SampleRow(m, f, reduce);
        reduce.Finish();
    } else {
        SampleRow(m, f, batch);
    }
    batch.Flush();
}

void SampleReduced(const Module1& loaded, const Form1Vars& f, const PixelGrid& grid, std::vector<Mark>& marks) {
    // Filled in a list of this thread's own: the lists of other sweeps lie
    // next to `marks`, and their ends moving on other cores would slow it.
    std::vector<Mark> own = std::move(marks);
    own.clear();
    if (InRange(loaded)) {
        CollectSink collect{own};
        ReducingSink<CollectSink> reduce{grid, collect};
        SampleRow(loaded, f, reduce);
        reduce.Finish();
    }
    marks = std::move(own);
}

}  // namespace zu

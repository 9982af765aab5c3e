#include <algorithm>

#include "plot/Plot.h"
#include "state/NumberText.h"

namespace zu {
namespace {

// Lowers graphCount for the length of a pass, so that it names the row
// being drawn, and raises it again on every way out.
class CurrentRow {
public:
    explicit CurrentRow(Module1& m) : m_(m) { --m_.graphCount; }
    ~CurrentRow() { ++m_.graphCount; }
    CurrentRow(const CurrentRow&) = delete;
    CurrentRow& operator=(const CurrentRow&) = delete;

    GraphRow& row() { return m_.graphTable[static_cast<size_t>(m_.graphCount)]; }

private:
    Module1& m_;
};

Color ColorOf(const Form1Vars& f, int colorIndex) {
    return PaletteColor(f.colorTable[static_cast<size_t>(std::clamp(colorIndex, 0, 9))]);
}

int16_t NextColor(int16_t cursor) { return static_cast<int16_t>(cursor % 9 + 1); }

void HalveSteps(Form1Vars& f) {
    const float half = f.straightStep / 2;
    f.straightStep = half;
    f.curveStep = half;
}

void FirstSteps(const Module1& m, Form1Vars& f) {
    f.straightStep = ToFloat(m.axisMax / 5.0);
    f.curveStep = f.straightStep;
}

SweepInput InputOf(const Module1& m, const Form1Vars& f) {
    SweepInput in;
    in.axisMax = m.axisMax;
    in.drawMode = m.drawMode;
    const GraphRow& row = m.graphTable[static_cast<size_t>(m.graphCount)];
    std::copy_n(row.begin(), in.cells.size(), in.cells.begin());
    in.straightStep = f.straightStep;
    in.curveStep = f.curveStep;
    return in;
}

// Drops the first sweep sampled ahead, keeping its list for the next redraw
// (but not the long lists of deep passes, which would hold memory).
void RecycleFront(Workers& w) {
    std::vector<Mark>& marks = w.ahead.front().marks;
    if (marks.capacity() <= 65536 && w.spare.size() < 64) w.spare.push_back(std::move(marks));
    w.ahead.pop_front();
}

// The row's sweep, or the one a redraw sampled ahead for exactly these
// inputs and this surface's grid.
void Sample(Plotter& p) {
    Module1& m = p.m;
    Workers* w = p.workers;
    if (w && !w->ahead.empty() && m.graphCount >= 0 && m.graphCount < kMaxGraphs &&
        w->ahead.front().input == InputOf(m, p.f) && p.surface.Grid() == w->ahead.front().grid) {
        LoadCoefficients(m);  // what sampling the row does
        const Workers::Ahead& a = w->ahead.front();
        w->Wait(a.task);
        p.surface.DrawPrepared(a.marks, MarkerRadius(m), a.prepared);
        RecycleFront(*w);
        return;
    }
    SampleCurve(m, p.f, p.surface);
}

}  // namespace

Color GraphColor(const Form1Vars& f, const GraphRow& row) {
    return ColorOf(f, RoundToInt32(row[col::colorIndex]));
}

void DrawGraphLines(Plotter& p) {
    Module1& m = p.m;
    if (m.graphCount < 1) return;
    p.f.straightStep = 1;
    p.f.curveStep = 0.1f;
    CurrentRow current(m);
    GraphRow& row = current.row();
    m.colorCursor = p.f.redrawing == 1 ? RoundToInteger(row[col::colorIndex]) : NextColor(m.colorCursor);
    p.surface.SetPenColor(ColorOf(p.f, m.colorCursor));
    row[col::colorIndex] = m.colorCursor;
    Sample(p);
}

void DrawPointPass(Plotter& p) {
    Module1& m = p.m;
    Form1Vars& f = p.f;
    if (m.graphCount < 1) return;  // no graph left to draw (after the last erase)
    p.button.PassStarted();
    CurrentRow current(m);
    GraphRow& row = current.row();
    if (f.pointPlotStarted != 0) {
        Sample(p);
        row[col::passes] += 1;
        HalveSteps(f);
        p.beeper.Beep();
    } else {
        f.pointPlotStarted = 1;
        FirstSteps(m, f);
        if (f.redrawing == 1) {
            p.surface.SetPenColor(ColorOf(f, RoundToInt32(row[col::colorIndex])));
            for (int32_t k = RoundToInt32(row[col::passes]); k > 0; --k) {
                Sample(p);
                HalveSteps(f);
            }
        } else {
            m.colorCursor = NextColor(m.colorCursor);
            p.surface.SetPenColor(ColorOf(f, m.colorCursor));
            row[col::colorIndex] = m.colorCursor;
            Sample(p);
            row[col::passes] += 1;
            HalveSteps(f);
            p.beeper.Beep();
        }
    }
    p.button.PassEnded();
}

void SampleAhead(Plotter& p, const PixelGrid& grid) {
    if (!p.workers) return;
    DropAhead(p);
    // The sweeps in the order the replay draws them, with the steps it uses:
    // lines at 1 and 0.1, point passes from axisMax / 5, halving.
    Workers& w = *p.workers;
    Module1 m = p.m;
    Form1Vars f;
    auto add = [&] {
        Workers::Ahead a{InputOf(m, f), grid, w.ahead.size(), {}, {}};
        if (!w.spare.empty()) {
            a.marks = std::move(w.spare.back());
            w.spare.pop_back();
        }
        w.ahead.push_back(std::move(a));
    };
    for (m.graphCount = 0; m.graphCount < p.m.graphCount && m.graphCount < kMaxGraphs; ++m.graphCount) {
        const GraphRow& row = m.graphTable[static_cast<size_t>(m.graphCount)];
        m.drawMode = static_cast<DrawMode>(RoundToInteger(row[col::mode]));
        if (m.drawMode == DrawMode::Lines) {
            f.straightStep = 1;
            f.curveStep = 0.1f;
            add();
            continue;
        }
        FirstSteps(m, f);
        for (int32_t k = RoundToInt32(row[col::passes]); k > 0; --k) {
            add();
            HalveSteps(f);
        }
    }
    // The tasks hold the sweeps by address: a deque keeps its elements in
    // place while the replay drops them from the front.
    std::vector<Workers::Ahead*> sweeps;
    for (Workers::Ahead& a : w.ahead) sweeps.push_back(&a);
    w.Start(sweeps.size(), [sweeps](size_t i) {
        Workers::Ahead& a = *sweeps[i];
        const SweepInput& in = a.input;
        Module1 one;
        one.axisMax = in.axisMax;
        one.drawMode = in.drawMode;
        one.graphCount = 0;
        std::copy(in.cells.begin(), in.cells.end(), one.graphTable[0].begin());
        LoadCoefficients(one);
        Form1Vars steps;
        steps.straightStep = in.straightStep;
        steps.curveStep = in.curveStep;
        SampleReduced(one, steps, a.grid, a.marks);
        // The pen of the graphs, as far as the grid tells it (a surface
        // with another pen draws the marks instead).
        a.prepared.Prepare(a.marks, a.grid, a.grid.lineReach - 2, MarkerRadius(one) * a.grid.sx);
    });
}

void DropAhead(Plotter& p) {
    if (!p.workers) return;
    p.workers->Finish();
    while (!p.workers->ahead.empty()) RecycleFront(*p.workers);
}

void SelectPoints(Module1& m, Form1Vars& f, Surface& s) {
    m.drawMode = DrawMode::Points;
    f.pointPlotStarted = 0;
    s.SetFillMode(FillMode::Filled);
}

void SelectLines(Module1& m, Surface& s) {
    m.drawMode = DrawMode::Lines;
    s.SetFillMode(FillMode::Hollow);
}

}  // namespace zu

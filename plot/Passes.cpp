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

// The row's sweep, or the one a redraw sampled ahead for exactly these inputs.
void Sample(Plotter& p) {
    Module1& m = p.m;
    if (p.workers && !p.workers->ahead.empty() && m.graphCount >= 0 && m.graphCount < kMaxGraphs &&
        p.workers->ahead.front().input == InputOf(m, p.f)) {
        LoadCoefficients(m);  // what sampling the row does
        p.surface.DrawMarks(p.workers->ahead.front().marks, MarkerRadius(m));
        RecycleFront(*p.workers);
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

void SampleAhead(Plotter& p) {
    if (!p.workers) return;
    const std::optional<PixelGrid> grid = p.surface.Grid();
    if (!grid) return;
    // The sweeps in the order the replay draws them, with the steps it uses:
    // lines at 1 and 0.1, point passes from axisMax / 5, halving.
    std::vector<SweepInput> inputs;
    Module1 m = p.m;
    Form1Vars f;
    for (m.graphCount = 0; m.graphCount < p.m.graphCount && m.graphCount < kMaxGraphs; ++m.graphCount) {
        const GraphRow& row = m.graphTable[static_cast<size_t>(m.graphCount)];
        m.drawMode = static_cast<DrawMode>(RoundToInteger(row[col::mode]));
        if (m.drawMode == DrawMode::Lines) {
            f.straightStep = 1;
            f.curveStep = 0.1f;
            inputs.push_back(InputOf(m, f));
            continue;
        }
        FirstSteps(m, f);
        for (int32_t k = RoundToInt32(row[col::passes]); k > 0; --k) {
            inputs.push_back(InputOf(m, f));
            HalveSteps(f);
        }
    }
    std::vector<std::vector<Mark>> marks(inputs.size());
    for (size_t i = 0; i < marks.size() && !p.workers->spare.empty(); ++i) {
        marks[i] = std::move(p.workers->spare.back());
        p.workers->spare.pop_back();
    }
    p.workers->Run(inputs.size(), [&](size_t i) {
        const SweepInput& in = inputs[i];
        Module1 one;
        one.axisMax = in.axisMax;
        one.drawMode = in.drawMode;
        one.graphCount = 0;
        std::copy(in.cells.begin(), in.cells.end(), one.graphTable[0].begin());
        LoadCoefficients(one);
        Form1Vars steps;
        steps.straightStep = in.straightStep;
        steps.curveStep = in.curveStep;
        SampleReduced(one, steps, *grid, marks[i]);
    });
    p.workers->ahead.clear();
    for (size_t i = 0; i < inputs.size(); ++i) p.workers->ahead.push_back({inputs[i], std::move(marks[i])});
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

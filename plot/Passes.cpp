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
    SampleCurve(m, p.f, p.surface);
}

void DrawPointPass(Plotter& p) {
    Module1& m = p.m;
    Form1Vars& f = p.f;
    if (m.graphCount < 1) return;  // no graph left to draw (after the last erase)
    p.button.PassStarted();
    CurrentRow current(m);
    GraphRow& row = current.row();
    if (f.pointPlotStarted != 0) {
        SampleCurve(m, f, p.surface);
        row[col::passes] += 1;
        HalveSteps(f);
        p.beeper.Beep();
    } else {
        f.pointPlotStarted = 1;
        FirstSteps(m, f);
        if (f.redrawing == 1) {
            p.surface.SetPenColor(ColorOf(f, RoundToInt32(row[col::colorIndex])));
            for (int32_t k = RoundToInt32(row[col::passes]); k > 0; --k) {
                SampleCurve(m, f, p.surface);
                HalveSteps(f);
            }
        } else {
            m.colorCursor = NextColor(m.colorCursor);
            p.surface.SetPenColor(ColorOf(f, m.colorCursor));
            row[col::colorIndex] = m.colorCursor;
            SampleCurve(m, f, p.surface);
            row[col::passes] += 1;
            HalveSteps(f);
            p.beeper.Beep();
        }
    }
    p.button.PassEnded();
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

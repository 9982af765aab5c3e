/*
 * Draws the graph in row graphCount - 1 of the table, as lines in one go or as points over
 * repeated passes whose step halves each time. A pass picks the colour, sets the steps in
 * Form1Vars and hands a CurveInput built from module, row and steps to the samplers. The row keeps
 * its colour index, and for points its pass count, so that a redraw can repeat the picture. The
 * drawing functions read the mode that SelectPoints or SelectLines left behind.
 */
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

    // Needs graphCount to have been at least 1 before construction: from 0 the index would be -1,
    // cast to a huge size_t. Both drawing functions return early for that.
    GraphRow& row() { return m_.graphTable[static_cast<size_t>(m_.graphCount)]; }

private:
    Module1& m_;
};

Color ColorOf(const Form1Vars& f, int colorIndex) {
    return PaletteColor(f.colorTable[static_cast<size_t>(std::clamp(colorIndex, 0, 9))]);
}

// Cycles through 1..9, so 0 gives 1 and 9 wraps to 1; entry 0 is not handed out.
int16_t NextColor(int16_t cursor) { return static_cast<int16_t>(cursor % 9 + 1); }

// Both steps come from straightStep; the old curveStep is discarded.
void HalveSteps(Form1Vars& f) {
    const float half = f.straightStep / 2;
    f.straightStep = half;
    f.curveStep = half;
}

void FirstSteps(const Module1& m, Form1Vars& f) {
    f.straightStep = ToFloat(m.axisMax / 5.0);
    f.curveStep = f.straightStep;
}

bool InRange(const Module1& m) {
    return m.graphCount >= 0 && m.graphCount < static_cast<int16_t>(m.graphTable.size());
}

}  // namespace

Color GraphColor(const Form1Vars& f, const GraphRow& row) {
    return ColorOf(f, RoundToInt32(row[col::colorIndex]));
}

CurveInput InputOf(const Module1& m, const Form1Vars& f) {
    CurveInput in;
    if (InRange(m)) in.kind = KindOf(m.graphTable[static_cast<size_t>(m.graphCount)][col::kind]);
    in.a = m.coefA;
    in.b = m.coefB;
    in.c = m.coefC;
    in.d = m.coefD;
    in.axisMax = m.axisMax;
    in.mode = m.drawMode;
    in.straightStep = f.straightStep;
    in.curveStep = f.curveStep;
    return in;
}

// Writes only the coefficients the row's kind uses; the others keep the values of an earlier
// graph.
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
    SampleCurve(InputOf(m, f), s);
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
    // Comes after the early return, so that each PassStarted is matched by PassEnded.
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
            const int32_t passes = RoundToInt32(row[col::passes]);
            if (passes > 0) {
                // InputOf reads the coefficients from the module, so they must be loaded first.
                LoadCoefficients(m);
                SamplePasses(InputOf(m, f), passes, p.surface);
            }
            // SamplePasses halves its own copies, so the shared steps catch up here: with axisMax
            // 10 and 3 passes it draws at 2, 1 and 0.5, and this leaves 0.25 for the next pass.
            for (int32_t k = passes; k > 0; --k) HalveSteps(f);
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
    // Makes the next DrawPointPass begin again at axisMax / 5.
    f.pointPlotStarted = 0;
    s.SetFillMode(FillMode::Filled);
}

void SelectLines(Module1& m, Surface& s) {
    m.drawMode = DrawMode::Lines;
    s.SetFillMode(FillMode::Hollow);
}

}  // namespace zu

#include <algorithm>
#include <atomic>
#include <thread>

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

// Runs task(0) .. task(count - 1) on the machine's cores, the highest first.
template <typename Task>
void Parallel(size_t count, Task&& task) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) task(count - 1 - i);
    };
    const size_t helpers = std::min<size_t>(count, std::max(1U, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

// The replay of `passes` point passes on a surface that draws pixels. Each
// pass is its own sweep from -axisMax at its own steps, so the passes are
// sampled side by side, with the repeats the surface would stamp alike left
// out, and then drawn one after the other in their order: the same picture
// as sampling and drawing them in turn.
void ReplayOnPixels(Plotter& p, int32_t passes, const PixelGrid& grid) {
    Module1& m = p.m;
    LoadCoefficients(m);  // what sampling the row does, once for every pass
    std::vector<Form1Vars> steps(static_cast<size_t>(passes), p.f);
    for (size_t k = 0; k < steps.size(); ++k) {
        steps[k] = p.f;
        HalveSteps(p.f);
    }
    std::vector<std::vector<Mark>> marks(steps.size());
    Parallel(steps.size(), [&](size_t k) { marks[k] = SampleReduced(m, steps[k], grid); });
    const float radius = MarkerRadius(m);
    for (const std::vector<Mark>& pass : marks) p.surface.DrawMarks(pass, radius);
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
            const int32_t passes = RoundToInt32(row[col::passes]);
            const std::optional<PixelGrid> grid = p.surface.Grid();
            if (grid && passes > 1) {
                ReplayOnPixels(p, passes, *grid);
            } else {
                for (int32_t k = passes; k > 0; --k) {
                    SampleCurve(m, f, p.surface);
                    HalveSteps(f);
                }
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

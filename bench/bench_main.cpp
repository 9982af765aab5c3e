// Benchmarks of what the pupil waits for: the plane, the full redraws, the
// point passes, every press, and the start-up. Each figure of the program
// stands beside a reference measured in the same run (bench/NearLimit.h:
// the same final pixels written from a list made beforehand; Qt's painter;
// the plain in-order drawing; a minimal Qt window), and the ratios are
// printed at the end. ./benchmark pins the run to one core. Nothing here
// fails on time.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Form1.h"
#include "bench/NearLimit.h"
#include "canvas/Mouse.h"
#include "plane/Plane.h"
#include "plot/Plot.h"
#include "plot/Runs.h"
#include "program/Program.h"
#include "state/NumberText.h"
#include "tests/support/Doubles.h"
#include "tests/support/FakePort.h"
#include "toolkit/Pict.h"
#include "toolkit/Print.h"
#include "toolkit/Style.h"
#include "toolkit/Ui.h"
#include "toolkit/Widgets.h"

extern char** environ;

namespace zu::bench {
namespace {

struct Graph {
    GraphKind kind;
    float a, b, c, d;
};

// y = x, 4/x, 2x - 3, 0.5x², x³ - 300x, 0.01x³, 0.001x⁴, -x², -0.02x³, 3x².
constexpr Graph kTen[] = {
    {GraphKind::Proportional, 1, 0, 0, 0},   {GraphKind::InverseProportional, 4, 0, 0, 0},
    {GraphKind::Linear, 2, -3, 0, 0},        {GraphKind::SquareLaw, 0.5f, 0, 0, 0},
    {GraphKind::GeneralCubic, 1, 0, -300, 0}, {GraphKind::CubeLaw, 0.01f, 0, 0, 0},
    {GraphKind::FourthPowerLaw, 0.001f, 0, 0, 0}, {GraphKind::SquareLaw, -1, 0, 0, 0},
    {GraphKind::CubeLaw, -0.02f, 0, 0, 0},   {GraphKind::SquareLaw, 3, 0, 0, 0},
};
// A second set, chosen apart from the drawing's own: what a lesson draws,
// with the flat curves whose long runs of short segments cost the most.
constexpr Graph kOutside[] = {
    {GraphKind::Proportional, 2, 0, 0, 0},      {GraphKind::Linear, -1, 4, 0, 0},
    {GraphKind::SquareLaw, -0.05f, 0, 0, 0},    {GraphKind::CubeLaw, 0.002f, 0, 0, 0},
    {GraphKind::FourthPowerLaw, -0.0001f, 0, 0, 0}, {GraphKind::InverseProportional, 12, 0, 0, 0},
    {GraphKind::SquareLaw, 0.5f, 0, 0, 0},      {GraphKind::GeneralCubic, 0.01f, -0.1f, -2, 3},
    {GraphKind::Linear, 0.25f, -6, 0, 0},       {GraphKind::InverseProportional, -2, 0, 0, 0},
};
constexpr Graph kParabola{GraphKind::SquareLaw, 0.02f, 0, 0, 0};

// A state to start the program from, its graphs already in the table.
struct Scene {
    Model model;
    Module1& m = model.m;
    Form1Vars& f = model.f;
    test::FakePort port;

    void AddRow(Graph g, DrawMode mode, int passes) {
        GraphRow& row = m.graphTable[static_cast<size_t>(m.graphCount)];
        row = {g.kind, g.a, g.b, g.c, g.d, mode, passes, static_cast<int16_t>(m.graphCount % 9 + 1)};
        ++m.graphCount;
    }
    void TenLineGraphs() {
        m.axisMax = 50;
        for (const Graph& g : kTen) AddRow(g, DrawMode::Lines, 0);
    }
    void OutsideLineGraphs(int16_t max) {
        m.axisMax = max;
        for (const Graph& g : kOutside) AddRow(g, DrawMode::Lines, 0);
    }
    // y = 0.01k·x², k = 1..10, in points with `passes` passes each.
    void TenPointGraphs(int16_t max, int passes) {
        m.axisMax = max;
        m.drawMode = DrawMode::Points;
        for (int k = 1; k <= 10; ++k)
            AddRow({GraphKind::SquareLaw, 0.01f * static_cast<float>(k), 0, 0, 0}, DrawMode::Points, passes);
    }
    // y = 4/x, the cubic x³/1000 - x/2, and x⁴/10000 (scaled to the maximum), 20 passes each.
    void ThreeCurves(int16_t max) {
        m.axisMax = max;
        m.drawMode = DrawMode::Points;
        const float s = max / 50.0f;
        AddRow({GraphKind::InverseProportional, 4 * s * s, 0, 0, 0}, DrawMode::Points, 20);
        AddRow({GraphKind::GeneralCubic, 0.001f / s, 0, -0.5f, 0}, DrawMode::Points, 20);
        AddRow({GraphKind::FourthPowerLaw, 0.0001f / (s * s * s), 0, 0, 0}, DrawMode::Points, 20);
    }
    // One graph in points, `pass` - 1 passes already drawn, the next press due.
    void PointGraph(Graph g, int16_t max, int pass) {
        model = Model{};
        m.axisMax = max;
        m.drawMode = DrawMode::Points;
        AddRow(g, DrawMode::Points, pass - 1);
        f.pointPlotStarted = true;
        f.straightStep = f.curveStep = static_cast<float>(ToFloat(max / 5.0) / std::ldexp(1.0, pass - 1));
    }
    CurveInput Newest() const {
        const GraphRow& r = m.graphTable[static_cast<size_t>(m.graphCount - 1)];
        return {r.kind, r.a, r.b, r.c, r.d, m.axisMax, r.mode, f.straightStep, f.curveStep};
    }
};

// The right button's full redraw.
void Redraw(Program& p) { p.PressOnPlane(MouseButton::kRight, 0, 0); }
// Markers are filled while points are chosen.
void Points(Surface& s) { s.SetFillMode(FillMode::Filled); }

// The program's surface, with the window's fonts; one for the whole run.
RasterSurface& RealSurface() {
    static QWidget* owner = new QWidget;
    static Pict* pict = new Pict(owner, QSize(653, 533));
    return pict->surface();
}

PixelBuffer BufferOf(QImage& image) {
    return {reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(), image.bytesPerLine() / 4};
}

void PlaneOn(Surface& s, int16_t max) { DrawPlane(max, s); }

// What a drawing on the program's surface comes to in device pixels: the
// marks the program draws, or (`inOrder`) every sample's line that leaves
// its pixel.
DevicePicture PictureOf(const std::function<void(Surface&)>& draw, bool inOrder = false, double ratio = 1) {
    DeviceRecorder rec(653, 533, ratio, inOrder);
    draw(rec);
    return rec.picture;
}

// The screen-bounded reference: the same final pixels written from the
// list, the surface cleared first unless the picture is drawn over another.
void NearLimit(benchmark::State& state, const DevicePicture& pic, bool clear = true) {
    QImage image(pic.width, pic.height, QImage::Format_RGB32);
    const PreparedStamps stamps(pic, BufferOf(image));
    for (auto _ : state) DrawNearLimit(pic, stamps, BufferOf(image), clear);
    state.counters["marks"] = static_cast<double>(pic.order.size());
}

// ---- The plane and the full redraw of ten line graphs -------------------

void RedrawLinesOn(Surface& s) {
    Scene scene;
    scene.TenLineGraphs();
    Program p(s, scene.port, scene.model);
    Redraw(p);
}

void BM_DrawPlane(benchmark::State& state) {
    for (auto _ : state) PlaneOn(RealSurface(), static_cast<int16_t>(state.range(0)));
}
void BM_DrawPlane_NearLimit(benchmark::State& state) {
    NearLimit(state, PictureOf([&](Surface& s) { PlaneOn(s, static_cast<int16_t>(state.range(0))); }));
}

void BM_RedrawLines(benchmark::State& state) {
    Scene scene;
    scene.TenLineGraphs();
    Program p(RealSurface(), scene.port, scene.model);
    for (auto _ : state) Redraw(p);
}
void BM_RedrawLines_NearLimit(benchmark::State& state) { NearLimit(state, PictureOf(RedrawLinesOn, true)); }
// Qt's painter over the segments of the in-order drawing (each sample's line
// that leaves its pixel), whichever way the program draws them: its own
// calls would give the painter more to draw where it draws sample by sample.
void BM_RedrawLines_QPainter(benchmark::State& state) {
    const DevicePicture pic = PictureOf(RedrawLinesOn, true);
    QImage image(653, 533, QImage::Format_RGB32);
    for (auto _ : state) DrawWithQPainter(pic, image);
    state.counters["segments"] = static_cast<double>(pic.segments.size());
}

// The outside set, at the start maximum and at 50, beside Qt's painter over its segments.
void RedrawOutsideOn(Surface& s, int16_t max) {
    Scene scene;
    scene.OutsideLineGraphs(max);
    Program p(s, scene.port, scene.model);
    Redraw(p);
}
void BM_RedrawOutsideLines(benchmark::State& state) {
    Scene scene;
    scene.OutsideLineGraphs(static_cast<int16_t>(state.range(0)));
    Program p(RealSurface(), scene.port, scene.model);
    for (auto _ : state) Redraw(p);
}
void BM_RedrawOutsideLines_QPainter(benchmark::State& state) {
    const auto max = static_cast<int16_t>(state.range(0));
    const DevicePicture pic = PictureOf([&](Surface& s) { RedrawOutsideOn(s, max); }, true);
    QImage image(653, 533, QImage::Format_RGB32);
    for (auto _ : state) DrawWithQPainter(pic, image);
    state.counters["segments"] = static_cast<double>(pic.segments.size());
}

// ---- Point passes --------------------------------------------------------

// Samples of pass k of a power law at 50: from -50 to 51 by 2^-(k-1).
double Samples(int pass) { return 101.0 * std::ldexp(1.0, pass - 1) + 1; }

// The library's own drawing by spots, with a formula that counts how often
// it is worked out (at a sample, or over a stretch).
template <typename Formula>
struct Counting {
    const Formula& f;
    mutable size_t* n;
    bool operator()(float x, float& y) const {
        ++*n;
        return f(x, y);
    }
    formula::Enclosure Enclose(float a, float b) const {
        ++*n;
        return f.Enclose(a, b);
    }
    formula::Enclosure EncloseFrom(float a, float va, float b) const {
        ++*n;
        return f.EncloseFrom(a, va, b);
    }
};
size_t Evaluations(const CurveInput& in, const PixelGrid& grid) {
    const CurveParts parts = PartsOf(in);
    const formula::OverX<GraphKind::SquareLaw> formula(in);
    size_t n = 0;
    const SpotMap spots(grid, 8);
    SegmentState seg{false, false};
    for (size_t i = 0; i < parts.count; ++i) {
        const Counter counter(parts.part[i].sweep);
        const Counting<formula::OverX<GraphKind::SquareLaw>> counting{formula, &n};
        const Finder finder(counter, counting, false, spots);
        DrawBySpots(finder, false, seg, [](MarkKind, float, float) {});
    }
    return n;
}

// Pass `pass` of one graph, over a plane that is not kept in the recording.
void DrawPass(DeviceRecorder& s, Graph g, int16_t max, int pass) {
    Scene scene;
    PlaneOn(s, max);
    s.Forget();
    Points(s);
    scene.PointGraph(g, max, pass);
    Program p(s, scene.port, scene.model);
    p.PlotPoints();
}

DevicePicture PassPicture(Graph g, int16_t max, int pass) {
    DeviceRecorder rec(653, 533, 1);
    DrawPass(rec, g, max, pass);
    return rec.picture;
}

void Pass(benchmark::State& state, int16_t max, bool inOrder) {
    const int pass = static_cast<int>(state.range(0));
    RasterSurface& surface = RealSurface();
    test::NullSurface nothing;
    test::InOrderSurface plain(nothing, surface);
    Surface& s = inOrder ? static_cast<Surface&>(plain) : surface;
    Scene scene;
    PlaneOn(surface, max);
    Points(s);
    std::optional<Program> p;
    for (auto _ : state) {
        state.PauseTiming();
        scene.PointGraph(kParabola, max, pass);
        p.emplace(s, scene.port, scene.model);
        state.ResumeTiming();
        p->PlotPoints();
    }
    if (max == 50) state.counters["samples"] = Samples(pass);
    if (!inOrder) {
        scene.PointGraph(kParabola, max, pass);
        PlaneOn(surface, max);
        state.counters["evaluations"] = static_cast<double>(Evaluations(scene.Newest(), *surface.Grid()));
        state.counters["marks"] = static_cast<double>(
            PassPicture(kParabola, max, pass).markers.size());
    }
}
void BM_PointPass(benchmark::State& state) { Pass(state, 50, false); }
void BM_PointPass_InOrder(benchmark::State& state) { Pass(state, 50, true); }
void BM_PointPass_NearLimit(benchmark::State& state) {
    NearLimit(state, PassPicture(kParabola, 50, static_cast<int>(state.range(0))), false);
}
// Pass 19 at maxima whose steps round: 13/5 and 7/5 are no binary fractions.
void BM_PointPass19At(benchmark::State& state) {
    const auto max = static_cast<int16_t>(state.range(0));
    state.SetLabel("pass 19");
    benchmark::State* st = &state;
    const int pass = 19;
    RasterSurface& surface = RealSurface();
    Scene scene;
    PlaneOn(surface, max);
    Points(surface);
    std::optional<Program> p;
    for (auto _ : *st) {
        st->PauseTiming();
        scene.PointGraph(kParabola, max, pass);
        p.emplace(surface, scene.port, scene.model);
        st->ResumeTiming();
        p->PlotPoints();
    }
}
void BM_PointPass19At_NearLimit(benchmark::State& state) {
    NearLimit(state, PassPicture(kParabola, static_cast<int16_t>(state.range(0)), 19), false);
}

// ---- Full redraws of point graphs -----------------------------------------

// Peak resident memory since the last reset, in MB (Linux).
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double StatusMB(const std::string& field, const std::string& file = "/proc/self/status") {
    std::ifstream status(file);
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}

void RedrawPointsOn(Surface& s, Scene& scene) {
    Points(s);
    Program p(s, scene.port, scene.model);
    Redraw(p);
}

void BM_RedrawTenPointGraphs(benchmark::State& state) {
    Scene scene;
    scene.TenPointGraphs(static_cast<int16_t>(state.range(0)), 20);
    RasterSurface& s = RealSurface();
    Points(s);
    Program p(s, scene.port, scene.model);
    ResetPeakMemory();
    for (auto _ : state) Redraw(p);
    state.counters["peak MB"] = StatusMB("VmHWM");
}
void BM_RedrawTenPointGraphs_NearLimit(benchmark::State& state) {
    NearLimit(state, PictureOf([&](Surface& s) {
                  Scene scene;
                  scene.TenPointGraphs(static_cast<int16_t>(state.range(0)), 20);
                  RedrawPointsOn(s, scene);
              }));
}
// In order only for passes up to 12: 20 would take most of a minute.
void BM_RedrawTenPointGraphs12(benchmark::State& state) {
    Scene scene;
    scene.TenPointGraphs(50, 12);
    RasterSurface& s = RealSurface();
    Points(s);
    Program p(s, scene.port, scene.model);
    for (auto _ : state) Redraw(p);
}
void BM_RedrawTenPointGraphs12_InOrder(benchmark::State& state) {
    Scene scene;
    scene.TenPointGraphs(50, 12);
    test::NullSurface nothing;
    test::InOrderSurface plain(nothing, RealSurface());
    Points(plain);
    Program p(plain, scene.port, scene.model);
    for (auto _ : state) Redraw(p);
}

void BM_RedrawThreeCurves(benchmark::State& state) {
    Scene scene;
    scene.ThreeCurves(static_cast<int16_t>(state.range(0)));
    RasterSurface& s = RealSurface();
    Points(s);
    Program p(s, scene.port, scene.model);
    for (auto _ : state) Redraw(p);
}
void BM_RedrawThreeCurves_NearLimit(benchmark::State& state) {
    NearLimit(state, PictureOf([&](Surface& s) {
                  Scene scene;
                  scene.ThreeCurves(static_cast<int16_t>(state.range(0)));
                  RedrawPointsOn(s, scene);
              }));
}

// The press has found the counter stalled: the step no longer moves a sample.
bool Stalled(int16_t max, float step) {
    const float edge = -static_cast<float>(max), near = -ToFloat(std::sqrt(4.0));
    return edge + step / 10.0f == edge && edge + step == edge && near + step == near;
}

// Every press of graph g's point button at `max`, from the first up to the
// one that finds the counter stalled (59 at the most), each timed:
// pressed(press, seconds). The presses made, each a pass drawn.
template <typename Pressed>
int PressToTheStall(RasterSurface& surface, const Graph& g, int16_t max, Pressed&& pressed) {
    Scene scene;
    PlaneOn(surface, max);
    Points(surface);
    scene.PointGraph(g, max, 1);
    scene.f.pointPlotStarted = false;
    Program p(surface, scene.port, scene.model);
    constexpr int kMost = 59;
    for (int press = 1; press <= kMost; ++press) {
        const auto t0 = std::chrono::steady_clock::now();
        p.PlotPoints();
        pressed(press, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (Stalled(max, 2 * p.State().f.straightStep)) return press;  // the step this press sampled at
    }
    return kMost;
}

// Every press of the point button, from the first to the one that finds the
// counter stalled at its first sample, of every kind at every maximum: the
// slowest press of all.
void BM_EveryPress(benchmark::State& state) {
    const Graph kinds[] = {
        {GraphKind::Proportional, 0.5f, 0, 0, 0},     {GraphKind::InverseProportional, 4, 0, 0, 0},
        {GraphKind::Linear, 0.5f, 1, 0, 0},            {GraphKind::SquareLaw, 0.5f, 0, 0, 0},
        {GraphKind::GeneralCubic, 0.5f, 1, -2, 1},     {GraphKind::CubeLaw, 0.5f, 0, 0, 0},
        {GraphKind::FourthPowerLaw, 0.5f, 0, 0, 0},
    };
    RasterSurface& surface = RealSurface();
    double slowest = 0;
    std::string where;
    int presses = 0;
    for (auto _ : state) {
        for (const Graph& g : kinds) {
            for (int16_t max = 1; max <= 50; ++max) {
                presses += PressToTheStall(surface, g, max, [&](int press, double s) {
                    if (s <= slowest) return;
                    slowest = s;
                    where = "kind " + std::to_string(static_cast<int>(g.kind)) + " at " + std::to_string(max) +
                            ", press " + std::to_string(press);
                });
            }
        }
    }
    state.counters["slowest press ms"] = slowest * 1000;
    state.counters["presses"] = presses;
    state.SetLabel("slowest: " + where);
}

// General cubics near their turning points, where proving samples alike
// is hardest: every press of each up to the one that finds the counter
// stalled, at maximum 7, and the slowest of them.
constexpr Graph kHardCubics[] = {
    {GraphKind::GeneralCubic, 0.722f, -0.001f, -9, -5},
    {GraphKind::GeneralCubic, 1.0f / 3, 1, -2, 1},
};

void BM_CubicPresses(benchmark::State& state) {
    RasterSurface& surface = RealSurface();
    const auto max = static_cast<int16_t>(state.range(0));
    double slowest = 0;
    std::string where;
    for (auto _ : state) {
        for (size_t k = 0; k < std::size(kHardCubics); ++k) {
            Scene scene;
            PlaneOn(surface, max);
            Points(surface);
            scene.PointGraph(kHardCubics[k], max, 1);
            scene.f.pointPlotStarted = false;
            Program p(surface, scene.port, scene.model);
            for (int press = 1; press <= 24; ++press) {
                const auto t0 = std::chrono::steady_clock::now();
                p.PlotPoints();
                const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                if (s > slowest) {
                    slowest = s;
                    where = "cubic " + std::to_string(k) + ", press " + std::to_string(press);
                }
            }
        }
    }
    state.counters["slowest press ms"] = slowest * 1000;
    state.SetLabel("slowest: " + where);
}

// Ten such cubics (the two above, shifted), 25 passes each, redrawn.
void TenCubics(Scene& scene, int16_t max) {
    scene.m.axisMax = max;
    scene.m.drawMode = DrawMode::Points;
    for (int k = 0; k < 10; ++k) {
        Graph g = kHardCubics[k % 2];
        g.d += static_cast<float>(k / 2);
        scene.AddRow(g, DrawMode::Points, 25);
    }
}
// At the device pixel ratio range(1) / 10, with text as blocks (the plane's
// tick labels are the only text drawn).
void BM_RedrawTenCubics(benchmark::State& state) {
    Scene scene;
    TenCubics(scene, static_cast<int16_t>(state.range(0)));
    test::BlockGlyphs glyphs;
    RasterSurface s(653, 533, static_cast<double>(state.range(1)) / 10, glyphs);
    Points(s);
    Program p(s, scene.port, scene.model);
    for (auto _ : state) Redraw(p);
}
void BM_RedrawTenCubics_NearLimit(benchmark::State& state) {
    NearLimit(state, PictureOf(
                         [&](Surface& s) {
                             Scene scene;
                             TenCubics(scene, static_cast<int16_t>(state.range(0)));
                             RedrawPointsOn(s, scene);
                         },
                         false, static_cast<double>(state.range(1)) / 10));
}

// ---- The sweep: seeded random coefficients, as pupils type them ----------

// A coefficient as typed: a whole number, a decimal, a fraction, or one of
// the extremes the dialogs allow. The text goes through the program's own
// reading, as the dialog's would.
struct Typed {
    std::mt19937 random{20261225};
    int Below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    std::string Text() {
        const int sign = Below(2) ? 1 : -1;
        switch (Below(6)) {
        case 0: return std::to_string(sign * (1 + Below(20)));
        case 1: return Joined(sign < 0 ? "-0" : "0", ".", 1 + Below(9));
        case 2: return Joined(std::to_string(sign * Below(10)), ".", 10 + Below(90));
        case 3: return Joined(std::to_string(sign * (1 + Below(5))), "/", 2 + Below(8));
        case 4: return sign < 0 ? "-0.001" : "0.001";
        default: return sign < 0 ? "-1000" : "1000";
        }
    }
    static std::string Joined(const std::string& head, const char* between, int tail) {
        char s[48];
        std::snprintf(s, sizeof s, "%s%s%d", head.c_str(), between, tail);
        return s;
    }
    float Value() { return ToFloat(ParseNumber(Text())); }
    // For b, c and d a pupil also types 0.
    float ValueOrZero() { return Below(4) == 0 ? 0.0f : Value(); }
};

std::string Describe(const Graph& g) {
    char s[160];
    std::snprintf(s, sizeof s, "kind %d a=%g b=%g c=%g d=%g", static_cast<int>(g.kind), static_cast<double>(g.a),
                  static_cast<double>(g.b), static_cast<double>(g.c), static_cast<double>(g.d));
    return s;
}

// Every kind, the maxima 1, 2, 7, 13, 29 and 50, the device pixel ratios 1,
// 1.5, 2 and 3, four graphs of random typed coefficients each, every point
// press up to the stall; then, at each maximum and ratio, the last ten of
// those graphs with all their passes redrawn. The slowest press and the
// slowest redraw, with the scene that gave them.
void BM_Sweep(benchmark::State& state) {
    constexpr int16_t kMaxima[] = {1, 2, 7, 13, 29, 50};
    constexpr double kRatios[] = {1, 1.5, 2, 3};
    constexpr int kEach = 4;
    test::BlockGlyphs glyphs;
    double slowestPress = 0, slowestRedraw = 0;
    std::string pressAt, redrawAt;
    int presses = 0, redraws = 0;
    for (auto _ : state) {
        Typed typed;
        for (const double ratio : kRatios) {
            RasterSurface surface(653, 533, ratio, glyphs);
            for (const int16_t max : kMaxima) {
                Scene ten;
                ten.m.axisMax = max;
                ten.m.drawMode = DrawMode::Points;
                std::vector<std::pair<Graph, int>> drawn;
                for (const KindDescriptor& kind : Kinds()) {
                    for (int k = 0; k < kEach; ++k) {
                        Graph g{kind.kind, typed.Value(), typed.ValueOrZero(), typed.ValueOrZero(), typed.ValueOrZero()};
                        const int made = PressToTheStall(surface, g, max, [&](int press, double t) {
                            if (t <= slowestPress) return;
                            slowestPress = t;
                            char at[64];
                            std::snprintf(at, sizeof at, ", ratio %g, max %d, press %d", ratio, max, press);
                            pressAt = Describe(g) + at;
                        });
                        presses += made;
                        drawn.emplace_back(g, made);
                    }
                }
                // Ten of them, picked at random, every one with all its passes.
                std::string graphs;
                for (int k = 0; k < 10; ++k) {
                    const auto& [g, passes] = drawn[static_cast<size_t>(typed.Below(static_cast<int>(drawn.size())))];
                    ten.AddRow(g, DrawMode::Points, passes);
                    graphs += "\n         " + Describe(g) + ", " + std::to_string(passes) + " passes";
                }
                Points(surface);
                Program p(surface, ten.port, ten.model);
                const auto t0 = std::chrono::steady_clock::now();
                Redraw(p);
                const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                ++redraws;
                if (t > slowestRedraw) {
                    slowestRedraw = t;
                    char at[64];
                    std::snprintf(at, sizeof at, "ratio %g, max %d:", ratio, max);
                    redrawAt = at + graphs;
                }
            }
        }
    }
    state.counters["slowest press ms"] = slowestPress * 1000;
    state.counters["slowest redraw ms"] = slowestRedraw * 1000;
    state.counters["presses"] = presses;
    state.counters["redraws"] = redraws;
    std::printf("sweep: slowest press %.2f ms (%s)\n       slowest redraw %.2f ms (%s)\n", slowestPress * 1000,
                pressAt.c_str(), slowestRedraw * 1000, redrawAt.c_str());
}

// ---- Start-up, threads, idle, memory: the real program ---------------------

std::string gProgram, gHello;

// Starts `path` and waits for the X server to map its first top-level
// window (`mapped`, seconds from the start) and for the first picture drawn
// into it (`drawn`, through the Damage extension); leaves the process running.
struct Started {
    double mapped = -1, drawn = -1;
};
Started StartMapped(xcb_connection_t* c, const std::string& path, pid_t& pid) {
    Started started;
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // The children show real windows: not on the benchmark's offscreen platform.
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.push_back(*e);
    env.push_back(nullptr);
    const uint8_t damageEvent = xcb_get_extension_data(c, &xcb_damage_id)->first_event;
    const auto t0 = std::chrono::steady_clock::now();
    auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, env.data()) != 0) return started;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (started.drawn < 0) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            if (poll(&fd, 1, 20000) <= 0) return started;  // nothing in 20 s
            continue;
        }
        const uint8_t type = e->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            // Watched from its creation, before anything can be drawn in it.
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(e);
            xcb_damage_create(c, xcb_generate_id(c), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(c);
        } else if (type == XCB_MAP_NOTIFY && started.mapped < 0) {
            started.mapped = since();
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY && started.mapped >= 0) {
            started.drawn = since();
        }
        free(e);
    }
    return started;
}
void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}
long StatField(pid_t pid, int field) {  // a number of /proc/PID/stat (1-based)
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), {});
    size_t at = s.rfind(')') + 2;
    for (int i = 3; i < field; ++i) at = s.find(' ', at) + 1;
    return std::stol(s.substr(at));
}

struct Process {
    Started start;
    double threads = 0, idleCpuSeconds = 0, peakMB = 0;
};
Process Measure(xcb_connection_t* c, const std::string& path, bool details) {
    Process p;
    pid_t pid = 0;
    p.start = StartMapped(c, path, pid);
    if (details) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::string status = "/proc/" + std::to_string(pid) + "/status";
        p.threads = StatusMB("Threads", status) * 1024;
        const long before = StatField(pid, 14) + StatField(pid, 15);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        p.idleCpuSeconds = static_cast<double>(StatField(pid, 14) + StatField(pid, 15) - before) /
                           static_cast<double>(sysconf(_SC_CLK_TCK));
        p.peakMB = StatusMB("VmHWM", status);
    }
    Stop(pid);
    return p;
}

// The server can refuse a connection for a moment while it still cleans up
// after the last program it lost: asked again, a while.
xcb_connection_t* Connect() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    for (int tries = 0; xcb_connection_has_error(c) && tries < 100; ++tries) {
        xcb_disconnect(c);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        c = xcb_connect(nullptr, nullptr);
    }
    return c;
}

void StartUp(benchmark::State& state, const std::string& path, bool details, bool toPicture) {
    xcb_connection_t* c = Connect();
    if (xcb_connection_has_error(c) || path.empty()) {
        state.SkipWithError("no X display (./benchmark starts one)");
        return;
    }
    xcb_discard_reply(c, xcb_damage_query_version(c, 1, 1).sequence);
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    Process last;
    for (auto _ : state) {
        last = Measure(c, path, false);
        state.SetIterationTime(toPicture ? last.start.drawn : last.start.mapped);
    }
    if (details) {
        last = Measure(c, path, true);
        state.counters["threads"] = last.threads;
        state.counters["idle CPU s in 2 s"] = last.idleCpuSeconds;
        state.counters["peak MB"] = last.peakMB;
    }
    xcb_disconnect(c);
}
// The program, to its mapped main window and to the first picture in it.
void BM_StartUp(benchmark::State& state) { StartUp(state, gProgram, true, false); }
void BM_StartUpToPicture(benchmark::State& state) { StartUp(state, gProgram, false, true); }
// A minimal Qt window with a Japanese label, the same ways.
void BM_StartUp_QtWindow(benchmark::State& state) { StartUp(state, gHello, true, false); }
void BM_StartUpToPicture_QtWindow(benchmark::State& state) { StartUp(state, gHello, false, true); }

// The short ones are repeated and their medians compared: on a shared
// machine one run of them can be off by half.
// 印刷's hold on the window: what its thread does before it goes on (the
// page recorded; the PDF is then made on an errand), beside the whole PDF
// made on it, as before. Ten point graphs of 20 passes at 50, a sketch.
struct PrintWindow {
    QtUi ui;  // asked nothing here
    Form1 form{ui};
    PrintWindow() {
        Program& p = form.program();
        p.PickMaximum("50");
        p.ChoosePoints();
        for (int g = 1; g <= 10; ++g) {
            p.DialogShown(GraphKind::SquareLaw);
            p.DialogOk(GraphKind::SquareLaw, {"0.0" + std::to_string(g)});
            for (int k = 0; k < 19; ++k) p.PlotPoints();
        }
        p.PressOnPlane(MouseButton::kLeft, 1, 1);
        p.MoveOverPlane(MouseButton::kLeft, 20, 30);
        p.MoveOverPlane(0, 20, 30);
    }
};

void BM_PrintHold(benchmark::State& state) {
    PrintWindow w;
    for (auto _ : state) benchmark::DoNotOptimize(RecordPage(w.form, "佐藤"));
}
void BM_PrintHold_OnTheWindow(benchmark::State& state) {
    PrintWindow w;
    for (auto _ : state) benchmark::DoNotOptimize(PageBytes(RecordPage(w.form, "佐藤")));
}

constexpr int kRepeats = 7;
BENCHMARK(BM_DrawPlane)->Arg(13)->Arg(50)->Unit(benchmark::kMicrosecond)->Repetitions(kRepeats);
BENCHMARK(BM_DrawPlane_NearLimit)->Arg(13)->Arg(50)->Unit(benchmark::kMicrosecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawLines)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawLines_NearLimit)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawLines_QPainter)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawOutsideLines)->Arg(13)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawOutsideLines_QPainter)->Arg(13)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_PrintHold)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_PrintHold_OnTheWindow)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_PointPass)->Arg(1)->Arg(12)->Arg(16)->Arg(17)->Arg(19)->Arg(20)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_PointPass_NearLimit)->Arg(1)->Arg(12)->Arg(16)->Arg(17)->Arg(19)->Arg(20)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_PointPass_InOrder)->Arg(1)->Arg(12)->Arg(16)->Arg(17)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointPass_InOrder)->Arg(19)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointPass19At)->Arg(7)->Arg(13)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_PointPass19At_NearLimit)->Arg(7)->Arg(13)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawTenPointGraphs)->Arg(13)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawTenPointGraphs_NearLimit)->Arg(13)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawTenPointGraphs12)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawTenPointGraphs12_InOrder)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawThreeCurves)->Arg(13)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawThreeCurves_NearLimit)->Arg(13)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_EveryPress)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CubicPresses)->Arg(7)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawTenCubics)->Args({7, 10})->Args({7, 30})->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawTenCubics_NearLimit)->Args({7, 10})->Args({7, 30})->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_Sweep)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_StartUp_QtWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_StartUpToPicture)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_StartUpToPicture_QtWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Prints, after the run, each program figure over each of its references.
class Ratios : public benchmark::ConsoleReporter {
public:
    Ratios() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Of repeated benchmarks, the median stands for all the repetitions.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
            // The name without how it was run: "/iterations:N", "/repeats:N", "/manual_time".
            std::string name, part;
            std::istringstream parts(r.run_name.str());
            for (bool first = true; std::getline(parts, part, '/'); first = false) {
                if (part.rfind("iterations:", 0) == 0 || part.rfind("repeats:", 0) == 0 || part == "manual_time") continue;
                name += (first ? "" : "/") + part;
            }
            times_[name] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        static constexpr const char* kReferences[] = {"_NearLimit", "_QPainter", "_InOrder", "_QtWindow", "_OnTheWindow"};
        std::printf("\nThe program against its references (time over time, same run; medians of the repeated ones):\n");
        for (const auto& [name, t] : times_) {
            const auto slash = name.find('/');
            const std::string base = name.substr(0, slash);
            const std::string args = slash == std::string::npos ? "" : name.substr(slash);
            for (const char* suffix : kReferences) {
                const auto it = times_.find(base + suffix + args);
                if (it != times_.end())
                    std::printf("  %-36s %-12s %10.3fx\n", name.c_str(), suffix + 1, t / it->second);
            }
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace
}  // namespace zu::bench

int main(int argc, char** argv) {
    // The programs whose start-up is timed: --program PATH --hello PATH.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--program" || a == "--hello") {
            (a == "--program" ? zu::bench::gProgram : zu::bench::gHello) = argv[i + 1];
            for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
            argc -= 2;
            --i;
        }
    }
    // The window's own drawing surface, without a screen: the rest runs offscreen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setStyle(new zu::ClassicStyle);
    zu::MapFonts();
    benchmark::Initialize(&argc, argv);
    zu::bench::Ratios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

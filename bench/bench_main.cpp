// Benchmarks of what the pupil waits for: the plane, the full redraw, the
// point passes and the start-up. Each figure of the program stands beside a
// reference measured in the same run (bench/NearLimit.h, the plain in-order
// replay, Qt's painter, a Qt hello world), and the ratios are printed at the
// end. Nothing here fails on time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStyleFactory>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "app/Form1.h"
#include "bench/NearLimit.h"
#include "tests/support/RecordingSurface.h"
#include "canvas/TeeSurface.h"
#include "plane/Plane.h"
#include "plot/Plot.h"
#include "state/NumberText.h"
#include "toolkit/Pict.h"
#include "toolkit/Ui.h"
#include "toolkit/Widgets.h"

namespace zu::bench {
namespace {

class QuietUi : public Ui {
public:
    void Beep() override {}
    void ShowWarning(std::string_view, std::string_view) override {}
    std::string AskText(std::string_view, std::string_view) override { return {}; }
    void BeginLongWork() override {}
    bool EndLongWork(const QWidget*) override { return false; }
    Outcome PrintWindow(QWidget&, const std::string&) override { return {}; }
    void CopyPicture(const QImage&) override {}
    Outcome SavePicture(const QImage&, const std::string&) override { return {}; }
    void Quit() override {}
};

class Quiet : public PassIndicator, public Beeper {
public:
    void PassStarted() override {}
    void PassEnded() override {}
    void Beep() override {}
};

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

// The workers the window owns, one set for the whole run.
Workers& TheWorkers() {
    static Workers* workers = new Workers(getenv("ZU_THREADS") ? static_cast<unsigned>(atoi(getenv("ZU_THREADS"))) : std::thread::hardware_concurrency());
    return *workers;
}

struct Scene {
    Module1 m;
    Form1Vars f;
    Quiet quiet;

    void AddRow(Graph g, DrawMode mode, int passes) {
        GraphRow& row = m.graphTable[static_cast<size_t>(m.graphCount)];
        row = {Cell(g.kind), g.a, g.b, g.c, g.d, Cell(mode), static_cast<float>(passes),
               static_cast<float>((m.graphCount + 1) % 9 + 1)};
        ++m.graphCount;
    }
    void TenLineGraphs() {
        m.axisMax = 50;
        for (const Graph& g : kTen) AddRow(g, DrawMode::Lines, 0);
    }
    // y = 0.01k·x², k = 1..10, in points with `passes` passes each.
    void TenPointGraphs(int passes) {
        m.axisMax = 50;
        m.drawMode = DrawMode::Points;
        for (int k = 1; k <= 10; ++k) AddRow({GraphKind::SquareLaw, 0.01f * static_cast<float>(k), 0, 0, 0},
                                             DrawMode::Points, passes);
    }
    // One graph in points, `pass` - 1 passes already drawn, the next press due.
    void PointGraph(Graph g, int16_t max, int pass) {
        m = Module1{};
        m.axisMax = max;
        m.drawMode = DrawMode::Points;
        AddRow(g, DrawMode::Points, pass - 1);
        f.pointPlotStarted = 1;
        f.straightStep = f.curveStep = static_cast<float>(ToFloat(max / 5.0) / std::ldexp(1.0, pass - 1));
    }
    Plotter On(Surface& s) { return Plotter{m, f, s, quiet, quiet, &TheWorkers()}; }
};

// The program's surface, one for the whole run.
Pict& RealSurface() {
    static QWidget* owner = new QWidget;
    static Pict* pict = new Pict(owner, QSize(653, 533));
    return *pict;
}

PixelBuffer BufferOf(QImage& image) {
    return {reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(), image.bytesPerLine() / 4};
}

// ---- The plane and the full redraw of ten line graphs -------------------

DevicePicture PictureOf(const std::function<void(Surface&)>& draw) {
    DeviceRecorder rec(653, 533, 1);
    draw(rec);
    return rec.picture;
}

void PlaneOn(Surface& s, int16_t max) {
    Module1 m;
    m.axisMax = max;
    DrawPlane(m, s);
}

void RedrawLinesOn(Surface& s) {
    Scene scene;
    scene.TenLineGraphs();
    Plotter p = scene.On(s);
    RedrawAll(p);
}

void BM_DrawPlane(benchmark::State& state) {
    for (auto _ : state) PlaneOn(RealSurface(), static_cast<int16_t>(state.range(0)));
}
void BM_DrawPlane_NearLimit(benchmark::State& state) {
    const DevicePicture pic = PictureOf([&](Surface& s) { PlaneOn(s, static_cast<int16_t>(state.range(0))); });
    QImage image(653, 533, QImage::Format_RGB32);
    for (auto _ : state) DrawNearLimit(pic, BufferOf(image));
}

void BM_RedrawLines(benchmark::State& state) {
    Scene scene;
    scene.TenLineGraphs();
    Plotter p = scene.On(RealSurface());
    for (auto _ : state) RedrawAll(p);
    // How many marks of the sweeps are left to draw once the repeats are out.
    SampleAhead(p, *RealSurface().Grid());
    TheWorkers().Finish();
    double kept = 0;
    for (const Workers::Ahead& a : TheWorkers().ahead) kept += static_cast<double>(a.marks.size());
    DropAhead(p);
    state.counters["marks drawn"] = kept;
}
void BM_RedrawLines_PlaneOnly(benchmark::State& state) {
    for (auto _ : state) PlaneOn(RealSurface(), 50);
}
void BM_RedrawLines_NearLimit(benchmark::State& state) {
    const DevicePicture pic = PictureOf(RedrawLinesOn);
    QImage image(653, 533, QImage::Format_RGB32);
    for (auto _ : state) DrawNearLimit(pic, BufferOf(image));
    state.counters["segments"] = static_cast<double>(pic.segments.size());
}
void BM_RedrawLines_QPainter(benchmark::State& state) {
    const DevicePicture pic = PictureOf(RedrawLinesOn);
    QImage image(653, 533, QImage::Format_RGB32);
    for (auto _ : state) DrawWithQPainter(pic, image);
}
// The sampling alone, onto a surface that draws nothing.
void BM_RedrawLines_SamplingOnly(benchmark::State& state) {
    NullSurface nothing;
    Scene scene;
    scene.TenLineGraphs();
    Plotter p = scene.On(nothing);
    for (auto _ : state) RedrawAll(p);
}

// ---- One marker ----------------------------------------------------------

// Distinct marker positions along a parabola, as a dense pass leaves them.
std::vector<Mark> MarkerPositions() {
    std::vector<Mark> marks;
    for (int i = 0; i < 4000; ++i) {
        const float x = -45.0f + 0.0225f * static_cast<float>(i);
        marks.push_back({x, 0.02f * x * x - 20, MarkKind::Circle});
    }
    return marks;
}

void BM_Marker(benchmark::State& state) {
    Pict& pict = RealSurface();
    PlaneOn(pict, 50);
    pict.SetFillMode(FillMode::Filled);
    pict.SetPenColor(PaletteColor(4));
    const std::vector<Mark> marks = MarkerPositions();
    for (auto _ : state) pict.DrawMarks(marks, 0.25f);
    state.counters["s/marker"] = benchmark::Counter(static_cast<double>(marks.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
// The same disc stamped from a table at the same pixels, nothing else.
void BM_Marker_PlainStamp(benchmark::State& state) {
    QImage image(653, 533, QImage::Format_RGB32);
    image.fill(Qt::white);
    Raster raster(BufferOf(image));
    PlaneOn(RealSurface(), 50);  // the marker benchmark's grid, whichever runs first
    const PixelGrid grid = *RealSurface().Grid();
    std::vector<std::ptrdiff_t> at;
    for (const Mark& k : MarkerPositions())
        at.push_back(PixelGrid::Snap(grid.Y(k.y)) * image.bytesPerLine() / 4 + PixelGrid::Snap(grid.X(k.x)));
    const CircleStamp& disc = raster.Stamp(0.25 * grid.sx, 2, true);
    uint32_t* bits = reinterpret_cast<uint32_t*>(image.bits());
    for (auto _ : state) {
        for (std::ptrdiff_t p : at) {
            uint32_t* c = bits + p;
            for (size_t i = 0; i < disc.outlineCount; ++i) c[disc.offsets[i]] = 0xFF800000U;
            for (size_t i = disc.outlineCount; i < disc.offsets.size(); ++i) c[disc.offsets[i]] = 0xFF000000U;
        }
        benchmark::ClobberMemory();
    }
    state.counters["s/marker"] = benchmark::Counter(static_cast<double>(at.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// ---- Point passes --------------------------------------------------------

constexpr Graph kParabola{GraphKind::SquareLaw, 0.02f, 0, 0, 0};

double Markers(int pass) { return 100.0 * std::ldexp(1.0, pass - 1) + 1; }

void Pass(benchmark::State& state, bool inOrder) {
    const int pass = static_cast<int>(state.range(0));
    Pict& pict = RealSurface();
    NullSurface nothing;
    InOrderSurface plain(nothing, pict);
    Surface& s = inOrder ? static_cast<Surface&>(plain) : pict;
    Scene scene;
    PlaneOn(pict, 50);
    SelectPoints(scene.m, scene.f, s);
    for (auto _ : state) {
        state.PauseTiming();
        scene.PointGraph(kParabola, 50, pass);
        Plotter p = scene.On(s);
        state.ResumeTiming();
        DrawPointPass(p);
    }
    state.counters["markers"] = Markers(pass);
}
void BM_PointPass(benchmark::State& state) { Pass(state, false); }
void BM_PointPass_InOrder(benchmark::State& state) { Pass(state, true); }

// Peak resident memory since the last reset, in MB (Linux).
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
// A memory figure of /proc/self/status ("VmHWM", "VmRSS"), in MB (Linux).
double StatusMB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    return 0;
}
double PeakMemoryMB() { return StatusMB("VmHWM"); }
double MemoryMB() { return StatusMB("VmRSS"); }

void RedrawPoints(benchmark::State& state, bool inOrder) {
    Pict& pict = RealSurface();
    NullSurface nothing;
    InOrderSurface plain(nothing, pict);
    Surface& s = inOrder ? static_cast<Surface&>(plain) : pict;
    Scene scene;
    scene.TenPointGraphs(static_cast<int>(state.range(0)));
    SelectPoints(scene.m, scene.f, s);
    scene.m.drawMode = DrawMode::Points;
    Plotter p = scene.On(s);
    const double before = MemoryMB();
    ResetPeakMemory();
    for (auto _ : state) RedrawAll(p);
    state.counters["peak MB"] = PeakMemoryMB();
    state.counters["added MB"] = PeakMemoryMB() - before;
}
void BM_RedrawTenPointGraphs(benchmark::State& state) { RedrawPoints(state, false); }
void BM_RedrawTenPointGraphs_InOrder(benchmark::State& state) { RedrawPoints(state, true); }

// Every press of the point button from the first to the one that finds the
// steps stalled, for one kind at one maximum: the slowest press.
void BM_EveryPress(benchmark::State& state) {
    const auto kind = static_cast<GraphKind>(state.range(0));
    const auto max = static_cast<int16_t>(state.range(1));
    const Graph g{kind, 0.5f, 1, -2, 1};
    Pict& pict = RealSurface();
    double slowest = 0;
    int presses = 0;
    for (auto _ : state) {
        Scene scene;
        PlaneOn(pict, max);
        SelectPoints(scene.m, scene.f, pict);
        scene.PointGraph(g, max, 1);
        scene.f.pointPlotStarted = 0;
        Plotter p = scene.On(pict);
        for (presses = 1; presses < 200; ++presses) {
            const float step = scene.f.straightStep;
            const auto t0 = std::chrono::steady_clock::now();
            DrawPointPass(p);
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            slowest = std::max(slowest, s);
            // Stalled: the step, or a tenth of it, no longer moves the counter at the plane's edge.
            const float edge = -static_cast<float>(max);
            if (edge + step / 10.0f == edge && edge + step == edge) break;
        }
    }
    state.counters["slowest press s"] = slowest;
    state.counters["presses"] = presses;
}

// ---- Start-up --------------------------------------------------------------

// The main window, its controls and the first plane.
void BM_StartUp(benchmark::State& state) {
    QuietUi ui;
    for (auto _ : state) {
        Form1 form(ui);
        benchmark::DoNotOptimize(&form);
    }
}
// The short ones are repeated and their medians compared: on a shared
// machine one run of them can be off by half.
constexpr int kRepeats = 7;
BENCHMARK(BM_DrawPlane)->Arg(13)->Arg(50)->Unit(benchmark::kMicrosecond)->Repetitions(kRepeats);
BENCHMARK(BM_DrawPlane_NearLimit)->Arg(13)->Arg(50)->Unit(benchmark::kMicrosecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawLines)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawLines_NearLimit)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawLines_QPainter)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawLines_SamplingOnly)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_RedrawLines_PlaneOnly)->Unit(benchmark::kMillisecond)->Repetitions(kRepeats);
BENCHMARK(BM_Marker)->Unit(benchmark::kMicrosecond)->Repetitions(kRepeats);
BENCHMARK(BM_Marker_PlainStamp)->Unit(benchmark::kMicrosecond)->Repetitions(kRepeats);
BENCHMARK(BM_PointPass)->Arg(1)->Arg(12)->Arg(16)->Arg(17)->Arg(19)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointPass_InOrder)->Arg(1)->Arg(12)->Arg(16)->Arg(17)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointPass_InOrder)->Arg(19)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawTenPointGraphs)->Arg(20)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawTenPointGraphs_InOrder)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryPress)
    ->ArgsProduct({benchmark::CreateDenseRange(0, kKindCount - 1, 1), {1, 50}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// Prints, after the run, each program figure over each of its references.
class Ratios : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Of repeated benchmarks, the median stands for all the repetitions.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            if (r.run_type == Run::RT_Iteration && r.repetitions > 1) continue;
            times_[r.run_name.str()] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        static constexpr const char* kReferences[] = {"_NearLimit", "_QPainter", "_SamplingOnly", "_PlainStamp",
                                                      "_InOrder"};
        std::printf("\nThe program against its references (time over time, same run; medians of the repeated ones):\n");
        for (const auto& [name, t] : times_) {
            const auto slash = name.find('/');
            const std::string base = name.substr(0, slash);
            const std::string args = slash == std::string::npos ? "" : name.substr(slash);
            for (const char* suffix : kReferences) {
                auto it = times_.find(base + suffix + args);
                if (it == times_.end()) it = times_.find(base + suffix + args + "/iterations:1");
                if (it == times_.end() && args.find("/iterations:") != std::string::npos)
                    it = times_.find(base + suffix + args.substr(0, args.find("/iterations:")) + "/iterations:1");
                if (it != times_.end())
                    std::printf("  %-40s %-14s %8.3fx\n", name.c_str(), suffix + 1, t / it->second);
            }
        }
    }

private:
    std::map<std::string, double> times_;
};

// Writes pictures of fixed scenes drawn on the real surface, to compare the
// surface's output before and after a change.
void Snapshots(const QString& dir) {
    auto save = [&](Pict& pict, const QString& name) { pict.Image().save(dir + "/" + name + ".png"); };
    for (int16_t max : {int16_t{1}, int16_t{2}, int16_t{5}, int16_t{13}, int16_t{16}, int16_t{50}}) {
        QWidget owner;
        Pict pict(&owner, QSize(653, 533));
        PlaneOn(pict, max);
        save(pict, QString("plane_%1").arg(max));
    }
    {
        QWidget owner;
        Pict pict(&owner, QSize(653, 533));
        RedrawLinesOn(pict);
        save(pict, "ten_graphs_50");
    }
    for (int16_t max : {int16_t{13}, int16_t{50}}) {
        QWidget owner;
        Pict pict(&owner, QSize(653, 533));
        Scene scene;
        scene.PointGraph(kParabola, max, 1);
        scene.f.pointPlotStarted = 0;
        Plotter p = scene.On(pict);
        PlaneOn(pict, max);
        SelectPoints(scene.m, scene.f, pict);
        for (int k = 0; k < 6; ++k) DrawPointPass(p);
        save(pict, QString("points_%1").arg(max));
    }
}

}  // namespace
}  // namespace zu::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    zu::MapFonts();
    if (argc == 3 && std::string(argv[1]) == "--snapshots") {
        zu::bench::Snapshots(argv[2]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    zu::bench::Ratios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

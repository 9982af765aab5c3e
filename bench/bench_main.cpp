// Benchmarks of what the pupil waits for: the plane, the full redraw and the
// point passes, on the real image-backed surface and on a plain pixel loop
// doing the same work, measured in one run so that the ratios hold.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <map>

#include "app/Form1.h"
#include "bench/PlainSurface.h"
#include "plane/Plane.h"
#include "plot/Plot.h"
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
    void DiscardQueuedInput() override {}
    void PrintWindow(QWidget&) override {}
    void Quit() override {}
};

class NoButton : public PassIndicator, public Beeper {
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

struct Scene {
    Module1 m;
    Form1Vars f;
    QuietUi ui;
    NoButton button;

    void TenLineGraphs() {
        m.axisMax = 50;
        for (const Graph& g : kTen) {
            GraphRow& row = m.graphTable[static_cast<size_t>(m.graphCount)];
            row = {static_cast<float>(static_cast<int>(g.kind)), g.a, g.b, g.c, g.d, 1, 0, 0};
            ++m.graphCount;
            row[col::colorIndex] = static_cast<float>(m.graphCount % 9 + 1);
        }
    }
    // y = 0.02x² in points with `pass` - 1 passes already drawn.
    void PointGraph(int pass) {
        m = Module1{};
        m.axisMax = 50;
        m.drawMode = DrawMode::Points;
        m.graphTable[0] = {3, 0.02f, 0, 0, 0, 0, static_cast<float>(pass - 1), 1};
        m.graphCount = 1;
        f.pointPlotStarted = 1;
        f.straightStep = f.curveStep = static_cast<float>(10.0 / std::ldexp(1.0, pass - 1));
    }
};

Pict& RealSurface() {
    static QWidget* owner = new QWidget;  // lives for the whole run
    static Pict* pict = new Pict(owner, QSize(653, 533));
    return *pict;
}

template <typename S>
void Plane(benchmark::State& state, S& surface) {
    Module1 m;
    m.axisMax = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        DrawPlane(m, surface);
    }
}

void BM_DrawPlane(benchmark::State& state) { Plane(state, RealSurface()); }
void BM_DrawPlane_PlainLoop(benchmark::State& state) {
    PlainSurface s;
    Plane(state, s);
}

template <typename S>
void Redraw(benchmark::State& state, S& surface) {
    Scene scene;
    scene.TenLineGraphs();
    Plotter p{scene.m, scene.f, surface, scene.button, scene.button};
    for (auto _ : state) {
        RedrawAll(p);
    }
}

void BM_RedrawTenGraphs(benchmark::State& state) { Redraw(state, RealSurface()); }
void BM_RedrawTenGraphs_PlainLoop(benchmark::State& state) {
    PlainSurface s;
    Redraw(state, s);
}

template <typename S>
void Pass(benchmark::State& state, S& surface) {
    Scene scene;
    const int pass = static_cast<int>(state.range(0));
    Plotter p{scene.m, scene.f, surface, scene.button, scene.button};
    scene.PointGraph(pass);
    DrawPlane(scene.m, surface);  // the scale and pen the passes draw with
    SelectPoints(scene.m, scene.f, surface);
    double markers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.PointGraph(pass);
        state.ResumeTiming();
        DrawPointPass(p);
        markers += 100.0 * std::ldexp(1.0, pass - 1) + 1;
    }
    state.counters["markers/s"] = benchmark::Counter(markers, benchmark::Counter::kIsRate);
    state.counters["s/marker"] =
        benchmark::Counter(markers, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PointPass(benchmark::State& state) { Pass(state, RealSurface()); }
void BM_PointPass_PlainLoop(benchmark::State& state) {
    PlainSurface s;
    Pass(state, s);
}

void BM_StartUp(benchmark::State& state) {
    QuietUi ui;
    for (auto _ : state) {
        Form1 form(ui);
        benchmark::DoNotOptimize(&form);
    }
}

BENCHMARK(BM_DrawPlane)->Arg(13)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawPlane_PlainLoop)->Arg(13)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawTenGraphs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawTenGraphs_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointPass)->DenseRange(1, 17)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointPass_PlainLoop)->DenseRange(1, 17)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// Prints the ratios of the program to the plain loop after the run.
class Ratios : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nRatio of the program to the plain pixel loop (same work, same run):\n");
        for (const auto& [name, t] : times_) {
            const auto slash = name.find('/');
            const std::string base = name.substr(0, slash);
            if (base.find("_PlainLoop") != std::string::npos) continue;
            const std::string ref = base + "_PlainLoop" + (slash == std::string::npos ? "" : name.substr(slash));
            const auto it = times_.find(ref);
            if (it != times_.end()) std::printf("  %-28s %6.2fx\n", name.c_str(), t / it->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

// Writes pictures of fixed scenes drawn on the real surface, to compare the
// surface's output before and after a change.
void Snapshots(const QString& dir) {
    auto save = [&](Pict& pict, const char* name) { pict.Image().save(dir + "/" + name + ".png"); };
    for (int16_t max : {int16_t{1}, int16_t{2}, int16_t{5}, int16_t{13}, int16_t{16}, int16_t{50}}) {
        QWidget owner;
        Pict pict(&owner, QSize(653, 533));
        Module1 m;
        m.axisMax = max;
        DrawPlane(m, pict);
        save(pict, QByteArray("plane_" + QByteArray::number(max)).constData());
    }
    {
        QWidget owner;
        Pict pict(&owner, QSize(653, 533));
        Scene scene;
        scene.TenLineGraphs();
        Plotter p{scene.m, scene.f, pict, scene.button, scene.button};
        RedrawAll(p);
        save(pict, "ten_graphs_50");
    }
    for (int16_t max : {int16_t{13}, int16_t{50}}) {
        QWidget owner;
        Pict pict(&owner, QSize(653, 533));
        Scene scene;
        scene.PointGraph(1);
        scene.m.axisMax = max;
        scene.f.pointPlotStarted = 0;
        Plotter p{scene.m, scene.f, pict, scene.button, scene.button};
        DrawPlane(scene.m, pict);
        SelectPoints(scene.m, scene.f, pict);
        for (int k = 0; k < 6; ++k) DrawPointPass(p);
        save(pict, QByteArray("points_" + QByteArray::number(max)).constData());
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

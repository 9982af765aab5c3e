// The drawing that ships (by spots, with the passes a later pass covers left
// out) against the plain drawing of every sample in order, on the real
// raster surface: the pictures must be the same, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "canvas/Mouse.h"
#include "plane/Plane.h"
#include "plot/Laws.h"
#include "plot/Plot.h"
#include "program/Program.h"
#include "tests/support/Doubles.h"
#include "tests/support/FakePort.h"

namespace zu {
namespace {

struct Graph {
    GraphKind kind;
    float a, b = 0, c = 0, d = 0;
};

struct Scene {
    int16_t max;
    double ratio;
    FillMode fill;
    DrawMode mode;
    std::vector<Graph> graphs;
    int passes;  // point passes of every graph, replayed; then one press more
};

std::string Describe(const Scene& s) {
    std::string t = "maximum " + std::to_string(s.max) + ", ratio " + std::to_string(s.ratio) +
                    (s.mode == DrawMode::Lines ? ", lines" : ", " + std::to_string(s.passes) + " passes") +
                    (s.fill == FillMode::Filled ? ", filled:" : ", hollow:");
    for (const Graph& g : s.graphs)
        t += " kind " + std::to_string(static_cast<int>(g.kind)) + " (" + std::to_string(g.a) + ", " +
             std::to_string(g.b) + ", " + std::to_string(g.c) + ", " + std::to_string(g.d) + ")";
    return t;
}

// Every sample in order as its own call, but a dot or marker just like the
// mark right before it (same pixel, stamp and colour, nothing between) is
// not passed on: stamping the same pixels twice leaves them as once. For
// the replays of millions of markers, which the plain drawing takes seconds for.
class SkipRepeats : public test::InOrderSurface {
public:
    SkipRepeats(Surface& nothing, RasterSurface& target) : InOrderSurface(nothing, target), target_(target) {}

    void DrawDot(float x, float y) override {
        if (Repeats(0, x, y, 0, std::nullopt)) return;
        InOrderSurface::DrawDot(x, y);
    }
    void DrawCircle(float x, float y, float r, std::optional<Color> c) override {
        if (Repeats(1, x, y, r, c)) return;
        InOrderSurface::DrawCircle(x, y, r, c);
    }
    // Anything else ends the run of repeats.
    void SetScale(float l, float t, float r, float b) override { last_.reset(), InOrderSurface::SetScale(l, t, r, b); }
    void Clear() override { last_.reset(), InOrderSurface::Clear(); }
    void DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> c) override {
        last_.reset(), InOrderSurface::DrawLine(x1, y1, x2, y2, c);
    }
    void LineTo(float x, float y) override { last_.reset(), InOrderSurface::LineTo(x, y); }
    void PrintText(std::string_view t) override { last_.reset(), InOrderSurface::PrintText(t); }
    void SetPenWidth(int16_t w) override { last_.reset(), InOrderSurface::SetPenWidth(w); }
    void SetPenStyle(PenStyle st) override { last_.reset(), InOrderSurface::SetPenStyle(st); }
    void SetFillMode(FillMode f) override { last_.reset(), InOrderSurface::SetFillMode(f); }
    void SetPenColor(Color c) override { last_.reset(), InOrderSurface::SetPenColor(c); }

private:
    struct Key {
        int kind, px, py;
        float r;
        std::optional<Color> c;
        bool operator==(const Key&) const = default;
    };
    // The pixel of a position, far-off ones (and NaN) held at the far-off limit.
    static int Pixel(double v) {
        if (!(v > -PixelGrid::kFarOff)) return -PixelGrid::kFarOff;
        if (!(v < PixelGrid::kFarOff)) return PixelGrid::kFarOff;
        return PixelGrid::Snap(v);
    }
    bool Repeats(int kind, float x, float y, float r, std::optional<Color> c) {
        const PixelGrid g = *target_.Grid();
        const Key k{kind, Pixel(g.X(x)), Pixel(g.Y(y)), r, c};
        if (last_ == k) return true;
        last_ = k;
        return false;
    }
    RasterSurface& target_;
    std::optional<Key> last_;
};

enum class Way { Shipped, InOrder, InOrderSkippingRepeats };

// The plane, every graph replayed as a redraw does, and for points one more
// press on the newest graph.
std::vector<uint32_t> Draw(const Scene& scene, Way way) {
    test::BlockGlyphs glyphs;
    RasterSurface target(653, 533, scene.ratio, glyphs);
    test::NullSurface nothing;
    test::InOrderSurface plain(nothing, target);
    SkipRepeats fewer(nothing, target);
    Surface& s = way == Way::Shipped ? static_cast<Surface&>(target)
                 : way == Way::InOrder ? static_cast<Surface&>(plain)
                                       : static_cast<Surface&>(fewer);
    Model model;
    Module1& m = model.m;
    m.axisMax = scene.max;
    m.drawMode = scene.mode;
    for (const Graph& g : scene.graphs) {
        m.graphTable[static_cast<size_t>(m.graphCount)] = {
            g.kind, g.a, g.b, g.c, g.d, scene.mode, scene.passes, static_cast<int16_t>(m.graphCount % 9 + 1)};
        ++m.graphCount;
    }
    // Lines replay as lines, points as their passes; then one more press.
    model.f.pointPlotStarted = true;
    test::FakePort port;
    s.SetFillMode(scene.fill);
    Program program(s, port, model);
    program.PressOnPlane(MouseButton::kRight, 0, 0);
    if (scene.mode == DrawMode::Points) program.PlotPoints();
    const PixelBuffer& b = target.Pixels();
    return {b.bits, b.bits + b.stride * b.height};
}

void ExpectSamePicture(const Scene& scene, Way reference = Way::InOrder) {
    SCOPED_TRACE(Describe(scene));
    const std::vector<uint32_t> shipped = Draw(scene, Way::Shipped), plain = Draw(scene, reference);
    ASSERT_EQ(shipped.size(), plain.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < shipped.size(); ++i) {
        if (shipped[i] == plain[i]) continue;
        if (differ++ == 0) first = i;
    }
    EXPECT_EQ(differ, 0U) << "first at pixel " << first;
}

// One curve of each kind, scaled to the maximum so that it crosses the plane.
std::vector<Graph> EveryKind(int16_t max) {
    const float m = max;
    return {
        {GraphKind::Proportional, 0.7f},
        {GraphKind::InverseProportional, 0.1f * m * m},
        {GraphKind::Linear, -1.3f, 0.2f * m},
        {GraphKind::SquareLaw, 0.8f / m},
        {GraphKind::GeneralCubic, 1 / (m * m), 0.5f / m, -1, 0.1f * m},
        {GraphKind::CubeLaw, -0.9f / (m * m)},
        {GraphKind::FourthPowerLaw, 0.9f / (m * m * m)},
    };
}

TEST(DrawingBySpots, SamePictureAsEverySampleInOrder) {
    // A curve here for every kind there is: a kind added without one fails.
    std::vector<bool> covered(kKindCount, false);
    for (const Graph& g : EveryKind(13)) covered[static_cast<size_t>(g.kind)] = true;
    ASSERT_EQ(std::count(covered.begin(), covered.end(), true), kKindCount) << "a kind without a curve in EveryKind";
    std::vector<Scene> scenes;
    int i = 0;
    for (int max : {1, 2, 3, 5, 7, 10, 13, 20, 25, 37, 40, 50}) {
        for (double ratio : {1.0, 1.5, 2.0, 3.0}) {
            const FillMode fill = i++ % 2 == 0 ? FillMode::Filled : FillMode::Hollow;
            const auto m = static_cast<int16_t>(max);
            scenes.push_back({m, ratio, FillMode::Hollow, DrawMode::Lines, EveryKind(m), 0});
            scenes.push_back({m, ratio, fill, DrawMode::Points, EveryKind(m), 6});
        }
    }
    // Curves that enter the plane after their first samples, and the cubic
    // in three pieces: the dots of the later passes stand elsewhere.
    const std::vector<Graph> entering{{GraphKind::SquareLaw, 3}, {GraphKind::GeneralCubic, 0.001f, 0, -0.3f, 0},
                                      {GraphKind::FourthPowerLaw, -0.05f}};
    // At a ratio of 3 a hollow marker leaves the pixels at its centre bare.
    for (double ratio : {2.0, 3.0})
        for (int16_t max : {int16_t{13}, int16_t{50}})
            for (int passes : {2, 3, 7})
                scenes.push_back({max, ratio, ratio == 3 ? FillMode::Hollow : FillMode::Filled, DrawMode::Points,
                                  entering, passes});
    // A curve that leaves the plane for exactly two samples and comes back:
    // the line must not join across them.
    scenes.push_back({3, 1, FillMode::Hollow, DrawMode::Lines,
                      {{GraphKind::GeneralCubic, -0.068724f, -8.809148f, 16.641508f, -4.642776f}}, 0});
    for (const Scene& s : scenes) ExpectSamePicture(s);
    // Up to the pass where the counter stops moving at its first sample,
    // where the steps add up exactly (50, 25) and where they round (13, 7);
    // the straight kinds stop only at pass 24, 40 million samples on.
    const auto one = [](GraphKind kind, int16_t max) {
        for (const Graph& g : EveryKind(max))
            if (g.kind == kind) return std::vector<Graph>{g};
        return std::vector<Graph>{};
    };
    const Scene deep[] = {
        {50, 1, FillMode::Filled, DrawMode::Points, one(GraphKind::SquareLaw, 50), 20},
        {13, 2, FillMode::Hollow, DrawMode::Points, one(GraphKind::SquareLaw, 13), 21},
        {25, 1, FillMode::Filled, DrawMode::Points, one(GraphKind::FourthPowerLaw, 25), 20},
        {7, 1.5, FillMode::Filled, DrawMode::Points, one(GraphKind::InverseProportional, 7), 21},
        {13, 1, FillMode::Filled, DrawMode::Points, one(GraphKind::GeneralCubic, 13), 21},
        {1, 3, FillMode::Filled, DrawMode::Points, one(GraphKind::Linear, 1), 20},
        // General cubics whose samples crowd at their turning points, where
        // proving them alike is hardest: up to their slowest press.
        {7, 1, FillMode::Filled, DrawMode::Points, {{GraphKind::GeneralCubic, 0.722f, -0.001f, -9, -5}}, 22},
        {7, 3, FillMode::Hollow, DrawMode::Points, {{GraphKind::GeneralCubic, 1.0f / 3, 1, -2, 1}}, 22},
    };
    for (const Scene& s : deep) ExpectSamePicture(s, Way::InOrderSkippingRepeats);
}

// A line graph's sweeps are drawn sample by sample unless their samples
// crowd many to a pixel; so that the drawing by spots of lines stays held to
// the in-order picture, each kind is swept here far finer than a redraw does.
TEST(DrawingBySpots, DenseLinesAsEverySampleInOrder) {
    for (int16_t max : {int16_t{1}, int16_t{7}, int16_t{50}}) {
        for (double ratio : {1.0, 3.0}) {
            // Each kind, then steep ones that leave the plane between two
            // samples, where a line's clipped end depends on where it starts.
            std::vector<Graph> graphs = EveryKind(max);
            for (const Graph& g : std::vector<Graph>{{GraphKind::CubeLaw, 1e4f},
                                                     {GraphKind::FourthPowerLaw, -1e5f},
                                                     {GraphKind::GeneralCubic, 1000, -1000, 0.001f, 5},
                                                     {GraphKind::InverseProportional, 0.001f},
                                                     {GraphKind::Linear, 1000, 3},
                                                     {GraphKind::SquareLaw, -1000}})
                graphs.push_back(g);
            for (const Graph& g : graphs) {
                SCOPED_TRACE("maximum " + std::to_string(max) + ", ratio " + std::to_string(ratio) + ", kind " +
                             std::to_string(static_cast<int>(g.kind)));
                // Some 60 000 samples a sweep: many to a pixel even at ratio 3
                // (the power laws step by a tenth of the curve step).
                const float step = static_cast<float>(max) / 32768;
                const float curve = SweepOf(g.kind) == SweepRule::Power ? 10 * step : step;
                const CurveInput in{g.kind, g.a, g.b, g.c, g.d, max, DrawMode::Lines, step, curve};
                auto draw = [&](bool plain) {
                    test::BlockGlyphs glyphs;
                    RasterSurface target(653, 533, ratio, glyphs);
                    test::NullSurface nothing;
                    test::InOrderSurface inOrder(nothing, target);
                    Surface& s = plain ? static_cast<Surface&>(inOrder) : static_cast<Surface&>(target);
                    DrawPlane(max, s);
                    s.SetPenColor(0x0000FF);
                    SampleCurve(in, s);
                    const PixelBuffer& b = target.Pixels();
                    return std::vector<uint32_t>(b.bits, b.bits + b.stride * b.height);
                };
                const std::vector<uint32_t> shipped = draw(false), plain = draw(true);
                ASSERT_EQ(shipped.size(), plain.size());
                EXPECT_EQ(std::mismatch(shipped.begin(), shipped.end(), plain.begin()).first - shipped.begin(),
                          static_cast<std::ptrdiff_t>(shipped.size()))
                    << "the pictures part at this pixel";
            }
        }
    }
}

// Coefficients as the dialogs take them: any number, large or small, zero.
TEST(DrawingBySpots, RandomCoefficients) {
    std::mt19937 rng(20261223);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto coefficient = [&]() -> float {
        const int what = pick(10);
        if (what == 0) return 0;
        const float sign = pick(2) == 0 ? -1.0f : 1.0f;
        if (what == 1) return sign * std::ldexp(1.0f, pick(250) - 125);  // huge and tiny
        return sign * static_cast<float>(std::pow(10.0, std::uniform_real_distribution<double>(-3, 3)(rng)));
    };
    const double ratios[] = {1, 1.25, 1.5, 1.75, 2, 2.5, 3};
    for (int i = 0; i < 60; ++i) {
        Scene s{static_cast<int16_t>(1 + pick(50)), ratios[pick(7)], pick(2) == 0 ? FillMode::Filled : FillMode::Hollow,
                pick(3) == 0 ? DrawMode::Lines : DrawMode::Points, {}, pick(9)};
        for (int g = 1 + pick(3); g > 0; --g)
            s.graphs.push_back({static_cast<GraphKind>(pick(kKindCount)), coefficient(), coefficient(), coefficient(),
                                coefficient()});
        ExpectSamePicture(s);
    }
}

}  // namespace
}  // namespace zu

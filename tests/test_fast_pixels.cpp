// Graphs on the real surface: sampled apart on threads while the plane is
// drawn, with repeats left out and drawn in batches, the picture must be the one that drawing every sample in order
// gives, pixel for pixel.
#include <gtest/gtest.h>

#include <QWidget>

#include "canvas/DeviceMarks.h"
#include "canvas/TeeSurface.h"
#include "plane/Plane.h"
#include "plot/Plot.h"
#include "tests/FakePass.h"
#include "toolkit/Pict.h"

namespace zu {
namespace {

struct Graph {
    GraphKind kind;
    float a, b = 0, c = 0, d = 0;
    int passes;
};

struct Scene {
    const char* name;
    int16_t max;
    FillMode fill;
    std::vector<Graph> graphs;
    DrawMode mode = DrawMode::Points;
};

// Draws the scene's plane and replays its graphs, as a redraw does.
QImage Draw(const Scene& scene, bool inOrder) {
    QWidget owner;
    Pict pict(&owner, QSize(653, 533));
    NullSurface nothing;
    InOrderSurface plain(nothing, pict);
    Surface& s = inOrder ? static_cast<Surface&>(plain) : pict;
    Module1 m;
    Form1Vars f;
    test::FakeBeeper beeper;
    test::FakeButton button;
    // The fast side samples its sweeps on threads, as the window does.
    Workers workers(4);
    Plotter p{m, f, s, beeper, button, inOrder ? nullptr : &workers};
    m.axisMax = scene.max;
    m.drawMode = scene.mode;
    for (const Graph& g : scene.graphs) {
        GraphRow& row = m.graphTable[static_cast<size_t>(m.graphCount)];
        row = {Cell(g.kind), g.a, g.b, g.c, g.d, Cell(scene.mode), static_cast<float>(g.passes),
               static_cast<float>(m.graphCount % 9 + 1)};
        ++m.graphCount;
    }
    s.SetFillMode(scene.fill);
    RedrawAll(p);
    // And one more press on the newest graph, drawn as a single pass.
    if (scene.mode == DrawMode::Points) {
        f.pointPlotStarted = 1;
        DrawPointPass(p);
    }
    return pict.Image().copy();
}

std::vector<Scene> Scenes() {
    std::vector<Scene> scenes;
    const std::vector<Graph> every{
        {GraphKind::Proportional, 1, 0, 0, 0, 6},          {GraphKind::InverseProportional, 4, 0, 0, 0, 6},
        {GraphKind::Linear, -2, 3, 0, 0, 6},               {GraphKind::SquareLaw, 0.5f, 0, 0, 0, 6},
        {GraphKind::GeneralCubic, 0.02f, 0.1f, -2, 1, 6},  {GraphKind::CubeLaw, -0.05f, 0, 0, 0, 6},
        {GraphKind::FourthPowerLaw, 0.01f, 0, 0, 0, 6},
    };
    const std::vector<Graph> ten{
        {GraphKind::Proportional, 1, 0, 0, 0, 0},      {GraphKind::InverseProportional, 4, 0, 0, 0, 0},
        {GraphKind::Linear, 2, -3, 0, 0, 0},           {GraphKind::SquareLaw, 0.5f, 0, 0, 0, 0},
        {GraphKind::GeneralCubic, 1, 0, -300, 0, 0},   {GraphKind::CubeLaw, 0.01f, 0, 0, 0, 0},
        {GraphKind::FourthPowerLaw, 0.001f, 0, 0, 0, 0}, {GraphKind::SquareLaw, -1, 0, 0, 0, 0},
        {GraphKind::CubeLaw, -0.02f, 0, 0, 0, 0},      {GraphKind::SquareLaw, 3, 0, 0, 0, 0},
    };
    for (int16_t max : {int16_t{1}, int16_t{13}, int16_t{50}}) {
        scenes.push_back({"ten line graphs", max, FillMode::Hollow, ten, DrawMode::Lines});
        for (const Graph& g : ten) scenes.push_back({"one line graph", max, FillMode::Hollow, {g}, DrawMode::Lines});
    }
    for (FillMode fill : {FillMode::Filled, FillMode::Hollow}) {
        for (int16_t max : {int16_t{1}, int16_t{13}, int16_t{50}}) {
            scenes.push_back({"every kind, overlapping", max, fill, every});
            for (const Graph& g : every) {
                Graph one = g;
                one.passes = 1;
                scenes.push_back({"one pass", max, fill, {one}});
            }
        }
    }
    scenes.push_back({"12 passes at 13", 13, FillMode::Filled, {{GraphKind::InverseProportional, -3, 0, 0, 0, 12}}});
    scenes.push_back({"12 passes at 50, two graphs crossing", 50, FillMode::Hollow,
                      {{GraphKind::SquareLaw, 0.02f, 0, 0, 0, 12}, {GraphKind::Linear, 1, 5, 0, 0, 12}}});
    return scenes;
}

void ExpectSamePictures(const std::vector<Scene>& scenes) {
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(std::string(scene.name) + " at " + std::to_string(scene.max) +
                     (scene.fill == FillMode::Filled ? " filled" : " hollow") + ", kind " +
                     std::to_string(static_cast<int>(scene.graphs[0].kind)));
        const QImage fast = Draw(scene, false);
        const QImage plain = Draw(scene, true);
        ASSERT_EQ(fast.size(), plain.size());
        int differ = 0;
        for (int y = 0; y < fast.height(); ++y)
            for (int x = 0; x < fast.width(); ++x) differ += fast.pixel(x, y) != plain.pixel(x, y);
        EXPECT_EQ(differ, 0);
    }
}

TEST(FastPoints, SamePictureAsEveryMarkerInOrder) { ExpectSamePictures(Scenes()); }

// Ten million markers in order: the deepest replay a test can afford.
TEST(FastPoints, TwentyPasses) {
    ExpectSamePictures({{"20 passes at 1", 1, FillMode::Filled, {{GraphKind::Proportional, 0.5f, 0, 0, 0, 20}}}});
}

// Marks worked out beforehand are drawn only for the grid and pen they were
// worked out for; on any other the surface draws the marks themselves.
TEST(FastPoints, PreparedMarksAreDrawnOnlyForTheirOwnPen) {
    // Long lines out over the edge and back, where the clipping margin counts.
    std::vector<Mark> marks{{-12, -9, MarkKind::Dot}};
    for (int i = 1; i <= 60; ++i) {
        const float x = -12 + 0.4f * static_cast<float>(i);
        marks.push_back({x, i % 2 == 0 ? 40.0f + x : 0.06f * x * x - 9, MarkKind::Line});
    }
    auto picture = [&](int16_t pen, bool prepared) {
        QWidget owner;
        Pict pict(&owner, QSize(653, 533));
        Module1 m;
        DrawPlane(m, pict);
        pict.SetPenWidth(pen);
        PreparedMarks ahead;
        // Worked out for the graphs' pen of 2.
        ahead.Prepare(marks, *pict.Grid(), static_cast<int>(std::lround(2 * pict.devicePixelRatioF())), 0.065);
        EXPECT_TRUE(ahead.ready);
        if (prepared) pict.DrawPrepared(marks, 0.065f, ahead);
        else pict.DrawMarks(marks, 0.065f);
        return pict.Image().copy();
    };
    for (int16_t pen : {int16_t{2}, int16_t{5}}) {
        SCOPED_TRACE("pen " + std::to_string(pen));
        EXPECT_TRUE(picture(pen, true) == picture(pen, false));
    }
    // A line first would start from wherever the pen stands: not prepared.
    PreparedMarks lineFirst;
    lineFirst.Prepare(std::span<const Mark>(marks).subspan(1), PixelGrid{}, 2, 0);
    EXPECT_FALSE(lineFirst.ready);
}

}  // namespace
}  // namespace zu

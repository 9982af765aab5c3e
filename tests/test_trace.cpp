// The point a pupil moves along a graph with the keys: where each key takes
// it, what it reads and says (worked out by hand from the formulas), the
// graph it moves to up and down, its ring and readout on the plane, and the
// plane as it was once it ends; H plays the graph.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/Mouse.h"
#include "canvas/RasterSurface.h"
#include "program/Layout.h"
#include "program/Program.h"
#include "program/Sound.h"
#include "tests/support/Doubles.h"
#include "tests/support/FakePort.h"
#include "tests/support/ProgramRun.h"

namespace zu {
namespace {

using Texts = std::vector<std::string>;

struct Graph {
    GraphKind kind;
    Texts typed;
};

// A key as a browser names it, with Shift or not, and what is shown and said after it.
struct Press {
    const char* key;
    bool shift;
    const char* readout;
    const char* said;
};

struct TraceCase {
    const char* name;
    std::vector<Graph> graphs;
    const char* maximum;
    std::vector<Press> presses;
};

class TraceSteps : public test::ProgramRun, public ::testing::WithParamInterface<TraceCase> {};

const std::vector<TraceCase> kCases = {
    {"proportion from grid line to grid line",
     {{GraphKind::Proportional, {"2"}}},
     "13",
     {{"ArrowRight", false, "x = 0、y = 0", "y = 2 x。x が 0 のとき、y は 0。"},
      {"ArrowRight", false, "x = 1、y = 2", "x が 1 のとき、y は 2。"},
      {"ArrowRight", false, "x = 2、y = 4", "x が 2 のとき、y は 4。"},
      {"ArrowRight", false, "x = 3、y = 6", "x が 3 のとき、y は 6。"},
      {"ArrowLeft", true, "x = 2.9、y = 5.8", "x が 2.9 のとき、y は 5.8。"},
      {"ArrowRight", false, "x = 3、y = 6", "x が 3 のとき、y は 6。"},
      {"Home", false, "x = −13、y = −26（平面の外）", "x が −13 のとき、y は −26、平面の外。"},
      {"ArrowLeft", false, "x = −13、y = −26（平面の外）", "x が −13 のとき、y は −26、平面の外。"},
      {"ArrowRight", false, "x = −12、y = −24（平面の外）", "x が −12 のとき、y は −24、平面の外。"},
      {"End", false, "x = 13、y = 26（平面の外）", "x が 13 のとき、y は 26、平面の外。"}}},
    {"inverse proportion across 0",
     {{GraphKind::InverseProportional, {"6"}}},
     "13",
     {{"ArrowLeft", false, "x = 0 では定義されない", "y = x 分の 6。x が 0 のとき、定義されない。"},
      {"ArrowRight", false, "x = 1、y = 6", "x が 1 のとき、y は 6。"},
      {"ArrowLeft", true, "x = 0.9、y = 20/3", "x が 0.9 のとき、y は 3 分の 20。"},
      {"ArrowLeft", false, "x = 0 では定義されない", "x が 0 のとき、定義されない。"},
      {"ArrowRight", true, "x = 0.1、y = 60（平面の外）", "x が 0.1 のとき、y は 60、平面の外。"},
      {"ArrowLeft", true, "x = 0 では定義されない", "x が 0 のとき、定義されない。"},
      {"ArrowLeft", true, "x = −0.1、y = −60（平面の外）", "x が −0.1 のとき、y は −60、平面の外。"},
      {"ArrowLeft", false, "x = −1、y = −6", "x が −1 のとき、y は −6。"}}},
    {"a cubic leaves the plane",
     {{GraphKind::CubeLaw, {"1"}}},
     "13",
     {{"End", false, "x = 13、y = 2197（平面の外）", "y = x の 3 乗。x が 13 のとき、y は 2197、平面の外。"},
      {"Home", false, "x = −13、y = −2197（平面の外）", "x が −13 のとき、y は −2197、平面の外。"},
      {"ArrowRight", false, "x = −12、y = −1728（平面の外）", "x が −12 のとき、y は −1728、平面の外。"}}},
    {"a line typed with a fraction, at maximum 5 (grid step 0.5)",
     {{GraphKind::Linear, {"1/3", "1"}}},
     "5",
     {{"ArrowRight", false, "x = 0、y = 1", "y = 3 分の 1 x + 1。x が 0 のとき、y は 1。"},
      {"ArrowRight", false, "x = 0.5、y = 7/6", "x が 0.5 のとき、y は 6 分の 7。"},
      {"ArrowRight", true, "x = 0.55、y = 71/60", "x が 0.55 のとき、y は 60 分の 71。"},
      {"ArrowRight", false, "x = 1、y = 4/3", "x が 1 のとき、y は 3 分の 4。"},
      {"ArrowLeft", false, "x = 0.5、y = 7/6", "x が 0.5 のとき、y は 6 分の 7。"}}},
    {"a parabola at maximum 1 (grid step 0.1)",
     {{GraphKind::SquareLaw, {"-2"}}},
     "1",
     {{"ArrowLeft", false, "x = 0、y = 0", "y = −2 x の 2 乗。x が 0 のとき、y は 0。"},
      {"ArrowLeft", false, "x = −0.1、y = −0.02", "x が −0.1 のとき、y は −0.02。"},
      {"ArrowLeft", true, "x = −0.11、y = −0.0242", "x が −0.11 のとき、y は −0.0242。"},
      {"Home", false, "x = −1、y = −2（平面の外）", "x が −1 のとき、y は −2、平面の外。"}}},
    {"maximum 20 (grid step 5), a fourth power and a general cubic",
     {{GraphKind::FourthPowerLaw, {"0.001"}}, {GraphKind::GeneralCubic, {"0.01", "0", "-1", "2"}}},
     "20",
     {{"ArrowRight", false, "x = 0、y = 2", "y = 0.01 x の 3 乗 − x + 2。x が 0 のとき、y は 2。"},
      {"ArrowRight", false, "x = 5、y = −1.75", "x が 5 のとき、y は −1.75。"},
      {"ArrowRight", true, "x = 5.5、y = −1.83625", "x が 5.5 のとき、y は −1.83625。"},
      {"ArrowUp", false, "x = 5.5、y = 0.9150625", "y = 0.001 x の 4 乗。x が 5.5 のとき、y は 0.9150625。"},
      {"End", false, "x = 20、y = 160（平面の外）", "x が 20 のとき、y は 160、平面の外。"}}},
};

TEST_P(TraceSteps, ReadAndSayWhatTheFormulaGives) {
    const TraceCase& c = GetParam();
    for (const Graph& g : c.graphs) Add(g.kind, g.typed);
    p.TypeMaximum(c.maximum);
    for (const Press& press : c.presses) {
        ASSERT_TRUE(p.KeyOnPlane(press.key, press.shift));
        EXPECT_EQ(V().trace.readout, press.readout) << press.key << (press.shift ? " with Shift" : "");
        EXPECT_EQ(V().said, press.said) << press.key << (press.shift ? " with Shift" : "");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TraceSteps, ::testing::ValuesIn(kCases), [](const auto& c) {
    std::string n;
    for (const char ch : std::string(c.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

class Trace : public test::ProgramRun {};

// Three graphs at x = 3: y = −x + 4 gives 1, y = 0.5x² 4.5, y = 2x 6.
TEST_F(Trace, UpAndDownGoToTheNextGraphAtTheSameX) {
    Add(GraphKind::Proportional, {"2"});
    Add(GraphKind::Linear, {"-1", "4"});
    Add(GraphKind::SquareLaw, {"0.5"});
    for (int i = 0; i < 4; ++i) p.KeyOnPlane("ArrowRight", false);
    EXPECT_EQ(V().trace.graph, 2) << "it starts on the newest";
    EXPECT_EQ(V().trace.readout, "x = 3、y = 4.5");
    p.KeyOnPlane("ArrowUp", false);
    EXPECT_EQ(V().trace.graph, 0);
    EXPECT_EQ(V().said, "y = 2 x。x が 3 のとき、y は 6。");
    p.KeyOnPlane("ArrowUp", false);
    EXPECT_EQ(V().trace.graph, 0);
    EXPECT_EQ(V().said, "上にグラフはありません。");
    p.KeyOnPlane("ArrowDown", false);
    p.KeyOnPlane("ArrowDown", false);
    EXPECT_EQ(V().trace.graph, 1);
    EXPECT_EQ(V().trace.readout, "x = 3、y = 1");
    p.KeyOnPlane("ArrowDown", false);
    EXPECT_EQ(V().said, "下にグラフはありません。");
    // At x = −2 the order is another: 2x −4, 0.5x² 2, −x + 4 6.
    for (int i = 0; i < 5; ++i) p.KeyOnPlane("ArrowLeft", false);
    EXPECT_EQ(V().trace.readout, "x = −2、y = 6");
    p.KeyOnPlane("ArrowDown", false);
    EXPECT_EQ(V().trace.graph, 2);
    p.KeyOnPlane("ArrowDown", false);
    EXPECT_EQ(V().trace.graph, 0);
}

TEST_F(Trace, StartsOnTheGraphMarkedInTheTableAndEndsWithEscapeOrTheErase) {
    Add(GraphKind::Proportional, {"2"});
    Add(GraphKind::InverseProportional, {"6"});
    p.ClickLegend(0);
    p.KeyOnPlane("End", false);
    EXPECT_EQ(V().trace.graph, 0);
    EXPECT_EQ(V().trace.readout, "x = 13、y = 26（平面の外）");
    // A zoom keeps the point where it can be, read anew.
    p.ZoomIn();
    EXPECT_EQ(V().trace.readout, "x = 12、y = 24（平面の外）");
    p.KeyOnPlane("Escape", false);
    EXPECT_FALSE(V().trace.on);
    EXPECT_EQ(V().said, "なぞるのをやめました。");
    EXPECT_EQ(port.soundStops, 1) << "Escape stops a sound too";
    p.KeyOnPlane("ArrowRight", false);
    ASSERT_TRUE(V().trace.on);
    p.EraseOldest();
    EXPECT_FALSE(V().trace.on) << "its graph is gone";
    p.KeyOnPlane("ArrowRight", false);
    EXPECT_EQ(V().trace.graph, 0) << "y = 6/x, now the oldest and newest";
    p.EraseOldest();
    EXPECT_FALSE(V().trace.on);
    EXPECT_TRUE(p.KeyOnPlane("ArrowRight", false));
    EXPECT_FALSE(V().trace.on);
    EXPECT_EQ(V().said, "グラフがありません。");
    EXPECT_FALSE(p.KeyOnPlane("a", false)) << "not the plane's key";
    EXPECT_FALSE(p.KeyOnPlane("Tab", false));
}

TEST_F(Trace, EachStepSoundsThePointAndHPlaysTheGraph) {
    p.KeyOnPlane("h", false);
    EXPECT_EQ(port.beeps, 1) << "nothing to play";
    EXPECT_TRUE(port.sounds.empty());
    Add(GraphKind::Proportional, {"2"});
    Add(GraphKind::SquareLaw, {"0.5"});
    port.sounds.clear();
    p.KeyOnPlane("ArrowRight", false);
    ASSERT_EQ(port.sounds.size(), 1u);
    EXPECT_EQ(port.sounds[0], PointSound(0, 0.0, 13));
    p.KeyOnPlane("ArrowDown", false);  // both 0 at x = 0: y = 2x is the row before
    p.KeyOnPlane("H", false);
    ASSERT_EQ(port.sounds.size(), 3u);
    EXPECT_EQ(port.sounds[2], GraphSound(M().graphTable[0], 13)) << "the traced graph, y = 2x";
    EXPECT_EQ(V().said, "音で聞きます。y = 2 x。");
    p.EscapeOnPlane();
    p.ClickLegend(1);
    p.KeyOnPlane("h", false);
    EXPECT_EQ(port.sounds.back(), GraphSound(M().graphTable[1], 13)) << "the marked graph";
    // No device: told, with the reason the front gives.
    port.soundOutcome = {Outcome::Kind::Failed, "音を出す装置が見つかりません。"};
    p.KeyOnPlane("h", false);
    ASSERT_FALSE(port.notices.empty());
    EXPECT_EQ(port.notices.back(), "音を出せませんでした。音を出す装置が見つかりません。");
    EXPECT_EQ(V().said, port.notices.back());
    // The trace's steps still say their values; the lost sound is not told again.
    const size_t notices = port.notices.size();
    p.KeyOnPlane("ArrowRight", false);
    p.KeyOnPlane("ArrowRight", false);
    EXPECT_EQ(V().said, "x が 1 のとき、y は 0.5。");
    EXPECT_EQ(port.notices.size(), notices);
}

TEST_F(Trace, APointsSoundThatCannotPlayIsToldOnceAndTheValueStillSaid) {
    Add(GraphKind::Proportional, {"2"});
    port.soundOutcome = {Outcome::Kind::Failed, "音を出す装置が見つかりません。"};
    p.KeyOnPlane("ArrowRight", false);
    EXPECT_EQ(V().said, "y = 2 x。x が 0 のとき、y は 0。");
    ASSERT_EQ(port.notices.size(), 1u);
    EXPECT_EQ(port.notices[0], "音を出せませんでした。音を出す装置が見つかりません。");
    p.KeyOnPlane("ArrowRight", false);
    EXPECT_EQ(V().said, "x が 1 のとき、y は 2。");
    EXPECT_EQ(port.notices.size(), 1u);
}

// The ring and readout on the real surface, at several ratios: there while
// the point is, gone with it, the plane back to its pixels.
class TraceOnThePlane : public test::SurfaceRun {
protected:
    // The pixels within `r` window pixels of (x, y) that differ between two pictures, by colour.
    int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, float x, float y, int r,
                uint32_t colour) const {
        const PixelGrid g = *s.Grid();
        const int cx = PixelGrid::Snap(g.X(x)), cy = PixelGrid::Snap(g.Y(y));
        const int n = static_cast<int>(r * GetParam());
        int count = 0;
        for (int py = std::max(0, cy - n); py <= std::min(g.height - 1, cy + n); ++py)
            for (int px = std::max(0, cx - n); px <= std::min(g.width - 1, cx + n); ++px) {
                const size_t i = static_cast<size_t>(py * s.Pixels().stride + px);
                if (a[i] != b[i] && (b[i] & 0xFFFFFF) == colour) ++count;
            }
        return count;
    }
};

TEST_P(TraceOnThePlane, TheRingAndReadoutComeAndGoLeavingThePlaneAsItWas) {
    Add(GraphKind::Linear, {"-1", "4"});
    Add(GraphKind::SquareLaw, {"0.5"});
    const std::vector<uint32_t> before = Pixels();
    for (int i = 0; i < 4; ++i) p.KeyOnPlane("ArrowRight", false);
    const std::vector<uint32_t> traced = Pixels();
    const Color colour = p.Shows().legend[1].color;
    // A ring six pixels out from (3, 4.5), none at its middle; the readout's
    // black text beside it.
    EXPECT_GT(Changed(before, traced, 3, 4.5f, 8, colour), 20);
    EXPECT_EQ(Changed(before, traced, 3, 4.5f, 2, colour), 0);
    EXPECT_GT(Changed(before, traced, 3, 4.5f, 120, 0x000000), 40);
    // Drawn on meanwhile (a right-click redraw, a stroke of the sketch), then Escape.
    p.PressOnPlane(MouseButton::kRight, 0, 0);
    p.MoveOverPlane(MouseButton::kLeft, 2, 3);
    p.MoveOverPlane(MouseButton::kLeft, 4, 6);
    p.MoveOverPlane(0, 4, 6);
    p.KeyOnPlane("Escape", false);
    const std::vector<uint32_t> without = Without([](Program& q, test::FakePort& other) {
        Add(q, other, GraphKind::Linear, {"-1", "4"});
        Add(q, other, GraphKind::SquareLaw, {"0.5"});
        q.PressOnPlane(MouseButton::kRight, 0, 0);
        q.MoveOverPlane(MouseButton::kLeft, 2, 3);
        q.MoveOverPlane(MouseButton::kLeft, 4, 6);
        q.MoveOverPlane(0, 4, 6);
    });
    EXPECT_EQ(Pixels(), without);
    // Off the plane: no ring, the readout at the plane's corner, inside it.
    p.KeyOnPlane("End", false);
    EXPECT_EQ(p.Shows().trace.readout, "x = 13、y = 84.5（平面の外）");
    const std::vector<uint32_t> edge = Pixels();
    EXPECT_GT(Changed(without, edge, 13, 13, 80, colour), 20) << "the readout's edge in the graph's colour";
    EXPECT_GT(Changed(without, edge, 13, 13, 80, 0x000000), 20) << "its text";
    EXPECT_EQ(Changed(without, edge, 15, 13, 8, colour) + Changed(without, edge, 15, 13, 8, 0x000000)
              + Changed(without, edge, 13, 15, 8, 0xFFFFFF), 0) << "nothing past the plane's corner";
    // The keys leave the plane: the same as Escape.
    p.EndTrace();
    EXPECT_EQ(Pixels(), without);
}

INSTANTIATE_TEST_SUITE_P(Ratios, TraceOnThePlane, ::testing::Values(1.0, 1.5, 2.0));

}  // namespace
}  // namespace zu

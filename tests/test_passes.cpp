// The sampler and the drawing passes, through the program's operations: the
// marks every sample makes, in order, on a surface that keeps every call.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "program/Program.h"
#include "tests/support/FakePort.h"
#include "tests/support/RecordingSurface.h"

namespace zu {
namespace {

// One recorded mark, in the axis units of the graph. r is copied from the third value of the call
// whatever its kind, so it counts as a radius only where kind is DrawCircle.
struct Sample {
    OpKind kind;  // DrawDot, LineTo or DrawCircle
    float x;
    float y;
    float r;
};

// Each test gets a fresh program that draws on a recording surface and talks to a fake port. Since
// the surface keeps adding to s.ops, a test clears it before the step it measures.
class PassesTest : public ::testing::Test {
protected:
    RecordingSurface s;
    test::FakePort port;
    // Declared after s and port because the program is built on both; being last, it is also
    // destroyed before them.
    std::unique_ptr<Program> program = std::make_unique<Program>(s, port);

    void SetUp() override {
        program->Load();
        // Drops what loading drew, so counts in the tests start from nothing.
        s.ops.clear();
    }
    Program& P() { return *program; }
    const Module1& M() const { return program->State().m; }
    const Form1Vars& F() const { return program->State().f; }

    // Adds a graph through its dialog, its boxes holding `texts`.
    void Add(GraphKind kind, std::vector<std::string> texts) {
        // Plays the user: when the program asks for a dialog, the handler reports it shown and at
        // once presses OK with the texts.
        port.onOpen = [&](GraphKind k) {
            P().DialogShown(k);
            P().DialogOk(k, texts);
        };
        P().AddGraph(kind);
        // The handler refers to this call's own texts, so it must not outlive the call.
        port.onOpen = nullptr;
    }
    // Goes on from a state given whole.
    void Start(const Model& model) {
        // The new program shares the same surface and port, and Load is not called on it, so the
        // test goes on from exactly the model it gave.
        program = std::make_unique<Program>(s, port, model);
        s.ops.clear();
    }
    std::vector<Sample> Samples() const {
        std::vector<Sample> out;
        for (const Op& op : s.ops)
            if (op.kind == OpKind::DrawDot || op.kind == OpKind::LineTo || op.kind == OpKind::DrawCircle)
                out.push_back({op.kind, op.v[0], op.v[1], op.v[2]});
        return out;
    }
    std::vector<Color> PenColors() const {
        std::vector<Color> out;
        // The kind is tested first because the colour is read through a dereference. Black, value
        // 0, is left out, so a graph's own colour is what a test compares.
        for (const Op& op : s.ops)
            if (op.kind == OpKind::SetPenColor && *op.color != 0) out.push_back(*op.color);
        return out;
    }
    // Samples split into pieces, each starting with a dot.
    std::vector<std::vector<Sample>> Pieces() const {
        std::vector<std::vector<Sample>> out;
        for (const Sample& x : Samples()) {
            // The test for an empty list lets a leading mark that is not a dot open a piece too;
            // without it out.back() would be called on an empty vector.
            if (x.kind == OpKind::DrawDot || out.empty()) out.emplace_back();
            out.back().push_back(x);
        }
        return out;
    }
};

TEST_F(PassesTest, ProportionalInLines) {
    Add(GraphKind::Proportional, {"1"});
    const auto samples = Samples();
    // From -13 to 13 in steps of 1 makes 27 marks.
    ASSERT_EQ(samples.size(), 27U);
    EXPECT_EQ(samples[0].kind, OpKind::DrawDot);
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(samples[i].x, -13.0f + static_cast<float>(i));
        EXPECT_EQ(samples[i].y, samples[i].x);
        if (i > 0) {
            EXPECT_EQ(samples[i].kind, OpKind::LineTo);
        }
    }
    EXPECT_EQ(PenColors(), std::vector<Color>{0x800000});
    EXPECT_EQ(M().graphCount, 1);
    EXPECT_EQ(M().graphTable[0].colorIndex, 1);
    EXPECT_EQ(F().straightStep, 1);
    EXPECT_EQ(F().curveStep, 0.1f);
}

TEST_F(PassesTest, SweepCountsOfTheCurvedKinds) {
    Add(GraphKind::SquareLaw, {"1"});
    auto samples = Samples();
    // The sweep runs from -13 to just under 14, one past the maximum. A square law moves by a
    // tenth of curveStep, 0.01, so 27 / 0.01 = 2700; the last x is 13.9904 and not 13.99 because
    // rounding adds up over the float additions.
    ASSERT_EQ(samples.size(), 2700U);
    EXPECT_EQ(samples.front().x, -13);
    EXPECT_NEAR(samples.back().x, 13.9904, 1e-3);
    EXPECT_LT(samples.back().x, 14);

    s.ops.clear();
    Add(GraphKind::GeneralCubic, {"0.1", "0", "0", "0"});
    samples = Samples();
    // The general cubic moves by the whole curveStep: 27 / 0.1 = 270.
    ASSERT_EQ(samples.size(), 270U);
    EXPECT_NEAR(samples.back().x, 13.9, 1e-3);
}

TEST_F(PassesTest, GeneralCubicRestartsAfterAGap) {
    P().TypeMaximum("50");
    s.ops.clear();
    Add(GraphKind::GeneralCubic, {"1", "0", "-300", "0"});
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3U);
    // y = x^3 - 300x stays under 500 in size on three stretches. At 1.6 it is about -476 and at
    // 1.7 about -505, so the middle piece ends at 1.6; at 18.1 it is about 499.7, the last mark
    // drawn. Each stretch must start with its own dot, or a line would bridge the gap.
    const double ends[3][2] = {{-18.1, -16.5}, {-1.6, 1.6}, {16.5, 18.1}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(pieces[i].front().x, ends[i][0], 0.06) << i;
        EXPECT_NEAR(pieces[i].back().x, ends[i][1], 0.06) << i;
        for (size_t k = 1; k < pieces[i].size(); ++k) EXPECT_EQ(pieces[i][k].kind, OpKind::LineTo);
    }
}

TEST_F(PassesTest, OtherKindsSkipWithoutRestarting) {
    Add(GraphKind::SquareLaw, {"10"});
    const auto pieces = Pieces();
    // 10x^2 is under 500 for |x| below about 7.07. The samples before that leave no mark, and the
    // first one kept is the dot.
    ASSERT_EQ(pieces.size(), 1U);
    EXPECT_NEAR(pieces[0].front().x, -7.07, 0.01);
    EXPECT_NEAR(pieces[0].back().x, 7.07, 0.01);
}

TEST_F(PassesTest, TheFilterAtFiveHundred) {
    // The limit is strict: a constant y of 500 gives no mark, while 499.99 keeps the whole sweep.
    Add(GraphKind::Linear, {"0", "500"});
    EXPECT_TRUE(Samples().empty());
    Add(GraphKind::Linear, {"0", "499.99"});
    EXPECT_EQ(Samples().size(), 27U);
}

// Coefficients at the ends of the float range: only what stays under 500 is drawn.
TEST_F(PassesTest, ValuesBeyondTheFloatRangeAreNotDrawn) {
    for (const char* a : {"3.4028235e38", "-3.4028235e38", "1e39"}) {
        for (GraphKind kind : {GraphKind::Proportional, GraphKind::SquareLaw, GraphKind::GeneralCubic,
                               GraphKind::FourthPowerLaw, GraphKind::InverseProportional}) {
            SCOPED_TRACE(a);
            // Fifteen graphs are added in all, so room is made when the table is full. This comes
            // before the clear, so that nothing drawn by the erasing is counted as a sample of the
            // new graph.
            if (M().graphCount == kMaxGraphs) P().EraseOldest();
            s.ops.clear();
            const std::string t = a;
            Add(kind, kind == GraphKind::GeneralCubic ? std::vector<std::string>{t, t, t, t}
                                                      : std::vector<std::string>{t});
            for (const Sample& x : Samples()) {
                // Only y = a * 0 = 0 survives, and the seed dots of a / x.
                EXPECT_TRUE(std::isfinite(x.y));
                if (kind != GraphKind::InverseProportional) {
                    EXPECT_EQ(x.x, 0);
                }
            }
        }
    }
}

// The working coefficients are shared by the kinds, and drawing a row overwrites just those its
// formula has. The others keep what an earlier row left there.
TEST_F(PassesTest, WorkingCoefficientsFollowTheRowDrawn) {
    Add(GraphKind::GeneralCubic, {"9", "9", "9", "9"});
    Add(GraphKind::Linear, {"2", "3"});
    EXPECT_EQ(M().coefA, 2);
    EXPECT_EQ(M().coefB, 3);
    EXPECT_EQ(M().coefC, 9);  // not a coefficient of y = ax + b
    Add(GraphKind::GeneralCubic, {"4", "5", "6", "7"});
    EXPECT_EQ(M().coefD, 7);
    Add(GraphKind::SquareLaw, {"-1"});
    EXPECT_EQ(M().coefA, -1);
    EXPECT_EQ(M().coefB, 5);
    // A redraw draws the rows in turn: the newest row's a, the newest cubic's b..d.
    P().ZoomOut();
    EXPECT_EQ(M().coefA, -1);
    EXPECT_EQ(M().coefB, 5);
    EXPECT_EQ(M().coefD, 7);
}

TEST_F(PassesTest, InverseProportionInFourSweeps) {
    Add(GraphKind::InverseProportional, {"4"});
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2U);  // one polyline per branch, each from a seed dot
    for (int side = 0; side < 2; ++side) {
        const auto& branch = pieces[static_cast<size_t>(side)];
        const float sign = side == 0 ? -1.0f : 1.0f;
        // For a = 4 the sweeps meet at the square root, 2. After the seed dot, x goes from 13 down
        // to 2.1 by 0.1, 110 marks; then y goes from 2 to 13.9 by 0.1, 120 marks, with x worked
        // out from y. Stepping y keeps the marks close together where the curve is steep.
        ASSERT_EQ(branch.size(), 1U + 110U + 120U);
        EXPECT_EQ(branch[0].x, sign * 14);
        EXPECT_FLOAT_EQ(branch[0].y, sign * 4.0f / 14);
        EXPECT_EQ(branch[1].x, sign * 13);
        EXPECT_NEAR(branch[110].x, sign * 2.1, 1e-3);
        EXPECT_EQ(branch[111].y, sign * 2);
        EXPECT_NEAR(branch[230].y, sign * 13.9, 1e-3);
        for (const Sample& x : branch) {
            EXPECT_GT(sign * x.x, 0) << "no line crosses the y axis";
            EXPECT_FLOAT_EQ(x.x * x.y, 4);
        }
    }
}

TEST_F(PassesTest, InverseProportionNegative) {
    Add(GraphKind::InverseProportional, {"-4"});
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2U);
    // With a negative product the left branch lies above the x axis and the right one below it, so
    // the signs of y are the reverse of those for a = 4.
    EXPECT_EQ(pieces[0][111].y, 2);  // sweep B climbs
    EXPECT_NEAR(pieces[0][230].y, 13.9, 1e-3);
    EXPECT_EQ(pieces[1][111].y, -2);  // sweep D falls
    EXPECT_NEAR(pieces[1][230].y, -13.9, 1e-3);
}

TEST_F(PassesTest, InverseProportionBeyondThePlaneOnlySeeds) {
    Add(GraphKind::InverseProportional, {"300"});
    const auto samples = Samples();
    // The square root of 300 is about 17.3, beyond 13, so the sweeps have no room and just the
    // seed at each side is left.
    ASSERT_EQ(samples.size(), 2U);
    EXPECT_EQ(samples[0].kind, OpKind::DrawDot);
    EXPECT_EQ(samples[1].kind, OpKind::DrawDot);
}

TEST_F(PassesTest, InverseProportionWithZeroEnds) {
    for (bool points : {false, true}) {
        if (points) P().ChoosePoints();
        s.ops.clear();
        Add(GraphKind::InverseProportional, {"0"});
        const auto samples = Samples();
        // An upper bound is enough here: it catches a sweep that closes in on 0 without ending.
        // The checks below rule out 0 / 0 and a mark at x = 0, where a / x has no value.
        EXPECT_LT(samples.size(), 400U);
        for (const Sample& x : samples) {
            EXPECT_TRUE(std::isfinite(x.y));
            EXPECT_EQ(x.y, 0);
            EXPECT_NE(x.x, 0);
        }
    }
}

TEST_F(PassesTest, FirstAndSecondPointPass) {
    P().ChoosePoints();
    s.ops.clear();
    Add(GraphKind::Proportional, {"1"});
    auto samples = Samples();
    ASSERT_EQ(samples.size(), 11U);
    EXPECT_EQ(samples[0].kind, OpKind::DrawDot);
    const float expected[] = {-13, -10.4f, -7.8f, -5.2f, -2.6f, 0, 2.6f, 5.2f, 7.8f, 10.4f, 13};
    for (size_t i = 0; i < 11; ++i) {
        EXPECT_NEAR(samples[i].x, expected[i], 1e-5);
        if (i > 0) {
            EXPECT_EQ(samples[i].kind, OpKind::DrawCircle);
            EXPECT_EQ(samples[i].r, 0.065f);
        }
    }
    EXPECT_EQ(PenColors(), std::vector<Color>{0x800000});
    EXPECT_EQ(M().graphTable[0].passes, 1);
    EXPECT_EQ(M().graphTable[0].colorIndex, 1);
    EXPECT_EQ(port.beeps, 1);
    // A pass draws at the current step and leaves half of it for the next: marks 2.6 apart leave
    // 1.3, and the second pass, 1.3 apart, leaves 0.65.
    EXPECT_EQ(F().straightStep, 1.3f);
    EXPECT_EQ(F().curveStep, 1.3f);
    // The two flags are enabled and shown, in that order.
    EXPECT_EQ(P().Shows().point, (PointButtonView{"点を打つ", true, true}));

    s.ops.clear();
    P().PlotPoints();
    samples = Samples();
    // Twenty, not twenty-one: x is a running float sum, and the step that should land on 13 comes
    // out slightly past it, so the pass ends at 11.7.
    ASSERT_EQ(samples.size(), 20U);
    EXPECT_NEAR(samples.back().x, 11.7, 1e-4);
    EXPECT_TRUE(PenColors().empty()) << "a further pass keeps the pen";
    EXPECT_EQ(M().graphTable[0].passes, 2);
    EXPECT_EQ(F().straightStep, 0.65f);
    EXPECT_EQ(port.beeps, 2);
    EXPECT_EQ(M().graphCount, 1);
}

TEST_F(PassesTest, ReplayOfPointPassesAtANewScale) {
    P().ChoosePoints();
    Add(GraphKind::Proportional, {"1"});
    P().PlotPoints();
    s.ops.clear();
    port.beeps = 0;
    P().ZoomOut();  // 14
    const std::vector<Sample> samples = Samples();
    // The steps start over from the new maximum: 2.8 apart, then 1.4. Rounding now costs the first
    // pass its mark at 14, leaving 10, while the second reaches it with 21. Index 9 therefore ends
    // the first pass and index 10 is the dot that opens the second.
    ASSERT_EQ(samples.size(), 10U + 21U);
    EXPECT_NEAR(samples[9].x, 11.2, 1e-4);
    EXPECT_NEAR(samples[30].x, 14.0, 1e-4);
    EXPECT_EQ(samples[10].kind, OpKind::DrawDot);
    EXPECT_EQ(M().graphTable[0].passes, 2);
    // A replay is silent, unlike a pass the user asks for.
    EXPECT_EQ(port.beeps, 0);
    EXPECT_EQ(F().straightStep, 0.7f);
    EXPECT_FALSE(F().redrawing);
    EXPECT_EQ(P().Shows().point, (PointButtonView{"点を打つ", true, true}));
    P().PlotPoints();
    EXPECT_EQ(M().graphTable[0].passes, 3);
}

TEST_F(PassesTest, ColourCycleOfTenGraphs) {
    for (int i = 0; i < 10; ++i) Add(GraphKind::Proportional, {std::to_string(i)});
    const std::vector<Color> expected{PaletteColor(4), PaletteColor(5), PaletteColor(6), PaletteColor(9),
                                      PaletteColor(10), PaletteColor(11), PaletteColor(12), PaletteColor(13),
                                      PaletteColor(14), PaletteColor(4)};
    EXPECT_EQ(PenColors(), expected);
    // Nine colours go round, so the tenth graph takes index 1 again.
    EXPECT_EQ(M().graphTable[9].colorIndex, 1);
    EXPECT_EQ(M().graphTable[10], GraphRow{});
}

TEST_F(PassesTest, ColourCursorAfterAReplay) {
    Add(GraphKind::Proportional, {"1"});  // A in lines, colour index 1
    P().ChoosePoints();
    Add(GraphKind::Proportional, {"2"});  // B in points, colour index 2
    EXPECT_EQ(M().colorCursor, 2);
    P().PressOnPlane(2, 0, 0);  // a right click redraws
    // The replay leaves the cursor at 1, not at the 2 of the newest row, so the next graph shares
    // index 2 with B.
    EXPECT_EQ(M().colorCursor, 1);
    EXPECT_EQ(M().drawMode, DrawMode::Points);
    Add(GraphKind::Proportional, {"3"});
    EXPECT_EQ(M().graphTable[2].colorIndex, 2);
}

TEST_F(PassesTest, RedrawInPointModeOfLineRows) {
    Add(GraphKind::Proportional, {"1"});
    P().ChoosePoints();
    s.ops.clear();
    P().PressOnPlane(2, 0, 0);
    const auto samples = Samples();
    ASSERT_EQ(samples.size(), 27U);
    // A row is redrawn in the mode it was added in, whatever mode is chosen now.
    EXPECT_EQ(samples[1].kind, OpKind::LineTo);
    EXPECT_EQ(M().drawMode, DrawMode::Points);
}

TEST_F(PassesTest, PointButtonWithoutAGraphDoesNothing) {
    P().ChoosePoints();
    s.ops.clear();
    P().PlotPoints();
    EXPECT_EQ(M().graphCount, 0);
    EXPECT_TRUE(s.ops.empty());
    EXPECT_EQ(port.beeps, 0);
}

// Past the resolution of 32-bit floats a pass ends at once instead of hanging.
TEST_F(PassesTest, PassesThatNoLongerAdvanceEnd) {
    Model model;
    model.m.axisMax = 50;
    model.m.drawMode = DrawMode::Points;
    model.m.graphCount = 1;
    model.m.graphTable[0] = {GraphKind::SquareLaw, 0.02f, 0, 0, 0, DrawMode::Points, 1, 1};
    model.f.pointPlotStarted = true;
    // A tenth of this step is far below the spacing of floats near 50.
    model.f.straightStep = model.f.curveStep = 1e-6f;
    Start(model);
    P().PlotPoints();
    // Floats near 50 lie about 3.8e-6 apart, so adding 1e-7 to x = -50 changes nothing: the first
    // dot is drawn and the pass ends, yet it still counts as a pass.
    EXPECT_EQ(Samples().size(), 1U);
    EXPECT_EQ(M().graphTable[0].passes, 2);
    // Halving on and on reaches 0, which draws nothing.
    for (int press = 0; press < 200; ++press) P().PlotPoints();
    EXPECT_EQ(F().straightStep, 0);
    s.ops.clear();
    P().PlotPoints();
    EXPECT_TRUE(Samples().empty());
    EXPECT_EQ(P().Shows().point.caption, "点を打つ");
}

TEST_F(PassesTest, OptionButtonsSetModeAndFill) {
    P().ChoosePoints();
    EXPECT_EQ(M().drawMode, DrawMode::Points);
    EXPECT_FALSE(F().pointPlotStarted);
    // Choosing a mode sends the fill mode and redraws nothing.
    ASSERT_EQ(s.ops.size(), 1U);
    EXPECT_EQ(s.ops[0].kind, OpKind::SetFillMode);
    EXPECT_EQ(s.ops[0].v[0], 0);
    EXPECT_EQ(P().Shows().point, (PointButtonView{"点を打つ", false, true})) << "shown, still disabled";
    Add(GraphKind::Proportional, {"1"});
    // Drawing a graph in point mode sets the flag, and the button is enabled from then on.
    EXPECT_TRUE(F().pointPlotStarted);
    P().ChooseLines();
    EXPECT_EQ(M().drawMode, DrawMode::Lines);
    EXPECT_TRUE(F().pointPlotStarted) << "線で描く leaves the flag";
    EXPECT_EQ(s.ops.back().kind, OpKind::SetFillMode);
    EXPECT_EQ(s.ops.back().v[0], 1);
    EXPECT_EQ(P().Shows().point, (PointButtonView{"点を打つ", false, false}));
}

}  // namespace
}  // namespace zu

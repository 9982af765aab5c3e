/*
 * Checks which samples, colours and steps the plotting functions produce, by driving a Plotter
 * against a recording surface. A test adds a row to the graph table and then calls DrawGraphLines
 * or DrawPointPass, which draw the newest row, or RedrawAll, which replays the table. The plotter
 * works on the fixture's own state, so tests set the axis maximum, mode or steps directly and read
 * the results back from the same objects. Recorded calls pile up until a test clears them, which
 * is why many do so between two drawings.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "plane/Plane.h"
#include "plot/Plot.h"
#include "tests/support/RecordingSurface.h"
#include "tests/FakePass.h"

namespace zu {
namespace {

struct Sample {
    OpKind kind;  // DrawDot, LineTo or DrawCircle
    float x;
    float y;
    // The radius; it has a meaning for DrawCircle alone.
    float r;
};

class PlotTest : public ::testing::Test {
protected:
    Module1 m;
    Form1Vars f;
    RecordingSurface s;
    test::FakeBeeper ui;
    test::FakeButton button;
    // Declared last, so that the objects handed to it are built before it and outlive it.
    Plotter p{m, f, s, ui, button};

    // Registers a graph as the accepting dialog does.
    void Add(GraphKind kind, float a, float b = 0, float c = 0, float d = 0) {
        // Writes the row just past the current count and clears it first, so a slot used again
        // starts with no passes and no colour index.
        GraphRow& row = m.graphTable[static_cast<size_t>(m.graphCount)];
        row = {};
        row[col::kind] = Cell(kind);
        row[col::a] = a;
        row[col::b] = b;
        row[col::c] = c;
        row[col::d] = d;
        // The row keeps the mode in force when it is added, and a replay follows it. The mode must
        // therefore be chosen before Add.
        row[col::mode] = Cell(m.drawMode);
        ++m.graphCount;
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
        for (const Op& op : s.ops)
            if (op.kind == OpKind::SetPenColor) out.push_back(*op.color);
        return out;
    }
    // Samples split into pieces, each starting with a dot.
    std::vector<std::vector<Sample>> Pieces() const {
        std::vector<std::vector<Sample>> out;
        for (const Sample& x : Samples()) {
            // The test for an empty list covers a drawing whose first sample is not a dot; back()
            // would have nothing to return.
            if (x.kind == OpKind::DrawDot || out.empty()) out.emplace_back();
            out.back().push_back(x);
        }
        return out;
    }
    // Also records a fill mode call and resets pointPlotStarted, so the next point pass begins a
    // new graph.
    void PointMode() { SelectPoints(m, f, s); }
};

TEST_F(PlotTest, ProportionalInLines) {
    Add(GraphKind::Proportional, 1);
    DrawGraphLines(p);
    const auto samples = Samples();
    // One sample per whole number from -13 to 13. Whole numbers are exact in float, so x and y can
    // be compared exactly.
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
    EXPECT_EQ(m.graphCount, 1);
    EXPECT_EQ(m.graphTable[0][col::colorIndex], 1);
    EXPECT_EQ(f.straightStep, 1);
    EXPECT_EQ(f.curveStep, 0.1f);
}

TEST_F(PlotTest, SweepCountsOfTheCurvedKinds) {
    Add(GraphKind::SquareLaw, 1);
    DrawGraphLines(p);
    auto samples = Samples();
    // Steps of 0.01, a tenth of curveStep, from -13 up to just below 14, one unit past the
    // maximum: 27 / 0.01 = 2700. No sample is filtered out, as 14 squared is 196. Adding the step
    // in float makes the last x drift to about 13.9904.
    ASSERT_EQ(samples.size(), 2700U);
    EXPECT_EQ(samples.front().x, -13);
    EXPECT_NEAR(samples.back().x, 13.9904, 1e-3);
    EXPECT_LT(samples.back().x, 14);

    s.ops.clear();
    Add(GraphKind::GeneralCubic, 0.1f, 0, 0, 0);
    DrawGraphLines(p);
    samples = Samples();
    // The cubic steps by 0.1, hence a tenth of the samples.
    ASSERT_EQ(samples.size(), 270U);
    EXPECT_NEAR(samples.back().x, 13.9, 1e-3);
}

TEST_F(PlotTest, GeneralCubicRestartsAfterAGap) {
    m.axisMax = 50;
    // x^3 - 300x stays within 500 in three stretches: near 0, and again where the curve comes back
    // through zero at about 17.3 on each side. In between it reaches 2000 at x = 10, so the gaps
    // are real and each stretch has to begin with a dot.
    Add(GraphKind::GeneralCubic, 1, 0, -300, 0);
    DrawGraphLines(p);
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3U);
    const double ends[3][2] = {{-18.1, -16.5}, {-1.6, 1.6}, {16.5, 18.1}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(pieces[i].front().x, ends[i][0], 0.06) << i;
        EXPECT_NEAR(pieces[i].back().x, ends[i][1], 0.06) << i;
        for (size_t k = 1; k < pieces[i].size(); ++k) EXPECT_EQ(pieces[i][k].kind, OpKind::LineTo);
    }
}

TEST_F(PlotTest, OtherKindsSkipWithoutRestarting) {
    Add(GraphKind::SquareLaw, 10);
    DrawGraphLines(p);
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1U);
    // 10x^2 reaches 500 at x = 7.07, so the samples outside that are skipped at both ends.
    EXPECT_NEAR(pieces[0].front().x, -7.07, 0.01);
    EXPECT_NEAR(pieces[0].back().x, 7.07, 0.01);
}

TEST_F(PlotTest, TheFilterAtFiveHundred) {
    // The limit itself is already out: a constant 500 draws nothing, while 499.99 draws all 27
    // samples.
    Add(GraphKind::Linear, 0, 500);
    DrawGraphLines(p);
    EXPECT_TRUE(Samples().empty());
    Add(GraphKind::Linear, 0, 499.99f);
    DrawGraphLines(p);
    EXPECT_EQ(Samples().size(), 27U);
}

TEST_F(PlotTest, ValuesBeyondTheFloatRangeAreNotDrawn) {
    for (float a : {FLT_MAX, -FLT_MAX, INFINITY, NAN}) {
        for (GraphKind kind : {GraphKind::Proportional, GraphKind::SquareLaw, GraphKind::GeneralCubic,
                               GraphKind::FourthPowerLaw, GraphKind::InverseProportional}) {
            s.ops.clear();
            // Setting the count back makes Add reuse row 0 for each kind.
            m.graphCount = 0;
            Add(kind, a, a, a, a);
            DrawGraphLines(p);
            for (const Sample& x : Samples()) {
                // Only y = a * 0 = 0 survives, and the seed dots of a / x.
                EXPECT_TRUE(std::isfinite(x.y)) << a;
                // A huge finite a still gives 0 at x = 0, but infinity times 0 is NaN and is left
                // out as well.
                if (kind != GraphKind::InverseProportional) {
                    EXPECT_EQ(x.x, 0) << a;
                }
            }
            if (std::isnan(a)) {
                EXPECT_TRUE(Samples().empty());
            }
        }
    }
}

TEST_F(PlotTest, UnknownKindDrawsNothingButCopiesA) {
    Add(GraphKind::Proportional, 7.5f);
    // The row's kind is changed after Add; the coefficient is still copied although nothing is
    // drawn.
    m.graphTable[0][col::kind] = 7;
    DrawGraphLines(p);
    EXPECT_TRUE(Samples().empty());
    EXPECT_EQ(m.coefA, 7.5f);
    m.graphTable[0][col::kind] = 2.5f;  // no code at all
    DrawGraphLines(p);
    EXPECT_TRUE(Samples().empty());
}

TEST_F(PlotTest, WorkingCoefficientsFollowTheRowDrawn) {
    // 9 marks the coefficients that a drawing leaves alone.
    m.coefB = m.coefC = m.coefD = 9;
    Add(GraphKind::Linear, 2, 3);
    DrawGraphLines(p);
    EXPECT_EQ(m.coefA, 2);
    EXPECT_EQ(m.coefB, 3);
    EXPECT_EQ(m.coefC, 9);  // not a coefficient of y = ax + b
    Add(GraphKind::GeneralCubic, 4, 5, 6, 7);
    DrawGraphLines(p);
    EXPECT_EQ(m.coefD, 7);
    Add(GraphKind::SquareLaw, -1);
    DrawGraphLines(p);
    EXPECT_EQ(m.coefA, -1);
    // Still the 5 of the cubic, since y = ax^2 copies a and nothing else.
    EXPECT_EQ(m.coefB, 5);
}

TEST_F(PlotTest, InverseProportionInFourSweeps) {
    Add(GraphKind::InverseProportional, 4);
    DrawGraphLines(p);
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2U);  // one polyline per branch, each from a seed dot
    for (int side = 0; side < 2; ++side) {
        const auto& branch = pieces[static_cast<size_t>(side)];
        const float sign = side == 0 ? -1.0f : 1.0f;
        // A seed dot at x = 14, then x from 13 in to 2.1 in steps of 0.1 (110 samples), then y
        // from 2 out to 13.9 (120 samples). The change comes at the square root of 4, where x
        // equals y; nearer the y axis the curve is too steep to step along x. The left branch
        // mirrors this with both signs turned.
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

TEST_F(PlotTest, InverseProportionNegative) {
    Add(GraphKind::InverseProportional, -4);
    DrawGraphLines(p);
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2U);
    // With a negative, y has the opposite sign to x, so the left branch goes up and the right one
    // down.
    EXPECT_EQ(pieces[0][111].y, 2);  // sweep B climbs
    EXPECT_NEAR(pieces[0][230].y, 13.9, 1e-3);
    EXPECT_EQ(pieces[1][111].y, -2);  // sweep D falls
    EXPECT_NEAR(pieces[1][230].y, -13.9, 1e-3);
}

TEST_F(PlotTest, InverseProportionBeyondThePlaneOnlySeeds) {
    Add(GraphKind::InverseProportional, 300);
    DrawGraphLines(p);
    const auto samples = Samples();
    // The square root of 300 is about 17.3, past where the sweeps end, so each branch is left with
    // its seed dot at y = 300 / 14, about 21.4.
    ASSERT_EQ(samples.size(), 2U);
    EXPECT_EQ(samples[0].kind, OpKind::DrawDot);
    EXPECT_EQ(samples[1].kind, OpKind::DrawDot);
}

TEST_F(PlotTest, InverseProportionWithZeroEnds) {
    for (DrawMode mode : {DrawMode::Lines, DrawMode::Points}) {
        s.ops.clear();
        m.drawMode = mode;
        m.graphCount = 0;
        Add(GraphKind::InverseProportional, 0);
        DrawGraphLines(p);
        const auto samples = Samples();
        // A bound on the count, to catch a sweep that does not end when a is 0. At x = 0 the
        // quotient would be 0 / 0, hence the check that x is never 0.
        EXPECT_LT(samples.size(), 400U);
        for (const Sample& x : samples) {
            EXPECT_TRUE(std::isfinite(x.y));
            EXPECT_EQ(x.y, 0);
            EXPECT_NE(x.x, 0);
        }
    }
}

TEST_F(PlotTest, FirstAndSecondPointPass) {
    PointMode();
    Add(GraphKind::Proportional, 1);
    DrawPointPass(p);
    auto samples = Samples();
    // The first pass steps by a fifth of the maximum, 2.6 at 13, which gives 11 samples. The step
    // is halved after the pass, so 1.3 is what the next one will use.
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
    EXPECT_EQ(m.graphTable[0][col::passes], 1);
    EXPECT_EQ(m.graphTable[0][col::colorIndex], 1);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(f.straightStep, 1.3f);
    EXPECT_EQ(f.curveStep, 1.3f);
    EXPECT_EQ(button.started, 1);
    EXPECT_EQ(button.ended, 1);

    s.ops.clear();
    DrawPointPass(p);
    samples = Samples();
    // At 1.3 a sample at 13 would be the 21st, but the rounding of the summed floats carries it
    // past the end, and the pass stops at 11.7.
    ASSERT_EQ(samples.size(), 20U);
    EXPECT_NEAR(samples.back().x, 11.7, 1e-4);
    EXPECT_TRUE(PenColors().empty()) << "a further pass keeps the pen";
    EXPECT_EQ(m.graphTable[0][col::passes], 2);
    EXPECT_EQ(f.straightStep, 0.65f);
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(m.graphCount, 1);
}

TEST_F(PlotTest, ReplayOfPointPassesAtANewScale) {
    PointMode();
    Add(GraphKind::Proportional, 1);
    DrawPointPass(p);
    DrawPointPass(p);
    m.axisMax = 14;
    s.ops.clear();
    ui.beeps = 0;
    RedrawAll(p);
    std::vector<Sample> samples = Samples();
    // The row's two passes are drawn again with steps of 2.8 and 1.4, as the maximum is now 14.
    // Here rounding drops the last sample of the first pass, at 14, and keeps that of the second.
    ASSERT_EQ(samples.size(), 10U + 21U);
    EXPECT_NEAR(samples[9].x, 11.2, 1e-4);
    EXPECT_NEAR(samples[30].x, 14.0, 1e-4);
    EXPECT_EQ(samples[10].kind, OpKind::DrawDot);
    EXPECT_EQ(m.graphTable[0][col::passes], 2);
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_EQ(f.straightStep, 0.7f);
    EXPECT_EQ(f.redrawing, 0);
    s.ops.clear();
    DrawPointPass(p);
    // The replay left the count at 2 and the step ready, so a further press goes on from there.
    EXPECT_EQ(m.graphTable[0][col::passes], 3);
}

TEST_F(PlotTest, ColourCycleOfTenGraphs) {
    for (int i = 0; i < 10; ++i) {
        Add(GraphKind::Proportional, static_cast<float>(i));
        DrawGraphLines(p);
    }
    const std::vector<Color> expected{PaletteColor(4), PaletteColor(5), PaletteColor(6), PaletteColor(9),
                                      PaletteColor(10), PaletteColor(11), PaletteColor(12), PaletteColor(13),
                                      PaletteColor(14), PaletteColor(4)};
    EXPECT_EQ(PenColors(), expected);
    // Nine colours, then round again: the tenth graph gets index 1 and the first graph's colour.
    EXPECT_EQ(m.graphTable[9][col::colorIndex], 1);
    EXPECT_EQ(m.graphTable[10], GraphRow{});
}

TEST_F(PlotTest, ColourCursorAfterAReplay) {
    Add(GraphKind::Proportional, 1);
    DrawGraphLines(p);  // A in lines, colour index 1
    PointMode();
    Add(GraphKind::Proportional, 2);
    DrawPointPass(p);  // B in points, colour index 2
    EXPECT_EQ(m.colorCursor, 2);
    RedrawAll(p);
    // The replay leaves the cursor at 1, not at the 2 it had before, so the third graph takes
    // index 2, the same as B.
    EXPECT_EQ(m.colorCursor, 1);
    EXPECT_EQ(m.drawMode, DrawMode::Points);
    Add(GraphKind::Proportional, 3);
    // Makes the pass start on the new row instead of continuing the graph before it.
    f.pointPlotStarted = 0;
    DrawPointPass(p);
    EXPECT_EQ(m.graphTable[2][col::colorIndex], 2);
}

TEST_F(PlotTest, RedrawInPointModeOfLineRows) {
    Add(GraphKind::Proportional, 1);
    DrawGraphLines(p);
    PointMode();
    s.ops.clear();
    RedrawAll(p);
    const auto samples = Samples();
    // The row was added in line mode and is replayed as lines, while the current mode stays
    // Points.
    ASSERT_EQ(samples.size(), 27U);
    EXPECT_EQ(samples[1].kind, OpKind::LineTo);
    EXPECT_EQ(m.drawMode, DrawMode::Points);
}

TEST_F(PlotTest, PointButtonWithoutAGraphDoesNothing) {
    PointMode();
    // Drops the fill mode call of PointMode, so that an empty list means the press itself drew
    // nothing.
    s.ops.clear();
    DrawPointPass(p);
    EXPECT_EQ(m.graphCount, 0);
    EXPECT_TRUE(s.ops.empty());
    EXPECT_EQ(button.started, 0);
    EXPECT_EQ(ui.beeps, 0);
}

// Past the resolution of 32-bit floats a pass ends at once instead of hanging.
TEST_F(PlotTest, PassesThatNoLongerAdvanceEnd) {
    m.axisMax = 50;
    PointMode();
    Add(GraphKind::SquareLaw, 0.02f);
    DrawPointPass(p);
    // A tenth of this step is far below the spacing of floats near 50.
    f.straightStep = f.curveStep = 1e-6f;
    s.ops.clear();
    DrawPointPass(p);
    // Floats near 50 lie about 4e-6 apart, so adding 1e-7 to -50 gives -50 again. The first sample
    // is drawn, at y = 0.02 * 2500 = 50, and the pass then ends but still counts.
    EXPECT_EQ(Samples().size(), 1U);
    EXPECT_EQ(m.graphTable[0][col::passes], 2);
    // Halving on and on reaches 0, which draws nothing.
    for (int press = 0; press < 200; ++press) DrawPointPass(p);
    // From 1e-6 it takes about 130 halvings to run below the smallest float, so 200 presses are
    // enough.
    EXPECT_EQ(f.straightStep, 0);
    s.ops.clear();
    DrawPointPass(p);
    EXPECT_TRUE(Samples().empty());
    EXPECT_EQ(button.ended, button.started);
}

TEST_F(PlotTest, OptionButtonsSetModeAndFill) {
    // Set to 1 before each call to tell the two apart: choosing points clears it, choosing lines
    // leaves it.
    f.pointPlotStarted = 1;
    SelectPoints(m, f, s);
    EXPECT_EQ(m.drawMode, DrawMode::Points);
    EXPECT_EQ(f.pointPlotStarted, 0);
    ASSERT_EQ(s.ops.size(), 1U);
    EXPECT_EQ(s.ops[0].kind, OpKind::SetFillMode);
    EXPECT_EQ(s.ops[0].v[0], 0);
    f.pointPlotStarted = 1;
    SelectLines(m, s);
    EXPECT_EQ(m.drawMode, DrawMode::Lines);
    EXPECT_EQ(f.pointPlotStarted, 1);
    EXPECT_EQ(s.ops[1].v[0], 1);
}

}  // namespace
}  // namespace zu

/*
 * Each test drives one program object, p, through the operations a window would call, then
 * compares what came of it in three places: the state read by M() and V(), the drawing calls
 * logged in s, and the requests to the outside world logged in port. The logs keep growing from
 * the start-up on, so a test that counts calls either clears a log or notes its size first.
 * Dialogs run through WithDialog, whose callback acts while the dialog is open, and Add is the
 * short way to an accepted graph. The answers of the printer, the clipboard and the save dialogs
 * are set in port before the operation that needs them. Two legend and table checks and the one
 * for suggested file names use no program at all.
 */
#include <functional>
// The program's behaviour through its operations, without Qt: the start-up,
// the coefficient dialogs, the legend, the view and the combo box, the
// erase, the sketch, printing and the pictures.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "canvas/Mouse.h"
#include "program/Legend.h"
#include "program/Program.h"
#include "tests/support/ProgramRun.h"

namespace zu {
namespace {

using Texts = std::vector<std::string>;

// Adds two shorthands to ProgramRun, which brings the program, its logs and the dialog helpers.
class ProgramTest : public test::ProgramRun {
protected:
    // Joins the three parts of a legend line with bars so that one comparison checks them all: y =
    // 2x reads "ｙ＝| 2χ|" with nothing after the last bar, and an empty line reads "||". The index
    // is not checked, so i must lie within the legend.
    std::string Line(int i) const {
        const LegendLine& l = V().legend[static_cast<size_t>(i)];
        return l.y + "|" + l.rhs + "|" + l.exponent;
    }
    // Counts over the whole log, the start-up's drawing included, so clear s.ops before the
    // operation whose calls are to be counted.
    size_t Count(OpKind kind) const {
        return static_cast<size_t>(std::count_if(s.ops.begin(), s.ops.end(), [&](const Op& o) { return o.kind == kind; }));
    }
};

// ---- Start-up --------------------------------------------------------------

TEST_F(ProgramTest, StateAndViewAfterTheStartUp) {
    EXPECT_EQ(M().graphCount, 0);
    EXPECT_EQ(M().axisMax, 13);
    EXPECT_EQ(M().drawMode, DrawMode::Lines);
    for (float c : {M().coefA, M().coefB, M().coefC, M().coefD}) EXPECT_EQ(c, 1);
    EXPECT_EQ(M().colorCursor, 0);
    EXPECT_EQ(p.State().f.lastSketchX, -100);
    for (const GraphRow& row : M().graphTable) EXPECT_EQ(row, GraphRow{});
    EXPECT_EQ(V().caption, "ズヒョロ(x.Korabu)");
    // At the start the text is a bare "13"; once the program rewrites it after a pick or an erase
    // it is " 13" with a leading space, which later tests expect.
    EXPECT_EQ(V().comboText, "13");
    EXPECT_EQ(V().comboIndex, 5);
    EXPECT_TRUE(V().linesChosen);
    EXPECT_EQ(V().point, (PointButtonView{"点を打つ", false, false}));
    for (const LegendLine& l : V().legend) EXPECT_TRUE(l.y.empty() && l.rhs.empty() && l.exponent.empty());
    EXPECT_EQ(V().name, "");
    // The plane for 13.
    ASSERT_FALSE(s.ops.empty());
    // Index 1 holds the scale because the plane is the first thing drawn and sets its pen colour
    // before scaling. For a maximum of 13 the right edge is 1.5 * 13 = 19.5 and the bottom is
    // -1.01 * 13 = -13.13.
    EXPECT_EQ(s.ops[1].kind, OpKind::SetScale);
    EXPECT_EQ(s.ops[1].v, (std::array<float, 4>{-13, 13, 19.5f, -13.13f}));
}

// ---- The coefficient dialogs -------------------------------------------------

TEST_F(ProgramTest, DialogsOfferTheWorkingCoefficients) {
    WithDialog(GraphKind::GeneralCubic, [&](const Texts& shown) {
        EXPECT_EQ(shown, (Texts{"1", "1", "1", "1"}));
        p.DialogCancel(GraphKind::GeneralCubic);
    });
    // The working coefficients are shared between kinds: the 3 typed for a proportional graph is
    // what the square law's dialog offers next.
    Add(GraphKind::Proportional, {"3"});
    WithDialog(GraphKind::SquareLaw, [&](const Texts& shown) {
        EXPECT_EQ(shown, Texts{"3"});
        p.DialogCancel(GraphKind::SquareLaw);
    });
    // A linear graph writes only a and b, so the cubic's dialog then shows 2 and -5 followed by
    // the 1 and 1 that c and d have had since the start-up.
    Add(GraphKind::Linear, {"2", "-5"});
    WithDialog(GraphKind::GeneralCubic, [&](const Texts& shown) {
        EXPECT_EQ(shown, (Texts{"2", "-5", "1", "1"}));
        p.DialogCancel(GraphKind::GeneralCubic);
    });
    // Short decimals read back as typed, not with the digits of the nearest float.
    Add(GraphKind::Linear, {"0.1", "2.25"});
    WithDialog(GraphKind::Linear, [&](const Texts& shown) {
        EXPECT_EQ(shown, (Texts{"0.1", "2.25"}));
        p.DialogCancel(GraphKind::Linear);
    });
}

TEST_F(ProgramTest, ShowingCountsAProvisionalRowThatOkKeeps) {
    WithDialog(GraphKind::Linear, [&](const Texts&) {
        EXPECT_EQ(M().graphCount, 1);
        // The flag is up for as long as the dialog is open and down after either ending, OK here
        // or Cancel in a later test. It therefore tells an open dialog, not how the last one
        // ended.
        EXPECT_TRUE(M().dialogCancelled);
        EXPECT_EQ(M().graphTable[0].kind, GraphKind::Linear);
        p.DialogOk(GraphKind::Linear, {"2", "-3"});
        // Checked inside the callback, so the dialog has to be closed by the OK itself and not by
        // the helper's return.
        EXPECT_EQ(port.closed, std::vector<GraphKind>{GraphKind::Linear});
    });
    EXPECT_EQ(M().graphCount, 1);
    EXPECT_FALSE(M().dialogCancelled);
    // The row holds 0 for the c and d that a linear graph does not use, though the working c and d
    // are still 1, and their typed texts stay empty.
    EXPECT_EQ(M().graphTable[0], (GraphRow{GraphKind::Linear, 2, -3, 0, 0, DrawMode::Lines, 0, 1, {"2", "-3", "", ""}}));
    EXPECT_EQ(M().coefA, 2);
    EXPECT_EQ(M().coefB, -3);
}

// What the drawing could not hold as the box shows it is refused at OK and
// at Enter in the last box: the dialog stays open on its provisional row,
// the warning names the box, and OK with the text mended adds the graph.
TEST_F(ProgramTest, ACoefficientTheDrawingCannotHoldIsRefusedWhereItIsTyped) {
    // The box is counted from 0, so a is 0 and b is 1. The full-width "１／０" is read like "1/0".
    // 1e39 lies above the largest float, about 3.4e38, and -1e-50 is so small that as a float it
    // would become 0, which is refused because the pupil did not type 0.
    const struct {
        Texts typed;
        int box;
        const char* why;
    } cases[] = {
        {{"1/0", "2"}, 0, "a に入れた数は使えません。\r0 で割ることはできません。"},
        {{"2", "１／０"}, 1, "b に入れた数は使えません。\r0 で割ることはできません。"},
        {{"1e39", "2"}, 0, "a に入れた数は使えません。\r大きすぎます。絶対値が 3.4E+38 までの数にしてください。"},
        {{"2", "-1e-50"}, 1, "b に入れた数は使えません。\r0 に近すぎます。0 にするときは 0 と入れてください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed[0] + " " + c.typed[1]);
        for (int way = 0; way < 2; ++way) {
            port.refused.clear();
            port.closed.clear();
            const size_t drawn = s.ops.size();
            WithDialog(GraphKind::Linear, [&](const Texts&) {
                if (way == 0) {
                    EXPECT_FALSE(p.DialogOk(GraphKind::Linear, c.typed));
                } else {
                    // Box 1 is the last of a linear dialog, so Enter there tries to accept. All
                    // boxes are judged, not just the one with the keys: in the cases where a is at
                    // fault, box 0 is the one named.
                    const DialogStep step = p.DialogEnter(GraphKind::Linear, 1, c.typed);
                    EXPECT_FALSE(step.accepted);
                    EXPECT_EQ(step.focus, -1) << "the refusal puts the keys back itself";
                }
                ASSERT_EQ(port.refused.size(), 1U);
                EXPECT_EQ(port.refused[0].kind, GraphKind::Linear);
                EXPECT_EQ(port.refused[0].box, c.box);
                EXPECT_EQ(port.refused[0].why, c.why);
                EXPECT_EQ(port.refused[0].title, "中２");
                EXPECT_TRUE(port.closed.empty());
                EXPECT_EQ(M().graphCount, 1) << "the provisional row stays";
                EXPECT_TRUE(M().dialogCancelled);
                EXPECT_EQ(s.ops.size(), drawn) << "nothing drawn";
                port.refused.clear();
                EXPECT_TRUE(p.DialogOk(GraphKind::Linear, {"3", "-4"}));
            });
            EXPECT_EQ(M().graphCount, 1);
            EXPECT_EQ(M().graphTable[0].a, 3);
            // Empties the table again, since the next round expects its provisional row to be the
            // only one.
            p.EraseOldest();
        }
    }
}

// A mark the box does not show (pasted from a page written right to left)
// changes nothing: the graph is of the number shown.
TEST_F(ProgramTest, AnInvisibleMarkBeforeANumberIsPassedOver) {
    // The two marks are U+200F, right-to-left mark, and U+FEFF, zero width no-break space; neither
    // has a visible shape.
    Add(GraphKind::Linear, {"\u200F5", "\uFEFF-2"});
    EXPECT_TRUE(port.refused.empty());
    EXPECT_EQ(M().graphTable[0].a, 5);
    EXPECT_EQ(M().graphTable[0].b, -2);
    // The text kept with the row loses the mark as well, not only the number read from it.
    EXPECT_EQ(M().graphTable[0].typed[0], "5");
    EXPECT_EQ(M().graphTable[0].typed[1], "-2");
}

// The table's version moves exactly when what the table says does: a
// front that keeps the table shown works it again only then.
TEST_F(ProgramTest, TheTablesVersionMovesWithItsContentOnly) {
    Add(GraphKind::SquareLaw, {"2"});
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changes;
    };
    // The steps run in this order on one program, so each starts from the table the one before it
    // left.
    const std::vector<Step> steps{
        {"a press on the plane", [&] { p.PressOnPlane(MouseButton::kLeft, 10, 10); }, false},
        {"a right-click redraw", [&] { p.PressOnPlane(MouseButton::kRight, 0, 0); }, false},
        {"another graph", [&] { Add(GraphKind::Linear, {"1", "3"}); }, true},
        {"a zoom", [&] { p.PickMaximum("5"); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const uint64_t before = p.TableVersion();
        // Held as a copy, because the comparison below needs the table as it stood before the
        // step.
        const ValueTable shown = p.Table();
        step.act();
        const uint64_t after = p.TableVersion();
        // Ties the version to the content itself: a version that moved without a change fails
        // here, and so does a change that left the version alone. The next check then pins which
        // steps are meant to change the table, so that the two cannot agree merely because nothing
        // happened.
        EXPECT_EQ(after != before, !(p.Table() == shown)) << "the version moves when, and only when, the table changed";
        EXPECT_EQ(after != before, step.changes);
    }
}

// Cancel, Esc and a close by the window frame all withdraw the row.
TEST_F(ProgramTest, EveryOtherEndingWithdrawsTheRow) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Cancel" : "closed by the frame");
        const size_t drawn = s.ops.size();
        WithDialog(GraphKind::Proportional, [&](const Texts&) {
            if (way == 0) {
                p.DialogCancel(GraphKind::Proportional);
            } else {
                // No Cancel comes before this call, so the closing alone has to withdraw the
                // provisional row.
                p.DialogClosed(GraphKind::Proportional);
            }
        });
        EXPECT_EQ(M().graphCount, 0);
        EXPECT_FALSE(M().dialogCancelled);
        EXPECT_EQ(M().coefA, 1);
        EXPECT_EQ(s.ops.size(), drawn) << "nothing drawn";
        EXPECT_TRUE(V().legend[0].y.empty());
    }
    // The next accepted graph takes the same line; a second ending does nothing.
    Add(GraphKind::Proportional, {"2"});
    p.DialogCancel(GraphKind::Proportional);
    EXPECT_EQ(M().graphCount, 1);
    EXPECT_EQ(Line(0), "ｙ＝| 2χ|");
}

TEST_F(ProgramTest, EnterWalksTheBoxesThenAccepts) {
    WithDialog(GraphKind::Linear, [&](const Texts&) {
        EXPECT_EQ(p.DialogEnter(GraphKind::Linear, 0, {"4", "1"}).focus, 1);
        // Moving on to the next box leaves the working coefficients alone; the typed 4 counts only
        // once the last box accepts.
        EXPECT_EQ(M().coefA, 1) << "Enter in the first box accepts nothing";
        EXPECT_TRUE(p.DialogEnter(GraphKind::Linear, 1, {"4", "5"}).accepted);
    });
    EXPECT_EQ(M().coefA, 4);
    EXPECT_EQ(M().coefB, 5);
    WithDialog(GraphKind::GeneralCubic, [&](const Texts&) {
        // No texts are handed over for the first three boxes: Enter there only moves the focus
        // from box to box + 1, and the texts matter at the last box.
        for (int box = 0; box < 3; ++box) EXPECT_EQ(p.DialogEnter(GraphKind::GeneralCubic, box, {}).focus, box + 1);
        EXPECT_TRUE(p.DialogEnter(GraphKind::GeneralCubic, 3, {"1", "2", "3", "4"}).accepted);
    });
    EXPECT_EQ(M().graphTable[1], (GraphRow{GraphKind::GeneralCubic, 1, 2, 3, 4, DrawMode::Lines, 0, 2, {"1", "2", "3", "4"}}));
    WithDialog(GraphKind::Proportional, [&](const Texts&) {
        // With a single box the first is also the last, so one Enter accepts.
        EXPECT_TRUE(p.DialogEnter(GraphKind::Proportional, 0, {"7"}).accepted);
    });
    EXPECT_EQ(M().coefA, 7);
}

// The number at the front of the text counts and the rest is dropped, so "2.5cm" gives 2.5. Text
// without a number at its front gives 0 and is accepted, unlike a division by zero or a number out
// of range, which are refused.
TEST_F(ProgramTest, TypedTextsAreReadAsNumbers) {
    const std::pair<const char*, float> cases[] = {{"", 0}, {"abc", 0}, {"-", 0}, {" 13", 13}, {"2.5cm", 2.5f},
                                                   {"-0.5", -0.5f}, {"500", 500}};
    for (auto [text, value] : cases) {
        SCOPED_TRACE(text);
        // The table holds ten graphs and a full one opens no dialog. The seven cases stay below
        // that; the erase lets the list grow past ten.
        if (M().graphCount == kMaxGraphs) p.EraseOldest();
        Add(GraphKind::Linear, {text, "0"});
        // The newest graph is in the last counted row, whichever rows were erased before.
        EXPECT_EQ(M().graphTable[static_cast<size_t>(M().graphCount - 1)].a, value);
        EXPECT_TRUE(port.warnings.empty()) << "no input is refused";
    }
}

// A fraction typed with the input method's dashes: the decimal in the legend
// and in the next dialog.
TEST_F(ProgramTest, FractionsAreShownAsDecimals) {
    // The first character is the long vowel mark that a Japanese keyboard gives for a dash, read
    // here as a minus. With the full-width digits and slash the text means -1/2, which a float
    // holds exactly as -0.5.
    Add(GraphKind::SquareLaw, {"ー１／２"});
    EXPECT_EQ(M().graphTable[0].a, -0.5f);
    EXPECT_EQ(Line(0), "ｙ＝|- 0.5χ|2");
    WithDialog(GraphKind::Proportional, [&](const Texts& shown) {
        EXPECT_EQ(shown, Texts{"-0.5"});
        p.DialogCancel(GraphKind::Proportional);
    });
}

TEST_F(ProgramTest, TenGraphsThenTheWarning) {
    // Nine graphs leave one free row, so the dialog after them takes the last one.
    for (int i = 0; i < 9; ++i) Add(GraphKind::Proportional, {std::to_string(i)});
    WithDialog(GraphKind::SquareLaw, [&](const Texts&) {
        EXPECT_EQ(M().graphCount, 10) << "the dialog writes row 9";
        p.DialogOk(GraphKind::SquareLaw, {"1"});
    });
    EXPECT_EQ(M().graphCount, 10);
    EXPECT_EQ(Line(9), "ｙ＝|χ|2");
    const size_t opened = port.opened.size();
    // A copy from before the clicks, to show that a refused click leaves both the count and the
    // rows as they were.
    const Module1 before = M();
    for (const KindDescriptor& k : Kinds()) p.AddGraph(k.kind);
    EXPECT_EQ(port.opened.size(), opened) << "no dialog opens";
    // One warning for each kind's button, so no button gets round the limit.
    ASSERT_EQ(port.warnings.size(), static_cast<size_t>(kKindCount));
    EXPECT_EQ(port.warnings[0].text, "これ以上グラフはかけません。\r「グラフ消去」ボタンをクリックしてください！");
    EXPECT_EQ(port.warnings[0].title, "お願い");
    EXPECT_EQ(M().graphCount, before.graphCount);
    EXPECT_EQ(M().graphTable, before.graphTable);
    // After an erase the same click opens the dialog, and the new graph takes line 9.
    p.EraseOldest();
    Add(GraphKind::CubeLaw, {"2"});
    EXPECT_EQ(M().graphCount, 10);
    EXPECT_EQ(Line(9), "ｙ＝| 2χ|3");
}

// ---- The legend ---------------------------------------------------------------

TEST(LegendText, WorkedExamples) {
    struct Case {
        GraphKind kind;
        float a, b;
        const char* rhs;
        const char* exponent;
    };
    // A positive number has a space where the minus would stand, and a negative one a space after
    // it: " 2χ", "- 2χ". A coefficient of 1 or -1 is dropped before χ, but the inverse kind keeps
    // it, as " 1／χ", and puts no space after its minus. The constant of a linear graph is written
    // even when it is 0, as "+ 0". Negative zero reads as plain 0, and the general cubic shows a
    // fixed text whatever its coefficients.
    const Case cases[] = {
        {GraphKind::Proportional, 2, 0, " 2χ", ""},    {GraphKind::Proportional, -2, 0, "- 2χ", ""},
        {GraphKind::Proportional, 1, 0, "χ", ""},      {GraphKind::Proportional, -1, 0, "-χ", ""},
        {GraphKind::Proportional, 0, 0, " 0χ", ""},    {GraphKind::Proportional, 1.5f, 0, " 1.5χ", ""},
        {GraphKind::Proportional, -0.0f, 0, " 0χ", ""},
        {GraphKind::InverseProportional, 2, 0, " 2／χ", ""}, {GraphKind::InverseProportional, -2, 0, "-2／χ", ""},
        {GraphKind::InverseProportional, 1, 0, " 1／χ", ""}, {GraphKind::InverseProportional, -1, 0, "-1／χ", ""},
        {GraphKind::Linear, 2, -3, " 2χ- 3", ""},      {GraphKind::Linear, -1, 3, "-χ+ 3", ""},
        {GraphKind::Linear, 2, 0, " 2χ+ 0", ""},       {GraphKind::SquareLaw, 2, 0, " 2χ", "2"},
        {GraphKind::SquareLaw, -1, 0, "-χ", "2"},      {GraphKind::GeneralCubic, 5, 6, "表示不可", ""},
        {GraphKind::CubeLaw, -2, 0, "- 2χ", "3"},      {GraphKind::FourthPowerLaw, 3, 0, " 3χ", "4"},
        {GraphKind::SquareLaw, 2.5f, 0, " 2.5χ", "2"}, {GraphKind::Proportional, 0.1f, 0, " 0.1χ", ""},
        // The largest magnitudes a typed coefficient can take.
        {GraphKind::Proportional, FLT_MAX, 0, " 3.4028235E+38χ", ""},
        {GraphKind::Proportional, -FLT_MAX, 0, "- 3.4028235E+38χ", ""},
        {GraphKind::Linear, 1, -FLT_MAX, "χ- 3.4028235E+38", ""},
    };
    const Form1Vars f;
    for (const Case& c : cases) {
        GraphRow row;
        row.kind = c.kind;
        row.a = c.a;
        row.b = c.b;
        const LegendLine line = LegendFor(DescriptorOf(c.kind), row, f);
        EXPECT_EQ(line.y, "ｙ＝");
        EXPECT_EQ(line.rhs, c.rhs) << static_cast<int>(c.kind) << " " << c.a << " " << c.b;
        EXPECT_EQ(line.exponent, c.exponent);
    }
}

// The seven add-graph buttons, their captions, kinds and exponents.
TEST(Kinds, SevenButtons) {
    struct Expected {
        const char* button;
        const char* caption;
        GraphKind kind;
        const char* exponent;
    };
    const Expected expected[] = {
        {"Command3", "中１Ａ", GraphKind::Proportional, ""},
        {"Command4", "中１Ｂ", GraphKind::InverseProportional, ""},
        {"Command5", "中２", GraphKind::Linear, ""},
        {"Command6", "中３", GraphKind::SquareLaw, "2"},
        {"Command7", "発展Ｃ", GraphKind::GeneralCubic, ""},
        {"Command13", "発展Ａ", GraphKind::CubeLaw, "3"},
        {"Command14", "発展Ｂ", GraphKind::FourthPowerLaw, "4"},
    };
    // Stops the test when the sizes differ, since the loop indexes Kinds() by the expected table's
    // length. The order counts too, as entries are compared by position.
    ASSERT_EQ(Kinds().size(), std::size(expected));
    for (size_t k = 0; k < std::size(expected); ++k) {
        const KindDescriptor& c = Kinds()[k];
        EXPECT_STREQ(c.button, expected[k].button);
        EXPECT_STREQ(c.caption, expected[k].caption);
        EXPECT_EQ(c.kind, expected[k].kind) << c.button;
        EXPECT_STREQ(c.exponent, expected[k].exponent);
        // Compares addresses, not contents: looking up a kind must lead back to this very entry,
        // so two entries of one kind would fail.
        EXPECT_EQ(&DescriptorOf(c.kind), &c);
    }
}

TEST_F(ProgramTest, LegendLinesInTheGraphsColours) {
    Add(GraphKind::Proportional, {"2"});
    p.ChoosePoints();
    Add(GraphKind::SquareLaw, {"-1"});
    EXPECT_EQ(Line(0), "ｙ＝| 2χ|");
    EXPECT_EQ(V().legend[0].color, 0x800000U);
    EXPECT_EQ(Line(1), "ｙ＝|-χ|2");
    EXPECT_EQ(V().legend[1].color, 0x800080U) << "in the colour of its first pass";
    EXPECT_EQ(port.beeps, 1);
    // 点で描く again makes the next press a first pass, in a new colour: the legend follows.
    p.ChoosePoints();
    p.PlotPoints();
    EXPECT_EQ(V().legend[1].color, 0x808000U);
    // The two graphs took colours 1 and 2, so the fresh first pass takes the third.
    EXPECT_EQ(M().graphTable[1].colorIndex, 3);
}

// A redraw draws each graph with its own coefficients, not with those typed
// last for another graph: b for y = ax + b, c and d for the cubic.
TEST_F(ProgramTest, ARedrawDrawsEachGraphWithItsOwnCoefficients) {
    // The numbers are picked so that a mix-up shows. At x = -13 the first line gives 2 * -13 - 3 =
    // -29; with the b typed last, which is 0, it would give -26. The cubics have a and b at 0, so
    // they come to 2 * -13 + 1 = -25 and a constant 7.
    Add(GraphKind::Linear, {"2", "-3"});
    Add(GraphKind::GeneralCubic, {"0", "0", "2", "1"});
    Add(GraphKind::Linear, {"1", "5"});
    Add(GraphKind::GeneralCubic, {"0", "0", "0", "7"});
    // Drops the drawing made while the graphs were added, so that only the redraw's samples are
    // collected.
    s.ops.clear();
    p.PressOnPlane(MouseButton::kRight, 0, 0);
    // The first sample of each graph, at x = -13, in the order they are drawn.
    std::vector<float> firstYs;
    for (const Op& op : s.ops)
        if ((op.kind == OpKind::LineTo || op.kind == OpKind::DrawDot) && op.v[0] == -13) firstYs.push_back(op.v[1]);
    ASSERT_GE(firstYs.size(), 4u);
    EXPECT_EQ(firstYs[0], 2 * -13 - 3);
    EXPECT_EQ(firstYs[1], 2 * -13 + 1);
    EXPECT_EQ(firstYs[2], -13 + 5);
    EXPECT_EQ(firstYs[3], 7);
}

// ---- The view ------------------------------------------------------------------

TEST_F(ProgramTest, ZoomButtonsStopAtTheLimits) {
    // Zooming in lowers the maximum by one, from 13 to 12, and zooming out raises it. At 1 and at
    // 50 the buttons leave it where it is.
    p.ZoomIn();
    EXPECT_EQ(M().axisMax, 12);
    EXPECT_EQ(V().comboText, " 12");
    p.PickMaximum("1");
    p.ZoomIn();
    EXPECT_EQ(M().axisMax, 1);
    p.PickMaximum("50");
    p.ZoomOut();
    EXPECT_EQ(M().axisMax, 50);
    EXPECT_EQ(V().comboText, " 50");
}

TEST_F(ProgramTest, TypedMaximaEndWithinTheLimits) {
    // Text without a number counts as 0 and ends at the lower limit 1, and 99999 ends at 50
    // although it would not fit in an int16_t. Halves go to the odd neighbour: 1.5 to 1, 2.5 and
    // 3.5 to 3, 4.5 to 5. Neither rounding halves up nor rounding them to even would pass all
    // four.
    const std::pair<const char*, int16_t> cases[] = {
        {"20", 20}, {"0", 1}, {"-7", 1}, {"abc", 1}, {"", 1}, {"100", 50}, {"2.5", 3}, {"3.5", 3},
        {"1.5", 1}, {"4.5", 5}, {"99999", 50}, {"-99999", 1}, {"１５", 15}, {"5", 5},
    };
    for (auto [text, max] : cases) {
        SCOPED_TRACE(text);
        const int told = port.viewChanges;
        p.TypeMaximum(text);
        EXPECT_EQ(M().axisMax, max);
        EXPECT_EQ(V().comboText, (max < 10 ? " " : " ") + std::to_string(max)) << "rewritten";
        EXPECT_EQ(port.viewChanges, told + 1) << "a key typed tells the front once";
    }
    // Picked from the list, the text is rewritten too.
    p.PickMaximum("13");
    EXPECT_EQ(M().axisMax, 13);
    EXPECT_EQ(V().comboText, " 13");
}

TEST_F(ProgramTest, ARightClickRedrawsAtTheSameScale) {
    p.PickMaximum("20");
    s.ops.clear();
    p.PressOnPlane(MouseButton::kLeft, 0, 0);
    EXPECT_TRUE(s.ops.empty());
    p.PressOnPlane(MouseButton::kRight, 0, 0);
    EXPECT_EQ(M().axisMax, 20);
    // A whole redraw clears the surface once, so this count also shows that the click did not
    // redraw twice.
    EXPECT_EQ(Count(OpKind::Clear), 1U);
}

// ---- The erase -----------------------------------------------------------------

TEST_F(ProgramTest, EraseTheOldest) {
    Add(GraphKind::Proportional, {"1"});
    Add(GraphKind::Linear, {"2", "3"});
    p.ChoosePoints();
    Add(GraphKind::SquareLaw, {"0.5"});
    // Adding a graph in points mode already draws its first pass, so three presses bring it to
    // four.
    for (int i = 0; i < 3; ++i) p.PlotPoints();
    // Copies, because the erase moves the rows and the legend lines up by one place.
    const GraphRow second = M().graphTable[1], third = M().graphTable[2];
    const LegendLine line1 = V().legend[1], line2 = V().legend[2];
    p.EraseOldest();
    EXPECT_EQ(M().graphCount, 2);
    EXPECT_EQ(M().graphTable[0], second);
    EXPECT_EQ(M().graphTable[1], third) << "its colour and its four passes";
    EXPECT_EQ(M().graphTable[1].passes, 4);
    EXPECT_EQ(M().graphTable[2], GraphRow{});
    EXPECT_EQ(V().legend[0], line1);
    EXPECT_EQ(V().legend[1], line2);
    EXPECT_EQ(Line(2), "||") << "the freed line keeps nothing, its exponent neither";
    EXPECT_EQ(M().axisMax, 13);
    EXPECT_EQ(V().comboText, " 13");
    // With no graphs nothing changes but the plane, drawn again.
    p.EraseOldest();
    // Two graphs are left after the first erase; these two calls remove them, and the third, after
    // the log is cleared, meets an empty table.
    p.EraseOldest();
    s.ops.clear();
    p.EraseOldest();
    EXPECT_EQ(M().graphCount, 0);
    EXPECT_EQ(Count(OpKind::Clear), 1U);
    EXPECT_EQ(M().axisMax, 13);
}

// ---- The sketch ------------------------------------------------------------------

TEST_F(ProgramTest, StrokesUntilTheNextRedraw) {
    s.ops.clear();
    p.PressOnPlane(MouseButton::kLeft, 2, 3);
    EXPECT_TRUE(s.ops.empty()) << "a click without moving draws nothing";
    // The stroke begins with the first move, not with the press: that move draws the dot, and the
    // next one draws a line on from it. A move with no button held ends the stroke, so the move to
    // 6, 7 starts another with a dot and no line joins the two.
    p.MoveOverPlane(MouseButton::kLeft, 2, 3);
    p.MoveOverPlane(MouseButton::kLeft, 4, 5);
    p.MoveOverPlane(0, 4, 5);
    p.MoveOverPlane(MouseButton::kLeft, 6, 7);  // a new stroke, with its own dot
    EXPECT_EQ(Count(OpKind::DrawCircle), 2U);
    EXPECT_EQ(Count(OpKind::DrawLine), 1U);
    // One refresh for each of the three moves made with the button down; the move without it draws
    // nothing.
    EXPECT_EQ(Count(OpKind::Refresh), 3U);
    p.PressOnPlane(MouseButton::kRight, 6, 7);
    // There are no graphs here, so the plane is the last thing drawn, and it ends by setting its
    // pen width. A stroke drawn again would come after it.
    EXPECT_EQ(s.ops.back().kind, OpKind::SetPenWidth) << "wiped by the redraw's plane";
}

// ---- Printing and the pictures ------------------------------------------------------

TEST_F(ProgramTest, PrintingAsksForTheName) {
    // Only the empty answer calls the print off. Two spaces are not empty, so they are printed as
    // a name and shown untrimmed.
    for (const char* answer : {"", "太郎", "  ", "花子"}) {
        SCOPED_TRACE(answer);
        port.answers.push_back(answer);
        const size_t printed = port.printed.size();
        p.Print();
        ASSERT_EQ(port.asked.back().text, "名前を入力してください。");
        EXPECT_EQ(port.asked.back().title, "印刷");
        if (std::string(answer).empty()) {
            EXPECT_EQ(port.printed.size(), printed) << "nothing printed";
            continue;
        }
        EXPECT_EQ(V().name, std::string("名前：") + answer) << "exactly as typed";
        EXPECT_EQ(port.printed.back(), answer);
        EXPECT_EQ(s.ops.back().kind, OpKind::KeepImage);
    }
    // Three of the four answers lead to a print, and each turns the busy state on and off again.
    // The empty answer never turns it on.
    EXPECT_EQ(port.busy, (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_TRUE(port.warnings.empty());
    port.printOutcome = {Outcome::Kind::Failed, "プリンターが止まっています。"};
    port.answers.push_back("花子");
    p.Print();
    ASSERT_EQ(port.warnings.size(), 1U);
    EXPECT_EQ(port.warnings[0].text, "印刷できませんでした。\rプリンターが止まっています。");
    EXPECT_EQ(port.warnings[0].title, "印刷エラー") << "titled for what failed";
    EXPECT_EQ(port.printers.back(), "教室のプリンター");
    EXPECT_TRUE(port.infos.empty());
    // A job that failed at a printer is only reported; saving the page as a PDF is offered when no
    // printer can take the job at all.
    EXPECT_TRUE(port.savedPages.empty());
}

// A print told as failed for want of an answer that came out after all is
// told too; one that was cancelled in time says nothing more.
TEST_F(ProgramTest, APrintThatCameOutLateIsTold) {
    const struct {
        Outcome late;
        std::vector<std::string> infos;
    } cases[] = {
        {{}, {"印刷システムから遅れて応答があり、ページは印刷されました。"}},
        {{Outcome::Kind::Cancelled, {}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.infos.size());
        port.infos.clear();
        port.warnings.clear();
        port.printOutcome = {Outcome::Kind::Failed, "印刷システムから応答がありません。"};
        // The second word on the same job, after it has been reported as failed. An Outcome left
        // at its defaults means done, so the first case expects the message and the cancelled one
        // none.
        port.latePrint = c.late;
        port.answers.push_back("花子");
        p.Print();
        ASSERT_EQ(port.warnings.size(), 1U);
        EXPECT_EQ(port.warnings[0].text, "印刷できませんでした。\r印刷システムから応答がありません。");
        std::vector<std::string> infos;
        for (const auto& b : port.infos) {
            infos.push_back(b.text);
            EXPECT_EQ(b.title, "印刷");
        }
        EXPECT_EQ(infos, c.infos);
        EXPECT_FALSE(port.busy.back());
    }
}

// A page let go to the printer and then silence is neither printed nor
// failed: the pupil is told to look at the printer, and nothing is said as done.
TEST_F(ProgramTest, APrintNobodyCanConfirmIsNotToldAsPrinted) {
    const std::string why = "印刷されたか確かめられませんでした。プリンターを確かめてください。";
    port.printOutcome = {Outcome::Kind::Unknown, why};
    port.answers.push_back("花子");
    const int said = V().saidCount;
    p.Print();
    ASSERT_EQ(port.infos.size(), 1U);
    // The reason is shown as it came, in an information box, without the "印刷できませんでした。" that a
    // failure gets in front of it.
    EXPECT_EQ(port.infos[0].text, why);
    EXPECT_EQ(port.infos[0].title, "印刷");
    EXPECT_TRUE(port.warnings.empty());
    EXPECT_EQ(V().saidCount, said) << "neither 「印刷しました。」 nor anything else";
    EXPECT_FALSE(port.busy.back());
}

// Without a printer, or when the print system keeps silent, the pupil is
// told so and the page is offered as a PDF file.
TEST_F(ProgramTest, WithoutAPrinterThePageIsSavedAfterSayingSo) {
    const struct {
        PrinterSearch::Kind found;
        const char* told;
    } cases[] = {
        {PrinterSearch::Kind::None, "プリンターが見つかりません。\rページを PDF ファイルとして保存します。"},
        {PrinterSearch::Kind::NoAnswer, "印刷システムから応答がありません。\rページを PDF ファイルとして保存します。"},
        // A stopped printer would hold the page without a word.
        {PrinterSearch::Kind::Paused, "プリンター 職員室 は一時停止しています。\rページを PDF ファイルとして保存します。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        // Only the message for a paused printer names it, so the other two searches carry no name.
        port.search = {c.found, c.found == PrinterSearch::Kind::Paused ? "職員室" : ""};
        port.infos.clear();
        port.answers.push_back("花子");
        p.Print();
        ASSERT_EQ(port.infos.size(), 1U);
        EXPECT_EQ(port.infos[0].text, c.told);
        EXPECT_EQ(port.infos[0].title, "印刷");
        EXPECT_EQ(port.savedPages.back(), "グラフ_花子.pdf");
        EXPECT_EQ(port.savedPageNames.back(), "花子");
        EXPECT_FALSE(port.busy.back()) << "no busy cursor over the boxes and the save dialog";
    }
    EXPECT_TRUE(port.printed.empty());
    EXPECT_TRUE(port.warnings.empty());
    // The search still answers with the paused printer of the last case, so this print also ends
    // in saving the page. The failure is therefore titled as a save error, not as a print error.
    port.pageOutcome = {Outcome::Kind::Failed, "ディスクがいっぱいです。"};
    port.answers.push_back("花子");
    p.Print();
    ASSERT_EQ(port.warnings.size(), 1U);
    EXPECT_EQ(port.warnings[0].text, "保存できませんでした。\rディスクがいっぱいです。");
    EXPECT_EQ(port.warnings[0].title, "保存エラー");
}

// The window goes on while the print system is asked; a second 印刷 then
// is refused with a beep rather than starting a second job.
TEST_F(ProgramTest, OnePrintAtATime) {
    port.holdSearch = true;
    // The refused second press asks for nothing and so uses up no answer; "花子" is left for the
    // print after the first one has gone.
    port.answers = {"太郎", "花子"};
    p.Print();
    EXPECT_EQ(port.busy, std::vector<bool>{true});
    p.Print();
    EXPECT_EQ(port.asked.size(), 1U);
    EXPECT_EQ(port.beeps, 1);
    p.ZoomIn();
    EXPECT_EQ(V().comboText, " 12") << "the window answers meanwhile";
    // Runs the held answer of the search, which lets the first print go on to the printer and end
    // its busy state.
    port.pendingSearch();
    EXPECT_EQ(port.printed, std::vector<std::string>{"太郎"});
    EXPECT_EQ(port.busy, (std::vector<bool>{true, false}));
    p.Print();
    EXPECT_EQ(port.asked.size(), 2U) << "a print again once the first has gone";
}

TEST_F(ProgramTest, PicturesToTheClipboardAndAFile) {
    p.CopyPicture();
    EXPECT_EQ(port.copies, 1);
    EXPECT_EQ(port.notices, std::vector<std::string>{"グラフを画像としてコピーしました。"}) << "a copy is confirmed";
    // A clipboard that refuses: told with its reason, and not confirmed.
    port.copyOutcome = {Outcome::Kind::Failed, "ブラウザーがクリップボードへの書き込みを許可しませんでした。"};
    p.CopyPicture();
    EXPECT_EQ(port.notices.size(), 1U) << "a refused copy is not confirmed";
    ASSERT_EQ(port.warnings.size(), 1U);
    EXPECT_EQ(port.warnings[0].text, "コピーできませんでした。\rブラウザーがクリップボードへの書き込みを許可しませんでした。");
    EXPECT_EQ(port.warnings[0].title, "コピーエラー");
    port.copyOutcome = {};
    // Emptied so that the later count of 1 can only mean the failed save.
    port.warnings.clear();
    p.SavePicture();
    EXPECT_EQ(port.saved.back(), "グラフ.png");
    // Printing is what gives the program the pupil's name; until then the suggested file name is
    // the plain "グラフ.png".
    port.answers.push_back("山田 太郎");
    p.Print();
    p.SavePicture();
    EXPECT_EQ(port.saved.back(), "グラフ_山田 太郎.png");
    port.saveOutcome = {Outcome::Kind::Failed, "書き込めませんでした。"};
    p.SavePicture();
    ASSERT_EQ(port.warnings.size(), 1U);
    EXPECT_EQ(port.warnings[0].text, "保存できませんでした。\r書き込めませんでした。");
    EXPECT_EQ(port.warnings[0].title, "保存エラー");
    port.saveOutcome = {Outcome::Kind::Cancelled, {}};
    p.SavePicture();
    EXPECT_EQ(port.warnings.size(), 1U) << "a cancel is no failure";
}

// A name of nothing but blanks counts as no name, the full-width space U+3000 included. Blanks are
// cut from the ends only, so the one between family and given name stays. Each character that file
// systems may refuse, and the tab, becomes one underscore, so "a/b" gives "a_b".
TEST(SuggestedNames, FromThePupilsName) {
    EXPECT_EQ(SuggestedName("", "pdf"), "グラフ.pdf");
    EXPECT_EQ(SuggestedName("  \u3000", "pdf"), "グラフ.pdf");
    EXPECT_EQ(SuggestedName(" 山田　太郎 ", "png"), "グラフ_山田　太郎.png");
    EXPECT_EQ(SuggestedName("a/b:c*d?e\"f<g>h|i\\j", "png"), "グラフ_a_b_c_d_e_f_g_h_i_j.png");
    EXPECT_EQ(SuggestedName("tab\there", "png"), "グラフ_tab_here.png");
}

// A graph is on the plane, so there would be something to lose, and still no question comes before
// the end.
TEST_F(ProgramTest, QuitEndsAtOnce) {
    Add(GraphKind::Proportional, {"1"});
    p.Quit();
    EXPECT_EQ(port.quits, 1);
    EXPECT_TRUE(port.asked.empty()) << "nothing is asked";
}

}  // namespace
}  // namespace zu

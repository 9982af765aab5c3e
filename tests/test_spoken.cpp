// What a screen reader is given: each kind's formula read as mathematics,
// the dialogs' descriptions and box names, the plane in words, and what
// each operation announces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cmath>

#include "canvas/Mouse.h"
#include "plot/Plot.h"
#include "program/Program.h"
#include "program/Spoken.h"
#include "tests/support/ProgramRun.h"

namespace zu {
namespace {

using Texts = std::vector<std::string>;

// The mode, passes and colour keep GraphRow's defaults, and coefficients left out are zero, which
// a kind with fewer terms ignores.
GraphRow Row(GraphKind kind, float a, float b = 0, float c = 0, float d = 0) {
    GraphRow r;
    r.kind = kind, r.a = a, r.b = b, r.c = c, r.d = d;
    return r;
}

// The same row is read two ways: SpokenFormula drops zero terms, while SpokenLegend keeps them as
// the legend does. A linear row of 1 and 0 thus gives "y = x" in one and "x + 0" in the other. A
// coefficient of 1 or −1 loses its digit in both, and minus is the character −, not the ASCII
// hyphen.
TEST(SpokenFormula, EachKindReadsAsMathematics) {
    struct Case {
        GraphRow row;
        const char* formula;          // as a teacher reads it out
        const char* rhs;              // the legend's pieces, zero terms kept
        // Filled for the square, cube and fourth power laws alone; the general cubic's legend is a
        // fixed notice with no exponent.
        const char* exponent;
    } cases[] = {
        {Row(GraphKind::Proportional, 2), "y = 2 x", "2 x", ""},
        {Row(GraphKind::Proportional, -1), "y = −x", "−x", ""},
        {Row(GraphKind::Proportional, 0), "y = 0", "0 x", ""},
        {Row(GraphKind::InverseProportional, 6), "y = x 分の 6", "x 分の 6", ""},
        {Row(GraphKind::InverseProportional, -0.5f), "y = −x 分の 0.5", "−x 分の 0.5", ""},
        {Row(GraphKind::Linear, 2, -3), "y = 2 x − 3", "2 x − 3", ""},
        {Row(GraphKind::Linear, 1, 0), "y = x", "x + 0", ""},
        {Row(GraphKind::Linear, -0.25f, 4), "y = −0.25 x + 4", "−0.25 x + 4", ""},
        {Row(GraphKind::SquareLaw, 0.5f), "y = 0.5 x の 2 乗", "0.5 x の", "2 乗"},
        {Row(GraphKind::SquareLaw, -1), "y = −x の 2 乗", "−x の", "2 乗"},
        {Row(GraphKind::GeneralCubic, 1, 0, -2, 1), "y = x の 3 乗 − 2 x + 1", "表示不可", ""},
        {Row(GraphKind::GeneralCubic, 0.3f, 1, 1, -7), "y = 0.3 x の 3 乗 + x の 2 乗 + x − 7", "表示不可", ""},
        {Row(GraphKind::CubeLaw, 3), "y = 3 x の 3 乗", "3 x の", "3 乗"},
        {Row(GraphKind::FourthPowerLaw, 1000), "y = 1000 x の 4 乗", "1000 x の", "4 乗"},
    };
    for (const Case& c : cases) {
        const KindDescriptor& kind = DescriptorOf(c.row.kind);
        EXPECT_EQ(SpokenFormula(kind, c.row), c.formula);
        const auto [rhs, exponent] = SpokenLegend(kind, c.row);
        EXPECT_EQ(rhs, c.rhs) << c.formula;
        EXPECT_EQ(exponent, c.exponent) << c.formula;
    }
}

// What is said is what is drawn: each kind's terms, summed by hand, give
// the value the drawing computes.
TEST(SpokenFormula, TheTermsAreTheFormulaDrawn) {
    // Four different values with mixed signs, so a term that points at the wrong coefficient
    // changes the sum; the index order is a, b, c, d.
    const float coefficients[] = {1.5f, -2, 3, -4};
    for (const KindDescriptor& kind : Kinds()) {
        CurveInput in;
        in.kind = kind.kind;
        in.a = coefficients[0], in.b = coefficients[1], in.c = coefficients[2], in.d = coefficients[3];
        // Zero is left out because the inverse proportion divides by x; both signs are there so
        // that odd and even powers differ.
        for (const float x : {-3.0f, -0.5f, 0.25f, 2.0f, 7.0f}) {
            long double sum = 0;
            // For the general cubic at x = 2 this gives 12 − 8 + 6 − 4 = 6.
            for (const Term& t : kind.terms)
                sum += coefficients[t.coefficient] * std::pow(static_cast<long double>(x), t.power);
            const std::optional<float> y = ValueAt(in, x);
            ASSERT_TRUE(y.has_value()) << kind.caption;
            // The relative part allows for float rounding, 0.036 for the fourth power's 3601.5 at
            // x = 7; the absolute part keeps the tolerance above zero when the sum is tiny.
            EXPECT_NEAR(*y, static_cast<double>(sum), 1e-5 * std::fabs(static_cast<double>(sum)) + 1e-6)
                << kind.caption << " at " << x;
        }
    }
}

// The words kept for a row are worked out again when what it reads
// changes: the kind, a value, or only how it was typed (1/3 typed, or only its float).
TEST(SpokenFormula, KeptWordsFollowTheirRow) {
    auto typed = [](GraphRow r, const char* a) {
        r.typed[0] = a;
        return r;
    };
    const struct {
        GraphRow row;
        const char* words;
    } steps[] = {
        {Row(GraphKind::SquareLaw, 1.0f / 3), "y = 0.33333334 x の 2 乗"},
        {typed(Row(GraphKind::SquareLaw, 1.0f / 3), "1/3"), "y = 3 分の 1 x の 2 乗"},
        {typed(Row(GraphKind::CubeLaw, 1.0f / 3), "1/3"), "y = 3 分の 1 x の 3 乗"},
        {Row(GraphKind::Linear, 2, -3), "y = 2 x − 3"},
        {Row(GraphKind::Linear, 2, 3), "y = 2 x + 3"},
        {Row(GraphKind::Linear, 2, 3), "y = 2 x + 3"},
    };
    SpokenFormulas kept;
    for (const auto& step : steps) {
        EXPECT_EQ(kept.Of(step.row, 4), step.words);
        EXPECT_EQ(kept.Of(step.row, 4), SpokenFormula(DescriptorOf(step.row.kind), step.row));
    }
}

TEST(SpokenDialogs, DescribedByFormulaAndHintsBoxesNamedInTheFormula) {
    struct Case {
        GraphKind kind;
        const char* description;
        Texts boxes;
    } cases[] = {
        {GraphKind::Proportional, "正比例、y = a x。ａの値を入力しなさい。", {"y = a x の a"}},
        {GraphKind::InverseProportional, "反比例、y = x 分の a。ａの値を入力しなさい。大きすぎるとグラフが表示されない。",
         {"y = x 分の a の a"}},
        {GraphKind::Linear, "一次関数、y = a x + b。ａ、ｂの値を入力しなさい。ａの絶対値は１００まで。",
         {"y = a x + b の a", "y = a x + b の b"}},
        {GraphKind::SquareLaw, "２乗に比例、y = a x の 2 乗。ａの値を入力しなさい。", {"y = a x の 2 乗 の a"}},
        {GraphKind::GeneralCubic, "３次関数、y = a x の 3 乗 + b x の 2 乗 + c x + d。ａ,b,c,dの値を入力しなさい。",
         {"y = a x の 3 乗 + b x の 2 乗 + c x + d の a", "y = a x の 3 乗 + b x の 2 乗 + c x + d の b",
          "y = a x の 3 乗 + b x の 2 乗 + c x + d の c", "y = a x の 3 乗 + b x の 2 乗 + c x + d の d"}},
        {GraphKind::CubeLaw, "３乗に比例、y = a x の 3 乗。ａの値を入力しなさい。", {"y = a x の 3 乗 の a"}},
        {GraphKind::FourthPowerLaw, "４乗に比例、y = a x の 4 乗。ａの値を入力しなさい。", {"y = a x の 4 乗 の a"}},
    };
    for (const Case& c : cases) {
        const KindDescriptor& kind = DescriptorOf(c.kind);
        EXPECT_EQ(DialogDescription(kind), c.description);
        Texts names;
        // The name follows the box's coefficient, not its position, so comparing the whole list
        // also pins the number and order of the boxes.
        for (const DialogBox& b : kind.dialog.boxes) names.push_back(BoxName(kind, b.coefficient));
        EXPECT_EQ(names, c.boxes) << c.description;
    }
}

class SpokenRun : public test::ProgramRun {
protected:
    // What was announced by `op`, and whether it was news.
    std::string Said(const std::function<void()>& op) {
        // The count decides, because the text alone could not tell a silent operation from one
        // that repeats the previous words.
        const unsigned before = V().saidCount;
        op();
        return V().saidCount > before ? V().said : "(nothing)";
    }
};

TEST_F(SpokenRun, ThePlaneInWordsFollowsTheRun) {
    EXPECT_EQ(V().planeText, "最大値 13、x も y も −13 から 13 まで。線で描く。グラフはありません。");
    Add(GraphKind::Proportional, {"2"});
    p.ChoosePoints();
    Add(GraphKind::SquareLaw, {"0.5"});
    p.PlotPoints();
    p.PlotPoints();
    p.ZoomIn();
    EXPECT_EQ(V().planeText,
              "最大値 12、x も y も −12 から 12 まで。点で描く。グラフ 2 本。"
              "1 本目、えんじ、y = 2 x、線。2 本目、紫、y = 0.5 x の 2 乗、点 3 回。"
              "← → でグラフをなぞり、H で音で聞けます。");
    p.EraseOldest();
    EXPECT_EQ(V().planeText, "最大値 12、x も y も −12 から 12 まで。点で描く。グラフ 1 本。"
                             "1 本目、紫、y = 0.5 x の 2 乗、点 3 回。← → でグラフをなぞり、H で音で聞けます。");
}

TEST_F(SpokenRun, EachOperationSaysWhatItDid) {
    EXPECT_EQ(Said([&] { Add(GraphKind::Linear, {"2", "-3"}); }), "グラフをかきました。y = 2 x − 3。");
    EXPECT_EQ(Said([&] {
                  port.onOpen = [&](GraphKind k) { p.DialogCancel(k); };
                  p.AddGraph(GraphKind::CubeLaw);
              }),
              "(nothing)");
    p.ChoosePoints();
    Add(GraphKind::CubeLaw, {"1"});
    EXPECT_EQ(Said([&] { p.PlotPoints(); }), "点を打ちました。2 回目。");
    EXPECT_EQ(Said([&] { p.ZoomOut(); }), "最大値 14。");
    EXPECT_EQ(Said([&] { p.ZoomIn(); }), "最大値 13。");
    EXPECT_EQ(Said([&] { p.PickMaximum("50"); }), "最大値 50。");
    // At the end of the scale the same words are news again: the press did something.
    EXPECT_EQ(Said([&] { p.ZoomOut(); }), "最大値 50。");
    // A right click keeps the maximum: what it did is the plane drawn anew.
    EXPECT_EQ(Said([&] { p.PressOnPlane(MouseButton::kRight, 0, 0); }), "描き直しました。");
    EXPECT_FALSE(V().saidSettling);
    // A maximum being typed is news once the typing stops: the front waits.
    EXPECT_EQ(Said([&] { p.TypeMaximum("2"); }), "最大値 2。");
    EXPECT_TRUE(V().saidSettling);
    EXPECT_EQ(Said([&] { p.TypeMaximum("20"); }), "最大値 20。");
    EXPECT_TRUE(V().saidSettling);
    EXPECT_EQ(Said([&] { p.ZoomIn(); }), "最大値 19。");
    EXPECT_FALSE(V().saidSettling);
    EXPECT_EQ(Said([&] { p.EraseOldest(); }), "いちばん古いグラフを消しました。残り 1 本。");
    EXPECT_EQ(Said([&] { p.EraseOldest(); }), "いちばん古いグラフを消しました。残り 0 本。");
    EXPECT_EQ(Said([&] { p.EraseOldest(); }), "消すグラフはありません。");
    EXPECT_EQ(Said([&] { p.SavePicture(); }), "保存しました。");
    port.saveOutcome = {Outcome::Kind::Failed, "disk full"};
    EXPECT_EQ(Said([&] { p.SavePicture(); }), "(nothing)");
    // A print whose end nobody can tell (a browser's print dialog) is never told as printed.
    port.answers = {"Sato"};
    port.printOutcome = {Outcome::Kind::Unknown, ""};
    EXPECT_EQ(Said([&] { p.Print(); }), "印刷の画面を閉じました。");
    port.answers = {"Sato"};
    port.printOutcome = {};
    EXPECT_EQ(Said([&] { p.Print(); }), "印刷しました。");
}

// The graphs' colours by their names, in the order the colour cycle hands them out.
TEST_F(SpokenRun, EachColourByItsOwnName) {
    const char* names[] = {"えんじ", "紫", "オリーブ", "青", "緑", "水色", "赤", "赤紫", "黄"};
    for (int i = 0; i < 9; ++i) Add(GraphKind::Proportional, {std::to_string(i + 1)});
    for (int i = 0; i < 9; ++i) {
        const std::string said = std::to_string(i + 1) + " 本目、" + names[i] + "、";
        EXPECT_NE(V().planeText.find(said), std::string::npos) << said;
    }
    // Told apart by what they are: red, green, blue and cyan at full strength.
    EXPECT_EQ(ColourName(0xFF0000), "赤");
    EXPECT_EQ(ColourName(0x00FF00), "緑");
    EXPECT_EQ(ColourName(0x0000FF), "青");
    EXPECT_EQ(ColourName(0x00FFFF), "水色");
    EXPECT_EQ(ColourName(0x123456), "");
}

TEST_F(SpokenRun, AnErasedLineSaysNothingMore) {
    Add(GraphKind::Proportional, {"1"});
    Add(GraphKind::SquareLaw, {"2"});
    p.EraseOldest();
    p.EraseOldest();
    // The joined string is empty just when both spoken parts are, so a stale exponent alone would
    // still fail.
    for (const LegendLine& l : V().legend) EXPECT_EQ(l.spokenRhs + l.spokenExponent, "");
}

}  // namespace
}  // namespace zu

#include <gtest/gtest.h>

#include <cfloat>

#include "entry/Erase.h"
#include "entry/Legend.h"

#include <QFontMetrics>
#include <QWidget>

namespace zu {
namespace {

struct LegendCase {
    GraphKind kind;
    float a;
    float b;
    const char* rhs;
    const char* exponent;
};

TEST(LegendText, WorkedExamples) {
    const Form1Vars f;
    const LegendCase cases[] = {
        {GraphKind::Proportional, 2, 0, " 2χ", ""},
        {GraphKind::Proportional, -2, 0, "- 2χ", ""},
        {GraphKind::Proportional, 1, 0, "χ", ""},
        {GraphKind::Proportional, -1, 0, "-χ", ""},
        {GraphKind::Proportional, 0, 0, " 0χ", ""},
        {GraphKind::Proportional, -0.0f, 0, " 0χ", ""},
        {GraphKind::Proportional, 1.5f, 0, " 1.5χ", ""},
        {GraphKind::Proportional, 2.5f, 0, " 2.5χ", ""},
        {GraphKind::Proportional, 0.1f, 0, " 0.1χ", ""},
        {GraphKind::InverseProportional, 2, 0, " 2／χ", ""},
        {GraphKind::InverseProportional, -2, 0, "-2／χ", ""},
        {GraphKind::InverseProportional, 1, 0, " 1／χ", ""},
        {GraphKind::InverseProportional, -1, 0, "-1／χ", ""},
        {GraphKind::Linear, 2, -3, " 2χ- 3", ""},
        {GraphKind::Linear, -1, 3, "-χ+ 3", ""},
        {GraphKind::Linear, 2, 0, " 2χ+ 0", ""},
        {GraphKind::SquareLaw, 2, 0, " 2χ", "2"},
        {GraphKind::SquareLaw, -1, 0, "-χ", "2"},
        {GraphKind::GeneralCubic, 5, 7, "表示不可", ""},
        {GraphKind::CubeLaw, -2, 0, "- 2χ", "3"},
        {GraphKind::FourthPowerLaw, 3, 0, " 3χ", "4"},
        // The largest magnitudes a typed coefficient can take.
        {GraphKind::Proportional, FLT_MAX, 0, " 3.4028235E+38χ", ""},
        {GraphKind::Proportional, -FLT_MAX, 0, "- 3.4028235E+38χ", ""},
        {GraphKind::Linear, 1, -FLT_MAX, "χ- 3.4028235E+38", ""},
    };
    for (const LegendCase& c : cases) {
        GraphRow row{};
        row[col::a] = c.a;
        row[col::b] = c.b;
        const LegendLine line = LegendFor(AddCommands()[static_cast<size_t>(c.kind)], row, f);
        EXPECT_EQ(line.y, "ｙ＝");
        EXPECT_EQ(line.rhs, c.rhs) << c.a << " " << c.b;
        EXPECT_EQ(line.exponent, c.exponent);
    }
}

// The seven add-graph buttons, their captions, kinds and exponents.
TEST(LegendText, SevenCommands) {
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
    ASSERT_EQ(AddCommands().size(), std::size(expected));
    for (size_t k = 0; k < std::size(expected); ++k) {
        const AddCommand& c = AddCommands()[k];
        EXPECT_STREQ(c.button, expected[k].button);
        EXPECT_STREQ(c.caption, expected[k].caption);
        EXPECT_EQ(c.kind, expected[k].kind) << c.button;
        EXPECT_STREQ(c.exponent, expected[k].exponent);
    }
}

TEST(RemoveOldestRow, ShiftsUpAndPullsInTheEmptyRow) {
    Module1 m;
    for (int i = 0; i < kMaxGraphs; ++i) m.graphTable[static_cast<size_t>(i)].fill(static_cast<float>(i + 1));
    m.graphCount = 10;
    ASSERT_TRUE(RemoveOldestRow(m));
    EXPECT_EQ(m.graphCount, 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m.graphTable[static_cast<size_t>(i)][0], static_cast<float>(i + 2));
    EXPECT_EQ(m.graphTable[9], GraphRow{});
    EXPECT_EQ(m.graphTable[10], GraphRow{});
    m.graphCount = 0;
    EXPECT_FALSE(RemoveOldestRow(m));
    EXPECT_EQ(m.graphCount, 0);
}

}  // namespace
}  // namespace zu

namespace zu {
namespace {

// A right-hand side too wide for its label is written smaller until it fits,
// sign and leading digits in view; the short ones keep the designed size.
TEST(LegendLabels, LongTextsShrinkToFit) {
    QWidget pict;
    pict.resize(653, 533);
    Legend legend(&pict);
    GraphRow row{};
    const Form1Vars f;
    struct Case {
        float a;
        const char* rhs;
        bool shrinks;
    };
    for (const Case& c : {Case{2, " 2χ", false}, {123456789.0f, " 123456790χ", true},
                          {FLT_MAX, " 3.4028235E+38χ", true}, {-FLT_MAX, "- 3.4028235E+38χ", true}}) {
        row[col::a] = c.a;
        legend.Write(0, LegendFor(AddCommands()[0], row, f), 0x800000);
        QLabel& l = legend.Label6(0);
        EXPECT_EQ(l.text().toStdString(), c.rhs);
        EXPECT_EQ(l.font().pointSizeF() < 12, c.shrinks) << c.rhs;
        EXPECT_GE(l.font().pointSizeF(), 6);
        EXPECT_LE(QFontMetrics(l.font()).horizontalAdvance(l.text()), l.contentsRect().width()) << c.rhs;
    }
    // Moving up keeps the size it was written in.
    legend.Write(1, LegendFor(AddCommands()[0], row, f), 0x800080);
    legend.ShiftUp(2);
    EXPECT_LT(legend.Label6(0).font().pointSizeF(), 12);
}

}  // namespace
}  // namespace zu

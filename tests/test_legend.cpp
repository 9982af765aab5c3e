#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QWidget>
#include <cfloat>

#include "entry/Legend.h"
#include "program/Legend.h"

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
    std::array<LegendLine, kMaxGraphs> lines{};
    for (const Case& c : {Case{2, " 2χ", false}, {123456789.0f, " 123456790χ", true},
                          {FLT_MAX, " 3.4028235E+38χ", true}, {-FLT_MAX, "- 3.4028235E+38χ", true}}) {
        row.a = c.a;
        lines[0] = LegendFor(Kinds()[0], row, f);
        legend.Show(lines);
        QLabel& l = legend.Label6(0);
        EXPECT_EQ(l.text().toStdString(), c.rhs);
        EXPECT_EQ(l.font().pointSizeF() < 12, c.shrinks) << c.rhs;
        EXPECT_GE(l.font().pointSizeF(), 6);
        EXPECT_LE(QFontMetrics(l.font()).horizontalAdvance(l.text()), l.contentsRect().width()) << c.rhs;
    }
    // A long line that moves up is written small in its new place, and the
    // short one after it at the designed size.
    lines[1] = lines[0];
    row.a = 2;
    lines[0] = LegendFor(Kinds()[0], row, f);
    legend.Show(lines);
    lines[0] = lines[1];
    lines[1] = {};
    legend.Show(lines);
    EXPECT_LT(legend.Label6(0).font().pointSizeF(), 12);
    lines[0] = LegendFor(Kinds()[0], row, f);
    legend.Show(lines);
    EXPECT_EQ(legend.Label6(0).font().pointSizeF(), 12);
}

// The exponent of a shrunk right-hand side shrinks with it.
TEST(LegendLabels, ExponentsShrinkWithTheirText) {
    QWidget pict;
    pict.resize(653, 533);
    Legend legend(&pict);
    const Form1Vars f;
    std::array<LegendLine, kMaxGraphs> lines{};
    GraphRow row{};
    row.kind = GraphKind::SquareLaw;
    for (size_t i : {size_t{0}, size_t{1}}) {
        const double designed = i == 0 ? 9.75 : 8.25;
        row.a = 2;
        lines[i] = LegendFor(DescriptorOf(GraphKind::SquareLaw), row, f);
        legend.Show(lines);
        EXPECT_EQ(legend.Label8(static_cast<int>(i)).text(), "2");
        EXPECT_EQ(legend.Label8(static_cast<int>(i)).font().pointSizeF(), designed);
        row.a = -123456.78f;
        lines[i] = LegendFor(DescriptorOf(GraphKind::SquareLaw), row, f);
        legend.Show(lines);
        const double shrink = legend.Label6(static_cast<int>(i)).font().pointSizeF() / 12;
        ASSERT_LT(shrink, 1);
        EXPECT_NEAR(legend.Label8(static_cast<int>(i)).font().pointSizeF(), std::max(6.0, designed * shrink), 0.01);
    }
}

}  // namespace
}  // namespace zu

#include <gtest/gtest.h>

#include "entry/Erase.h"
#include "entry/Legend.h"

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

TEST(LegendText, CommandsTable) {
    const char* buttons[] = {"Command3", "Command4", "Command5", "Command6", "Command7", "Command13", "Command14"};
    for (size_t k = 0; k < AddCommands().size(); ++k) {
        EXPECT_EQ(static_cast<size_t>(AddCommands()[k].kind), k);
        EXPECT_STREQ(AddCommands()[k].button, buttons[k]);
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

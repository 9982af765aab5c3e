// The table of values: its rows at the plane's grid lines, its values
// against the formulas worked out here in wider arithmetic, its headings,
// following the run, its mark, and its copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "program/Legend.h"
#include "program/Program.h"
#include "tests/support/FakePort.h"
#include "tests/support/ProgramRun.h"

namespace zu {

void PrintTo(const TableRow& r, std::ostream* os) {
    *os << r.x << " |";
    for (const std::string& y : r.y) *os << " " << y;
}

namespace {

using Texts = std::vector<std::string>;
using Formula = std::function<long double(long double x)>;

class TableTest : public test::ProgramRun {
protected:
    ValueTable T() const { return p.Table(); }
};

// The grid lines as the plane has them: tenths up to a maximum of 1,
// halves to 5, every whole number to 15, the multiples of 5 beyond.
std::vector<float> GridXs(int max) {
    const int tenths = max <= 1 ? 1 : max <= 5 ? 5 : max <= 15 ? 10 : 50;
    std::vector<float> xs;
    for (int k = -10 * max; k <= 10 * max; k += tenths) xs.push_back(static_cast<float>(k / 10.0));
    return xs;
}

std::vector<float> XsOf(const ValueTable& t) {
    std::vector<float> xs;
    for (const TableRow& r : t.rows) xs.push_back(std::strtof(r.x.c_str(), nullptr));
    return xs;
}

// A cell's text as the program writes numbers: no blank, a point, digits.
bool PlainNumber(const std::string& text) {
    if (text.empty() || text[0] == ' ') return false;
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return *end == '\0';
}

TEST_F(TableTest, RowsAtTheGridLinesValuesAsDrawnAtEveryKind) {
    struct Case {
        GraphKind kind;
        Texts texts;
        Formula y;  // in the coefficients as stored (floats)
    };
    const float q = 0.25f, h = 0.5f, c = 0.01f;
    const Case cases[] = {
        {GraphKind::Proportional, {"-1.5"}, [](long double x) { return -1.5L * x; }},
        {GraphKind::InverseProportional, {"12"}, [](long double x) { return 12 / x; }},
        {GraphKind::Linear, {"2", "-3"}, [](long double x) { return 2 * x - 3; }},
        {GraphKind::SquareLaw, {"0.5"}, [h](long double x) { return h * x * x; }},
        {GraphKind::GeneralCubic, {"1", "-2", "-1", "2"}, [](long double x) { return x * x * x - 2 * x * x - x + 2; }},
        {GraphKind::CubeLaw, {"-0.25"}, [q](long double x) { return -q * x * x * x; }},
        {GraphKind::FourthPowerLaw, {"0.01"}, [c](long double x) { return c * x * x * x * x; }},
    };
    for (const Case& k : cases) Add(k.kind, k.texts);
    for (const int max : {1, 7, 13, 20, 50}) {
        p.TypeMaximum(std::to_string(max));
        const ValueTable t = T();
        ASSERT_EQ(XsOf(t), GridXs(max)) << "maximum " << max;
        ASSERT_EQ(t.columns.size(), std::size(cases));
        for (const TableRow& r : t.rows) {
            const float x = std::strtof(r.x.c_str(), nullptr);
            ASSERT_TRUE(PlainNumber(r.x)) << r.x;
            for (size_t g = 0; g < std::size(cases); ++g) {
                SCOPED_TRACE("maximum " + std::to_string(max) + ", graph " + std::to_string(g) + ", x " + r.x);
                if (cases[g].kind == GraphKind::InverseProportional && x == 0) {
                    EXPECT_EQ(r.y[g], "定義されない");
                    continue;
                }
                ASSERT_TRUE(PlainNumber(r.y[g])) << r.y[g];
                EXPECT_EQ(std::strtof(r.y[g].c_str(), nullptr), static_cast<float>(cases[g].y(x))) << r.y[g];
            }
        }
    }
}

// Worked by hand: the texts themselves, beyond the plane too.
TEST_F(TableTest, WorkedExamples) {
    Add(GraphKind::SquareLaw, {"2"});
    Add(GraphKind::InverseProportional, {"6"});
    p.TypeMaximum("3");
    const ValueTable t = T();
    ASSERT_EQ(t.rows.size(), 13u);
    EXPECT_EQ(t.rows[0], (TableRow{"-3", {"18", "-2"}}));
    EXPECT_EQ(t.rows[1], (TableRow{"-2.5", {"12.5", "-2.4"}}));
    EXPECT_EQ(t.rows[5], (TableRow{"-0.5", {"0.5", "-12"}}));
    EXPECT_EQ(t.rows[6], (TableRow{"0", {"0", "定義されない"}}));
    EXPECT_EQ(t.rows[12], (TableRow{"3", {"18", "2"}}));
    p.TypeMaximum("50");
    EXPECT_EQ(T().rows.front(), (TableRow{"-50", {"5000", "-0.12"}}));
    EXPECT_EQ(T().rows[9], (TableRow{"-5", {"50", "-1.2"}}));
    p.TypeMaximum("1");
    EXPECT_EQ(T().rows[7], (TableRow{"-0.3", {"0.18", "-20"}}));
    // In single precision 0.7 is 0.699999988..., and 2 x² is just under 0.98.
    EXPECT_EQ(T().rows[3], (TableRow{"-0.7", {"0.97999996", "-8.571428"}}));
}

// The contrast of two sRGB colours, as the accessibility guidelines reckon it.
double ContrastOf(Color a, Color b) {
    auto lum = [](Color c) {
        auto ch = [](unsigned v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch((c >> 16) & 255) + 0.7152 * ch((c >> 8) & 255) + 0.0722 * ch(c & 255);
    };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(TableTest, HeadedByTheLegendLinesInReadableColours) {
    Add(GraphKind::SquareLaw, {"2"});
    Add(GraphKind::Linear, {"-1", "3"});
    Add(GraphKind::FourthPowerLaw, {"-0.5"});
    Add(GraphKind::GeneralCubic, {"1", "1", "1", "1"});
    for (int i = 0; i < 6; ++i) Add(GraphKind::InverseProportional, {"4"});
    const ValueTable t = T();
    ASSERT_EQ(t.columns.size(), 10u);
    EXPECT_EQ(t.columns[0].heading, "ｙ＝ 2χ²");
    EXPECT_EQ(t.columns[1].heading, "ｙ＝-χ+ 3");
    EXPECT_EQ(t.columns[2].heading, "ｙ＝- 0.5χ⁴");
    EXPECT_EQ(t.columns[3].heading, "ｙ＝表示不可");
    EXPECT_EQ(t.columns[4].heading, "ｙ＝ 4／χ");
    int shaded = 0;
    for (size_t i = 0; i < t.columns.size(); ++i) {
        const TableColumn& c = t.columns[i];
        EXPECT_EQ(c.color, p.Shows().legend[i].color);
        EXPECT_GE(ContrastOf(c.textColor, 0xFFFFFF), 4.5) << i;
        if (c.textColor == c.color) continue;
        ++shaded;
        // A darker shade of the same colour: each channel scaled alike.
        for (int shift : {0, 8, 16}) {
            const unsigned from = (c.color >> shift) & 255, to = (c.textColor >> shift) & 255;
            EXPECT_TRUE(from == 0 ? to == 0 : to < from) << i;
        }
    }
    // Green, cyan, yellow and magenta, olive and teal, read on white only darker.
    EXPECT_EQ(shaded, 6);
}

TEST_F(TableTest, FollowsAddEraseAndZoomAndKeepsItsMark) {
    EXPECT_FALSE(p.Shows().tableShown);
    p.ShowTable();
    EXPECT_TRUE(p.Shows().tableShown);
    EXPECT_TRUE(T().columns.empty());
    EXPECT_EQ(T().rows.size(), 27u);  // -13..13
    Add(GraphKind::Proportional, {"2"});
    Add(GraphKind::Proportional, {"3"});
    Add(GraphKind::Proportional, {"4"});
    ASSERT_EQ(T().columns.size(), 3u);
    EXPECT_EQ(T().rows[14].y, (Texts{"2", "3", "4"}));
    // A legend line without a graph does nothing; one with a graph marks it.
    const int before = port.viewChanges;
    p.ClickLegend(3);
    EXPECT_EQ(port.viewChanges, before);
    p.ClickLegend(1);
    EXPECT_EQ(T().marked, 1);
    p.ZoomIn();  // to 12
    EXPECT_EQ(T().rows.size(), 25u);
    p.EraseOldest();
    EXPECT_EQ(T().columns.size(), 2u);
    EXPECT_EQ(T().rows[13].y, (Texts{"3", "4"}));
    EXPECT_EQ(T().marked, 0);  // still the graph of 3
    p.EraseOldest();
    EXPECT_EQ(T().marked, -1);  // that graph has gone
    EXPECT_EQ(T().columns.size(), 1u);
    p.CloseTable();
    EXPECT_FALSE(p.Shows().tableShown);
    // Closing it again tells nothing new.
    const int closed = port.viewChanges;
    p.CloseTable();
    EXPECT_EQ(port.viewChanges, closed);
    // Ctrl+T opens it unmarked.
    p.ClickLegend(0);
    p.CloseTable();
    p.ShowTable();
    EXPECT_EQ(T().marked, -1);
}

TEST_F(TableTest, CopiedTabSeparatedWithAHeaderRow) {
    Add(GraphKind::InverseProportional, {"-2"});
    Add(GraphKind::Linear, {"1", "0.5"});
    p.TypeMaximum("1");
    p.CopyTable();
    ASSERT_EQ(port.texts.size(), 1u);
    const std::string& text = port.texts[0];
    EXPECT_EQ(text.substr(0, text.find('\n')), "ｘ\tｙ＝-2／χ\tｙ＝χ+ 0.5");
    EXPECT_NE(text.find("\n-1\t2\t-0.5\n"), std::string::npos);
    EXPECT_NE(text.find("\n0\t定義されない\t0.5\n"), std::string::npos);
    EXPECT_NE(text.find("\n0.1\t-20\t0.6\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 22);  // a header and 21 rows
    EXPECT_EQ(port.notices.back(), "表をコピーしました。");
    // A refused copy is told with its reason, never confirmed.
    port.copyOutcome = {Outcome::Kind::Failed, "拒否されました。"};
    port.notices.clear();
    p.CopyTable();
    EXPECT_TRUE(port.notices.empty());
    ASSERT_EQ(port.warnings.size(), 1u);
    EXPECT_EQ(port.warnings[0].text, "コピーできませんでした。\r拒否されました。");
}

}  // namespace
}  // namespace zu

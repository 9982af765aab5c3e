// The table of values: its rows at the plane's grid lines, its values
// against an exact evaluation of its own (128-bit fractions, from the texts
// typed), its headings, following the run, its mark, its rates of change
// between two picked rows, and its copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "canvas/Mouse.h"
#include "canvas/RasterSurface.h"
#include "program/Layout.h"
#include "program/Program.h"
#include "tests/support/Doubles.h"
#include "tests/support/FakePort.h"
#include "tests/support/ProgramRun.h"

namespace zu {

void PrintTo(const TableRow& r, std::ostream* os) {
    *os << r.x << " |";
    for (const std::string& y : r.y) *os << " " << y;
}

namespace {

using Texts = std::vector<std::string>;

class TableTest : public test::ProgramRun {
protected:
    ValueTable T() const { return p.Table(); }
};

// ---- An exact evaluation of the test's own --------------------------------------

__extension__ typedef __int128 Wide;

// p/q in lowest terms, q > 0, in 128 bits: wide enough for every value the
// tables below hold.
struct Fraction {
    Wide p = 0, q = 1;
};

Wide Gcd(Wide a, Wide b) {
    if (a < 0) a = -a;
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a == 0 ? 1 : a;
}

Fraction Reduced(Wide p, Wide q) {
    if (q < 0) p = -p, q = -q;
    const Wide g = Gcd(p, q);
    return {p / g, q / g};
}
Fraction operator+(Fraction a, Fraction b) { return Reduced(a.p * b.q + b.p * a.q, a.q * b.q); }
Fraction operator*(Fraction a, Fraction b) { return Reduced(a.p * b.p, a.q * b.q); }
Fraction operator/(Fraction a, Fraction b) { return Reduced(a.p * b.q, a.q * b.p); }

// "0.7", "-13", "1/3", "-2.5": the texts this test types.
Fraction Typed(const std::string& t) {
    const size_t slash = t.find('/');
    if (slash != std::string::npos) return Typed(t.substr(0, slash)) / Typed(t.substr(slash + 1));
    const bool negative = t[0] == '-';
    Wide p = 0, q = 1;
    bool point = false;
    for (char c : t.substr(negative ? 1 : 0)) {
        if (c == '.') {
            point = true;
            continue;
        }
        p = p * 10 + (c - '0');
        if (point) q *= 10;
    }
    return Reduced(negative ? -p : p, q);
}

std::string Digits(Wide v) {
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v > 0);
    return s;
}

// As a pupil reads it: a decimal where it terminates, else p/q.
std::string Text(Fraction f) {
    const bool negative = f.p < 0;
    const Wide p = negative ? -f.p : f.p;
    Wide rest = f.q;
    int twos = 0, fives = 0;
    while (rest % 2 == 0) rest /= 2, ++twos;
    while (rest % 5 == 0) rest /= 5, ++fives;
    std::string s;
    if (rest == 1) {
        const int places = std::max(twos, fives);
        Wide ten = 1;
        for (int i = 0; i < places; ++i) ten *= 10;
        s = Digits(p * (ten / f.q));
        if (places > 0) {
            if (static_cast<int>(s.size()) <= places) s.insert(0, static_cast<size_t>(places) - s.size() + 1, '0');
            s.insert(s.size() - static_cast<size_t>(places), ".");
        }
    } else {
        s = Digits(p) + "/" + Digits(f.q);
    }
    return (negative ? "-" : "") + s;
}

// y at x from the kind's terms (its formula), with the coefficients a..d
// typed as `typed`; "定義されない" where a term is over x at 0.
std::string Expected(const KindDescriptor& kind, const Texts& typed, Fraction x) {
    Fraction y{0, 1};
    for (const Term& t : kind.terms) {
        if (t.power < 0 && x.p == 0) return "定義されない";
        Fraction term = Typed(typed[static_cast<size_t>(t.coefficient)]);
        for (int i = 0; i < std::abs(t.power); ++i) term = t.power > 0 ? term * x : term / x;
        y = y + term;
    }
    return Text(y);
}

// The grid lines as the plane has them, in tenths: tenths up to a maximum
// of 1, halves to 5, every whole number to 15, the multiples of 5 beyond.
std::vector<int> GridTenths(int max) {
    const int step = max <= 1 ? 1 : max <= 5 ? 5 : max <= 15 ? 10 : 50;
    std::vector<int> xs;
    for (int k = -10 * max; k <= 10 * max; k += step) xs.push_back(k);
    return xs;
}

// a..d as pupils type them: whole numbers, decimals, fractions, negatives.
const Texts kTypedSets[] = {
    {"0.7", "1", "-1", "2"},
    {"-13", "-2.5", "0.722", "-0.001"},
    {"1/3", "1/7", "-2", "1.62"},
};

// Every kind of the kinds' table, with each set of coefficients typed into its boxes.
TEST_F(TableTest, EveryCellIsTheExactValueOfTheFormulaAsTyped) {
    for (const Texts& typed : kTypedSets) {
        while (M().graphCount > 0) p.EraseOldest();
        for (const KindDescriptor& k : Kinds()) {
            Texts boxes;
            for (const DialogBox& b : k.dialog.boxes) boxes.push_back(typed[static_cast<size_t>(b.coefficient)]);
            Add(k.kind, boxes);
        }
        for (const int max : {1, 2, 5, 7, 13, 20, 50}) {
            p.TypeMaximum(std::to_string(max));
            const ValueTable t = T();
            const std::vector<int> xs = GridTenths(max);
            ASSERT_EQ(t.rows.size(), xs.size()) << "maximum " << max;
            ASSERT_EQ(t.columns.size(), Kinds().size());
            for (size_t r = 0; r < xs.size(); ++r) {
                const Fraction x = Reduced(xs[r], 10);
                ASSERT_EQ(t.rows[r].x, Text(x));
                for (size_t g = 0; g < Kinds().size(); ++g)
                    ASSERT_EQ(t.rows[r].y[g], Expected(Kinds()[g], typed, x))
                        << "maximum " << max << ", " << Kinds()[g].caption << ", x " << t.rows[r].x;
            }
        }
    }
}

// Worked by hand: the texts themselves, beyond the plane too, and what is said.
TEST_F(TableTest, WorkedExamples) {
    Add(GraphKind::SquareLaw, {"2"});
    Add(GraphKind::InverseProportional, {"6"});
    p.TypeMaximum("3");
    const ValueTable t = T();
    ASSERT_EQ(t.rows.size(), 13u);
    auto values = [](const TableRow& r) { return Texts{r.x, r.y[0], r.y[1]}; };
    EXPECT_EQ(values(t.rows[0]), (Texts{"-3", "18", "-2"}));
    EXPECT_EQ(values(t.rows[1]), (Texts{"-2.5", "12.5", "-2.4"}));
    EXPECT_EQ(values(t.rows[5]), (Texts{"-0.5", "0.5", "-12"}));
    EXPECT_EQ(values(t.rows[6]), (Texts{"0", "0", "定義されない"}));
    EXPECT_EQ(values(t.rows[12]), (Texts{"3", "18", "2"}));
    p.TypeMaximum("50");
    EXPECT_EQ(values(T().rows.front()), (Texts{"-50", "5000", "-0.12"}));
    p.TypeMaximum("1");
    // Exactly, where single precision reads 0.97999996 and -8.571428.
    EXPECT_EQ(values(T().rows[3]), (Texts{"-0.7", "0.98", "-60/7"}));
    EXPECT_EQ(T().rows[3].spokenY, (Texts{"0.98", "−7 分の 60"}));
    EXPECT_EQ(T().rows[3].spokenX, "−0.7");
}

TEST_F(TableTest, TheIssuesCases) {
    Add(GraphKind::Linear, {"1", "1"});
    Add(GraphKind::SquareLaw, {"1/3"});
    p.TypeMaximum("1");
    EXPECT_EQ(T().rows[1].x, "-0.9");
    EXPECT_EQ(T().rows[1].y[0], "0.1");  // single precision read 0.100000024
    p.TypeMaximum("5");
    const ValueTable t = T();
    const auto two = std::find_if(t.rows.begin(), t.rows.end(), [](const TableRow& r) { return r.x == "2"; });
    ASSERT_NE(two, t.rows.end());
    EXPECT_EQ(two->y[1], "4/3");
    EXPECT_EQ(two->spokenY[1], "3 分の 4");
    EXPECT_EQ(t.columns[1].heading, "y = 1/3 x²");
    EXPECT_EQ(t.columns[1].spokenHeading, "y = 3 分の 1 x の 2 乗");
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

TEST_F(TableTest, HeadedByTheFormulasAsTypedInReadableColours) {
    Add(GraphKind::SquareLaw, {"2"});
    Add(GraphKind::Linear, {"-1", "3"});
    Add(GraphKind::FourthPowerLaw, {"-0.5"});
    Add(GraphKind::GeneralCubic, {"1", "-2", "0", "2"});
    Add(GraphKind::InverseProportional, {"4"});
    Add(GraphKind::InverseProportional, {"-1/3"});
    Add(GraphKind::GeneralCubic, {"0.5", "0", "1/3", "-1"});
    Add(GraphKind::Linear, {"2", "0"});
    Add(GraphKind::Proportional, {"0"});
    Add(GraphKind::CubeLaw, {"1"});
    const ValueTable t = T();
    ASSERT_EQ(t.columns.size(), 10u);
    const Texts headings{"y = 2x²",          "y = −x + 3", "y = −0.5x⁴", "y = x³ − 2x² + 2",
                         "y = 4/x",          "y = −1/(3x)", "y = 0.5x³ + 1/3 x − 1", "y = 2x",
                         "y = 0",            "y = x³"};
    for (size_t i = 0; i < t.columns.size(); ++i) EXPECT_EQ(t.columns[i].heading, headings[i]) << i;
    EXPECT_EQ(t.columns[5].spokenHeading, "y = −3 x 分の 1");
    EXPECT_EQ(t.columns[6].spokenHeading, "y = 0.5 x の 3 乗 + 3 分の 1 x − 1");
    // Two general cubics no longer share one heading.
    EXPECT_NE(t.columns[3].heading, t.columns[6].heading);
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

// ---- The rate of change between two rows -------------------------------------

int RowOf(const ValueTable& t, const std::string& x) {
    for (size_t i = 0; i < t.rows.size(); ++i)
        if (t.rows[i].x == x) return static_cast<int>(i);
    return -1;
}

TEST_F(TableTest, TwoRowsGiveEachGraphsRateOfChange) {
    Add(GraphKind::SquareLaw, {"2"});
    Add(GraphKind::InverseProportional, {"6"});
    Add(GraphKind::Linear, {"-1/3", "1"});
    p.ShowTable();
    EXPECT_EQ(T().pickHelp, "行を 2 つ選ぶと、その間の変化の割合を表示します。");
    p.PickRow(RowOf(T(), "1"), PickBy::Click);
    EXPECT_EQ(T().pickHelp, "x が 1 の行を選びました。もう 1 つ行を選んでください。");
    EXPECT_EQ(V().said, T().pickHelp);
    EXPECT_TRUE(T().changes.empty());
    p.PickRow(RowOf(T(), "3"), PickBy::ShiftClick);
    const ValueTable t = T();
    EXPECT_TRUE(t.rows[static_cast<size_t>(RowOf(t, "1"))].picked);
    EXPECT_TRUE(t.rows[static_cast<size_t>(RowOf(t, "3"))].picked);
    EXPECT_EQ(std::count_if(t.rows.begin(), t.rows.end(), [](const TableRow& r) { return r.picked; }), 2);
    ASSERT_EQ(t.changes.size(), 3u);
    EXPECT_EQ(t.changes[0].text, "y = 2x²：x が 1 から 3 まで増加するとき、y の増加量は 16、変化の割合は 8");
    EXPECT_EQ(t.changes[1].text, "y = 6/x：x が 1 から 3 まで増加するとき、y の増加量は −4、変化の割合は −2");
    EXPECT_EQ(t.changes[2].text, "y = −1/3 x + 1：x が 1 から 3 まで増加するとき、y の増加量は −2/3、変化の割合は −1/3");
    EXPECT_EQ(t.changes[2].spoken,
              "y = −3 分の 1 x + 1、x が 1 から 3 まで増加するとき、y の増加量は −3 分の 2、変化の割合は −3 分の 1。");
    EXPECT_EQ(t.changes[0].color, t.columns[0].textColor);
    // Announced, every graph in turn.
    EXPECT_EQ(V().said, t.changes[0].spoken + t.changes[1].spoken + t.changes[2].spoken);
    // Picked the other way round, from the smaller x all the same; across 0, a/x has none.
    p.PickRow(RowOf(T(), "2"), PickBy::Click);
    p.PickRow(RowOf(T(), "-1"), PickBy::ShiftClick);
    EXPECT_EQ(T().changes[0].text, "y = 2x²：x が −1 から 2 まで増加するとき、y の増加量は 6、変化の割合は 2");
    EXPECT_EQ(T().changes[1].text, "y = 6/x：x が −1 から 2 まで増加するとき、y の増加量も変化の割合も定義されない");
    p.PickRow(RowOf(T(), "0"), PickBy::ShiftClick);
    EXPECT_EQ(T().changes[1].text, "y = 6/x：x が 0 から 2 まで増加するとき、y の増加量も変化の割合も定義されない");
}

// y = ax² from p to q changes at the rate a(p + q), every pair of rows.
TEST_F(TableTest, TheRateOfASquareLawIsATimesPPlusQ) {
    const Texts as{"2", "-0.5", "1/3", "0.7"};
    for (const std::string& a : as) Add(GraphKind::SquareLaw, {a});
    p.TypeMaximum("5");
    p.ShowTable();
    const size_t rows = T().rows.size();
    for (size_t i = 0; i < rows; ++i)
        for (size_t j = i + 1; j < rows; ++j) {
            p.PickRow(static_cast<int>(i), PickBy::Click);
            p.PickRow(static_cast<int>(j), PickBy::Step);
            const ValueTable t = T();
            ASSERT_EQ(t.changes.size(), as.size());
            const Fraction xi = Typed(t.rows[i].x), xj = Typed(t.rows[j].x);
            for (size_t g = 0; g < as.size(); ++g) {
                const std::string rate = Text(Typed(as[g]) * (xi + xj));
                std::string shown = rate;
                if (shown[0] == '-') shown = "−" + shown.substr(1);
                const std::string& text = t.changes[g].text;
                ASSERT_EQ(text.substr(text.rfind("変化の割合は ") + std::string("変化の割合は ").size()), shown)
                    << as[g] << " from " << t.rows[i].x << " to " << t.rows[j].x;
            }
        }
}

// A click starts over, Shift+click moves the other end, Space or a tap
// takes a second row and a third starts over; a zoom that takes a picked row
// away drops the pick, and so does closing the table.
TEST_F(TableTest, HowRowsArePickedAndDropped) {
    Add(GraphKind::Proportional, {"1"});
    p.ShowTable();
    auto picked = [&] {
        Texts xs;
        for (const TableRow& r : T().rows)
            if (r.picked) xs.push_back(r.x);
        return xs;
    };
    p.PickRow(RowOf(T(), "2"), PickBy::Step);
    p.PickRow(RowOf(T(), "2"), PickBy::Step);
    EXPECT_EQ(picked(), (Texts{"2"})) << "the same row twice is one row";
    p.PickRow(RowOf(T(), "5"), PickBy::Step);
    EXPECT_EQ(picked(), (Texts{"2", "5"}));
    p.PickRow(RowOf(T(), "7"), PickBy::ShiftClick);
    EXPECT_EQ(picked(), (Texts{"2", "7"}));
    p.PickRow(RowOf(T(), "-1"), PickBy::Step);
    EXPECT_EQ(picked(), (Texts{"-1"}));
    p.PickRow(RowOf(T(), "3"), PickBy::Step);
    p.PickRow(RowOf(T(), "4"), PickBy::Click);
    EXPECT_EQ(picked(), (Texts{"4"}));
    p.PickRow(RowOf(T(), "13"), PickBy::ShiftClick);
    p.ZoomOut();  // to 14: every row is still a grid line
    EXPECT_EQ(picked(), (Texts{"4", "13"}));
    p.TypeMaximum("20");  // the multiples of 5: 4 and 13 are gone
    EXPECT_TRUE(picked().empty());
    EXPECT_TRUE(T().changes.empty());
    p.PickRow(RowOf(T(), "5"), PickBy::Click);
    p.PickRow(RowOf(T(), "10"), PickBy::ShiftClick);
    p.CloseTable();
    p.ShowTable();
    EXPECT_TRUE(picked().empty());
    // Rows past the table, and a table not shown, pick nothing.
    p.PickRow(999, PickBy::Click);
    p.PickRow(-1, PickBy::Click);
    EXPECT_TRUE(picked().empty());
    p.CloseTable();
    p.PickRow(0, PickBy::Click);
    EXPECT_TRUE(V().picked.empty());
}

TEST_F(TableTest, CopiedTabSeparatedWithAHeaderRowAndWhatIsShownUnderIt) {
    Add(GraphKind::InverseProportional, {"-2"});
    Add(GraphKind::Linear, {"1", "0.5"});
    p.TypeMaximum("1");
    p.CopyTable();
    ASSERT_EQ(port.texts.size(), 1u);
    const std::string& text = port.texts[0];
    EXPECT_EQ(text.substr(0, text.find('\n')), "ｘ\ty = −2/x\ty = x + 0.5");
    EXPECT_NE(text.find("\n-1\t2\t-0.5\n"), std::string::npos);
    EXPECT_NE(text.find("\n0\t定義されない\t0.5\n"), std::string::npos);
    EXPECT_NE(text.find("\n0.1\t-20\t0.6\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 22);  // a header and 21 rows
    EXPECT_EQ(port.notices.back(), "表をコピーしました。");
    p.ShowTable();
    p.PickRow(RowOf(T(), "0.5"), PickBy::Click);
    p.PickRow(RowOf(T(), "1"), PickBy::ShiftClick);
    p.CopyTable();
    EXPECT_NE(port.texts.back().find("\ny = x + 0.5：x が 0.5 から 1 まで増加するとき、y の増加量は 0.5、変化の割合は 1\n"),
              std::string::npos);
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

namespace zu {
namespace {

// The marks over the drawing on the real surface: a pick's dashed line and
// points, the crossings' rings; whatever is drawn meanwhile (a pass, a
// sketch), the plane comes back to the pixels it has without them.
class OverTheDrawing : public test::SurfaceRun {
protected:
    uint32_t At(float x, float y) const { return At(Pixels(), x, y); }
    uint32_t At(const std::vector<uint32_t>& pixels, float x, float y) const {
        const PixelGrid g = *s.Grid();
        const int px = PixelGrid::Snap(g.X(x)), py = PixelGrid::Snap(g.Y(y));
        if (px < 0 || py < 0 || px >= g.width || py >= g.height) return 0xFFFFFF;
        return pixels[static_cast<size_t>(py * s.Pixels().stride + px)] & 0xFFFFFF;
    }
    int RowAt(const std::string& x) const {
        const ValueTable t = p.Table();
        for (size_t i = 0; i < t.rows.size(); ++i)
            if (t.rows[i].x == x) return static_cast<int>(i);
        return -1;
    }
};

TEST_P(OverTheDrawing, APickAndTheCrossingsComeAndGoLeavingThePlaneAsItWas) {
    p.ChoosePoints();
    Add(GraphKind::Linear, {"-1", "4"});
    Add(GraphKind::SquareLaw, {"1"});  // the newest: the one a pick marks
    const std::vector<uint32_t> before = Pixels();
    p.ShowTable();
    EXPECT_EQ(Pixels(), before) << "the table alone marks nothing";
    p.PickRow(RowAt("1"), PickBy::Click);
    EXPECT_EQ(Pixels(), before) << "one row alone marks nothing";
    p.PickRow(RowAt("3"), PickBy::ShiftClick);
    // The graph's two points, (1, 1) and (3, 9), in its colour, and its
    // secant y = 4x - 3 dashed across the plane.
    const Color red = p.Shows().legend[1].color;
    EXPECT_EQ(At(1, 1), red);
    EXPECT_EQ(At(3, 9), red);
    // New red pixels along the secant, and none along a line beside it.
    const std::vector<uint32_t> now = Pixels();
    int onSecant = 0, offSecant = 0;
    for (float x = -2.5f; x <= 3.4f; x += 0.05f) {
        if (At(now, x, 4 * x - 3) == red && At(before, x, 4 * x - 3) != red) ++onSecant;
        if (At(now, x, 4 * x - 1) != At(before, x, 4 * x - 1)) ++offSecant;
    }
    EXPECT_GT(onSecant, 40);
    EXPECT_LT(onSecant, 120) << "dashed, not solid";
    EXPECT_EQ(offSecant, 0);
    const std::vector<uint32_t> picked = Pixels();
    EXPECT_NE(picked, before);
    // Crossings of y = x² and y = -x + 4, ringed in black.
    p.ToggleCrossings();
    const float x1 = static_cast<float>((-1 + std::sqrt(17.0)) / 2);
    int black = 0;
    for (float dx = -0.7f; dx <= 0.7f; dx += 0.05f)
        if (At(x1 + dx, x1 * x1) == 0x000000) ++black;
    EXPECT_GT(black, 0);
    // Drawn on meanwhile: passes over the points picked and a stroke of the
    // sketch across the secant go under the marks.
    auto drawOn = [](Program& q) {
        for (int i = 0; i < 4; ++i) q.PlotPoints();
        q.MoveOverPlane(MouseButton::kLeft, -1, -7);
        q.MoveOverPlane(MouseButton::kLeft, 0.5f, -1);  // along the secant
        q.MoveOverPlane(0, 0.5f, -1);
    };
    drawOn(p);
    p.ToggleCrossings();
    p.PickRow(RowAt("2"), PickBy::Click);
    const std::vector<uint32_t> plain = Without([&](Program& q, test::FakePort& other) {
        q.ChoosePoints();
        Add(q, other, GraphKind::Linear, {"-1", "4"});
        Add(q, other, GraphKind::SquareLaw, {"1"});
        drawOn(q);
    });
    EXPECT_EQ(Pixels(), plain) << "back to the plane without marks, pass and stroke included";
    // Closing the table takes every mark away too.
    p.PickRow(RowAt("-1"), PickBy::ShiftClick);
    p.ToggleCrossings();
    EXPECT_NE(Pixels(), plain);
    p.CloseTable();
    EXPECT_EQ(Pixels(), plain);
}

INSTANTIATE_TEST_SUITE_P(Ratios, OverTheDrawing, ::testing::Values(1.0, 1.5, 2.0));

}  // namespace
}  // namespace zu

// Where two graphs cross: pairs of every kind solved by hand, exact where
// the crossing is rational or a quadratic surd, a touching point once, and
// the rest against a fine bisection of their difference.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "program/Crossings.h"
#include "program/Values.h"
#include "state/Exact.h"
#include "state/NumberText.h"

namespace zu {

// gtest finds PrintTo by argument-dependent lookup, so it stands in zu itself: inside the unnamed
// namespace below it would not be seen, and a failure would print raw bytes.
void PrintTo(const CrossingPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

using Texts = std::vector<std::string>;

// The texts stand in the order of the dialog's boxes for that kind, which is not by itself the
// order of the coefficients; RowOf does the mapping.
struct Graph {
    GraphKind kind;
    Texts typed;
};

// Fills a row with both forms of each number: the float and the kept text of what was typed. The
// exact answers expected below, such as 1000/723 from 0.722, cannot come from the rounded float
// alone.
GraphRow RowOf(const Graph& g) {
    GraphRow row;
    row.kind = g.kind;
    const std::vector<DialogBox>& boxes = DescriptorOf(g.kind).dialog.boxes;
    // The kind's boxes set the count, so `typed` needs at least one text for each box; a shorter
    // list would be read past its end.
    for (size_t i = 0; i < boxes.size(); ++i) {
        const int k = boxes[i].coefficient;
        const float v = ToFloat(ParseNumber(g.typed[i]));
        (k == 0 ? row.a : k == 1 ? row.b : k == 2 ? row.c : row.d) = v;
        // The row's texts are indexed by coefficient number, the graph's by box, hence `k` on the
        // left and `i` on the right.
        row.typed[static_cast<size_t>(k)] = KeptText(TypedValue(g.typed[i], v));
    }
    return row;
}

PairCrossings Cross(const Graph& f, const Graph& g, int max) {
    return CrossingsOf(DescriptorOf(f.kind), RowOf(f), DescriptorOf(g.kind), RowOf(g), max);
}

// Joins the coordinates as shown, so comparing two results compares their texts, not only their
// values.
std::vector<std::string> Points(const PairCrossings& c) {
    std::vector<std::string> out;
    for (const CrossingPoint& p : c.points) out.push_back("(" + p.x + ", " + p.y + ")");
    return out;
}

constexpr GraphKind kA = GraphKind::Proportional, kB = GraphKind::InverseProportional, kLine = GraphKind::Linear,
                    kSquare = GraphKind::SquareLaw, kCubic = GraphKind::GeneralCubic, kCube = GraphKind::CubeLaw,
                    kFourth = GraphKind::FourthPowerLaw;

TEST(Crossings, SolvedByHand) {
    struct Case {
        const char* what;
        Graph f, g;
        int max;
        // Listed from left to right, as the comparison is by position.
        Texts points;
    };
    // Two of these worked out: −x + 4 = x² gives x² + x − 4 = 0 with discriminant 17, so x = (−1 ±
    // √17)/2 and y = 4 − x. For the two cubics x³ cancels, leaving 2x² + x − 2 = 0, again with
    // discriminant 17, so x = (−1 ± √17)/4. The pair x⁴ and 4x² meets at height 16, which a plane
    // of 20 holds and one of 13 does not.
    const Case cases[] = {
        {"two lines", {kA, {"2"}}, {kLine, {"-1", "4"}}, 13, {"(4/3, 8/3)"}},
        {"a line and a parabola", {kLine, {"1", "2"}}, {kSquare, {"1"}}, 13, {"(−1, 1)", "(2, 4)"}},
        {"a line and a parabola, surds",
         {kLine, {"-1", "4"}},
         {kSquare, {"1"}},
         13,
         {"((−1 − √17)/2, (9 + √17)/2)", "((−1 + √17)/2, (9 − √17)/2)"}},
        {"a line and a/x", {kA, {"1"}}, {kB, {"4"}}, 13, {"(−2, −2)", "(2, 2)"}},
        {"a line and a/x, surds", {kA, {"1"}}, {kB, {"2"}}, 13, {"(−√2, −√2)", "(√2, √2)"}},
        {"a/x and a line, halves", {kB, {"1/2"}}, {kLine, {"1", "0.5"}}, 13, {"(−1, −0.5)", "(0.5, 1)"}},
        {"two parabolas touch at the vertex, once", {kSquare, {"2"}}, {kSquare, {"1"}}, 13, {"(0, 0)"}},
        {"y = x³ and y = 2x", {kCube, {"1"}}, {kA, {"2"}}, 13, {"(−√2, −2√2)", "(0, 0)", "(√2, 2√2)"}},
        {"a tangent to y = x³ touches once", {kCube, {"1"}}, {kLine, {"3", "-2"}}, 13, {"(−2, −8)", "(1, 1)"}},
        {"y = x⁴ and y = 4x²", {kFourth, {"1"}}, {kSquare, {"4"}}, 20, {"(−2, 16)", "(0, 0)", "(2, 16)"}},
        {"beyond the plane's top", {kFourth, {"1"}}, {kSquare, {"4"}}, 13, {"(0, 0)"}},
        {"y = 1/x and y = x⁴: degree 5, one rational root", {kB, {"1"}}, {kFourth, {"1"}}, 13, {"(1, 1)"}},
        {"two cubics: degree 2", {kCubic, {"1", "-2", "-1", "2"}}, {kCube, {"1"}}, 13,
         {"((−1 − √17)/4, (−13 − 5√17)/16)", "((−1 + √17)/4, (−13 + 5√17)/16)"}},
        {"coefficients as typed", {kA, {"0.722"}}, {kLine, {"-0.001", "1"}}, 13, {"(1000/723, 722/723)"}},
        {"y = 0/x is no crossing at 0", {kB, {"0"}}, {kA, {"1"}}, 13, {}},
        {"y = x³ and y = x + 1", {kCube, {"1"}}, {kLine, {"1", "1"}}, 13, {"約 (1.324718, 2.324718)"}},
        {"y = 1/x and y = 2x²", {kB, {"1"}}, {kSquare, {"2"}}, 13, {"約 (0.7937005, 1.259921)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PairCrossings p = Cross(c.f, c.g, c.max);
        EXPECT_FALSE(p.same);
        std::vector<std::string> got;
        // An approximate coordinate begins with 約 and a space, four bytes in UTF-8, which
        // substr(4) cuts off. The mark then stands once before the pair, as in the table; y is
        // taken to be approximate whenever x is.
        for (const CrossingPoint& q : p.points)
            got.push_back(q.x.rfind("約", 0) == 0 ? "約 (" + q.x.substr(4) + ", " + q.y.substr(4) + ")"
                                                  : "(" + q.x + ", " + q.y + ")");
        EXPECT_EQ(got, c.points);
        // The order of the two graphs does not matter.
        EXPECT_EQ(Points(Cross(c.g, c.f, c.max)), Points(p));
    }
}

TEST(Crossings, SpokenInWords) {
    const PairCrossings p = Cross({kLine, {"-1", "4"}}, {kSquare, {"1"}}, 13);
    // An assertion and not an expectation, since points[1] is read next.
    ASSERT_EQ(p.points.size(), 2u);
    EXPECT_EQ(p.points[1].spokenX, "2 分の（−1 + ルート 17）");
    EXPECT_EQ(p.points[1].spokenY, "2 分の（9 − ルート 17）");
    EXPECT_TRUE(p.points[1].exact);
    EXPECT_NEAR(p.points[1].px, (-1 + std::sqrt(17.0)) / 2, 1e-12);
    const PairCrossings r = Cross({kA, {"2"}}, {kLine, {"-1", "4"}}, 13);
    EXPECT_EQ(r.points[0].spokenX, "3 分の 4");
    EXPECT_EQ(Cross({kCube, {"1"}}, {kA, {"2"}}, 13).points[0].spokenY, "−2 ルート 2");
}

// Graphs that coincide are reported by `same` with an empty list, so an empty list alone does not
// tell "everywhere" from "nowhere".
TEST(Crossings, OneGraphOverTheOtherOrNone) {
    struct Case {
        const char* what;
        Graph f, g;
        bool same;
    };
    const Case cases[] = {
        {"the same a/x", {kB, {"6"}}, {kB, {"6"}}, true},
        {"y = 2x twice, by two kinds", {kA, {"2"}}, {kLine, {"2", "0"}}, true},
        {"y = x³ twice, by two kinds", {kCube, {"1"}}, {kCubic, {"1", "0", "0", "0"}}, true},
        {"1/2 typed two ways", {kSquare, {"1/2"}}, {kSquare, {"0.5"}}, true},
        {"a/x and -a/x", {kB, {"6"}}, {kB, {"-6"}}, false},
        {"parallel lines", {kLine, {"2", "1"}}, {kA, {"2"}}, false},
        {"beyond the plane", {kLine, {"2", "30"}}, {kA, {"1"}}, false},
        {"a parabola over a line", {kSquare, {"1"}}, {kLine, {"0", "-1"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PairCrossings p = Cross(c.f, c.g, 13);
        EXPECT_EQ(p.same, c.same);
        EXPECT_TRUE(p.points.empty());
    }
}

// The difference of the two graphs in double, the test's own.
double Difference(const Graph& f, const Graph& g, double x) {
    // Adds up the kind's terms, finding for each the box that holds its coefficient; the search
    // has no end test, so every term needs such a box. A negative power is worked out as a/v.
    // strtod stops at a slash, so only decimal texts may be passed here, not "1/2".
    auto value = [](const Graph& h, double v) {
        double y = 0;
        const KindDescriptor& k = DescriptorOf(h.kind);
        for (const Term& t : k.terms) {
            size_t box = 0;
            while (k.dialog.boxes[box].coefficient != t.coefficient) ++box;
            const double a = std::strtod(h.typed[box].c_str(), nullptr);
            y += t.power < 0 ? a / v : a * std::pow(v, static_cast<double>(t.power));
        }
        return y;
    };
    return value(f, x) - value(g, x);
}

// Every crossing a fine scan of the difference finds by a change of sign,
// bisected, and none it does not: seeded pairs of cubics, quartics, lines
// and a/x with coefficients in tenths.
TEST(Crossings, AgreeWithAFineBisection) {
    std::mt19937 rng(35);
    std::uniform_int_distribution<int> tenth(-40, 40);
    // to_string writes six decimals and four characters are kept: −37 becomes "-3.700000" and then
    // "-3.7", 37 becomes "3.70". No digit that matters is lost.
    auto c = [&] { return std::to_string(tenth(rng) / 10.0).substr(0, 4); };
    const int max = 7;
    int numeric = 0, compared = 0;
    for (int round = 0; round < 200; ++round) {
        const GraphKind kinds[] = {kCubic, kFourth, kLine, kB, kSquare};
        // The second kind lies round / 5 + 1 places after the first, so 25 rounds go through all
        // 25 ordered pairs, equal kinds included. Round 7, for example, takes kLine and then
        // kSquare.
        const GraphKind fk = kinds[round % 5], gk = kinds[(round / 5 + 1 + round % 5) % 5];
        auto make = [&](GraphKind k) {
            Texts t;
            for (size_t i = 0; i < DescriptorOf(k).dialog.boxes.size(); ++i) t.push_back(c());
            return Graph{k, t};
        };
        const Graph f = make(fk), g = make(gk);
        const PairCrossings p = Cross(f, g, max);
        if (p.same) continue;
        // The scan: the roots of the difference, kept where y is inside the plane.
        std::vector<double> roots;
        const double step = 1e-3;
        bool close = false;
        for (double x = -max; x < max; x += step) {
            double a = x, b = x + step;
            const double fa = Difference(f, g, a), fb = Difference(f, g, b);
            if (!std::isfinite(fa) || !std::isfinite(fb)) continue;  // across 0 for a/x
            if (fa == 0 || (fa < 0) == (fb < 0)) continue;
            // The difference also changes sign through the pole of a/x at 0, where nothing
            // crosses; bisecting there would add a false root.
            if ((fk == kB || gk == kB) && a < 0 && b > 0) continue;
            // A hundred halvings of a 1e-3 interval go beyond the precision of a double; `a` keeps
            // the sign of fa throughout, so the change of sign stays between the two ends.
            for (int k = 0; k < 100; ++k) {
                const double m = (a + b) / 2;
                ((Difference(f, g, m) < 0) == (fa < 0) ? a : b) = m;
            }
            const double r = (a + b) / 2;
            // Two roots within one step cancel each other's change of sign and go unseen, so a
            // round with roots this near each other is not relied on.
            if (!roots.empty() && r - roots.back() < 1e-2) close = true;
            roots.push_back(r);
        }
        // A touching point or two crossings too close for the scan are for the exact tests.
        bool touching = false;
        for (const CrossingPoint& q : p.points)
            if (std::find_if(roots.begin(), roots.end(), [&](double r) { return std::fabs(r - q.px) < 1e-6; }) ==
                roots.end())
                touching = true;
        if (close || touching) continue;
        std::vector<double> inside;
        // The graph y = 0·x: the difference from it is the height of f itself, which decides
        // whether a root lies inside the plane.
        const Graph zero{kA, {"0"}};
        for (double r : roots)
            if (std::fabs(Difference(f, zero, r)) <= max) inside.push_back(r);
        SCOPED_TRACE("round " + std::to_string(round));
        // Both lists run from left to right, so they are compared by index once their sizes agree.
        ASSERT_EQ(p.points.size(), inside.size());
        for (size_t i = 0; i < inside.size(); ++i) {
            const CrossingPoint& q = p.points[i];
            EXPECT_NEAR(q.px, static_cast<double>(inside[i]), 1e-9 + 5e-7 * std::fabs(q.px));
            // Roots here are at most 7 in size, so scaled by 1e15 they reach 7e15 at most and fit
            // a long long.
            if (!q.exact) {
                ++numeric;
                // 7 significant digits of the bisected root.
                const std::string shown = Approximately(
                    Rational(static_cast<long long>(std::llround(inside[i] * 1e15)), 1000000000000000LL), Minus::Sign);
                EXPECT_EQ(q.x.substr(4), shown.substr(4)) << "x";
            }
            ++compared;
        }
    }
    // Rounds are dropped above when the scan cannot judge them; these floors keep the test from
    // passing with hardly anything compared.
    EXPECT_GT(numeric, 20);
    EXPECT_GT(compared, 60);
}

// Whatever is typed, every pair of kinds gives an answer: the extremes of
// the float range, long decimals, fractions, zeros; none throws or runs on.
TEST(Crossings, WhateverIsTypedEveryPairIsAnswered) {
    const Texts typed{"0",     "1",          "-1",    "1e-40", "-3e38",  "0.000001", "123456789.123456789",
                      "1/3",   "-22/7",      "1000",  "0.001", "-0.722", "7e-20",    "99999999999999999999",
                      "2.5e6", "-1.4142136", "1/999", "0.1",   "-0.1",   "33333333333333333333/3"};
    std::mt19937 rng(3512);
    std::uniform_int_distribution<size_t> pick(0, typed.size() - 1);
    const GraphKind kinds[] = {kA, kB, kLine, kSquare, kCubic, kCube, kFourth};
    size_t answered = 0;
    // The two indices go through all 49 ordered pairs of kinds every 49 rounds, eight times over
    // in 400, while the texts are drawn at random. The plane runs from 1 to 50, which is why 50
    // bounds every px.
    for (int round = 0; round < 400; ++round) {
        auto make = [&](GraphKind k) {
            Texts t;
            for (size_t i = 0; i < DescriptorOf(k).dialog.boxes.size(); ++i) t.push_back(typed[pick(rng)]);
            return Graph{k, t};
        };
        const Graph f = make(kinds[round % 7]), g = make(kinds[(round / 7) % 7]);
        const PairCrossings p = Cross(f, g, 1 + round % 50);
        for (const CrossingPoint& q : p.points) {
            EXPECT_FALSE(q.x.empty());
            EXPECT_LE(std::fabs(q.px), 50);
        }
        ++answered;
    }
    EXPECT_EQ(answered, 400u);
}

}  // namespace
}  // namespace zu

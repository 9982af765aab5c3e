#pragma once
// Where two graphs cross (交点): the real solutions of y = f(x) and
// y = g(x) inside the plane. Each graph is a polynomial, or one over x, so
// the crossings are the roots of one polynomial with the typed coefficients,
// found in exact rational arithmetic: exact where they are rational or a
// quadratic surd (every pair whose equation has degree 2 or less, and any
// other once its rational roots are divided out), else to 7 significant
// digits after 約, bracketed exactly. A touching point counts once.

#include <string>
#include <vector>

#include "program/Kinds.h"
#include "program/Model.h"

namespace zu {

struct CrossingPoint {
    std::string x, y;              // as written: "4/3", "(−1 + √17)/2", "約 1.324718"
    std::string spokenX, spokenY;  // "3 分の 4", "2 分の（−1 + ルート 17）"
    double px = 0, py = 0;         // near enough to mark it on the plane
    bool exact = true;             // both coordinates exact
    bool operator==(const CrossingPoint&) const = default;
};

struct PairCrossings {
    int first = 0, second = 0;  // the graphs' rows, first < second
    bool same = false;          // one graph over the other: 重なる
    std::vector<CrossingPoint> points;  // inside the plane (|x|, |y| up to the maximum), by x
    bool operator==(const PairCrossings&) const = default;
};

// The crossings of two graphs within -axisMax..axisMax on both axes.
PairCrossings CrossingsOf(const KindDescriptor& f, const GraphRow& fRow, const KindDescriptor& g, const GraphRow& gRow,
                          int axisMax);

// Every pair of the graphs in use, oldest first, within the largest
// maximum: what a smaller one shows is picked from them.
std::vector<PairCrossings> AllCrossings(const Module1& m);
// Those inside the plane at a maximum. A crossing is at a whole number only
// where it is rational, and then its coordinates are held exactly enough.
PairCrossings WithinPlane(PairCrossings c, int axisMax);

}  // namespace zu

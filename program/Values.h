#pragma once
// The values a pupil reads of a graph, exactly: its coefficients as typed,
// its y at an x, its formula written and said with them, and the rate of
// change between two values of x. The drawing never reads these.

#include <array>
#include <optional>
#include <vector>
#include <string>

#include "program/Kinds.h"
#include "program/Model.h"
#include "state/Exact.h"

namespace zu {

// Coefficient 0..3 (a..d) of the row as the pupil typed it.
Rational TypedCoefficient(const GraphRow& row, int coefficient);

// A graph as typed: its kind and a..d, read once for many values, with
// its terms over one common denominator.
struct ExactGraph {
    const KindDescriptor* kind;
    std::array<Rational, 4> c;
    struct Scaled {
        Integer a;  // the coefficient times `common`
        int power;
    };
    std::vector<Scaled> terms;
    Integer common = 1;
    int over = 0;     // the largest power x is under
    int highest = 0;  // the largest power of x
};
ExactGraph ExactGraphOf(const GraphRow& row);

// y at x from the kind's terms and the typed coefficients; none where the
// formula is not defined there (a term over x at 0).
std::optional<Rational> ExactValueAt(const ExactGraph& g, const Rational& x);
std::optional<Rational> ExactValueAt(const KindDescriptor& kind, const GraphRow& row, const Rational& x);

// The formula with the coefficients as typed, in one line of text, zero
// terms left out: "y = 1/3 x²", "y = −x + 4", "y = 6/x", "y = 1/(3x)".
std::string WrittenFormula(const KindDescriptor& kind, const GraphRow& row);

// The change of y from x = p to x = q, and the rate of change: none where
// the formula is not defined somewhere from p to q (a/x over 0).
struct Change {
    Rational dy, rate;
};
std::optional<Change> ChangeBetween(const ExactGraph& g, const Rational& p, const Rational& q);
std::optional<Change> ChangeBetween(const KindDescriptor& kind, const GraphRow& row, const Rational& p,
                                    const Rational& q);

// A grid line's x exactly, from its tenths.
inline Rational Tenths(int tenths) { return Rational(tenths, 10); }

}  // namespace zu

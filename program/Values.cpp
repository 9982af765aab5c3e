/*
 * Turns a graph's row into exact values, a written formula and rates of change. TypedCoefficient
 * supplies the coefficients. ExactGraphOf gathers them into whole-number terms over one
 * denominator, ExactValueAt evaluates these, and ChangeBetween takes the difference of two such
 * values. WrittenFormula needs no x and goes straight from the coefficients to text. An ExactGraph
 * points to its kind without owning it, so the descriptor must outlive the graph.
 */
#include "program/Values.h"

#include <algorithm>
#include <array>

#include "program/Texts.h"

namespace zu {
namespace {

constexpr const char* kSign = "\u2212";  // −

// Goes by the kind's terms alone: a term over x counts even when its coefficient is 0.
bool OverX(const KindDescriptor& kind) {
    return std::any_of(kind.terms.begin(), kind.terms.end(), [](const Term& t) { return t.power < 0; });
}

std::string Superscript(int power) {
    switch (power) {
    case 1: return "";
    case 2: return "²";
    case 3: return "³";
    case 4: return "⁴";
    default: return "^" + std::to_string(power);
    }
}

// A fraction or an approximation stands apart from the x it multiplies:
// "1/3 x²", where "1/3x²" would read as 1 over 3x².
bool StandsApart(const std::string& factor) {
    return factor.find('/') != std::string::npos || factor.rfind("約", 0) == 0;
}

// |v| times x to the power, as written.
std::string WrittenTerm(const Rational& magnitude, int power) {
    // The magnitude carries no sign, since WrittenFormula has already written it.
    const std::string factor = Written(magnitude, Minus::Sign);
    if (power == 0) return factor;
    if (power < 0) {
        const std::string over = "x" + Superscript(-power);
        // a/x with a = p/q is p/(qx).
        if (WrittenExactly(magnitude) && boost::multiprecision::denominator(magnitude) != 1 &&
            factor.find('/') != std::string::npos)
            return boost::multiprecision::numerator(magnitude).str() + "/(" +
                   boost::multiprecision::denominator(magnitude).str() + over + ")";
        // A whole number, a decimal or an approximation needs no brackets: 6 gives "6/x" and 0.5
        // gives "0.5/x", while 1/3 has left above as "1/(3x)".
        return factor + "/" + over;
    }
    const std::string x = "x" + Superscript(power);
    if (magnitude == 1) return x;
    return StandsApart(factor) ? factor + " " + x : factor + x;
}

}  // namespace

Rational TypedCoefficient(const GraphRow& row, int coefficient) {
    const auto k = static_cast<size_t>(std::clamp(coefficient, 0, 3));
    // The kept text wins over the float, which cannot hold a value like 1/3. Without a text the
    // float's shortest decimal is taken, so a stored 0.1F gives exactly 1/10.
    if (!row.typed[k].empty()) return FromKept(row.typed[k]);
    const std::array<float, 4> stored{row.a, row.b, row.c, row.d};
    return ShortestValue(stored[k]);
}

namespace {
ExactGraph ExactGraphOf(const KindDescriptor& kind, const GraphRow& row) {
    ExactGraph g{&kind, {}, {}, 1, 0, 0};
    for (int k = 0; k < 4; ++k) g.c[static_cast<size_t>(k)] = TypedCoefficient(row, k);
    for (const Term& t : kind.terms) {
        const Rational& a = g.c[static_cast<size_t>(std::clamp(t.coefficient, 0, 3))];
        // The common denominator must be complete before the second loop scales by it, hence two
        // passes. With 1/3 x² + 1/2 it becomes 6, and the scaled terms are 2 x² and 3.
        g.common = boost::multiprecision::lcm(g.common, boost::multiprecision::denominator(a));
        // Terms with coefficient 0 count here too, so 0/x stays undefined at x = 0 although the
        // second loop drops the term.
        g.over = std::max(g.over, -t.power);
        g.highest = std::max(g.highest, t.power);
    }
    for (const Term& t : kind.terms) {
        const Rational& a = g.c[static_cast<size_t>(std::clamp(t.coefficient, 0, 3))];
        if (a == 0) continue;
        g.terms.push_back({boost::multiprecision::numerator(a) * (g.common / boost::multiprecision::denominator(a)), t.power});
    }
    return g;
}
}  // namespace

ExactGraph ExactGraphOf(const GraphRow& row) { return ExactGraphOf(DescriptorOf(row.kind), row); }

std::optional<Rational> ExactValueAt(const KindDescriptor& kind, const GraphRow& row, const Rational& x) {
    return ExactValueAt(ExactGraphOf(kind, row), x);
}

// With x = n/d, every term a n^k / d^k over the one denominator
// common * n^over * d^highest, in whole numbers, reduced once.
std::optional<Rational> ExactValueAt(const ExactGraph& g, const Rational& x) {
    if (g.over > 0 && x == 0) return std::nullopt;
    const Integer n = boost::multiprecision::numerator(x);
    const Integer d = boost::multiprecision::denominator(x);
    const auto power = [](const Integer& b, int k) {
        Integer r = 1;
        for (int i = 0; i < k; ++i) r *= b;
        return r;
    };
    Integer sum = 0;
    // Both exponents are at least 0, because `over` and `highest` bound the powers of the terms.
    // For 1/3 x² + 1/2 at x = 3/2 the sum is 2·9 + 3·4 = 30 over 6·4 = 24, which reduces to 5/4.
    for (const ExactGraph::Scaled& t : g.terms) sum += t.a * power(n, t.power + g.over) * power(d, g.highest - t.power);
    // Negative when x is negative and `over` is odd: 6/x at -2 gives 6 over -2, turned into -6
    // over 2 below.
    Integer below = g.common * power(n, g.over) * power(d, g.highest);
    // Boost's rational takes no negative denominator from an unbounded integer.
    if (below < 0) sum = -sum, below = -below;
    return Rational(sum, below);
}

std::string WrittenFormula(const KindDescriptor& kind, const GraphRow& row) {
    std::string rhs;
    for (const Term& t : kind.terms) {
        const Rational v = TypedCoefficient(row, t.coefficient);
        if (v == 0) continue;
        // A leading minus touches its term, a later sign has a space on both sides: "−x + 4". With
        // no term left the right-hand side is "0".
        if (rhs.empty()) rhs = v < 0 ? kSign : "";
        else rhs += v < 0 ? std::string(" ") + kSign + " " : " + ";
        rhs += WrittenTerm(boost::multiprecision::abs(v), t.power);
    }
    return std::string(text::kWrittenY) + " " + (rhs.empty() ? "0" : rhs);
}

std::optional<Change> ChangeBetween(const KindDescriptor& kind, const GraphRow& row, const Rational& p,
                                    const Rational& q) {
    return ChangeBetween(ExactGraphOf(kind, row), p, q);
}

std::optional<Change> ChangeBetween(const ExactGraph& g, const Rational& p, const Rational& q) {
    // Equal ends would make the rate a division by 0.
    if (p == q) return std::nullopt;
    // Over x the graph breaks at 0: no change is read across it.
    if (OverX(*g.kind) && std::min(p, q) <= 0 && std::max(p, q) >= 0) return std::nullopt;
    const std::optional<Rational> yp = ExactValueAt(g, p), yq = ExactValueAt(g, q);
    if (!yp || !yq) return std::nullopt;
    const Rational dy = *yq - *yp;
    // The signs follow the order of the ends: 6/x from 1 to 3 goes from 6 to 2, so dy is -4 and
    // the rate -2. Swapping p and q turns dy round but leaves the rate.
    return Change{dy, dy / (q - p)};
}

}  // namespace zu

#include "program/Crossings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "program/Model.h"
#include "program/Values.h"
#include "state/Exact.h"

namespace zu {
namespace {

constexpr const char* kSign = "\u2212";  // −

// ---- Polynomials with rational coefficients, that of x^i at i ---------------

using Poly = std::vector<Rational>;

void Trim(Poly& p) {
    while (!p.empty() && p.back() == 0) p.pop_back();
}

int Degree(const Poly& p) { return static_cast<int>(p.size()) - 1; }

Rational Eval(const Poly& p, const Rational& x) {
    Rational y = 0;
    for (size_t i = p.size(); i-- > 0;) y = y * x + p[i];
    return y;
}

// The polynomial times the common denominator of its coefficients: its
// sign anywhere in whole-number arithmetic, without reducing fractions.
struct Cleared {
    std::vector<Integer> c;
    explicit Cleared(const Poly& p) {
        Integer common = 1;
        for (const Rational& r : p) common = boost::multiprecision::lcm(common, boost::multiprecision::denominator(r));
        for (const Rational& r : p)
            c.push_back(boost::multiprecision::numerator(r) * (common / boost::multiprecision::denominator(r)));
    }
};

// The sign of the sum of c_i p^i q^(n-i), that of P(p/q) times q^n.
int SignAt(const Cleared& P, const Rational& x) {
    if (P.c.empty()) return 0;
    const Integer& p = boost::multiprecision::numerator(x);
    const Integer& q = boost::multiprecision::denominator(x);
    Integer acc = P.c.back(), qPower = 1;
    for (size_t i = P.c.size() - 1; i-- > 0;) {
        qPower *= q;
        acc = acc * p + P.c[i] * qPower;
    }
    return acc > 0 ? 1 : acc < 0 ? -1 : 0;
}

Poly Derivative(const Poly& p) {
    Poly d;
    for (size_t i = 1; i < p.size(); ++i) d.push_back(p[i] * static_cast<int>(i));
    return d;
}

// a = q b + r, the degree of r below b's; b is not zero.
std::pair<Poly, Poly> DivMod(Poly a, const Poly& b) {
    Trim(a);
    Poly q(std::max<size_t>(a.size() >= b.size() ? a.size() - b.size() + 1 : 0, 0), Rational(0));
    while (a.size() >= b.size() && !a.empty()) {
        const size_t shift = a.size() - b.size();
        const Rational k = a.back() / b.back();
        q[shift] = k;
        for (size_t i = 0; i < b.size(); ++i) a[i + shift] -= k * b[i];
        a.pop_back();  // its leading term is gone exactly
        Trim(a);
    }
    Trim(q);
    return {q, a};
}

Poly Gcd(Poly a, Poly b) {
    Trim(a);
    Trim(b);
    while (!b.empty()) {
        Poly r = DivMod(a, b).second;
        a = std::move(b);
        b = std::move(r);
    }
    if (!a.empty()) {
        const Rational lead = a.back();
        for (Rational& c : a) c /= lead;
    }
    return a;
}

// Each root once: a touching point is one crossing.
Poly SquareFree(const Poly& p) {
    const Poly g = Gcd(p, Derivative(p));
    if (Degree(g) <= 0) return p;
    return DivMod(p, g).first;
}

// ---- Quadratic surds u + v√t, t square-free (or v = 0: a rational) ----------

struct Surd {
    Rational u, v;
    Integer t = 1;
};

Surd Times(const Surd& a, const Surd& b) {
    const Integer t = a.v == 0 ? b.t : a.t;
    return {a.u * b.u + a.v * b.v * Rational(t), a.u * b.v + a.v * b.u, t};
}

Surd Divided(const Surd& a, const Surd& b) {
    const Integer t = a.v == 0 ? b.t : a.t;
    const Rational norm = b.u * b.u - b.v * b.v * Rational(t);
    const Surd conjugate{b.u / norm, -b.v / norm, t};
    return Times(a, conjugate);
}

int SignOf(const Surd& s) {
    const int su = s.u > 0 ? 1 : s.u < 0 ? -1 : 0, sv = s.v > 0 ? 1 : s.v < 0 ? -1 : 0;
    if (sv == 0) return su;
    if (su == 0 || su == sv) return sv;
    const Rational uu = s.u * s.u, vv = s.v * s.v * Rational(s.t);
    return uu > vv ? su : uu < vv ? sv : 0;
}

Surd EvalSurd(const Poly& p, const Surd& x) {
    Surd y{0, 0, x.t};
    for (size_t i = p.size(); i-- > 0;) {
        y = Times(y, x);
        y.u += p[i];
    }
    return y;
}

// √n to 20 places and more, as a rational: plenty for 7 digits and for a mark.
Rational RootApprox(const Integer& n) {
    Integer scale = 1;
    for (int i = 0; i < 24; ++i) scale *= 10;
    return Rational(boost::multiprecision::sqrt(n * scale * scale), scale);
}

Rational Approx(const Surd& s) { return s.v == 0 ? s.u : s.u + s.v * RootApprox(s.t); }

double ToDouble(const Rational& r) { return r.convert_to<double>(); }

// n = s² t with t square-free, as far as small primes tell (a factor left
// over stays under the root, which is still exact).
std::pair<Integer, Integer> SquareOut(Integer n) {
    Integer s = 1, t = 1;
    for (unsigned p = 2; p < 1000 && Integer(p) * p <= n; p += p == 2 ? 1 : 2) {
        int k = 0;
        while (n % p == 0) n /= p, ++k;
        for (int i = 0; i < k / 2; ++i) s *= p;
        if (k % 2) t *= p;
    }
    const Integer r = boost::multiprecision::sqrt(n);
    if (r * r == n) s *= r;
    else t *= n;
    return {s, t};
}

// The roots of a x² + b x + c (a is not 0), smaller first.
std::vector<Surd> QuadraticRoots(const Rational& a, const Rational& b, const Rational& c) {
    const Rational disc = b * b - 4 * a * c;
    const Rational u = -b / (2 * a);
    if (disc < 0) return {};
    if (disc == 0) return {{u, 0}};
    const Integer num = boost::multiprecision::numerator(disc), den = boost::multiprecision::denominator(disc);
    const auto [s, t] = SquareOut(num * den);
    // √disc = s √t / den
    const Rational v = boost::multiprecision::abs(Rational(s, den) / (2 * a));
    if (t == 1) return {{u - v, 0}, {u + v, 0}};
    return {{u, -v, t}, {u, v, t}};
}

// ---- Writing a surd ------------------------------------------------------------

// u + v√t over one denominator: (A + B√t) / C.
struct Over1 {
    Integer A, B, C;
};
Over1 CommonDenominator(const Surd& s) {
    const Integer du = boost::multiprecision::denominator(s.u), dv = boost::multiprecision::denominator(s.v);
    const Integer C = boost::multiprecision::lcm(du, dv);
    return {boost::multiprecision::numerator(s.u) * (C / du), boost::multiprecision::numerator(s.v) * (C / dv), C};
}

bool SurdFits(const Surd& s) {
    if (s.v == 0) return WrittenExactly(s.u);
    const Over1 o = CommonDenominator(s);
    return FitsDigits(o.A) && FitsDigits(o.B) && FitsDigits(o.C) && FitsDigits(s.t);
}

std::string WrittenSurd(const Surd& s) {
    if (s.v == 0) return Written(s.u, Minus::Sign);
    if (!SurdFits(s)) return Approximately(Approx(s), Minus::Sign);
    const Over1 o = CommonDenominator(s);
    const Integer B = boost::multiprecision::abs(o.B);
    std::string root = (B == 1 ? std::string() : B.str()) + "√" + s.t.str();
    std::string num;
    if (o.A != 0) num = (o.A < 0 ? kSign + boost::multiprecision::abs(o.A).str() : o.A.str()) + (o.B < 0 ? " − " : " + ") + root;
    else num = (o.B < 0 ? kSign : "") + root;
    if (o.C == 1) return num;
    return (o.A != 0 ? "(" + num + ")" : num) + "/" + o.C.str();
}

std::string SpokenSurd(const Surd& s) {
    if (s.v == 0) return Spoken(s.u);
    if (!SurdFits(s)) return Approximately(Approx(s), Minus::Sign);
    const Over1 o = CommonDenominator(s);
    const Integer B = boost::multiprecision::abs(o.B);
    std::string root = (B == 1 ? std::string() : B.str() + " ") + "ルート " + s.t.str();
    std::string num;
    if (o.A != 0) num = (o.A < 0 ? kSign + boost::multiprecision::abs(o.A).str() : o.A.str()) + (o.B < 0 ? " − " : " + ") + root;
    else num = (o.B < 0 ? kSign : "") + root;
    if (o.C == 1) return num;
    return o.C.str() + " 分の" + (o.A != 0 ? "（" + num + "）" : " " + num);
}

// ---- Roots that are neither rational nor a surd: bracketed exactly ------------

Rational FromDouble(double d) {
    int e = 0;
    const double m = std::frexp(d, &e);
    const auto mantissa = static_cast<long long>(std::ldexp(m, 53));
    const Rational r(mantissa);
    e -= 53;
    const Integer two = Integer(1) << std::abs(e);
    return e >= 0 ? Rational(r * two) : Rational(r / two);
}

double EvalDouble(const std::vector<double>& c, double x) {
    double y = 0;
    for (size_t i = c.size(); i-- > 0;) y = y * x + c[i];
    return y;
}

// A root found in double precision, and the stretch about it on which the
// polynomial is monotone.
struct Guess {
    double x, from, to;
};

// The real roots in [lo, hi]: those of the derivative cut it into pieces
// that rise or fall, and each piece whose ends differ in sign holds one.
std::vector<Guess> GuessRoots(const std::vector<double>& c, double lo, double hi) {
    const int n = static_cast<int>(c.size()) - 1;
    if (n < 1) return {};
    if (n == 1) {
        const double r = -c[0] / c[1];
        return r >= lo && r <= hi ? std::vector<Guess>{{r, lo, hi}} : std::vector<Guess>{};
    }
    std::vector<double> d;
    for (int i = 1; i <= n; ++i) d.push_back(c[static_cast<size_t>(i)] * i);
    std::vector<double> cuts{lo};
    for (const Guess& g : GuessRoots(d, lo, hi)) cuts.push_back(g.x);
    cuts.push_back(hi);
    std::vector<Guess> roots;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        double a = cuts[i], b = cuts[i + 1];
        const double fa = EvalDouble(c, a), fb = EvalDouble(c, b);
        if (fa == 0) {
            if (roots.empty() || roots.back().x != a) roots.push_back({a, cuts[i], cuts[i + 1]});
            continue;
        }
        if (fb == 0 || (fa < 0) == (fb < 0)) continue;
        for (int k = 0; k < 200; ++k) {
            const double mid = a + (b - a) / 2;
            if (mid == a || mid == b) break;
            ((EvalDouble(c, mid) < 0) == (fa < 0) ? a : b) = mid;
        }
        roots.push_back({a + (b - a) / 2, cuts[i], cuts[i + 1]});
    }
    if (EvalDouble(c, hi) == 0 && (roots.empty() || roots.back().x != hi)) roots.push_back({hi, cuts[cuts.size() - 2], hi});
    return roots;
}

// A root between lo and hi, S's signs at them opposite; or found exactly.
struct Bracket {
    Rational lo, hi;
    bool found = false;  // lo is the root itself
};

// The guess held exactly: a stretch about it where S changes sign, within
// the stretch where it is monotone.
std::optional<Bracket> BracketOf(const Cleared& S, const Guess& g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.from) || !std::isfinite(g.to)) return std::nullopt;
    const Rational x = FromDouble(g.x);
    if (SignAt(S, x) == 0) return Bracket{x, x, true};
    const Rational from = FromDouble(g.from), to = FromDouble(g.to);
    double d = std::max(std::fabs(g.x), 1e-300) * std::ldexp(1.0, -40);
    for (int k = 0; k < 12; ++k, d *= 256) {
        Rational lo = FromDouble(g.x - d), hi = FromDouble(g.x + d);
        const bool last = k == 11;
        if (lo < from || last) lo = std::max(lo, from);
        if (hi > to || last) hi = std::min(hi, to);
        const int sl = SignAt(S, lo), sh = SignAt(S, hi);
        if (sl == 0) return Bracket{lo, lo, true};
        if (sh == 0) return Bracket{hi, hi, true};
        if (sl != sh) return Bracket{lo, hi, false};
        if (lo == from && hi == to) break;
    }
    return std::nullopt;
}

// A rational of small denominator in the bracket, from the continued
// fraction of the guess: where a root is rational with a denominator a pupil's
// coefficients give, this is it.
std::optional<Rational> SmallRationalIn(const Bracket& b, double guess) {
    long long p0 = 1, q0 = 0, p1 = static_cast<long long>(std::floor(guess)), q1 = 1;
    double rest = guess - std::floor(guess);
    for (int k = 0; k < 40; ++k) {
        const Rational r(p1, q1);
        if (r >= b.lo && r <= b.hi) return r;
        if (rest == 0) break;
        const double inverse = 1 / rest;
        const double a = std::floor(inverse);
        if (!(a < 1e9)) break;
        rest = inverse - a;
        const auto n = static_cast<long long>(a);
        if (q1 > 1'000'000'000 / std::max(1LL, n) || std::llabs(p1) > 1'000'000'000'000LL / std::max(1LL, n)) break;
        const long long p2 = n * p1 + p0, q2 = n * q1 + q0;
        p0 = p1, q0 = q1, p1 = p2, q1 = q2;
    }
    return std::nullopt;
}

// ---- A graph as N(x) / x^m ----------------------------------------------------

struct Fraction {
    Poly n;
    int m = 0;
};

Fraction FractionOf(const KindDescriptor& kind, const GraphRow& row) {
    Fraction f;
    for (const Term& t : kind.terms) f.m = std::max(f.m, -t.power);
    for (const Term& t : kind.terms) {
        const auto at = static_cast<size_t>(t.power + f.m);
        if (f.n.size() <= at) f.n.resize(at + 1, Rational(0));
        f.n[at] += TypedCoefficient(row, t.coefficient);
    }
    Trim(f.n);
    return f;
}

Poly Shifted(const Poly& p, int by) {
    Poly s(static_cast<size_t>(by), Rational(0));
    s.insert(s.end(), p.begin(), p.end());
    return s;
}

Rational ValueOf(const Fraction& f, const Rational& x) {
    if (f.m > 0 && x == 0) return 0;  // never a crossing's x; a bracket's end at worst
    Rational d = 1;
    for (int i = 0; i < f.m; ++i) d *= x;
    return Eval(f.n, x) / d;
}

Surd ValueOf(const Fraction& f, const Surd& x) {
    Surd d{1, 0, x.t};
    for (int i = 0; i < f.m; ++i) d = Times(d, x);
    return Divided(EvalSurd(f.n, x), d);
}

// A root: exact, or bracketed.
struct Root {
    bool exact = true;
    Surd x;
    Bracket bracket;
};

// The real roots of a square-free S.
std::vector<Root> RootsOf(Poly S) {
    const int n = Degree(S);
    if (n < 1) return {};
    std::vector<Root> roots;
    if (n == 1) return {{true, {-S[0] / S[1], 0}, {}}};
    if (n == 2) {
        for (const Surd& s : QuadraticRoots(S[2], S[1], S[0])) roots.push_back({true, s, {}});
        return roots;
    }
    // In double precision for the guesses, scaled to at most 1; no root
    // lies further out than the Cauchy bound, and none that far counts.
    Rational largest = 0;
    for (const Rational& r : S) largest = std::max(largest, Rational(boost::multiprecision::abs(r)));
    std::vector<double> c;
    for (const Rational& r : S) c.push_back(ToDouble(r / largest));
    double bound = 0;
    for (size_t i = 0; i + 1 < c.size(); ++i) bound = std::max(bound, std::fabs(c[i] / c.back()));
    bound = std::min(bound + 1, 1e12);
    std::vector<Rational> rational;
    std::vector<Bracket> others;
    const Cleared cleared(S);
    for (const Guess& g : GuessRoots(c, -bound, bound)) {
        const std::optional<Bracket> b = BracketOf(cleared, g);
        if (!b) continue;
        if (b->found) {
            rational.push_back(b->lo);
            continue;
        }
        const std::optional<Rational> r = SmallRationalIn(*b, g.x);
        if (r && SignAt(cleared, *r) == 0) rational.push_back(*r);
        else others.push_back(*b);
    }
    for (const Rational& r : rational) {
        roots.push_back({true, {r, 0}, {}});
        S = DivMod(S, Poly{-r, 1}).first;
    }
    // What is left once the rational roots are divided out may be solved exactly.
    if (Degree(S) <= 2) {
        for (Root& r : RootsOf(S)) roots.push_back(r);
    } else {
        for (const Bracket& b : others) roots.push_back({false, {}, b});
    }
    return roots;
}

// Whether two values are near enough for their 7 significant digits to
// agree, before those are written out: within a part in 10^8 of each other.
bool Near(const Rational& a, const Rational& b) {
    return boost::multiprecision::abs(a - b) * 100'000'000 <= std::max(boost::multiprecision::abs(a), boost::multiprecision::abs(b));
}

// 7 significant digits of x and y, the bracket narrowed until each reads
// alike at both ends; y is looked at only once x reads alike. y is read off
// whichever graph is flatter there: the other may take it only through
// cancelling terms (y = -0.1x³ + 0.1x + 7e-20 against y = x⁴ near 0). The
// y read, or the value of the flatter graph in the middle should neither
// settle within the steps allowed.
Rational Narrow(const Cleared& S, const Fraction& f, const Fraction& g, Bracket& b) {
    const int sLo = SignAt(S, b.lo);
    for (int k = 0; k < 200; ++k) {
        if (Near(b.lo, b.hi) && Approximately(b.lo) == Approximately(b.hi)) {
            for (const Fraction* h : {&f, &g}) {
                const Rational ylo = ValueOf(*h, b.lo), yhi = ValueOf(*h, b.hi);
                if (Near(ylo, yhi) && Approximately(ylo) == Approximately(yhi)) return (ylo + yhi) / 2;
            }
        }
        const Rational mid = (b.lo + b.hi) / 2;
        const int s = SignAt(S, mid);
        if (s == 0) {
            b = {mid, mid, true};
            return ValueOf(f, mid);
        }
        (s == sLo ? b.lo : b.hi) = mid;
    }
    const Rational fy = ValueOf(f, b.hi) - ValueOf(f, b.lo), gy = ValueOf(g, b.hi) - ValueOf(g, b.lo);
    const Fraction& flatter = boost::multiprecision::abs(fy) <= boost::multiprecision::abs(gy) ? f : g;
    return ValueOf(flatter, (b.lo + b.hi) / 2);
}

bool Within(const Surd& s, const Rational& max) {
    return SignOf({s.u - max, s.v, s.t}) <= 0 && SignOf({s.u + max, s.v, s.t}) >= 0;
}

}  // namespace

PairCrossings CrossingsOf(const KindDescriptor& f, const GraphRow& fRow, const KindDescriptor& g, const GraphRow& gRow,
                          int axisMax) {
    PairCrossings out;
    const Fraction F = FractionOf(f, fRow), G = FractionOf(g, gRow);
    const int m = std::max(F.m, G.m);
    // N_f / x^mf = N_g / x^mg, for x not 0 where either is over x.
    Poly P = Shifted(F.n, m - F.m);
    const Poly Q = Shifted(G.n, m - G.m);
    if (P.size() < Q.size()) P.resize(Q.size(), Rational(0));
    for (size_t i = 0; i < Q.size(); ++i) P[i] -= Q[i];
    Trim(P);
    if (P.empty()) {
        out.same = true;
        return out;
    }
    Poly S = SquareFree(P);
    if (m > 0 && !S.empty() && S[0] == 0) S.erase(S.begin());
    const Rational max(axisMax);
    for (Root& r : RootsOf(S)) {
        CrossingPoint p;
        if (r.exact) {
            const Surd y = ValueOf(F, r.x);
            if (!Within(r.x, max) || !Within(y, max)) continue;
            p.x = WrittenSurd(r.x);
            p.y = WrittenSurd(y);
            p.spokenX = SpokenSurd(r.x);
            p.spokenY = SpokenSurd(y);
            p.exact = SurdFits(r.x) && SurdFits(y);
            p.px = ToDouble(Approx(r.x));
            p.py = ToDouble(Approx(y));
        } else {
            const Rational narrowed = r.bracket.found ? ValueOf(F, r.bracket.lo) : Narrow(Cleared(S), F, G, r.bracket);
            const Rational x = r.bracket.found ? r.bracket.lo : (r.bracket.lo + r.bracket.hi) / 2;
            const Rational y = r.bracket.found ? ValueOf(F, x) : narrowed;
            if (boost::multiprecision::abs(x) > max || boost::multiprecision::abs(y) > max) continue;
            p.x = r.bracket.found ? Written(x, Minus::Sign) : Approximately(x, Minus::Sign);
            p.y = r.bracket.found ? Written(y, Minus::Sign) : Approximately(y, Minus::Sign);
            p.spokenX = r.bracket.found ? Spoken(x) : p.x;
            p.spokenY = r.bracket.found ? Spoken(y) : p.y;
            p.exact = r.bracket.found && WrittenExactly(x) && WrittenExactly(y);
            p.px = ToDouble(x);
            p.py = ToDouble(y);
        }
        out.points.push_back(std::move(p));
    }
    std::sort(out.points.begin(), out.points.end(), [](const CrossingPoint& a, const CrossingPoint& b) { return a.px < b.px; });
    return out;
}

std::vector<PairCrossings> AllCrossings(const Module1& m) {
    std::vector<PairCrossings> all;
    const int graphs = std::clamp<int>(m.graphCount, 0, kMaxGraphs);
    for (int i = 0; i < graphs; ++i)
        for (int j = i + 1; j < graphs; ++j) {
            const GraphRow& a = m.graphTable[static_cast<size_t>(i)];
            const GraphRow& b = m.graphTable[static_cast<size_t>(j)];
            PairCrossings c = CrossingsOf(DescriptorOf(a.kind), a, DescriptorOf(b.kind), b, kLargestMaximum);
            c.first = i;
            c.second = j;
            all.push_back(std::move(c));
        }
    return all;
}

PairCrossings WithinPlane(PairCrossings c, int axisMax) {
    const double max = axisMax;
    std::erase_if(c.points, [max](const CrossingPoint& p) { return std::fabs(p.px) > max || std::fabs(p.py) > max; });
    return c;
}

}  // namespace zu

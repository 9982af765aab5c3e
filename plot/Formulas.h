#pragma once
// The formulas of the kinds at one sample, and over a stretch of samples:
// what range the other coordinate can take there, proved for the values the
// program computes (its roundings included), not for the real function.

#include <algorithm>
#include <cmath>

#include "plot/Curve.h"
#include "plot/Laws.h"
#include "state/NumberText.h"

namespace zu::formula {

// Samples with |y| of 500 or more are not drawn.
inline constexpr float kFarOff = 500;

// What the other coordinate is over a stretch: all drawn within [lo, hi],
// none drawn, or not known (then the stretch is looked at closer).
struct Enclosure {
    bool allDrawn = false;
    bool noneDrawn = false;
    float lo = 0, hi = 0;
};

inline Enclosure FromValues(float lo, float hi) {
    Enclosure e;
    if (lo != lo || hi != hi) return e;  // NaN: proves nothing
    e.lo = lo;
    e.hi = hi;
    e.allDrawn = lo > -kFarOff && hi < kFarOff;
    e.noneDrawn = lo >= kFarOff || hi <= -kFarOff;
    return e;
}

// y = f(x) of a kind swept over x, by its law.
template <GraphKind kind>
struct OverX {
    using L = Law<kind>;
    static_assert(L::proof != Proof::Quotient, "y = a/x is drawn by its Quotient");
    double a, b, c, d;
    explicit OverX(const CurveInput& in) : a(in.a), b(in.b), c(in.c), d(in.d) {}

    double Value(double x) const { return L::Value(a, b, c, d, x); }
    // The sample's y as the 32-bit float drawn; false when it is not drawn.
    bool operator()(float x, float& y) const {
        y = ToFloat(Value(x));
        return std::fabs(y) < kFarOff;
    }

    // Over x1 <= x <= x2, by the proof the kind's law states (Laws.h).
    Enclosure Enclose(float x1, float x2) const {
        if constexpr (L::proof == Proof::Expansion) {
            return Cubic(x1, x2);
        } else {
            static_assert(L::proof == Proof::MonotoneEachSide);
            float y1 = 0, y2 = 0;
            (*this)(x1, y1);
            (*this)(x2, y2);
            float lo = std::min(y1, y2), hi = std::max(y1, y2);
            if (x1 < 0 && x2 > 0) {
                const float y0 = ToFloat(Value(0));
                lo = std::min(lo, y0);
                hi = std::max(hi, y0);
            }
            return FromValues(lo, hi);
        }
    }

    // The same, from x0 whose value y0 is known.
    Enclosure EncloseFrom(float x0, float y0, float x1) const {
        if constexpr (L::proof == Proof::Expansion) {
            return Cubic(std::min(x0, x1), std::max(x0, x1));
        } else {
            static_assert(L::proof == Proof::MonotoneEachSide);
            float y1 = 0;
            (*this)(x1, y1);
            float lo = std::min(y0, y1), hi = std::max(y0, y1);
            if ((x0 < 0) != (x1 < 0) && x0 != 0 && x1 != 0) {
                const float z = ToFloat(Value(0));
                lo = std::min(lo, z);
                hi = std::max(hi, z);
            }
            return FromValues(lo, hi);
        }
    }

    struct Range {
        double lo, hi;  // NaN when nothing is proved
    };
    // The general cubic's value as the program computes it in double, before
    // it is rounded to float, over x1 <= x <= x2. About the middle m
    // the real cubic is, exactly, p(m + t) = p(m) + p'(m) t + p''(m)/2 t² + a t³,
    // so over |t| <= h it keeps within p(m) ± (|p'(m)| h + |p''(m)/2| h² + |a| h³).
    // Near a turning point, where p'(m) is small, that is far tighter than
    // adding up the ranges of the four terms, whose large parts cancel. The
    // program's value at a sample strays from the real one by its roundings,
    // a few units in the last place of the largest term; so do the values
    // worked out here. Both fit in a margin many times their size, of the
    // magnitudes |a||x|³ + |b|x² + |c||x| + |d| and of the reach.
    // Where the slope keeps its sign over the whole stretch (by the same
    // expansion of p'), the cubic is monotone there and its two ends bound
    // it: tight to the roundings however long the stretch, so a proof over
    // a steep part reaches the very sample that leaves the pixel.
    Range CubicRange(float x1, float x2) const {
        const double lo = x1, hi = x2;
        const double m = 0.5 * lo + 0.5 * hi;
        const double h = std::max(hi - m, m - lo) * (1 + 0x1p-50);
        const double p = ((a * m * m * m + b * m * m) + c * m) + d;
        const double slope = (3 * a * m + 2 * b) * m + c;  // p'(m)
        const double bend = 3 * a * m + b;                  // p''(m) / 2
        const double reach = ((std::fabs(a) * h + std::fabs(bend)) * h + std::fabs(slope)) * h;
        const double far = std::max(std::fabs(lo), std::fabs(hi));
        const double size = ((std::fabs(a) * far + std::fabs(b)) * far + std::fabs(c)) * far + std::fabs(d);
        const double slopeSize = (3 * std::fabs(a) * far + 2 * std::fabs(b)) * far + std::fabs(c);
        if (std::fabs(slope) > (2 * std::fabs(bend) + 3 * std::fabs(a) * h) * h + slopeSize * kRoundings + kTiniest) {
            const double p1 = Value(lo), p2 = Value(hi);
            const double edge = size * kRoundings + kTiniest;
            return {std::min(p1, p2) - edge, std::max(p1, p2) + edge};
        }
        const double margin = (size + reach) * kRoundings + kTiniest;
        return {p - reach - margin, p + reach + margin};
    }

private:
    Enclosure Cubic(float x1, float x2) const {
        const Range r = CubicRange(x1, x2);
        if (!(r.lo <= r.hi)) return {};  // NaN or overflow: nothing proved
        return FromValues(ToFloat(r.lo), ToFloat(r.hi));
    }
    static constexpr double kRoundings = 0x1p-44;  // 512 units in the last place of a double
    static constexpr double kTiniest = 0x1p-1000;  // for magnitudes that round to nothing
};

// The quotient a / v of y = a/x, over x or over y. A divisor of exactly 0
// (only with a = 0) has no quotient to draw; there is no filter at 500.
struct Quotient {
    double a;
    explicit Quotient(const CurveInput& in) : a(in.a) {}

    bool operator()(float v, float& q) const {
        if (v == 0) return false;
        q = ToFloat(a / v);
        return q == q;  // not NaN (a NaN coefficient, written past the dialogs)
    }
    // a / v is monotone on either side of 0, and so is its rounding.
    Enclosure Enclose(float v1, float v2) const {
        Enclosure e;
        if (v1 <= 0 && v2 >= 0) {
            e.noneDrawn = v1 == 0 && v2 == 0;
            return e;
        }
        float q1 = 0, q2 = 0;
        if (!(*this)(v1, q1) || !(*this)(v2, q2)) {
            e.noneDrawn = a != a;
            return e;
        }
        e.allDrawn = true;
        e.lo = std::min(q1, q2);
        e.hi = std::max(q1, q2);
        return e;
    }
    Enclosure EncloseFrom(float v0, float q0, float v1) const {
        if (v0 == 0 || q0 != q0) return Enclose(std::min(v0, v1), std::max(v0, v1));
        Enclosure e;
        float q1 = 0;
        if ((v0 < 0) != (v1 < 0) || !(*this)(v1, q1)) {
            e.noneDrawn = false;
            return e;
        }
        e.allDrawn = true;
        e.lo = std::min(q0, q1);
        e.hi = std::max(q0, q1);
        return e;
    }
};

}  // namespace zu::formula

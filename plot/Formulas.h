#pragma once
// The formulas of the kinds at one sample, and over a stretch of samples:
// what range the other coordinate can take there, proved for the values the
// program computes (its roundings included), not for the real function.

#include <algorithm>
#include <cmath>

#include "plot/Curve.h"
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

// y = f(x) of the six kinds swept over x, in the order of the products the
// program forms (left to right from the coefficient, in double).
template <GraphKind kind>
struct OverX {
    double a, b, c, d;
    explicit OverX(const CurveInput& in) : a(in.a), b(in.b), c(in.c), d(in.d) {}

    double Value(double x) const {
        if constexpr (kind == GraphKind::Proportional) return a * x;
        if constexpr (kind == GraphKind::Linear) return a * x + b;
        if constexpr (kind == GraphKind::SquareLaw) return a * x * x;
        if constexpr (kind == GraphKind::CubeLaw) return a * x * x * x;
        if constexpr (kind == GraphKind::FourthPowerLaw) return a * x * x * x * x;
        if constexpr (kind == GraphKind::GeneralCubic) return ((a * x * x * x + b * x * x) + c * x) + d;
        return 0;
    }
    // The sample's y as the 32-bit float drawn; false when it is not drawn.
    bool operator()(float x, float& y) const {
        y = ToFloat(Value(x));
        return std::fabs(y) < kFarOff;
    }

    // Over x1 <= x <= x2. For the power laws and the two straight kinds each
    // product is monotone on either side of 0 (a product of magnitudes that
    // grow or shrink together, rounded by a monotone rounding), so the
    // values lie between those at the ends, and at 0 where the stretch
    // crosses it. The general cubic sums terms of both signs: there interval
    // arithmetic, each bound widened past the rounding of any value inside.
    Enclosure Enclose(float x1, float x2) const {
        if constexpr (kind == GraphKind::GeneralCubic) {
            return Cubic(x1, x2);
        } else {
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
        if constexpr (kind == GraphKind::GeneralCubic) {
            return Cubic(std::min(x0, x1), std::max(x0, x1));
        } else {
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

private:
    struct Interval {
        double lo, hi;
    };
    static Interval Widen(double lo, double hi) {
        constexpr double kRelative = 0x1p-50;  // eight roundings' worth
        constexpr double kAbsolute = 0x1p-1000;
        return {lo - std::fabs(lo) * kRelative - kAbsolute, hi + std::fabs(hi) * kRelative + kAbsolute};
    }
    static Interval Times(const Interval& p, const Interval& q) {
        const double v1 = p.lo * q.lo, v2 = p.lo * q.hi, v3 = p.hi * q.lo, v4 = p.hi * q.hi;
        return Widen(std::min({v1, v2, v3, v4}), std::max({v1, v2, v3, v4}));
    }
    static Interval Times(double k, const Interval& x) {
        const double v1 = k * x.lo, v2 = k * x.hi;
        return Widen(std::min(v1, v2), std::max(v1, v2));
    }
    static Interval Plus(const Interval& p, const Interval& q) { return Widen(p.lo + q.lo, p.hi + q.hi); }
    Enclosure Cubic(float x1, float x2) const {
        const Interval x{x1, x2};
        const Interval t1 = Times(Times(Times(a, x), x), x);
        const Interval t2 = Times(Times(b, x), x);
        const Interval t3 = Times(c, x);
        const Interval y = Plus(Plus(Plus(t1, t2), t3), Interval{d, d});
        if (!(y.lo <= y.hi)) return {};  // NaN: nothing proved
        return FromValues(ToFloat(y.lo), ToFloat(y.hi));
    }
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

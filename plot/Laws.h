#pragma once
// What the drawing knows of each kind, one entry a kind: how it is swept,
// its formula over x as the program computes it, and what proves its
// values over a stretch of samples. A kind without its entry does not
// compile: Law has no general definition, and WithKind names every kind
// in a switch without a default, which the warnings (errors here) check.

#include <type_traits>

#include "state/State.h"

namespace zu {

enum class SweepRule {
    Straight,  // x from -max to max by the straight step
    Power,     // x from -max to max + 1 by a tenth of the curve step
    Curve,     // x from -max to max + 1 by the curve step; a sample not drawn ends the segment
    Inverse,   // a seed and sweeps over x and over y on each branch
};

enum class Proof {
    // Each product is monotone on either side of 0 (magnitudes that grow or
    // shrink together, each rounding monotone): the values over a stretch
    // lie between those at its ends, and at 0 where it crosses 0.
    MonotoneEachSide,
    // Terms of both signs: the cubic's expansion about the stretch's middle,
    // widened past the roundings.
    Expansion,
    // a / v, monotone on either side of 0, swept over x or over y.
    Quotient,
};

// The products in the order the program forms them: left to right from
// the coefficient, in double.
template <GraphKind>
struct Law;

template <>
struct Law<GraphKind::Proportional> {
    static constexpr SweepRule sweep = SweepRule::Straight;
    static constexpr Proof proof = Proof::MonotoneEachSide;
    static double Value(double a, double, double, double, double x) { return a * x; }
};
template <>
struct Law<GraphKind::InverseProportional> {
    static constexpr SweepRule sweep = SweepRule::Inverse;
    static constexpr Proof proof = Proof::Quotient;
};
template <>
struct Law<GraphKind::Linear> {
    static constexpr SweepRule sweep = SweepRule::Straight;
    static constexpr Proof proof = Proof::MonotoneEachSide;  // a x, then + b: monotone throughout
    static double Value(double a, double b, double, double, double x) { return a * x + b; }
};
template <>
struct Law<GraphKind::SquareLaw> {
    static constexpr SweepRule sweep = SweepRule::Power;
    static constexpr Proof proof = Proof::MonotoneEachSide;
    static double Value(double a, double, double, double, double x) { return a * x * x; }
};
template <>
struct Law<GraphKind::GeneralCubic> {
    static constexpr SweepRule sweep = SweepRule::Curve;
    static constexpr Proof proof = Proof::Expansion;
    static double Value(double a, double b, double c, double d, double x) {
        return ((a * x * x * x + b * x * x) + c * x) + d;
    }
};
template <>
struct Law<GraphKind::CubeLaw> {
    static constexpr SweepRule sweep = SweepRule::Power;
    static constexpr Proof proof = Proof::MonotoneEachSide;
    static double Value(double a, double, double, double, double x) { return a * x * x * x; }
};
template <>
struct Law<GraphKind::FourthPowerLaw> {
    static constexpr SweepRule sweep = SweepRule::Power;
    static constexpr Proof proof = Proof::MonotoneEachSide;
    static double Value(double a, double, double, double, double x) { return a * x * x * x * x; }
};

// fn(std::integral_constant<GraphKind, k>{}) for the kind k.
template <typename Fn>
void WithKind(GraphKind k, Fn&& fn) {
    using K = GraphKind;
    switch (k) {
    case K::Proportional: fn(std::integral_constant<K, K::Proportional>{}); return;
    case K::InverseProportional: fn(std::integral_constant<K, K::InverseProportional>{}); return;
    case K::Linear: fn(std::integral_constant<K, K::Linear>{}); return;
    case K::SquareLaw: fn(std::integral_constant<K, K::SquareLaw>{}); return;
    case K::GeneralCubic: fn(std::integral_constant<K, K::GeneralCubic>{}); return;
    case K::CubeLaw: fn(std::integral_constant<K, K::CubeLaw>{}); return;
    case K::FourthPowerLaw: fn(std::integral_constant<K, K::FourthPowerLaw>{}); return;
    }
}

inline SweepRule SweepOf(GraphKind k) {
    SweepRule rule = SweepRule::Straight;
    WithKind(k, [&](auto kind) { rule = Law<decltype(kind)::value>::sweep; });
    return rule;
}

}  // namespace zu

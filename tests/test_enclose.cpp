// What the drawing by spots takes as proved about the general cubic: over a
// stretch of samples, the values the program computes lie in the enclosure.
// Held against every sample's value worked out here, in the program's own
// order of operations, for coefficients as pupils type them, on stretches
// near the turning points (where the proof must be tight to help), far from
// them, across 0, and wide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "plot/Formulas.h"

namespace zu {
namespace {

// y = ax³ + bx² + cx + d as the program forms it, in double, then as drawn.
double Computed(float a, float b, float c, float d, float x) {
    const double X = x;
    return ((double{a} * X * X * X + double{b} * X * X) + double{c} * X) + double{d};
}

struct Cubic {
    float a, b, c, d;
};

// Every float from x1 to x2, or, past `most` of them, `most` spread evenly with both ends.
std::vector<float> Samples(float x1, float x2, size_t most) {
    std::vector<float> xs;
    for (float x = x1; x <= x2 && xs.size() <= most; x = std::nextafter(x, x2 + 1)) xs.push_back(x);
    if (xs.size() <= most) return xs;
    xs.clear();
    for (size_t i = 0; i <= most; ++i) {
        const double x = x1 + (double{x2} - x1) * static_cast<double>(i) / static_cast<double>(most);
        xs.push_back(std::clamp(static_cast<float>(x), x1, x2));
    }
    xs.push_back(x2);
    return xs;
}

TEST(CubicEnclosure, HoldsEverySampleNearAndFarFromTheTurningPoints) {
    std::mt19937 rng(20261225);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const float typed[] = {1, -1, 2, -3, 0.5f, -0.25f, 1.0f / 3, -2.0f / 3, 0.722f, -0.001f, 0.001f, 9, -9, 1000, -1000, 0};
    auto coefficient = [&] { return typed[pick(std::size(typed))]; };
    size_t checked = 0, stretches = 0, tight = 0;
    for (int i = 0; i < 400; ++i) {
        Cubic k{coefficient(), coefficient(), coefficient(), coefficient()};
        if (k.a == 0) k.a = 1;
        const formula::OverX<GraphKind::GeneralCubic> f(CurveInput{GraphKind::GeneralCubic, k.a, k.b, k.c, k.d});
        // The turning points, where the slope 3ax² + 2bx + c is 0, and some other places.
        std::vector<double> centres{0, 1, -1, 7, -13, 49.5};
        const double disc = double{k.b} * k.b - 3.0 * k.a * k.c;
        if (disc >= 0)
            for (double sign : {-1.0, 1.0}) centres.push_back((-k.b + sign * std::sqrt(disc)) / (3.0 * k.a));
        for (double centre : centres) {
            if (!(std::fabs(centre) < 60)) continue;
            for (int widthExponent : {-20, -14, -8, -3, 0, 2}) {
                const double w = std::ldexp(1.0 + pick(1000) / 1000.0, widthExponent);
                const auto x1 = static_cast<float>(centre - w * pick(3) / 2), x2 = static_cast<float>(x1 + w);
                if (!(x1 < x2)) continue;
                const auto r = f.CubicRange(x1, x2);
                ASSERT_LE(r.lo, r.hi) << "nothing proved for typed coefficients";
                double vlo = INFINITY, vhi = -INFINITY;
                for (float x : Samples(x1, x2, 20000)) {
                    const double v = Computed(k.a, k.b, k.c, k.d, x);
                    ASSERT_GE(v, r.lo) << k.a << " " << k.b << " " << k.c << " " << k.d << " at " << x;
                    ASSERT_LE(v, r.hi) << k.a << " " << k.b << " " << k.c << " " << k.d << " at " << x;
                    vlo = std::min(vlo, v);
                    vhi = std::max(vhi, v);
                    ++checked;
                }
                // Over the short stretches a pixel holds, tight enough to
                // prove with: within a little of the values' own spread.
                if (widthExponent > -8) continue;
                const double spread = vhi - vlo, slack = (r.hi - r.lo) - spread;
                tight += slack <= 0.5 * spread + 1e-9 * (1 + std::fabs(vhi));
                ++stretches;
            }
        }
    }
    EXPECT_GT(checked, 1000000U);
    EXPECT_GE(tight, stretches * 9 / 10) << "the enclosure is loose: the drawing by spots would prove little";
}

// The float enclosure, which the drawing uses: its bounds round the double
// ones outward as the drawn values round, and a stretch beyond ±500 is none drawn.
TEST(CubicEnclosure, DrawnOrNotAsTheSamplesAre) {
    const formula::OverX<GraphKind::GeneralCubic> f(CurveInput{GraphKind::GeneralCubic, 1.0f / 3, 1, -2, 1});
    const struct {
        float x1, x2;
        bool allDrawn, noneDrawn;
    } cases[] = {
        {-1, 1, true, false},
        {20, 21, false, true},   // y above 2,800
        {7, 12, false, false},   // y from 150 to 720: some drawn, some not
        {-30, -29, false, true}, // y below -7,900
    };
    for (const auto& c : cases) {
        const formula::Enclosure e = f.Enclose(c.x1, c.x2);
        EXPECT_EQ(e.allDrawn, c.allDrawn) << c.x1;
        EXPECT_EQ(e.noneDrawn, c.noneDrawn) << c.x1;
        if (!e.allDrawn) continue;
        for (float x : Samples(c.x1, c.x2, 100000)) {
            const auto y = static_cast<float>(Computed(1.0f / 3, 1, -2, 1, x));
            EXPECT_GE(y, e.lo);
            EXPECT_LE(y, e.hi);
        }
    }
}

}  // namespace
}  // namespace zu

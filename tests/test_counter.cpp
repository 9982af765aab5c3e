// The counter worked out in stretches against the counter added up sample by
// sample, added up one by one: every sample, the count and the searches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "plot/Counter.h"
#include "state/NumberText.h"

namespace zu {
namespace {

// Adds the counter up one step at a time and compares every sample on the way;
// the searches are checked too where the samples are few enough to keep.
void ExpectSame(const Sweep& w) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << "start " << w.start << " end " << w.end << " step " << w.step);
    const Counter c(w);
    std::vector<float> kept;
    size_t n = 0;
    if (w.step != 0 && !std::isnan(w.step)) {
        const bool up = w.step > 0;
        for (float x = w.start; up ? x <= w.end : x >= w.end; ++n) {
            // Plain tests: an assertion per sample would cost more than the sample.
            if (n >= c.Count()) FAIL() << "more than " << c.Count() << " samples";
            if (c.At(n) != x) FAIL() << "sample " << n << " is " << c.At(n) << ", not " << x;
            if (n < 3'000'000) kept.push_back(x);
            const float next = x + w.step;
            if (next == x) {
                ++n;
                break;
            }
            x = next;
        }
    }
    ASSERT_EQ(c.Count(), n);
    if (kept.empty() || kept.size() < n) return;
    std::mt19937 rng(7);
    for (int i = 0; i < 20; ++i) {
        const size_t k = rng() % kept.size();
        const double v = kept[k] - (i % 2 == 1 ? w.step * 0.3 : 0.0);
        const auto first = std::partition_point(kept.begin(), kept.end(),
                                                [&](float x) { return c.Rising() ? x < v : x > v; });
        ASSERT_EQ(c.FirstFrom(v), static_cast<size_t>(first - kept.begin())) << "from " << v;
    }
}

// The sweeps of the program: x from -max by max/5 halved (a tenth of it for
// the power laws), and the steep sweeps of y = a/x, outward from sqrt|a|.
TEST(Counter, TheProgramsSweeps) {
    for (int16_t max = 1; max <= 50; ++max) {
        float step = ToFloat(max / 5.0);
        const auto m = static_cast<float>(max);
        for (int pass = 1; pass <= 24; ++pass, step /= 2) {
            if (2 * m / step < 1e5) ExpectSame({-m, m, step});
            if (20 * m / step < 1e5) ExpectSame({-m, m + 1, step / 10.0f});
            for (float a : {4.0f, -3.0f, 0.3f, 300.0f}) {
                const float r = ToFloat(std::sqrt(std::fabs(static_cast<double>(a))));
                const float s = a > 0 ? 1.0f : -1.0f;
                if ((m + 1) / step < 3e4) {
                    ExpectSame({-s * r, -s * (m + 1), -s * step});
                    ExpectSame({m, r, -step});
                }
            }
        }
    }
}

// The deep passes, where the sums round or the counter stops: their first
// samples from -max, the stretch up to the end, and across zero, each a
// sweep of its own of up to 200,000 samples.
TEST(Counter, DeepPasses) {
    for (int max : {1, 7, 13, 50}) {
        const auto m = static_cast<float>(max);
        float step = ToFloat(max / 5.0) / 1024;
        for (int pass = 11; pass <= 24; ++pass, step /= 2) {
            for (float s : {step, step / 10.0f}) {
                const float reach = std::min(m, 2e5f * s);
                ExpectSame({-m, -m + reach, s});
                ExpectSame({m + 1 - reach, m + 1, s});
                ExpectSame({-reach / 2, reach / 2, s});
                ExpectSame({reach / 2, -reach / 2, -s});
                ExpectSame({-m + reach, -m - 1, -s});
            }
        }
    }
}

// Steps that end halfway between two floats (ties go to the even one),
// counters that cross zero and binades, steps of 0 and NaN.
TEST(Counter, TiesZeroAndOddSteps) {
    for (float step : {0x1p-19f, 0x3p-20f, 0x5p-21f, 0x1.8p-18f, 0x1p-18f}) ExpectSame({-50, 51, step});
    ExpectSame({-50, 51, 0x1p-19f * 1.0000001f});
    ExpectSame({-0.75f, 0.75f, 0x1p-24f * 3});
    ExpectSame({3, -3, -0.1f});
    ExpectSame({-1e-3f, 1e-3f, 1e-9f});
    ExpectSame({5, 4, 1});  // starts past its end: no sample
    ExpectSame({-5, 5, 0});
    ExpectSame({-5, 5, std::nanf("")});
    std::mt19937 rng(2026);
    std::uniform_real_distribution<double> where(-60, 60), scale(-26, 2);
    for (int i = 0; i < 300; ++i) {
        const auto start = static_cast<float>(where(rng)), end = static_cast<float>(where(rng));
        const auto step = static_cast<float>(std::ldexp(1.0, static_cast<int>(scale(rng))) * (1 + where(rng) / 61));
        const float signedStep = end >= start ? std::fabs(step) : -std::fabs(step);
        if (std::fabs(end - start) / std::fabs(signedStep) > 5e5) continue;
        ExpectSame({start, end, signedStep});
    }
}

// The samples of a sweep, added up one by one.
std::vector<float> Summed(const Sweep& w) {
    std::vector<float> xs;
    const bool up = w.step > 0;
    for (float x = w.start; up ? x <= w.end : x >= w.end;) {
        xs.push_back(x);
        const float next = x + w.step;
        if (next == x) break;
        x = next;
    }
    return xs;
}

// Every sample of `sparse` that lies within a range Covering gives is a
// sample of `cover`, and each range runs from one of cover's samples to
// another. Returns the share of sparse's samples the ranges hold.
double ExpectCovering(const Sweep& cover, const Sweep& sparse) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << "cover " << cover.start << " " << cover.end << " " << cover.step
                                    << ", sparse " << sparse.start << " " << sparse.step);
    std::vector<float> covers = Summed(cover);
    const std::vector<float> sparseSamples = Summed(sparse);
    std::sort(covers.begin(), covers.end());
    auto isCover = [&](double v) { return std::binary_search(covers.begin(), covers.end(), static_cast<float>(v)); };
    const bool up = cover.step > 0;
    size_t held = 0;
    for (const Counter::Range& r : Counter(cover).Covering(Counter(sparse))) {
        EXPECT_TRUE(isCover(r.first) && isCover(r.last)) << r.first << " " << r.last;
        EXPECT_TRUE(up ? r.first <= r.last : r.first >= r.last);
        for (float v : sparseSamples) {
            if (up ? v < r.first || v > r.last : v > r.first || v < r.last) continue;
            ++held;
            if (!isCover(v)) ADD_FAILURE() << v << " in " << r.first << " .. " << r.last << " is no sample of cover";
        }
    }
    return sparseSamples.empty() ? 1 : static_cast<double>(held) / static_cast<double>(sparseSamples.size());
}

TEST(Counter, CoveringHoldsOnlySamplesOfTheCover) {
    // Sums that never round: each sample of the sparse one is one of the cover's.
    EXPECT_EQ(ExpectCovering({-8, 8, 0x1p-12f}, {-8, 8, 0x1p-10f}), 1);
    EXPECT_EQ(ExpectCovering({8, -8, -0x1p-12f}, {8, -8, -0x1p-9f}), 1);
    // The program's deep passes at 7 (x from -7 by 1.4 halved): where the
    // cover steps by every float, each earlier pass's samples are its own.
    float s = ToFloat(7 / 5.0);
    for (int pass = 1; pass < 23; ++pass) s /= 2;
    const float reach = 2e5f * s;
    for (int k = 1; k <= 12; ++k) {
        const float sparse = std::ldexp(s, k);
        EXPECT_EQ(ExpectCovering({-7, -7 + reach, s}, {-7, -7 + reach, sparse}), 1) << k;
        ExpectCovering({1, 1 + reach / 4, s}, {1, 1 + reach / 4, sparse});
        ExpectCovering({-reach / 8, reach / 8, s}, {-reach / 8, reach / 8, sparse});
        ExpectCovering({0.3f, 0.3f - reach / 4, -s}, {0.3f, 0.3f - reach / 4, -sparse});
    }
    std::mt19937 rng(1225);
    std::uniform_real_distribution<double> where(-60, 60), scale(-24, -4);
    for (int i = 0; i < 200; ++i) {
        const auto start = static_cast<float>(where(rng));
        const auto step = static_cast<float>(std::ldexp(1.0, static_cast<int>(scale(rng))) * (1 + where(rng) / 61));
        const float end = start + 3e4f * step;
        const int k = 1 + static_cast<int>(rng() % 6);
        ExpectCovering({start, end, step}, {start, end, std::ldexp(step, k)});
        ExpectCovering({start, end, step}, {std::nextafter(start, end), end, std::ldexp(step, k)});
        ExpectCovering({start, end, step}, {start, end, step * 3});
    }
}

}  // namespace
}  // namespace zu

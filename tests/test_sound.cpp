// The graph as sound, measured from its samples: the pitch heard in each
// stretch between grid lines (by its zero crossings) against the stated
// mapping, two octaves from 220 Hz at -max to 880 Hz at +max; the pan
// against x; silence off the plane and where the formula is not defined;
// a click at each grid line and a tick where the graph crosses the x axis.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "program/Kinds.h"
#include "program/Model.h"
#include "program/Sound.h"

namespace zu {
namespace {

GraphRow Row(GraphKind kind, float a, float b = 0, float c = 0, float d = 0) {
    GraphRow r;
    r.kind = kind;
    r.a = a, r.b = b, r.c = c, r.d = d;
    return r;
}

constexpr int kFrames = 176400;  // four seconds at 44.1 kHz

// The test's own reading of the stated mapping.
double Expected(double y, double max) { return 220 * std::pow(2.0, 2 * (y + max) / (2 * max)); }
double XAt(double frame, double max) { return -max + 2 * max * frame / (kFrames - 1); }
int FrameAt(double x, double max) { return static_cast<int>(std::ceil((x + max) / (2 * max) * (kFrames - 1) - 1e-6)); }

// Both channels together, so that a sound panned to one side still counts.
double Mono(const Sound& s, int i) { return s.samples[2 * static_cast<size_t>(i)] + s.samples[2 * static_cast<size_t>(i) + 1]; }

// The pitch from the first to the last rising zero crossing in frames i0..i1.
std::optional<double> PitchIn(const Sound& s, int i0, int i1) {
    std::vector<double> rises;
    for (int i = i0 + 1; i < i1; ++i) {
        const double a = Mono(s, i - 1), b = Mono(s, i);
        if (a < 0 && b >= 0) rises.push_back(i - 1 + a / (a - b));
    }
    if (rises.size() < 3) return std::nullopt;
    return static_cast<double>(rises.size() - 1) * s.rate / (rises.back() - rises.front());
}

double Energy(const Sound& s, int i0, int i1, int channel) {
    double e = 0;
    for (int i = i0; i < i1; ++i) e += std::pow(s.samples[2 * static_cast<size_t>(i) + static_cast<size_t>(channel)], 2);
    return e;
}

// The energy at one frequency (Goertzel), in frames i0..i1.
double At(const Sound& s, int i0, int i1, double hz) {
    const double w = 2 * std::numbers::pi * hz / s.rate;
    double re = 0, im = 0;
    for (int i = i0; i < i1; ++i) re += Mono(s, i) * std::cos(w * i), im += Mono(s, i) * std::sin(w * i);
    return re * re + im * im;
}

struct PitchCase {
    const char* name;
    GraphRow row;
    int max;
    double (*y)(double);
};

class PitchFollowsY : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchFollowsY, WithinASemitoneAndThePanFollowsX) {
    const PitchCase& c = GetParam();
    const Sound s = GraphSound(c.row, c.max);
    ASSERT_EQ(s.rate, 44100);
    ASSERT_EQ(s.Frames(), kFrames);
    const double max = c.max;
    int measured = 0;
    // One stretch in each gap between grid lines: its middle, clear of the clicks.
    const double step = max > 15 ? 5 : max > 5 ? 1 : max > 1 ? 0.5 : 0.1;
    for (double line = -max; line + step <= max + 1e-9; line += step) {
        const int g0 = FrameAt(line, max), g1 = FrameAt(line + step, max);
        const int i0 = g0 + (g1 - g0) / 5, i1 = g1 - (g1 - g0) / 5;
        const double x = XAt((i0 + i1) / 2.0, max);
        // Skipped where the graph leaves the plane or crosses the axis near it.
        bool plain = true;
        for (int i = g0; i <= g1; i += 50) {
            const double y = c.y(XAt(i, max));
            if (std::fabs(y) > max || (y < 0) != (c.y(x) < 0)) plain = false;
        }
        if (!plain) continue;
        const std::optional<double> f = PitchIn(s, i0, i1);
        ASSERT_TRUE(f) << "silent at x = " << x;
        EXPECT_LT(std::fabs(12 * std::log2(*f / Expected(c.y(x), max))), 1.0)
            << "x = " << x << ": " << *f << " Hz for y = " << c.y(x);
        const double pan = 4 * std::atan2(std::sqrt(Energy(s, i0, i1, 1)), std::sqrt(Energy(s, i0, i1, 0))) / std::numbers::pi - 1;
        EXPECT_NEAR(pan, x / max, 0.05) << "x = " << x;
        ++measured;
    }
    EXPECT_GE(measured, 3);
}

const PitchCase kPitches[] = {
    {"RisingLine", Row(GraphKind::Proportional, 1), 13, [](double x) { return x; }},
    {"FallingLine", Row(GraphKind::Linear, -1, 4), 13, [](double x) { return -x + 4; }},
    {"AU", Row(GraphKind::SquareLaw, 0.1f), 13, [](double x) { return 0.1 * x * x; }},
    {"ACap", Row(GraphKind::SquareLaw, -0.5f), 5, [](double x) { return -0.5 * x * x; }},
    {"ACubic", Row(GraphKind::GeneralCubic, 0.01f, 0, -1, 0), 20, [](double x) { return 0.01 * x * x * x - x; }},
    {"AHyperbola", Row(GraphKind::InverseProportional, 6), 13, [](double x) { return 6 / x; }},
    {"AFourthPower", Row(GraphKind::FourthPowerLaw, 1), 1, [](double x) { return x * x * x * x; }},
};

INSTANTIATE_TEST_SUITE_P(Graphs, PitchFollowsY, ::testing::ValuesIn(kPitches),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(GraphSoundTest, SilentOffThePlaneAndWhereNotDefined) {
    // y = 6/x leaves the plane of maximum 13 for |x| < 6/13, and is not defined at 0.
    const Sound s = GraphSound(Row(GraphKind::InverseProportional, 6), 13);
    const int zero = FrameAt(0, 13), click = static_cast<int>(0.004 * 44100) + 1;
    for (int i = FrameAt(-0.42, 13); i < FrameAt(0.42, 13); ++i) {
        if (i >= zero && i < zero + click) continue;  // the grid line at 0
        ASSERT_EQ(s.samples[2 * static_cast<size_t>(i)], 0.0f) << "x = " << XAt(i, 13);
        ASSERT_EQ(s.samples[2 * static_cast<size_t>(i) + 1], 0.0f) << "x = " << XAt(i, 13);
    }
    EXPECT_GT(Energy(s, FrameAt(1, 13), FrameAt(1.5, 13), 0), 1.0) << "heard where it is on the plane";
}

TEST(GraphSoundTest, AClickAtEachGridLineAndNothingElseOffThePlane) {
    struct Case {
        int max;
        double step;
    };
    for (const Case c : {Case{13, 1}, Case{20, 5}, Case{5, 0.5}, Case{1, 0.1}}) {
        // y = x + 100 stays above every plane: only the clicks are heard.
        const Sound s = GraphSound(Row(GraphKind::Linear, 1, 100), c.max);
        std::vector<int> starts;
        for (int i = 0; i < s.Frames(); ++i)
            if (Mono(s, i) != 0 && (starts.empty() || i - starts.back() > 441)) starts.push_back(i);
        const int lines = static_cast<int>(std::lround(2 * c.max / c.step)) + 1;
        ASSERT_EQ(static_cast<int>(starts.size()), lines) << "maximum " << c.max;
        for (int k = 0; k < lines; ++k) {
            // The last line's click ends with the sweep.
            const int expected = std::min(FrameAt(-c.max + k * c.step, c.max), kFrames - static_cast<int>(0.004 * 44100));
            EXPECT_NEAR(starts[static_cast<size_t>(k)], expected, 2) << "maximum " << c.max << ", line " << k;
        }
        // Each burst short and soft.
        for (int i = 0; i < s.Frames(); ++i) {
            ASSERT_LE(std::fabs(Mono(s, i)), 0.5);
        }
    }
}

TEST(GraphSoundTest, ATickWhereTheGraphCrossesTheXAxisAndSofterBelowIt) {
    // y = x − 0.5 crosses at x = 0.5, between grid lines.
    const Sound s = GraphSound(Row(GraphKind::Linear, 1, -0.5f), 13);
    const int at = FrameAt(0.5, 13), n = static_cast<int>(0.015 * 44100);
    const double tick = At(s, at, at + n, 3000), before = At(s, at - 2500, at - 2500 + n, 3000);
    EXPECT_GT(tick, 20 * before);
    // No tick elsewhere: the same measure at every other place between clicks is small.
    const double elsewhere = At(s, FrameAt(5.3, 13), FrameAt(5.3, 13) + n, 3000);
    EXPECT_LT(elsewhere, tick / 20);
    // Below the axis it sounds softer than above, as loud as far from it.
    const double below = Energy(s, FrameAt(-6.8, 13), FrameAt(-6.2, 13), 0) + Energy(s, FrameAt(-6.8, 13), FrameAt(-6.2, 13), 1);
    const double above = Energy(s, FrameAt(7.2, 13), FrameAt(7.8, 13), 0) + Energy(s, FrameAt(7.2, 13), FrameAt(7.8, 13), 1);
    EXPECT_LT(below, 0.6 * above);
}

TEST(PointSoundTest, ThePointsPitchAndPanOrSilence) {
    const Sound s = PointSound(-6.5, 6.5, 13);
    ASSERT_GT(s.Frames(), 4410);
    const std::optional<double> f = PitchIn(s, 0, s.Frames());
    ASSERT_TRUE(f);
    EXPECT_LT(std::fabs(12 * std::log2(*f / Expected(6.5, 13))), 0.2);
    const double pan = 4 * std::atan2(std::sqrt(Energy(s, 0, s.Frames(), 1)), std::sqrt(Energy(s, 0, s.Frames(), 0))) / std::numbers::pi - 1;
    EXPECT_NEAR(pan, -0.5, 0.02);
    for (const std::optional<double> y : {std::optional<double>(), std::optional<double>(14.0)}) {
        const Sound quiet = PointSound(1, y, 13);
        for (const float v : quiet.samples) ASSERT_EQ(v, 0.0f);
    }
}

}  // namespace
}  // namespace zu

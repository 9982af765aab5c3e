#include "program/Sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "plane/Plane.h"
#include "program/Values.h"

namespace zu {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kAbove = 0.45, kBelow = 0.25;  // the tone's loudness above and below the x axis
constexpr double kClickLoudness = 0.2, kTickLoudness = 0.35;
constexpr double kFadeSeconds = 0.005;  // a tone starts and stops over this, never with a crack
constexpr double kPointSeconds = 0.25;

// The graph's y in double: heard, never read, so the float's rounding does
// not matter, but the terms are those of the formula as typed.
struct Heard {
    std::vector<std::pair<double, int>> terms;  // coefficient, power
    bool over = false;                          // a term over x
    std::optional<double> At(double x) const {
        if (over && x == 0) return std::nullopt;
        double y = 0;
        for (const auto& [c, p] : terms) y += c * std::pow(x, p);
        if (!std::isfinite(y)) return std::nullopt;
        return y;
    }
};

Heard HeardOf(const GraphRow& row) {
    const ExactGraph g = ExactGraphOf(row);
    Heard h;
    for (const ExactGraph::Scaled& t : g.terms) {
        h.terms.push_back({Rational(t.a, g.common).convert_to<double>(), t.power});
        if (t.power < 0) h.over = true;
    }
    return h;
}

// One period's shape: a sine above the axis, a triangle (the same pitch,
// its odd overtones heard as a duller sound) below.
double Wave(double phase, bool below) {
    if (!below) return std::sin(phase);
    const double t = phase / kTwoPi;  // 0..1, from the same zero as the sine
    const double f = t - std::floor(t);
    return f < 0.25 ? 4 * f : f < 0.75 ? 2 - 4 * f : 4 * f - 4;
}

// Equal power: the sum of the two channels' energy stays the same across.
void Put(std::vector<float>& s, int frame, double value, double pan) {
    const double theta = (pan + 1) * std::numbers::pi / 4;
    s[2 * static_cast<size_t>(frame)] += static_cast<float>(value * std::cos(theta));
    s[2 * static_cast<size_t>(frame) + 1] += static_cast<float>(value * std::sin(theta));
}

// A short decaying burst from `frame` on: a click or a tick.
void Burst(std::vector<float>& s, int frame, int frames, double pitch, double seconds, double loudness, double pan,
           int rate) {
    const int n = static_cast<int>(seconds * rate);
    frame = std::max(0, std::min(frame, frames - n));  // the last grid line's click still heard whole
    for (int k = 0; k < n && frame + k < frames; ++k) {
        const double t = static_cast<double>(k) / rate;
        const double envelope = std::exp(-5.0 * k / n) * std::min(1.0, (k + 1) / (0.0005 * rate));
        Put(s, frame + k, loudness * envelope * std::sin(kTwoPi * pitch * t), pan);
    }
}

}  // namespace

double PitchAt(double y, double max) { return kLowestPitch * std::pow(4.0, (y + max) / (2 * max)); }

double PanAt(double x, double max) { return std::clamp(x / max, -1.0, 1.0); }

double SweepX(int frame, int frames, double max) {
    return -max + 2 * max * static_cast<double>(frame) / std::max(1, frames - 1);
}

Sound GraphSound(const GraphRow& row, int max) {
    Sound sound;
    sound.rate = kSoundRate;
    const int frames = static_cast<int>(kSweepSeconds * kSoundRate);
    sound.samples.assign(2 * static_cast<size_t>(frames), 0.0f);
    const Heard heard = HeardOf(row);
    const double m = max;
    const double fade = 1.0 / (kFadeSeconds * kSoundRate);
    double phase = 0, gain = 0, pitch = kLowestPitch;
    bool below = false;
    std::optional<double> before;
    // The grid lines in frame order: a click as the sweep reaches each.
    const Grid grid = GridOf(static_cast<int16_t>(max));
    size_t nextLine = 0;
    for (int i = 0; i < frames; ++i) {
        const double x = SweepX(i, frames, m);
        const double pan = PanAt(x, m);
        const std::optional<double> y = heard.At(x);
        const bool heardHere = y && std::fabs(*y) <= m;
        // The tone fades in and out rather than starting or stopping at once.
        gain = heardHere ? std::min(1.0, gain + fade) : std::max(0.0, gain - fade);
        if (heardHere) pitch = PitchAt(*y, m), below = *y < 0;
        if (gain > 0) {
            // Fading out, it keeps the last pitch it had.
            phase = std::fmod(phase + kTwoPi * pitch / kSoundRate, kTwoPi);
            Put(sound.samples, i, gain * (below ? kBelow : kAbove) * Wave(phase, below), pan);
        } else {
            phase = 0;
        }
        while (nextLine < grid.lines.size() && grid.lines[nextLine] <= x + 1e-9) {
            Burst(sound.samples, i, frames, kClickPitch, kClickSeconds, kClickLoudness, pan, kSoundRate);
            ++nextLine;
        }
        // Across the x axis on the plane: from one side to the other, or onto it.
        if (heardHere && before && std::fabs(*before) <= m && *before != 0 && (*y == 0 || (*before < 0) != (*y < 0)))
            Burst(sound.samples, i, frames, kTickPitch, kTickSeconds, kTickLoudness, pan, kSoundRate);
        before = y;
    }
    return sound;
}

Sound PointSound(double x, std::optional<double> y, int max) {
    Sound sound;
    sound.rate = kSoundRate;
    const int frames = static_cast<int>(kPointSeconds * kSoundRate);
    sound.samples.assign(2 * static_cast<size_t>(frames), 0.0f);
    const double m = max;
    if (!y || !(std::fabs(*y) <= m)) return sound;
    const double pitch = PitchAt(*y, m), pan = PanAt(x, m);
    const int fade = static_cast<int>(kFadeSeconds * kSoundRate);
    const bool below = *y < 0;
    for (int i = 0; i < frames; ++i) {
        const double gain = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(frames - 1 - i) / fade});
        Put(sound.samples, i, gain * (below ? kBelow : kAbove) * Wave(kTwoPi * pitch * i / kSoundRate, below), pan);
    }
    return sound;
}

}  // namespace zu

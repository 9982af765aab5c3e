#pragma once
// A graph as sound, for a pupil who cannot see the plane: swept from the
// plane's left edge to its right in about four seconds, its pitch follows y
// (two octaves from -max to +max, evenly in semitones), its place between
// the ears follows x. A soft click marks each grid line, a brighter tick
// each place it crosses the x axis; below the axis it sounds softer and in
// another timbre, and where it is not defined or off the plane it is silent.
// Both fronts play these samples as they are.

#include <optional>
#include <vector>

#include "program/Model.h"

namespace zu {

struct Sound {
    int rate = 44100;
    std::vector<float> samples;  // interleaved stereo: left, right, left, ...
    int Frames() const { return static_cast<int>(samples.size() / 2); }
    bool operator==(const Sound&) const = default;
};

inline constexpr int kSoundRate = 44100;
inline constexpr double kSweepSeconds = 4.0;
inline constexpr double kLowestPitch = 220;  // Hz, at y = -max; four times that at +max
inline constexpr double kClickPitch = 1500, kClickSeconds = 0.004;
inline constexpr double kTickPitch = 3000, kTickSeconds = 0.015;

// The pitch at y, and the pan at x (-1 left, +1 right), on a plane of maximum `max`.
double PitchAt(double y, double max);
double PanAt(double x, double max);
// The x the sweep is at in frame `frame` of `frames`.
double SweepX(int frame, int frames, double max);

// The graph of `row` swept across the plane of maximum `max`.
Sound GraphSound(const GraphRow& row, int max);
// A short tone at the pitch and pan of the point (x, y): silence where
// there is no point to hear (not defined, off the plane).
Sound PointSound(double x, std::optional<double> y, int max);

}  // namespace zu

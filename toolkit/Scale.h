#pragma once
// The size the whole program is shown at: --scale F on the command line, F
// from 1 to 3 in steps of 0.25, as large as the screen takes. Nothing is
// remembered: a start without the option is at 1.

#include <optional>
#include <string_view>

namespace zu {

inline constexpr double kSmallestScale = 1;
inline constexpr double kLargestScale = 3;
inline constexpr double kScaleStep = 0.25;

// What a window manager's frame adds around the client area, at most, in
// screen pixels: the borders and the title bar.
inline constexpr int kFrameWidth = 16;
inline constexpr int kFrameHeight = 40;

// The scale a text names, or none when it is not one of the allowed values.
std::optional<double> ParseScale(std::string_view text);

// The largest allowed scale up to `asked` at which a client area of
// `width` x `height`, with its frame, fits an available area of
// `availableWidth` x `availableHeight`; 1 when even that does not fit.
double FitScale(double asked, int width, int height, int availableWidth, int availableHeight);

// Sets the scale for Qt, before the application starts, unless the
// environment already sets one.
void ApplyScale(double scale);

}  // namespace zu

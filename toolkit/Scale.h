#pragma once
// The size the whole program is shown at: --scale F on the command line, F
// from 1 to 3 in steps of 0.25, remembered for the next start without it.
// Qt reads the scale when the application starts, so it is found before.

#include <optional>
#include <string_view>

namespace zu {

inline constexpr double kSmallestScale = 1;
inline constexpr double kLargestScale = 3;
inline constexpr double kScaleStep = 0.25;

// The scale a text names, or none when it is not one of the allowed values.
std::optional<double> ParseScale(std::string_view text);

// The text after "--scale" or "--scale=" among the arguments, when there is one.
std::optional<std::string_view> ScaleArgument(int argc, char** argv);

// The scale to start at: the one asked for, else the one last used (1 at
// first); it is remembered. Sets it for Qt unless the environment already does.
// Returns false when the one asked for is not allowed.
bool ApplyScale(std::optional<std::string_view> asked);

}  // namespace zu

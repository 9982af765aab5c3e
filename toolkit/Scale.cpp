/*
 * Checks the asked scale, shrinks it to the screen and hands it to Qt through the environment.
 */
#include "toolkit/Scale.h"

#include <QByteArray>
#include <QtGlobal>
#include <charconv>
#include <cmath>

namespace zu {

std::optional<double> ParseScale(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The negated test also rejects "nan", which from_chars accepts.
    if (!(value >= kSmallestScale && value <= kLargestScale)) return std::nullopt;
    const double steps = value / kScaleStep;
    // Quarters are exact in binary: 1.75 gives 7 steps, 1.3 about 5.2.
    if (steps != std::floor(steps)) return std::nullopt;
    return value;
}

double FitScale(double asked, int width, int height, int availableWidth, int availableHeight) {
    // 800 x 600 asked at 2 on 1920 x 1080 ends at 1.5, as 1.75 needs 1090 in height.
    for (double s = asked; s > kSmallestScale; s -= kScaleStep) {
        if (width * s + kFrameWidth <= availableWidth && height * s + kFrameHeight <= availableHeight) return s;
    }
    return kSmallestScale;
}

void ApplyScale(double scale) {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") && scale != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
}

}  // namespace zu

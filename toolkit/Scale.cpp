#include "toolkit/Scale.h"

#include <QSettings>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace zu {
namespace {

QSettings Remembered() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "zuhyoro", "zuhyoro"); }

}  // namespace

std::optional<double> ParseScale(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!(value >= kSmallestScale && value <= kLargestScale)) return std::nullopt;
    const double steps = value / kScaleStep;
    if (steps != std::floor(steps)) return std::nullopt;
    return value;
}

std::optional<std::string_view> ScaleArgument(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") break;
        if (a == "--scale" || a == "-scale") return i + 1 < argc ? std::string_view(argv[i + 1]) : std::string_view();
        for (std::string_view prefix : {"--scale=", "-scale="})
            if (a.substr(0, prefix.size()) == prefix) return a.substr(prefix.size());
    }
    return std::nullopt;
}

bool ApplyScale(std::optional<std::string_view> asked) {
    QSettings settings = Remembered();
    double scale = 1;
    if (asked) {
        const std::optional<double> value = ParseScale(*asked);
        if (!value) return false;
        scale = *value;
        settings.setValue("scale", scale);
    } else if (const std::optional<double> last = ParseScale(settings.value("scale", "1").toString().toStdString())) {
        scale = *last;
    }
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR") && scale != 1)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    return true;
}

}  // namespace zu

#pragma once
// Small helpers for building the windows: the two Japanese fonts, colours
// and plain-text labels placed in pixels.

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "canvas/Surface.h"

namespace zu {

inline constexpr const char* kPGothic = "ＭＳ Ｐゴシック";  // proportional
inline constexpr const char* kGothic = "ＭＳ ゴシック";     // fixed pitch

// Maps the two font names onto the installed metric-compatible fonts.
void MapFonts();

struct FontStyle {
    double points = 9;
    bool bold = false;
    bool italic = false;
    const char* family = kPGothic;
};
QFont MakeFont(const FontStyle& design);

QColor ToQColor(Color c);

// Sets the background colour (and fills it) and, when given, the text colour.
void SetColors(QWidget& w, std::optional<Color> background, std::optional<Color> text = std::nullopt);

// A label that shows its text as plain text, never as markup.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  const FontStyle& font);

// Return and Enter on the focused button click it, as Space does; the
// button stays no default button.
void ClickOnReturn(QPushButton& button);

// A frame with a caption, its line drawn plainly: the style's own frame is
// a stretched picture, which Qt draws on a pool of threads.
class FrameBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A push button that wraps its caption character by character when it is
// narrower than the text, as a tall narrow button needs.
class WrapButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zu

/*
 * Gives the toolkit its fonts, colours and labels, a key filter for buttons, and two widgets that
 * paint themselves. Labels get their font through the same description that callers can turn into
 * a font directly, and colours pass through one conversion before they reach a palette. Both
 * widgets ask the current style for their rectangles, then draw the part it would do differently.
 */
#include "toolkit/Widgets.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace zu {

// QFont turns to a substitute only when the named family is not installed.
void MapFonts() {
    QFont::insertSubstitution(kPGothic, "IPAPGothic");
    QFont::insertSubstitution(kGothic, "IPAGothic");
}

QFont MakeFont(const FontStyle& design) {
    QFont f(design.family);
    f.setPointSizeF(design.points);
    f.setBold(design.bold);
    f.setItalic(design.italic);
    return f;
}

// The value is read as 0xRRGGBB: 0x000080 gives red 0, green 0, blue 128.
QColor ToQColor(Color c) { return QColor::fromRgb(static_cast<QRgb>(c) | 0xFF000000U); }

// Starts from the widget's present palette, so a colour not given stays as it was.
void SetColors(QWidget& w, std::optional<Color> background, std::optional<Color> text) {
    QPalette pal = w.palette();
    if (background) {
        pal.setColor(QPalette::Window, ToQColor(*background));
        w.setAutoFillBackground(true);
    }
    if (text) pal.setColor(QPalette::WindowText, ToQColor(*text));
    w.setPalette(pal);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry,
                  const FontStyle& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(MakeFont(font));
    label->setText(text);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

namespace {

class ReturnClicks : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, hence the mask; with Shift or Ctrl held, or
        // on auto-repeat, the key goes on to the button.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || key->isAutoRepeat())
            return false;
        // The cast holds because ClickOnReturn, which takes a QPushButton, installs the filter.
        auto* button = static_cast<QPushButton*>(watched);
        if (button->isEnabled()) button->click();
        // Swallowed even when disabled, so the press cannot click a second time.
        return true;
    }
};

}  // namespace

// The button is the filter's parent and deletes it.
void ClickOnReturn(QPushButton& button) { button.installEventFilter(new ReturnClicks(&button)); }

void FrameBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    p.setPen(palette().color(QPalette::Window).darker(112));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size: a 100 by 50
    // frame at 0,0 gets its line on columns 1 to 98 and rows 0 to 49.
    p.drawRect(frame.adjusted(1, 0, -2, -1));
    style()->drawItemText(&p, label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                          title(), QPalette::WindowText);
}

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // With the text emptied, the style draws just the button itself, and the caption is not
    // painted twice.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(area, Qt::AlignCenter | Qt::TextWrapAnywhere, caption);
}

}  // namespace zu

#pragma once
// The program's widget style: the classic one (plain bevels, no antialiased
// fills, which Qt would spread over a pool of threads of its own), with a
// focus mark that shows wherever the focus is, however it got there.

#include <QProxyStyle>

namespace zu {

// Black: at least 3:1 against every background a mark sits on (the window's
// green, the dialogs' blue, the buttons' grey, the boxes' white and bevels).
inline constexpr QRgb kFocusMarkColor = 0x000000;

class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

}  // namespace zu

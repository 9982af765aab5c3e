#include "toolkit/Style.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace zu {
namespace {

// A solid ring two pixels wide just inside `r`.
void DrawMark(QPainter& p, const QRect& r) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kFocusMarkColor));
    const QRect inner = r.adjusted(2, 2, -2, -2);
    p.drawRect(QRect(r.left(), r.top(), r.width(), 2));
    p.drawRect(QRect(r.left(), r.bottom() - 1, r.width(), 2));
    p.drawRect(QRect(r.left(), inner.top(), 2, inner.height()));
    p.drawRect(QRect(r.right() - 1, inner.top(), 2, inner.height()));
    p.restore();
}

}  // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create("Windows")) {}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
    // The classic mark is a dotted line in the inverse of the background,
    // shown only after a key moved the focus: a solid one, always.
    if (element == PE_FrameFocusRect) {
        DrawMark(*painter, option->rect);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // A box shows the focus by its caret alone: the mark takes its frame's place.
    if (element == PE_FrameLineEdit && (option->state & State_HasFocus)) DrawMark(*painter, option->rect);
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // An editable combo box draws no focus frame of its own either.
    if (control == CC_ComboBox && (option->state & State_HasFocus)) {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (combo && combo->editable) DrawMark(*painter, option->rect);
    }
}

}  // namespace zu

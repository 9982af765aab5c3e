/*
 * Builds the legend's widgets once and afterwards only rewrites them. The constructor places the
 * labels and strokes on the drawing surface, which owns them as their Qt parent, so the surface
 * must outlive any use of the pointers kept here. Show compares each incoming line with the copy
 * kept from the last change and touches only lines that differ; Text reads a line back from the
 * labels and that copy.
 */
#include "entry/Legend.h"

#include "program/Layout.h"
#include "toolkit/Widgets.h"

namespace zu {
namespace {

const FontStyle kRightHandSide{layout::kLegendRhsPoints, true, false, kGothic};

FontStyle ExponentStyle(int line) { return {layout::LegendExponentPoints(line), true}; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

void SetTextColor(QLabel& l, Color c) {
    // Starts from the label's own palette, so that its other colour roles stay as they are.
    QPalette pal = l.palette();
    pal.setColor(QPalette::WindowText, ToQColor(c));
    l.setPalette(pal);
}

QLabel* LegendLabel(QWidget* pict, const char* array, int line, QRect geometry, FontStyle font,
                    Qt::Alignment align) {
    const QByteArray name = QByteArray(array) + "(" + QByteArray::number(line) + ")";
    QLabel* l = MakeLabel(pict, name.constData(), QString(), geometry, font);
    l->setAlignment(align | Qt::AlignTop);
    SetColors(*l, kLegendBackground);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);  // sketching goes on under the legend
    return l;
}

}  // namespace

Legend::Legend(QWidget* pict) {
    for (int i = 0; i < kMaxGraphs; ++i) {
        const auto k = static_cast<size_t>(i);
        const int top = layout::kLegendTops[k];
        // Moves a rectangle given relative to a line down to that line: with top 40, a y of 3
        // becomes 43; x and size stay.
        const auto at = [top](const Rect& r) { return QRect(r.x, top + r.y, r.w, r.h); };
        label7_[k] = LegendLabel(pict, "Label7", i, at(layout::kLegendY), {layout::kLegendYPoints, true}, Qt::AlignLeft);
        label6_[k] = LegendLabel(pict, "Label6", i, at(layout::kLegendRhs), kRightHandSide, Qt::AlignRight);
        label8_[k] = LegendLabel(pict, "Label8", i, at(layout::kLegendExponent), ExponentStyle(i), Qt::AlignHCenter);
        // Drawn, not read: the line's words name the graph's colour.
        QWidget* stroke = new QWidget(pict);
        stroke->setObjectName(QStringLiteral("Stroke(%1)").arg(i));
        stroke->setGeometry(at(layout::kLegendStroke));
        stroke->setAutoFillBackground(true);
        stroke->setAttribute(Qt::WA_TransparentForMouseEvents);
        stroke->hide();
        stroke_[k] = stroke;
    }
}

void Legend::Show(const std::array<LegendLine, kMaxGraphs>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const LegendLine& line = lines[i];
        // On the first call this also skips lines equal to a default LegendLine, which works
        // because the constructor leaves the labels empty and the stroke hidden.
        if (line == shown_[i]) continue;
        shown_[i] = line;
        for (QLabel* l : {label6_[i], label7_[i], label8_[i]}) SetTextColor(*l, line.textColor);
        SetColors(*stroke_[i], line.color);
        stroke_[i]->setVisible(!line.y.empty());
        label7_[i]->setText(Q(line.y));
        label6_[i]->setText(Q(line.rhs));
        label8_[i]->setText(Q(line.exponent));
        // Read in turn, the three say the formula: "y =", "0.5 x の", "2 乗".
        label7_[i]->setAccessibleName(line.y.empty() ? QString() : Q(text::kSpokenY));
        label6_[i]->setAccessibleName(Q(line.spokenRhs));
        label8_[i]->setAccessibleName(Q(line.spokenExponent));
        // Must follow setText, since it measures the label's present text, and precede the
        // exponent, whose size is taken from the font chosen here.
        FitRightHandSide(*label6_[i]);
        // The exponent shrinks with its text.
        const int row = static_cast<int>(i);
        FontStyle exponent = ExponentStyle(row);
        exponent.points = layout::LegendExponentFor(row, label6_[i]->font().pointSizeF());
        label8_[i]->setFont(MakeFont(exponent));
    }
}

// A right-hand side wider than its label is written smaller until it fits,
// so that its sign and leading digits show; below a readable size it is
// written from the left instead, its end cut off.
void Legend::FitRightHandSide(QLabel& l) {
    // Begins at full size each time, so a short text after a long one grows back.
    QFont f = MakeFont(kRightHandSide);
    const int room = l.contentsRect().width();
    // The last step is held at the smallest size, which also ends the loop for a text that never
    // fits.
    while (f.pointSizeF() > layout::kLegendSmallestPoints && QFontMetrics(f).horizontalAdvance(l.text()) > room)
        f.setPointSizeF(std::max(layout::kLegendSmallestPoints, f.pointSizeF() - layout::kLegendShrinkStep));
    l.setFont(f);
    const bool fits = QFontMetrics(f).horizontalAdvance(l.text()) <= room;
    l.setAlignment((fits ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}

LegendLine Legend::Text(int line) const {
    const auto k = static_cast<size_t>(line);
    // Filled by position, so the order must stay that of LegendLine's fields; the colours come
    // from the kept copy.
    return {label7_[k]->text().toStdString(), label6_[k]->text().toStdString(), label8_[k]->text().toStdString(),
            shown_[k].color, shown_[k].textColor, label6_[k]->accessibleName().toStdString(),
            label8_[k]->accessibleName().toStdString()};
}

}  // namespace zu

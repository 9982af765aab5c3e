#include "entry/Legend.h"

#include <cmath>

#include "state/NumberText.h"
#include "toolkit/Widgets.h"

namespace zu {
namespace {

constexpr std::array<int, kMaxGraphs> kLineTop{24, 64, 104, 144, 184, 312, 352, 392, 432, 472};
constexpr Color kLegendBackground = 0xFFE0C0;
const FontStyle kRightHandSide{12, true, false, kGothic};
constexpr double kSmallestPoints = 6;

const std::array<AddCommand, kKindCount> kCommands{{
    {"Command3", "中１Ａ", GraphKind::Proportional, LegendForm::Leading, ""},
    {"Command4", "中１Ｂ", GraphKind::InverseProportional, LegendForm::Inverse, ""},
    {"Command5", "中２", GraphKind::Linear, LegendForm::LeadingAndConstant, ""},
    {"Command6", "中３", GraphKind::SquareLaw, LegendForm::Leading, "2"},
    {"Command7", "発展Ｃ", GraphKind::GeneralCubic, LegendForm::NotShown, ""},
    {"Command13", "発展Ａ", GraphKind::CubeLaw, LegendForm::Leading, "3"},
    {"Command14", "発展Ｂ", GraphKind::FourthPowerLaw, LegendForm::Leading, "4"},
}};

std::string LeadingTerm(float a, const Form1Vars& f) {
    std::string t = f.signTextA[a < 0 ? 0 : 1];
    if (std::fabs(a) != 1) t += NumberText(std::fabs(a));
    return t + "χ";
}

std::string ConstantTerm(float b, const Form1Vars& f) {
    return f.signTextB[b < 0 ? 0 : 1] + NumberText(std::fabs(b));
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

void SetTextColor(QLabel& l, Color c) {
    QPalette pal = l.palette();
    pal.setColor(QPalette::WindowText, ToQColor(c));
    l.setPalette(pal);
}

Color TextColor(const QLabel& l) {
    return static_cast<Color>(l.palette().color(QPalette::WindowText).rgb() & 0xFFFFFFU);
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

const std::array<AddCommand, kKindCount>& AddCommands() { return kCommands; }

LegendLine LegendFor(const AddCommand& command, const GraphRow& row, const Form1Vars& f) {
    const float a = row[col::a];
    LegendLine line{"ｙ＝", {}, command.exponent};
    switch (command.form) {
    case LegendForm::Leading: line.rhs = LeadingTerm(a, f); break;
    case LegendForm::Inverse: line.rhs = NumberText(a) + "／χ"; break;
    case LegendForm::LeadingAndConstant: line.rhs = LeadingTerm(a, f) + ConstantTerm(row[col::b], f); break;
    case LegendForm::NotShown: line.rhs = "表示不可"; break;
    }
    return line;
}

Legend::Legend(QWidget* pict) {
    for (int i = 0; i < kMaxGraphs; ++i) {
        const int top = kLineTop[static_cast<size_t>(i)];
        const auto k = static_cast<size_t>(i);
        label7_[k] = LegendLabel(pict, "Label7", i, {528, top, 33, 33}, {14.25, true}, Qt::AlignLeft);
        label6_[k] = LegendLabel(pict, "Label6", i, {560, top, 73, 33}, kRightHandSide, Qt::AlignRight);
        label8_[k] = LegendLabel(pict, "Label8", i, {632, top, 9, 33}, {i == 0 ? 9.75 : 8.25, true},
                                 Qt::AlignHCenter);
    }
}

void Legend::Write(int line, const LegendLine& text, Color color) {
    SetColor(line, color);
    Label7(line).setText(Q(text.y));
    Label6(line).setText(Q(text.rhs));
    Label8(line).setText(Q(text.exponent));
    FitRightHandSide(Label6(line));
}

// A right-hand side wider than its label is written smaller until it fits,
// so that its sign and leading digits show; below a readable size it is
// written from the left instead, its end cut off.
void Legend::FitRightHandSide(QLabel& l) {
    QFont f = MakeFont(kRightHandSide);
    const int room = l.contentsRect().width();
    while (f.pointSizeF() > kSmallestPoints && QFontMetrics(f).horizontalAdvance(l.text()) > room)
        f.setPointSizeF(std::max(kSmallestPoints, f.pointSizeF() - 0.25));
    l.setFont(f);
    const bool fits = QFontMetrics(f).horizontalAdvance(l.text()) <= room;
    l.setAlignment((fits ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}

void Legend::SetColor(int line, Color color) {
    SetTextColor(Label6(line), color);
    SetTextColor(Label7(line), color);
    SetTextColor(Label8(line), color);
}

LegendLine Legend::Text(int line) const {
    return {Label7(line).text().toStdString(), Label6(line).text().toStdString(),
            Label8(line).text().toStdString()};
}

void Legend::ShiftUp(int count) {
    if (count < 1 || count > kMaxGraphs) return;
    for (int i = 0; i + 1 < count; ++i) {
        for (auto* labels : {&label6_, &label7_, &label8_}) {
            QLabel& to = *(*labels)[static_cast<size_t>(i)];
            const QLabel& from = *(*labels)[static_cast<size_t>(i + 1)];
            to.setText(from.text());
            SetTextColor(to, TextColor(from));
            to.setFont(from.font());
            to.setAlignment(from.alignment());
        }
    }
    Label6(count - 1).clear();
    Label7(count - 1).clear();
    Label8(count - 1).clear();
}

}  // namespace zu

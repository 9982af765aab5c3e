// The desktop window through Qt's accessibility, as a screen reader on the
// Linux desktop reads it: the drawing surface named and described as the
// run goes, the legend's labels saying the formula in turn, each dialog
// described by its formula and hints, each box named by its coefficient.
#include <gtest/gtest.h>

#include <QAccessible>
#include <vector>

#include "tests/WindowFixture.h"

namespace zu {
namespace {

QString Read(QObject* o, QAccessible::Text t) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(t) : QString("(none)");
}

class SpokenWindowTest : public test::DialogTest {
protected:
    QString LegendRead(int line) {
        QString out;
        for (const char* label : {"Label7", "Label6", "Label8"}) {
            const QString name = Read(Find<QLabel>(QString("%1(%2)").arg(label).arg(line)), QAccessible::Name);
            if (!name.isEmpty()) out += (out.isEmpty() ? "" : " ") + name;
        }
        return out;
    }
};

TEST_F(SpokenWindowTest, TheSurfaceIsDescribedAsTheRunGoes) {
    QWidget* pict = &form.pict();
    EXPECT_EQ(Read(pict, QAccessible::Name), "座標平面");
    EXPECT_EQ(Read(pict, QAccessible::Description), "最大値 13、x も y も −13 から 13 まで。線で描く。グラフはありません。");
    Register(GraphKind::SquareLaw, 0.5f);
    Register(GraphKind::InverseProportional, -6);
    Click("Command9");  // 拡大
    EXPECT_EQ(Read(pict, QAccessible::Description),
              "最大値 12、x も y も −12 から 12 まで。線で描く。グラフ 2 本。"
              "1 本目、えんじ、y = 0.5 x の 2 乗、線。2 本目、紫、y = −x 分の 6、線。");
}

TEST_F(SpokenWindowTest, TheLegendSaysEachFormulaInTurn) {
    Register(GraphKind::SquareLaw, 0.5f);
    Register(GraphKind::Linear, -1, 3);
    Register(GraphKind::FourthPowerLaw, -2);
    EXPECT_EQ(LegendRead(0), "y = 0.5 x の 2 乗");
    EXPECT_EQ(LegendRead(1), "y = −x + 3");
    EXPECT_EQ(LegendRead(2), "y = −2 x の 4 乗");
    EXPECT_EQ(LegendRead(3), "");
    Click("Command8");  // the oldest erased: the freed line says nothing
    EXPECT_EQ(LegendRead(0), "y = −x + 3");
    EXPECT_EQ(LegendRead(2), "");
}

TEST_F(SpokenWindowTest, EachDialogIsDescribedAndItsBoxesNamed) {
    struct Case {
        const char* button;
        const char* description;
        std::vector<const char*> boxes;  // Text1, Text2...
    } cases[] = {
        {"Command4", "反比例、y = x 分の a。ａの値を入力しなさい。大きすぎるとグラフが表示されない。", {"y = x 分の a の a"}},
        {"Command5", "一次関数、y = a x + b。ａ、ｂの値を入力しなさい。ａの絶対値は１００まで。",
         {"y = a x + b の a", "y = a x + b の b"}},
        {"Command7", "３次関数、y = a x の 3 乗 + b x の 2 乗 + c x + d。ａ,b,c,dの値を入力しなさい。",
         {"y = a x の 3 乗 + b x の 2 乗 + c x + d の a", "y = a x の 3 乗 + b x の 2 乗 + c x + d の b",
          "y = a x の 3 乗 + b x の 2 乗 + c x + d の c", "y = a x の 3 乗 + b x の 2 乗 + c x + d の d"}},
    };
    for (const Case& c : cases) {
        WithDialog(c.button, [&](QDialog& d) {
            EXPECT_EQ(Read(&d, QAccessible::Description), c.description);
            for (size_t i = 0; i < c.boxes.size(); ++i)
                EXPECT_EQ(Read(Box(d, static_cast<int>(i) + 1), QAccessible::Name), c.boxes[i]);
            Key(d, Qt::Key_Escape);
        });
    }
}

}  // namespace
}  // namespace zu

// The desktop window through Qt's accessibility, as a screen reader on the
// Linux desktop reads it: the drawing surface named and described as the
// run goes, the legend's labels saying the formula in turn, each dialog
// described by its formula and hints, each box named by its coefficient.
#include <gtest/gtest.h>

#include "program/Sound.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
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
              "1 本目、えんじ、y = 0.5 x の 2 乗、線。2 本目、紫、y = −x 分の 6、線。"
              "← → でグラフをなぞり、H で音で聞けます。");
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

namespace zu {
namespace {

class KeysAndWordsTest : public test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        form.activateWindow();
        QApplication::setActiveWindow(&form);
    }
    // What the announcer holds, once each time it changes: Qt sends the
    // event itself only to a screen reader (the Orca check hears it).
    QLabel* Announcer() { return Find<QLabel>("Announcer"); }
    QString Said() {
        const QString now = Announcer()->text();
        Announcer()->setText(QString());
        return now;
    }
};

// Each announcement as the page's live region makes it, spoken at once: a
// notification shown, the same words again too.
TEST_F(KeysAndWordsTest, WhatEachPressDidIsAnnounced) {
    QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(Announcer());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_FALSE(Announcer()->isVisible()) << "heard, not seen";
    AddProportional("2");
    EXPECT_EQ(Said(), "グラフをかきました。y = 2 x。");
    EXPECT_EQ(notice->text(QAccessible::Name), "");
    Click("Command9");
    EXPECT_EQ(Said(), "最大値 12。");
    QTest::mouseClick(&form.pict(), Qt::RightButton, {}, {100, 100});
    EXPECT_EQ(Said(), "描き直しました。");
    QTest::mouseClick(&form.pict(), Qt::RightButton, {}, {100, 100});
    EXPECT_EQ(Said(), "描き直しました。") << "the same words again";
    Click("Command8");
    EXPECT_EQ(Said(), "いちばん古いグラフを消しました。残り 0 本。");
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QTest::keySequence(&form, QKeySequence::Copy);
    ASSERT_EQ(ui.copied.size(), 1u);
    EXPECT_EQ(Said(), "グラフを画像としてコピーしました。");
    // A maximum typed key by key is said once, for the number the typing stops at.
    QLineEdit* box = Find<QComboBox>("Combo1")->lineEdit();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "20");
    EXPECT_EQ(Said(), "") << "not while typing";
    QTest::qWait(900);
    EXPECT_EQ(Said(), "最大値 20。");
}

// The keys start on the first control, never on 終了; the plane is a Tab
// stop with a mark of its own outside its pixels; 点を打つ pressed by Space
// keeps the keys for the next pass.
TEST_F(KeysAndWordsTest, TheFocusStartsOnTheFirstControlAndStaysOnThePointButton) {
    Form1 fresh(ui);
    fresh.show();
    QApplication::setActiveWindow(&fresh);
    EXPECT_EQ(fresh.focusWidget() ? fresh.focusWidget()->objectName() : QString(), "Option2");
    // The combo box labelled by its caption, which is what Orca says.
    QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(fresh.findChild<QComboBox*>("Combo1"));
    ASSERT_NE(combo, nullptr);
    QStringList labels;
    for (const auto& [label, relation] : combo->relations(QAccessible::Label)) labels << label->text(QAccessible::Name);
    EXPECT_TRUE(labels.contains("最大値")) << labels.join(", ").toStdString();
    QAccessibleInterface* plane = QAccessible::queryAccessibleInterface(&fresh.pict());
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->role(), QAccessible::Graphic);
    EXPECT_TRUE(plane->state().focusable);
    fresh.close();
    form.activateWindow();
    QApplication::setActiveWindow(&form);

    const QImage before = form.pict().Image().copy();
    form.pict().setFocus(Qt::TabFocusReason);
    const QList<QWidget*> marks = form.findChildren<QWidget*>("PictFocus");
    ASSERT_EQ(marks.size(), 4);
    for (QWidget* m : marks) {
        EXPECT_TRUE(m->isVisible());
        EXPECT_FALSE(m->geometry().intersects(form.pict().geometry())) << "over the plane's pixels";
    }
    EXPECT_EQ(form.pict().Image(), before);
    Find("Command12")->setFocus(Qt::TabFocusReason);
    for (QWidget* m : marks) EXPECT_FALSE(m->isVisible());

    Click("Option1");
    AddProportional("1");
    Said();
    QPushButton* point = PointButton();
    point->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3; ++i) QTest::keyClick(point, Qt::Key_Space);
    EXPECT_EQ(M().graphTable[0].passes, 4) << "three passes after the first";
    EXPECT_EQ(form.focusWidget(), point);
    EXPECT_TRUE(point->isEnabled());
    EXPECT_EQ(Said(), "点を打ちました。4 回目。");
}

// The plane's keys by a pupil's real key presses: the trace read and said,
// H played, Escape and a Tab away end it, the plane's pixels back; keys
// that are not the plane's go on as before (Tab leaves it).
TEST_F(KeysAndWordsTest, ThePlanesKeysTraceTheGraphAndPlayIt) {
    AddProportional("2");
    Said();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    const QImage before = form.pict().Image().copy();
    Pict& plane = form.pict();
    plane.setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 4; ++i) QTest::keyClick(&plane, Qt::Key_Right);
    EXPECT_EQ(Said(), "x が 3 のとき、y は 6。");
    EXPECT_NE(form.pict().Image(), before) << "the ring and readout";
    QTest::keyClick(&plane, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(Said(), "x が 2.9 のとき、y は 5.8。");
    ui.sounds.clear();
    QTest::keyClick(&plane, Qt::Key_H);
    ASSERT_EQ(ui.sounds.size(), 1u);
    EXPECT_EQ(ui.sounds[0], GraphSound(M().graphTable[0], 13));
    QTest::keyClick(&plane, Qt::Key_Escape);
    EXPECT_EQ(ui.soundStops, 1);
    EXPECT_EQ(Said(), "なぞるのをやめました。");
    EXPECT_EQ(form.pict().Image(), before);
    QTest::keyClick(&plane, Qt::Key_End);
    EXPECT_NE(form.pict().Image(), before);
    EXPECT_EQ(form.focusWidget(), &plane);
    EXPECT_TRUE(plane.hasFocus());
    QTest::keyClick(&plane, Qt::Key_Tab);
    EXPECT_NE(form.focusWidget(), &plane) << "Tab is not the plane's";
    EXPECT_FALSE(P().Shows().trace.on) << "the keys left the plane";
    EXPECT_EQ(form.pict().Image(), before);
}

}  // namespace
}  // namespace zu

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "entry/ParameterDialog.h"
#include "toolkit/Widgets.h"
#include "tests/WindowFixture.h"

namespace zu {
namespace {

using DialogTest = test::DialogTest;

TEST_F(DialogTest, AcceptWithEnterAndShareTheCoefficient) {
    WithDialog("Command3", [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Form2");
        EXPECT_EQ(d.windowTitle(), "中１Ａ");
        EXPECT_EQ(Focused(d), Box(d, 1));
        EXPECT_EQ(Box(d, 1)->text(), "1");
        EXPECT_EQ(M().graphCount, 1) << "the provisional row is counted";
        // The flag is set while the dialog is open, so that any way out other than accepting
        // counts as a cancel.
        EXPECT_TRUE(M().dialogCancelled);
        Type(d, "3");
        Key(d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(M().graphCount, 1);
    EXPECT_FALSE(M().dialogCancelled);
    EXPECT_EQ(M().graphTable[0].kind, GraphKind::Proportional);
    EXPECT_EQ(M().graphTable[0].a, 3);
    EXPECT_EQ(M().graphTable[0].mode, DrawMode::Lines);
    EXPECT_EQ(M().graphTable[0].colorIndex, 1);
    // `Legend` gives the texts of a legend line's labels joined by bars. The last part is the
    // raised exponent, empty here and "2" for the square law below; "||" is an empty line.
    EXPECT_EQ(Legend(0), "ｙ＝| 3χ|");
    EXPECT_EQ(LegendColor(0), 0x800000U);
    EXPECT_GT(Count(OpKind::LineTo), 0U);  // drawn as lines
    EXPECT_EQ(Count(OpKind::DrawCircle), 0U);

    WithDialog("Command6", [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Form5");
        // The coefficient accepted in the other dialog is the default here, because the dialogs
        // share the working coefficients.
        EXPECT_EQ(Box(d, 1)->text(), "3");
        Type(d, "7");
        Key(d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(M().graphCount, 1);
    // The flag is clear again after a cancel as well, so once the dialog is gone it does not tell
    // how it ended.
    EXPECT_FALSE(M().dialogCancelled);
    EXPECT_EQ(M().coefA, 3) << "cancel keeps the working coefficient";
    EXPECT_EQ(Legend(1), "||");
    WithDialog("Command6", [&](QDialog& d) {
        EXPECT_EQ(Box(d, 1)->text(), "3") << "not the text typed before cancelling";
        d.findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_EQ(M().graphCount, 2);
    EXPECT_EQ(Legend(1), "ｙ＝| 3χ|2");
    // The second row takes the second colour, and the three labels of the line must agree on it.
    EXPECT_EQ(LegendColor(1), 0x800080U);
    EXPECT_EQ(LegendColor(1, "Label7"), 0x800080U);
    EXPECT_EQ(LegendColor(1, "Label8"), 0x800080U);
}

TEST_F(DialogTest, FocusWalksThroughTheBoxesOfLinear) {
    WithDialog("Command5", [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Form4");
        Type(d, "2");
        Key(d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter in Text1 accepts nothing";
        EXPECT_EQ(Focused(d), Box(d, 2));
        // Selects the default text first, so that what is typed replaces it and does not join onto
        // it.
        Box(d, 2)->selectAll();
        Type(d, "-5");
        Key(d, Qt::Key_Enter);  // the keypad's Enter too
    });
    EXPECT_EQ(M().graphTable[0].a, 2);
    EXPECT_EQ(M().graphTable[0].b, -5);
    // The legend writes a negative b as a minus sign and the value without its sign, not as "+
    // -5".
    EXPECT_EQ(Legend(0), "ｙ＝| 2χ- 5|");
    WithDialog("Command7", [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Form6");
        QStringList texts;
        for (int i = 1; i <= 4; ++i) texts << Box(d, i)->text();
        // a and b come from the linear graph just accepted; c and d have not been set yet and
        // still show 1.
        EXPECT_EQ(texts, (QStringList{"2", "-5", "1", "1"}));
        // Return in the first three boxes moves on to the next one, and in the fourth it accepts
        // the dialog.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(Focused(d), Box(d, i));
            Key(d, Qt::Key_Return);
        }
        EXPECT_EQ(Focused(d), Box(d, 4));
        Type(d, "9");
        Key(d, Qt::Key_Return);
    });
    EXPECT_EQ(M().graphCount, 2);
    EXPECT_EQ(M().graphTable[1].kind, GraphKind::GeneralCubic);
    EXPECT_EQ(M().graphTable[1].d, 9);
    // The general cubic has no formula in the legend, whatever its coefficients; a fixed text
    // stands in its place.
    EXPECT_EQ(Legend(1), "ｙ＝|表示不可|");
}

// Esc in every box, on either button and on the dialog itself is Cancel:
// the row withdrawn, nothing drawn.
TEST_F(DialogTest, EscAnywhereInTheDialogCancels) {
    for (const QString on : {"Text1", "Text2", "Text3", "Text4", "Command1", "Command2", ""}) {
        WithDialog("Command7", [&](QDialog& d) {
            QWidget* w = on.isEmpty() ? &d : d.findChild<QWidget*>(on);
            ASSERT_NE(w, nullptr);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible()) << on.toStdString();
        });
        EXPECT_EQ(M().graphCount, 0);
        EXPECT_FALSE(M().dialogCancelled);
        EXPECT_EQ(Count(OpKind::DrawLine), 0U);
    }
}

TEST_F(DialogTest, ClosingThroughTheFrameWithdrawsTheRow) {
    WithDialog("Command4", [&](QDialog& d) {
        Type(d, "8");
        // Closes the dialog without either button or Esc, which must have the same effect as a
        // cancel.
        d.close();
    });
    EXPECT_EQ(M().graphCount, 0);
    EXPECT_FALSE(M().dialogCancelled);
    EXPECT_EQ(Legend(0), "||");
    EXPECT_EQ(Count(OpKind::DrawDot), 0U);
    // If the withdrawn row had left anything behind, this graph would land in the second row and
    // the first legend line would stay empty.
    AddProportional("2");
    EXPECT_EQ(M().graphCount, 1) << "the next graph takes the same place";
    EXPECT_EQ(Legend(0), "ｙ＝| 2χ|");
}

// Return and Enter on the focused button click it, and Return in a box
// still walks the boxes (no default button).
TEST_F(DialogTest, ReturnOnAFocusedButtonClicksIt) {
    WithDialog("Command3", [&](QDialog& d) {
        auto* ok = d.findChild<QPushButton*>("Command1");
        auto* cancel = d.findChild<QPushButton*>("Command2");
        EXPECT_FALSE(ok->isDefault() || ok->autoDefault() || cancel->isDefault() || cancel->autoDefault());
        // Activation again does not prepare again.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&d, &activate);
        EXPECT_EQ(M().graphCount, 1);
        cancel->setFocus();
        Key(d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(M().graphCount, 0);
    WithDialog("Command5", [&](QDialog& d) {
        Type(d, "3");
        d.findChild<QPushButton*>("Command1")->setFocus();
        QTest::keyClick(Focused(d), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(M().graphCount, 1);
    EXPECT_EQ(M().graphTable[0].a, 3);
}

// A box left after typing shows its text from the start, the sign in view.
TEST_F(DialogTest, ABoxLeftShowsItsTextFromTheStart) {
    WithDialog("Command5", [&](QDialog& d) {
        QApplication::setActiveWindow(&d);  // focus changes are told only in the active window
        QLineEdit* a = Box(d, 1);
        a->setFocus();
        Type(d, "-12.5");
        Key(d, Qt::Key_Tab);
        EXPECT_NE(Focused(d), a);
        EXPECT_EQ(a->text(), "-12.5");
        // With the caret left at the end, a text wider than the box would stay scrolled and hide
        // its sign.
        EXPECT_EQ(a->cursorPosition(), 0);
        // The minus is drawn: ink in the box's first few pixels of text.
        const QImage shot = a->grab().toImage();
        // The grabbed picture is in device pixels while the area searched is given in logical
        // ones, so the bounds are multiplied by the ratio.
        const qreal dpr = shot.devicePixelRatio();
        int ink = 0;
        for (int y = static_cast<int>(6 * dpr); y < static_cast<int>(22 * dpr); ++y)
            for (int x = static_cast<int>(2 * dpr); x < static_cast<int>(12 * dpr); ++x)
                ink += qGray(shot.pixel(x, y)) < 100;
        EXPECT_GT(ink, 2);
        d.close();
    });
}

// Ink in a box's first pixels of text: its start is in view.
int InkAtStart(QLineEdit& box) {
    // Counts dark pixels in logical columns 2 to 11 and rows 6 to 21 of the box. At a device pixel
    // ratio of 2 that is columns 4 to 23 and rows 12 to 43 of the picture, so limits on the count
    // should be low enough for a ratio of 1.
    const QImage shot = box.grab().toImage();
    const qreal dpr = shot.devicePixelRatio();
    int ink = 0;
    for (int y = static_cast<int>(6 * dpr); y < static_cast<int>(22 * dpr); ++y)
        for (int x = static_cast<int>(2 * dpr); x < static_cast<int>(12 * dpr); ++x) ink += qGray(shot.pixel(x, y)) < 100;
    return ink;
}

// Long coefficients: every box of a dialog opens on the start of its text, the
// focused one all selected; Enter and Tab bring the next box on at its start.
TEST_F(DialogTest, LongCoefficientsOpenFromTheirStart) {
    WithDialog("Command7", [&](QDialog& d) {
        const QString texts[] = {"-123456.78", "-0.0123456", "-98765.4321", "1"};
        for (int i = 1; i <= 4; ++i) Box(d, i)->setText(texts[i - 1]);
        Key(d, Qt::Key_Escape);  // the typed texts are not kept...
    });
    WithDialog("Command7", [&](QDialog& d) {
        const QString texts[] = {"-123456.78", "-0.0123456", "-98765.4321", "1"};
        for (int i = 1; i <= 4; ++i) Box(d, i)->setText(texts[i - 1]);
        // Accepting stores the four texts as the working coefficients, from which the third
        // opening fills its boxes.
        d.findChild<QPushButton*>("Command1")->click();  // ...but these are
    });
    WithDialog("Command7", [&](QDialog& d) {
        QApplication::setActiveWindow(&d);
        // The caret at the text's start stands at the box's left edge: the
        // text is shown from there (the box paints to scroll to its caret).
        auto fromStart = [](QLineEdit& box) {
            // Called for its painting alone; the picture is thrown away. Without it the caret's
            // rectangle could still belong to the earlier scroll position.
            box.grab();
            return box.cursorPosition() == 0 && box.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() < 8;
        };
        // The fourth text, "1", is too short to scroll, so it would prove nothing.
        for (int i = 1; i <= 3; ++i) {
            QLineEdit* box = Box(d, i);
            SCOPED_TRACE(i);
            EXPECT_TRUE(fromStart(*box));
            // The first box is wholly selected, so its pixels are in the selection's colours and a
            // count of dark ones would not tell of the minus.
            if (i > 1) {
                EXPECT_GT(InkAtStart(*box), 2) << "the minus is in view";
            }
        }
        QLineEdit* a = Box(d, 1);
        EXPECT_EQ(a->text(), "-123456.78");
        EXPECT_EQ(a->selectedText(), a->text());
        Key(d, Qt::Key_Return);
        EXPECT_EQ(Focused(d), Box(d, 2));
        EXPECT_TRUE(fromStart(*Box(d, 2)));
        // A box reached by Return is selected just like one reached by Tab, so that typing
        // replaces its old value either way.
        EXPECT_EQ(Box(d, 2)->selectedText(), Box(d, 2)->text());
        Key(d, Qt::Key_Tab);
        EXPECT_EQ(Focused(d), Box(d, 3));
        EXPECT_TRUE(fromStart(*Box(d, 3)));
        EXPECT_EQ(Box(d, 3)->selectedText(), Box(d, 3)->text());
        Type(d, "5");
        EXPECT_EQ(Box(d, 3)->text(), "5") << "typing replaces the selection";
        d.close();
    });
}

// How texts read is the number texts' business; here one goes through the
// dialog's box and comes back as the next default.
TEST_F(DialogTest, TypedTextIsReadAsANumber) {
    WithDialog("Command3", [&](QDialog& d) {
        // Full-width digits and a full-width point, followed by a unit. The number is read up to
        // the letters, giving 12.5, which a float holds exactly, so the comparison below needs no
        // tolerance.
        Box(d, 1)->setText("１２．５ｃｍ");
        Key(d, Qt::Key_Return);
    });
    EXPECT_EQ(M().graphTable[0].a, 12.5f);
    // The default comes back from the stored number, in plain digits, and not from the text as
    // typed.
    WithDialog("Command3", [&](QDialog& d) { EXPECT_EQ(Box(d, 1)->text(), "12.5"); d.close(); });
}

// A number the drawing cannot hold is refused in its own box, with the reason,
// and the dialog stays open with that text selected for typing over.
TEST_F(DialogTest, ARefusedNumberKeepsTheDialogOpenOnItsBox) {
    WithDialog("Command5", [&](QDialog& d) {
        Box(d, 1)->setText("1/0");
        Box(d, 2)->setText("3");
        Box(d, 2)->setFocus();
        Key(d, Qt::Key_Return);
        ASSERT_EQ(ui.warnings.size(), 1U);
        EXPECT_EQ(ui.warnings[0].text, "a に入れた数は使えません。\r0 で割ることはできません。");
        EXPECT_EQ(ui.warnings[0].title, "中２");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Focused(d), Box(d, 1));
        EXPECT_EQ(Box(d, 1)->selectedText(), "1/0");
        EXPECT_EQ(Box(d, 1)->cursorPosition(), 0) << "selected from its start";
        Type(d, "5");
        Key(d, Qt::Key_Return);
        Key(d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(M().graphCount, 1);
    EXPECT_EQ(M().graphTable[0].a, 5);
    EXPECT_EQ(M().graphTable[0].b, 3);
}

// With a wider fallback font in place of the mapped one (a machine without
// the IPA fonts), no label of any dialog runs into a box: the formula lines
// move left, then get smaller, until they clear.
TEST_F(DialogTest, NoLabelTouchesABoxWithAWideFallbackFont) {
    const QStringList mapped = QFont::substitutes(kPGothic);
    QFont::removeSubstitutions(kPGothic);
    QFont::insertSubstitution(kPGothic, "DejaVu Sans");
    for (const KindDescriptor& k : Kinds()) {
        SCOPED_TRACE(k.button);
        WithDialog(k.button, [&](QDialog& d) {
            const QList<QLineEdit*> boxes = d.findChildren<QLineEdit*>();
            for (QLabel* l : d.findChildren<QLabel*>()) {
                if (!l->isVisible() || l->text().isEmpty()) continue;
                for (QLineEdit* b : boxes) {
                    const QRect label = l->geometry(), box = b->geometry().adjusted(-2, 0, 2, 0);
                    EXPECT_FALSE(label.intersects(box)) << l->text().toStdString() << " touches " << b->objectName().toStdString();
                }
                EXPECT_GE(l->x(), 0) << l->text().toStdString();
            }
            d.close();
        });
    }
    QFont::removeSubstitutions(kPGothic);
    QFont::insertSubstitutions(kPGothic, mapped);
}

TEST_F(DialogTest, TenGraphsThenTheWarning) {
    for (int i = 0; i < 9; ++i) Register(GraphKind::Proportional, 1);
    WithDialog("Command14", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "発展B");
        Key(d, Qt::Key_Return);
    });
    EXPECT_EQ(M().graphCount, 10);
    EXPECT_EQ(M().graphTable[9].kind, GraphKind::FourthPowerLaw);
    EXPECT_EQ(Legend(9), "ｙ＝|χ|4");
    const GraphTable before = M().graphTable;
    for (const KindDescriptor& k : Kinds()) {
        Click(k.button);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    ASSERT_EQ(ui.warnings.size(), Kinds().size());
    EXPECT_EQ(ui.warnings[0].text, "これ以上グラフはかけません。\r「グラフ消去」ボタンをクリックしてください！");
    EXPECT_EQ(ui.warnings[0].title, "お願い");
    EXPECT_EQ(M().graphCount, 10);
    EXPECT_EQ(M().graphTable, before);
    EXPECT_EQ(form.findChild<QDialog*>("Form2"), nullptr) << "no dialog was even created";
}

TEST_F(DialogTest, PointModeDrawsAFirstPassWithTheLegendInItsColour) {
    Click("Option1");
    AddProportional("2");
    EXPECT_EQ(ui.beeps, 1);
    // Accepting in point mode draws the first pass at once, without a press of the point button,
    // which stays enabled for the next pass.
    EXPECT_EQ(M().graphTable[0].passes, 1);
    EXPECT_EQ(M().graphTable[0].mode, DrawMode::Points);
    EXPECT_GT(Count(OpKind::DrawCircle), 5U);
    EXPECT_EQ(LegendColor(0), 0x800000U);
    EXPECT_TRUE(PointButton()->isEnabled());
}

// Added in points, lines chosen, redrawn (the point button stays enabled),
// points again and a press: the press is a first pass with a new colour, and
// the legend line must take that colour too.
TEST_F(DialogTest, LegendFollowsANewColourOfTheNewestGraph) {
    Click("Option1");
    AddProportional("2");
    Click("Option2");
    Click("Command10");  // a redraw, which ends with the point button enabled
    Click("Option1");
    ASSERT_TRUE(PointButton()->isEnabled());
    Click("Command1");
    // The graph was added with colour 1, so the press has moved it on to colour 2. The legend line
    // was written before that and has to be recoloured, in its other labels as well as the
    // formula.
    EXPECT_EQ(M().graphTable[0].colorIndex, 2);
    EXPECT_EQ(LegendColor(0), 0x800080U);
    EXPECT_EQ(LegendColor(0, "Label7"), 0x800080U);
}

// The seven dialogs as designed: caption, inside, labels, boxes, buttons and
// Tab order. A label at x -1 follows the one before it on the formula line,
// wherever the installed font's widths put that one.
struct ExpectedLabel {
    const char* name;
    const char* text;
    int x, y;
    // Red, green and blue without alpha; the test masks the label's colour to match.
    QRgb color;
};
// One dialog as it should look. `button` is the main window's button that opens it, `name` the
// dialog's object name and `inside` its size without the frame. Entry i of `boxes` is the text box
// numbered i + 1.
struct ExpectedDialog {
    const char* button;
    const char* name;
    const char* caption;
    QSize inside;
    std::vector<ExpectedLabel> labels;
    std::vector<QRect> boxes;
    // Top left corners only; the test adds the size of 57 by 25 that the buttons of every dialog
    // share.
    QPoint ok, cancel;
    // Object names in the order Tab visits them. The round is a closed one, so the first entry is
    // merely where the test starts, not the box that has the focus on opening.
    QStringList tabOrder;
};

// The table is built on the first call and lives until the program ends, so callers may hold
// references into it.
const std::vector<ExpectedDialog>& Designed() {
    constexpr QRgb pale = 0xFFFF80, yellow = 0xFFFF00;
    static const std::vector<ExpectedDialog> dialogs{
        {"Command3", "Form2", "中１Ａ", {279, 136},
         {{"Label1", "正比例　ｙ＝ａｘ", 56, 8, pale}, {"Label2", "ａの値を入力しなさい", 16, 56, pale}},
         {{208, 48, 57, 28}}, {136, 104}, {208, 104}, {"Text1", "Command1", "Command2"}},
        {"Command4", "Form3", "中１Ｂ", {279, 136},
         {{"Label1", "反比例　ｙ＝", 32, 16, pale}, {"Label2", "ａ", 192, 0, yellow},
          {"Label3", "ｘ", 192, 24, yellow}, {"Label4", "ａの値を入力しなさい", 24, 56, yellow},
          {"Label5", "大きすぎるとグラフが表示されない", 32, 80, yellow}},
         {{216, 48, 49, 28}}, {136, 104}, {208, 104}, {"Text1", "Command2", "Command1"}},
        {"Command5", "Form4", "中２", {278, 136},
         {{"Label1", "一次関数　ｙ＝ａｘ＋ｂ", 24, 8, pale}, {"Label2", "ａ、ｂの値を入力しなさい", 16, 56, pale},
          {"Label5", "ａの絶対値は１００まで", 40, 80, yellow}},
         {{184, 48, 41, 28}, {232, 48, 41, 28}}, {136, 104}, {208, 104},
         {"Command2", "Command1", "Text1", "Text2"}},
        {"Command6", "Form5", "中３", {279, 135},
         {{"Label1", "２乗に比例　ｙ＝ａｘ", 32, 8, pale}, {"Label2", "2", -1, 8, yellow},
          {"Label3", "ａの値を入力しなさい", 16, 56, pale}},
         {{208, 48, 57, 28}}, {136, 104}, {208, 104}, {"Command2", "Command1", "Text1"}},
        {"Command7", "Form6", "発展Ｃ", {281, 135},
         {{"Label1", "３次関数", 8, 0, pale}, {"Label4", "　ｙ＝ａｘ", 8, 24, pale}, {"Label2", "3", -1, 24, yellow},
          {"Label5", "+bx", -1, 24, pale}, {"Label7", "2", -1, 24, pale}, {"Label6", "+cx+d", -1, 24, pale},
          {"Label3", "ａ,b,c,dの値を入力しなさい", 24, 64, pale}},
         {{232, 8, 41, 28}, {232, 40, 41, 28}, {232, 72, 41, 28}, {232, 104, 41, 28}}, {80, 104}, {152, 104},
         {"Command2", "Command1", "Text1", "Text2", "Text3", "Text4"}},
        {"Command13", "Form8", "発展Ａ", {279, 135},
         {{"Label1", "３乗に比例　ｙ＝ａｘ", 32, 8, pale}, {"Label2", "3", -1, 8, yellow},
          {"Label3", "ａの値を入力しなさい", 24, 56, pale}},
         {{216, 48, 57, 28}}, {144, 104}, {216, 104}, {"Text1", "Command1", "Command2"}},
        {"Command14", "Form9", "発展B", {282, 135},
         {{"Label1", "４乗に比例　ｙ＝ａｘ", 32, 8, pale}, {"Label2", "4", -1, 8, yellow},
          {"Label3", "ａの値を入力しなさい", 24, 56, pale}},
         {{216, 48, 57, 28}}, {144, 104}, {216, 104}, {"Text1", "Command1", "Command2"}},
    };
    return dialogs;
}

TEST_F(DialogTest, DialogsAreBuiltAsDesigned) {
    // A dialog for every kind, each held to its design: a kind added without
    // its design written here fails.
    ASSERT_EQ(Designed().size(), Kinds().size());
    for (size_t k = 0; k < Kinds().size(); ++k) EXPECT_STREQ(Designed()[k].button, Kinds()[k].button) << k;
    for (const ExpectedDialog& e : Designed()) {
        SCOPED_TRACE(e.name);
        WithDialog(e.button, [&](QDialog& d) {
            EXPECT_EQ(d.objectName(), e.name);
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(e.caption));
            EXPECT_EQ(d.size(), e.inside);
            EXPECT_EQ(d.palette().color(QPalette::Window), QColor(0x80, 0x80, 0xFF));
            const QLabel* previous = nullptr;
            for (const ExpectedLabel& l : e.labels) {
                auto* label = d.findChild<QLabel*>(l.name);
                ASSERT_NE(label, nullptr) << l.name;
                EXPECT_EQ(label->text(), QString::fromUtf8(l.text));
                EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFFU, l.color) << l.name;
                if (l.x >= 0) {
                    EXPECT_LE(std::abs(label->x() - l.x), 8) << l.name;  // the installed font's widths
                } else {
                    ASSERT_NE(previous, nullptr);
                    EXPECT_GT(label->x(), previous->geometry().right()) << l.name << " follows the piece before";
                    EXPECT_LE(label->x(), previous->geometry().right() + 6) << l.name;
                }
                EXPECT_EQ(label->y(), l.y);
                // Inside the dialog, clear of the boxes beside it.
                EXPECT_LE(label->geometry().right(), e.inside.width());
                for (const QRect& b : e.boxes) EXPECT_FALSE(label->geometry().intersects(b)) << l.name;
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
                previous = label;
            }
            for (size_t i = 0; i < e.boxes.size(); ++i) {
                QLineEdit* box = Box(d, static_cast<int>(i) + 1);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->geometry(), e.boxes[i]);
                EXPECT_EQ(box->text(), "1");
            }
            EXPECT_EQ(Box(d, static_cast<int>(e.boxes.size()) + 1), nullptr);
            auto* ok = d.findChild<QPushButton*>("Command1");
            auto* cancel = d.findChild<QPushButton*>("Command2");
            EXPECT_EQ(ok->geometry(), QRect(e.ok, QSize(57, 25)));
            EXPECT_EQ(cancel->geometry(), QRect(e.cancel, QSize(57, 25)));
            EXPECT_EQ(ok->text(), "ＯＫ");
            EXPECT_EQ(cancel->text(), "Ｃａｎｃｅｌ");
            d.close();
        });
    }
}

TEST_F(DialogTest, TabFollowsTheOrderOfEachDialog) {
    for (const ExpectedDialog& e : Designed()) {
        WithDialog(e.button, [&](QDialog& d) {
            d.findChild<QWidget*>(e.tabOrder[0])->setFocus();
            QStringList seen;
            // Takes one step more than there are entries, so that the focus must come back to its
            // start: Text1, Command1, Command2, Text1 for the first dialog. A widget missing from
            // the table would show up in between.
            for (qsizetype i = 0; i <= e.tabOrder.size(); ++i) {
                seen << Focused(d)->objectName();
                Key(d, Qt::Key_Tab);
            }
            EXPECT_EQ(seen, e.tabOrder + QStringList{e.tabOrder[0]}) << e.name;
            d.close();
        });
        // Tabbing over the buttons must not press them, and closing withdraws the row, so nothing
        // is left for the next dialog.
        EXPECT_EQ(M().graphCount, 0);
    }
}

TEST_F(DialogTest, EachDialogIsCreatedOnce) {
    for (const ExpectedDialog& e : Designed()) {
        WithDialog(e.button, [&](QDialog& d) { d.close(); });
        // The dialog is still found under the window after it was closed: closing hides it and
        // does not delete it. The second opening must show this same object, not add another of
        // the same name.
        QDialog* first = form.findChild<QDialog*>(e.name);
        WithDialog(e.button, [&](QDialog& d) {
            EXPECT_EQ(&d, first) << e.name;
            d.close();
        });
    }
}

}  // namespace
}  // namespace zu

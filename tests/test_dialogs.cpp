#include <QLineEdit>
#include <QTimer>

#include "entry/DialogDesigns.h"
#include "entry/ParameterDialog.h"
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
        EXPECT_EQ(M().dialogCancelled, 1);
        Type(d, "3");
        Key(d, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(M().graphCount, 1);
    EXPECT_EQ(M().dialogCancelled, 0);
    EXPECT_EQ(M().graphTable[0][col::kind], 0);
    EXPECT_EQ(M().graphTable[0][col::a], 3);
    EXPECT_EQ(M().graphTable[0][col::mode], 1);
    EXPECT_EQ(M().graphTable[0][col::colorIndex], 1);
    EXPECT_EQ(Legend(0), "ｙ＝| 3χ|");
    EXPECT_EQ(LegendColor(0), 0x800000U);
    EXPECT_GT(Count(OpKind::LineTo), 20U);

    WithDialog("Command6", [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Form5");
        EXPECT_EQ(Box(d, 1)->text(), "3");
        Type(d, "7");
        Key(d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(M().graphCount, 1);
    EXPECT_EQ(M().dialogCancelled, 0);
    EXPECT_EQ(M().coefA, 3) << "cancel keeps the working coefficient";
    EXPECT_EQ(Legend(1), "||");
    WithDialog("Command6", [&](QDialog& d) {
        EXPECT_EQ(Box(d, 1)->text(), "3") << "not the text typed before cancelling";
        d.findChild<QPushButton*>("Command1")->click();
    });
    EXPECT_EQ(M().graphCount, 2);
    EXPECT_EQ(Legend(1), "ｙ＝| 3χ|2");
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
        Box(d, 2)->selectAll();
        Type(d, "-5");
        Key(d, Qt::Key_Enter);  // the keypad's Enter too
    });
    EXPECT_EQ(M().graphTable[0][col::a], 2);
    EXPECT_EQ(M().graphTable[0][col::b], -5);
    EXPECT_EQ(Legend(0), "ｙ＝| 2χ- 5|");
    WithDialog("Command7", [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), "Form6");
        QStringList texts;
        for (int i = 1; i <= 4; ++i) texts << Box(d, i)->text();
        EXPECT_EQ(texts, (QStringList{"2", "-5", "1", "1"}));
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(Focused(d), Box(d, i));
            Key(d, Qt::Key_Return);
        }
        EXPECT_EQ(Focused(d), Box(d, 4));
        Type(d, "9");
        Key(d, Qt::Key_Return);
    });
    EXPECT_EQ(M().graphCount, 2);
    EXPECT_EQ(M().graphTable[1][col::kind], 4);
    EXPECT_EQ(M().graphTable[1][col::d], 9);
    EXPECT_EQ(Legend(1), "ｙ＝|表示不可|");
}

TEST_F(DialogTest, EscInEveryBoxCancels) {
    for (int n = 1; n <= 4; ++n) {
        WithDialog("Command7", [&](QDialog& d) {
            Box(d, n)->setFocus();
            Key(d, Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible()) << n;
        });
        EXPECT_EQ(M().graphCount, 0);
        EXPECT_EQ(M().dialogCancelled, 0);
    }
}

TEST_F(DialogTest, ClosingThroughTheFrameWithdrawsTheRow) {
    WithDialog("Command4", [&](QDialog& d) {
        Type(d, "8");
        d.close();
    });
    EXPECT_EQ(M().graphCount, 0);
    EXPECT_EQ(M().dialogCancelled, 0);
    EXPECT_EQ(Legend(0), "||");
    EXPECT_EQ(Count(OpKind::DrawDot), 0U);
    AddProportional("2");
    EXPECT_EQ(M().graphCount, 1) << "the next graph takes the same place";
    EXPECT_EQ(Legend(0), "ｙ＝| 2χ|");
}

TEST_F(DialogTest, KeysOnTheButtonsDoNotEndTheDialog) {
    WithDialog("Command3", [&](QDialog& d) {
        auto* ok = d.findChild<QPushButton*>("Command1");
        auto* cancel = d.findChild<QPushButton*>("Command2");
        EXPECT_FALSE(ok->isDefault() || ok->autoDefault() || cancel->isDefault() || cancel->autoDefault());
        for (QPushButton* b : {ok, cancel}) {
            b->setFocus();
            Key(d, Qt::Key_Return);
            Key(d, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
        }
        // Activation again does not prepare again.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&d, &activate);
        EXPECT_EQ(M().graphCount, 1);
        cancel->click();
    });
    EXPECT_EQ(M().graphCount, 0);
}

TEST_F(DialogTest, TypedTextIsReadLeniently) {
    struct Case {
        const char* typed;
        float a;
    };
    for (const Case c : {Case{"", 0}, {"abc", 0}, {"１２．５", 12.5f}, {"－３", -3}, {"0.1", 0.1f}, {"1e39", FLT_MAX},
                         {"<b>x</b>", 0}}) {
        M().graphCount = 0;
        WithDialog("Command3", [&](QDialog& d) {
            Box(d, 1)->setText(QString::fromUtf8(c.typed));
            Key(d, Qt::Key_Return);
        });
        EXPECT_EQ(M().graphTable[0][col::a], c.a) << c.typed;
    }
    WithDialog("Command3", [&](QDialog& d) { EXPECT_EQ(Box(d, 1)->text(), "0"); d.close(); });
}

TEST_F(DialogTest, TenGraphsThenTheWarning) {
    for (int i = 0; i < 9; ++i) Register(GraphKind::Proportional, 1);
    WithDialog("Command14", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "発展B");
        Key(d, Qt::Key_Return);
    });
    EXPECT_EQ(M().graphCount, 10);
    EXPECT_EQ(M().graphTable[9][col::kind], 6);
    EXPECT_EQ(Legend(9), "ｙ＝|χ|4");
    const GraphTable before = M().graphTable;
    for (const char* button : {"Command3", "Command4", "Command5", "Command6", "Command7", "Command13", "Command14"}) {
        Click(button);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    ASSERT_EQ(ui.warnings.size(), 7U);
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
    EXPECT_EQ(M().graphTable[0][col::passes], 1);
    EXPECT_EQ(M().graphTable[0][col::mode], 0);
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
    EXPECT_EQ(M().graphTable[0][col::colorIndex], 2);
    EXPECT_EQ(LegendColor(0), 0x800080U);
    EXPECT_EQ(LegendColor(0, "Label7"), 0x800080U);
}

TEST_F(DialogTest, DialogsAreBuiltFromTheirTable) {
    for (const DialogDesign& design : DialogDesigns()) {
        SCOPED_TRACE(design.name);
        ParameterDialog& d = form.Dialog(design.kind);
        EXPECT_EQ(&d, &form.Dialog(design.kind)) << "created once";
        EXPECT_EQ(d.objectName(), design.name);
        EXPECT_EQ(d.size(), design.inside);
        EXPECT_EQ(d.palette().color(QPalette::Window), QColor(0x80, 0x80, 0xFF));
        for (const DialogLabel& l : design.labels) {
            auto* label = d.findChild<QLabel*>(l.name);
            ASSERT_NE(label, nullptr) << l.name;
            EXPECT_EQ(label->text(), QString::fromUtf8(l.text));
            if (!l.gapAfterPrevious) {
                EXPECT_LE(std::abs(label->x() - l.at.x()), 8);
            }
            EXPECT_EQ(label->y(), l.at.y());
            // Inside the dialog, clear of the boxes beside it.
            EXPECT_LE(label->geometry().right(), design.inside.width());
            for (const DialogBox& b : design.boxes) {
                EXPECT_FALSE(label->geometry().intersects(b.geometry)) << l.name;
            }
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
        for (const DialogBox& b : design.boxes) EXPECT_EQ(Box(d, b.coefficient + 1)->geometry(), b.geometry);
        EXPECT_EQ(d.findChild<QPushButton*>("Command1")->geometry(), QRect(design.ok, QSize(57, 25)));
        EXPECT_EQ(d.findChild<QPushButton*>("Command2")->text(), "Ｃａｎｃｅｌ");
    }
}

TEST_F(DialogTest, TabFollowsTheOrderOfEachDialog) {
    for (const DialogDesign& design : DialogDesigns()) {
        const char* button = AddCommands()[static_cast<size_t>(design.kind)].button;
        WithDialog(button, [&](QDialog& d) {
            d.findChild<QWidget*>(design.tabOrder[0])->setFocus();
            QStringList seen;
            for (size_t i = 0; i <= design.tabOrder.size(); ++i) {
                seen << Focused(d)->objectName();
                Key(d, Qt::Key_Tab);
            }
            QStringList expected;
            for (const char* n : design.tabOrder) expected << n;
            expected << design.tabOrder[0];
            EXPECT_EQ(seen, expected) << design.name;
            d.close();
        });
        EXPECT_EQ(M().graphCount, 0);
    }
}

}  // namespace
}  // namespace zu

/*
 * Drives the window's view controls with real clicks, key presses and typed text, then reads the
 * effect back from the model (axis maximum, graph table), the log of drawing operations, the
 * legend and the pixels. The combo text, the zoom buttons and a right-click on the picture lead to
 * a redraw that replays the graph table; erasing the oldest graph moves the other rows up first.
 * Tests that count operations clear the log just before the action, so that earlier drawing is not
 * counted.
 */
#include <QLineEdit>
#include <QTimer>

#include "state/NumberText.h"
#include "tests/WindowFixture.h"

namespace zu {
namespace {

class ViewTest : public test::WindowTest {
protected:
    QComboBox* Combo() { return Find<QComboBox>("Combo1"); }
    // The pupil replaces the whole text in one edit.
    void Enter(const QString& text) {
        // Inserting over a selection replaces it in one step, so "20" is read as 20 without
        // passing through 2 first.
        Combo()->lineEdit()->selectAll();
        Combo()->lineEdit()->insert(text);
    }
    // Adds a graph through its button, its dialog answered by OK with `a`
    // in the first box.
    void Add(GraphKind kind, float a) {
        // Queued before the click because the modal dialog runs its own event loop inside Click:
        // the timer fires there, fills the box and presses OK. Set after the click, it would come
        // too late to close the dialog. Only the first box is filled; the others keep their
        // defaults, so a linear graph added with -2 reads - 2χ+ 1.
        QTimer::singleShot(0, &form, [a] {
            QWidget* d = QApplication::activeModalWidget();
            d->findChild<QLineEdit*>("Text1")->setText(QString::fromStdString(NumberText(a)));
            d->findChild<QPushButton*>("Command1")->click();
        });
        Click(DescriptorOf(kind).button);
    }
    int16_t Max() { return M().axisMax; }
    std::vector<Color> PenColors() const {
        std::vector<Color> out;
        for (const Op& op : log.ops)
            if (op.kind == OpKind::SetPenColor && *op.color != 0) out.push_back(*op.color);
        return out;
    }
};

TEST_F(ViewTest, ZoomButtonsStopAtTheLimits) {
    Click("Command9");
    EXPECT_EQ(Max(), 12);
    EXPECT_EQ(Combo()->currentText(), " 12");
    P().PickMaximum("1");
    log.ops.clear();
    Click("Command9");
    EXPECT_EQ(Max(), 1);
    EXPECT_EQ(Count(OpKind::Clear), 1U) << "drawn again all the same";
    P().PickMaximum("50");
    Click("Command10");
    EXPECT_EQ(Max(), 50);
    EXPECT_EQ(Combo()->currentText(), " 50");
    // One step down from 50 and one up again lands on 50, so the refused step before it left
    // nothing behind.
    Click("Command9");
    Click("Command10");
    EXPECT_EQ(Max(), 50);
}

TEST_F(ViewTest, ComboTextReadings) {
    struct Case {
        const char* text;
        int16_t max;
    };
    const std::string huge(400, '9');
    const std::string hugeNegative = "-" + huge;
    // Readings are held to 1..50 and text that is no number gives 1. Halves go to the odd
    // neighbour: 1.5 gives 1, 2.5 and 3.5 give 3, 4.5 gives 5. 99999 does not fit an int16_t and
    // 400 nines do not fit a double, yet both must end at 50, not wrap round. Full-width digits
    // count as digits.
    for (const Case c : {Case{"20", 20}, {"0", 1}, {"-7", 1}, {"abc", 1}, {"", 1}, {"100", 50}, {"2.5", 3},
                         {"1.5", 1}, {"3.5", 3}, {"4.5", 5}, {"99999", 50}, {"-99999", 1}, {huge.c_str(), 50},
                         {hugeNegative.c_str(), 1}, {"１５", 15}}) {
        Enter(QString::fromUtf8(c.text));
        EXPECT_EQ(Max(), c.max) << c.text;
        EXPECT_EQ(Combo()->currentText().toStdString(), NumberText(c.max)) << c.text;
    }
}

TEST_F(ViewTest, EveryKeystrokeIsAChange) {
    QLineEdit* edit = Combo()->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_2);
    EXPECT_EQ(Max(), 2);
    // The text is rewritten after each key with a blank before the number. The caret must end up
    // behind the digit, at 2, or the 0 typed next would not make 20.
    EXPECT_EQ(edit->text(), " 2");
    EXPECT_EQ(edit->cursorPosition(), 2);
    QTest::keyClick(edit, Qt::Key_0);
    EXPECT_EQ(Max(), 20);
    EXPECT_EQ(edit->text(), " 20");
    EXPECT_EQ(edit->cursorPosition(), 3) << "the caret stays where the pupil types";
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(Combo()->count(), 11) << "Enter adds no entry";
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(Max(), 2);
}

TEST_F(ViewTest, PickingEntries) {
    for (int index : {10, 0, 5, 7}) {
        Combo()->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it itself.
        emit Combo()->activated(index);
        EXPECT_EQ(Max(), Combo()->itemText(index).toShort());
        EXPECT_EQ(Combo()->currentText().toStdString(), NumberText(Max()));
    }
}

TEST_F(ViewTest, RightClickRedrawsAtTheSameScale) {
    log.ops.clear();
    QTest::mouseClick(&form.pict(), Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(Max(), 13);
    EXPECT_EQ(Count(OpKind::Clear), 1U);
    log.ops.clear();
    QTest::mouseClick(&form.pict(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    EXPECT_EQ(Count(OpKind::Clear), 0U);
}

TEST_F(ViewTest, RedrawReplaysEveryGraphInItsOwnWay) {
    Add(GraphKind::Proportional, 1);  // red, lines
    Click("Option1");
    Add(GraphKind::SquareLaw, 0.5f);  // purple, points
    // Adding the graph ran the first pass; three presses make four.
    for (int i = 0; i < 3; ++i) Click("Command1");
    EXPECT_EQ(M().graphTable[1].passes, 4);
    Click("Option2");
    Add(GraphKind::Linear, -2);  // colour 3, lines
    const int beeps = ui.beeps;
    log.ops.clear();
    QTest::mouseClick(&form.pict(), Qt::RightButton);
    // One pen for each graph in table order, although the square law is replayed in four passes.
    EXPECT_EQ(PenColors(), (std::vector<Color>{0x800000, 0x800080, 0x808000}));
    // A pass made with the button beeps; its replay must not.
    EXPECT_EQ(ui.beeps, beeps);
    EXPECT_EQ(M().graphTable[1].passes, 4);
    // The window shows what drawing every sample of the replay in order
    // gives: each graph in its colour, the square law in its four passes.
    EXPECT_TRUE(form.pict().Image() == InOrderRedraw());
    // Circles appear although the mode is now Lines: a graph is replayed in the mode it was added
    // in.
    EXPECT_GT(Count(OpKind::DrawCircle), 0U);
    EXPECT_EQ(M().graphCount, 3);
    EXPECT_EQ(M().drawMode, DrawMode::Lines);
    EXPECT_FALSE(F().redrawing);
    EXPECT_EQ(M().coefA, -2);
    EXPECT_EQ(Legend(2), "ｙ＝|- 2χ+ 1|");
    EXPECT_TRUE(PointButton()->isHidden());
}

TEST_F(ViewTest, StrokesAreWipedByARedraw) {
    const int x = 400;
    const int y = 120;
    // A move event names no button of its own; the held left button goes in the buttons argument,
    // and that is what makes the move a stroke. The second move is 30 pixels on, and the pixel
    // halfway between is checked before and after the zoom.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(x, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form.pict(), &move);
    QMouseEvent on(QEvent::MouseMove, QPointF(x + 30, y), QPointF(x + 30, y), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
    QApplication::sendEvent(&form.pict(), &on);
    EXPECT_EQ(Pixel(x + 15, y), 0xFF00FFU);
    Click("Command10");
    EXPECT_NE(Pixel(x + 15, y), 0xFF00FFU);
}

TEST_F(ViewTest, EraseTheOldest) {
    Click("Command8");  // no graph: only a redraw
    EXPECT_EQ(M().graphCount, 0);
    EXPECT_EQ(Max(), 13);
    Add(GraphKind::Proportional, 1);
    log.ops.clear();
    Click("Command8");
    EXPECT_EQ(M().graphCount, 0);
    EXPECT_EQ(Legend(0), "||");
    EXPECT_EQ(Count(OpKind::LineTo), 0U);
    EXPECT_EQ(Max(), 13);
    EXPECT_EQ(Combo()->currentText(), " 13");

    Add(GraphKind::Proportional, 1);
    Add(GraphKind::Proportional, 2);
    Add(GraphKind::Proportional, 3);
    const QRgb second = LegendColor(1), secondStroke = *StrokeColor(1);
    const QRgb third = LegendColor(2), thirdStroke = *StrokeColor(2);
    log.ops.clear();
    Click("Command8");
    EXPECT_EQ(M().graphCount, 2);
    EXPECT_EQ(Legend(0), "ｙ＝| 2χ|");
    EXPECT_EQ(Legend(1), "ｙ＝| 3χ|");
    EXPECT_EQ(Legend(2), "||");
    EXPECT_EQ(LegendColor(0), second);
    EXPECT_EQ(LegendColor(1), third);
    EXPECT_EQ(LegendColor(0, "Label8"), second);
    EXPECT_EQ(StrokeColor(2), std::nullopt) << "no stroke under an empty line";
    // Each stroke in its graph's own pen.
    EXPECT_EQ(PenColors(), (std::vector<Color>{static_cast<Color>(secondStroke), static_cast<Color>(thirdStroke)}));
}

TEST_F(ViewTest, EraseAfterTheTenGraphWarning) {
    for (int i = 0; i < 10; ++i) Add(GraphKind::Proportional, static_cast<float>(i + 1));
    // With the table full this press brings the warning and no dialog, so no answer is queued for
    // it as Add would do.
    Click(DescriptorOf(GraphKind::Proportional).button);
    ASSERT_EQ(ui.warnings.size(), 1U);
    Click("Command8");
    EXPECT_EQ(M().graphCount, 9);
    EXPECT_EQ(Legend(0), "ｙ＝| 2χ|");
    EXPECT_EQ(Legend(8), "ｙ＝| 10χ|");
    EXPECT_EQ(Legend(9), "||");
    // The row freed at the end is reset to its defaults, and the next graph added goes into it.
    EXPECT_EQ(M().graphTable[9], GraphRow{});
    Add(GraphKind::CubeLaw, 4);
    EXPECT_EQ(M().graphCount, 10);
    EXPECT_EQ(M().graphTable[9].kind, GraphKind::CubeLaw);
    EXPECT_EQ(Legend(9), "ｙ＝| 4χ|3");
}

TEST_F(ViewTest, PointGraphKeepsItsPassesWhenItMovesUp) {
    Add(GraphKind::Proportional, 1);
    Click("Option1");
    Add(GraphKind::Proportional, 2);
    Click("Command1");
    Click("Command1");
    Click("Command8");
    EXPECT_EQ(M().graphTable[0].passes, 3);
    // The colour index stays 2 although the graph is now in row 0.
    EXPECT_EQ(M().graphTable[0].colorIndex, 2);
    EXPECT_TRUE(PointButton()->isEnabled());
    // The next press adds a fourth pass where the replay left the steps.
    Click("Command1");
    EXPECT_EQ(M().graphTable[0].passes, 4);
}

}  // namespace
}  // namespace zu

#include "tests/WindowFixture.h"

namespace zu {
namespace {

using test::WindowTest;

TEST_F(WindowTest, OptionButtonsShowAndHideThePointButton) {
    Click("Option1");
    EXPECT_EQ(M().drawMode, DrawMode::Points);
    EXPECT_TRUE(PointButton()->isVisible());
    EXPECT_FALSE(PointButton()->isEnabled()) << "enabled only after a pass";
    EXPECT_EQ(form.pict().surface().Fill(), FillMode::Filled);
    Click("Option2");
    EXPECT_EQ(M().drawMode, DrawMode::Lines);
    EXPECT_FALSE(PointButton()->isVisible());
    EXPECT_FALSE(PointButton()->isEnabled());
    EXPECT_EQ(form.pict().surface().Fill(), FillMode::Hollow);
    // Nothing was drawn on the way.
    EXPECT_EQ(log.ops.size(), Count(OpKind::SetFillMode));
}

TEST_F(WindowTest, PointPassesFromTheButton) {
    Click("Option1");
    Register(GraphKind::Proportional, 1);
    // The button as it stands when the first marker is drawn.
    QStringList captions;
    std::vector<bool> enabled;
    log.onMarker = [&] {
        if (!captions.empty()) return;
        captions.push_back(PointButton()->text());
        enabled.push_back(PointButton()->isEnabled());
    };
    form.Command1Click();  // the first pass, as the add command runs it
    log.onMarker = nullptr;
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions[0], "待って");
    EXPECT_FALSE(enabled[0]);
    EXPECT_EQ(PointButton()->text(), "点を打つ");
    EXPECT_TRUE(PointButton()->isEnabled());
    EXPECT_EQ(M().graphTable[0][col::passes], 1);
    EXPECT_EQ(ui.beeps, 1);
    Click("Command1");
    EXPECT_EQ(M().graphTable[0][col::passes], 2);
    EXPECT_EQ(ui.beeps, 2);
}

// The wait cursor shows for the whole of a pass and of a redraw, and only then.
TEST_F(WindowTest, WaitCursorWhileDrawing) {
    Click("Option1");
    Register(GraphKind::Proportional, 1);
    std::vector<bool> waiting;
    log.onMarker = [&] {
        const QCursor* c = QApplication::overrideCursor();
        waiting.push_back(c && c->shape() == Qt::WaitCursor);
    };
    form.Command1Click();
    Click("Command9");  // a redraw replays the pass
    log.onMarker = nullptr;
    ASSERT_FALSE(waiting.empty());
    EXPECT_TRUE(std::all_of(waiting.begin(), waiting.end(), [](bool w) { return w; }));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Input that queued up during long work is dropped, but a click on 終了
// among it ends the program once the work is done.
TEST_F(WindowTest, ExitClickedDuringLongWorkEndsTheProgram) {
    Click("Option1");
    Register(GraphKind::Proportional, 1);
    form.Command1Click();
    QPushButton* exit = Find<QPushButton>("Command12");
    QPushButton* zoom = Find<QPushButton>("Command10");
    bool posted = false;
    log.onMarker = [&] {
        if (posted) return;
        posted = true;
        for (QPushButton* b : {zoom, exit}) {
            const QPointF at(b->width() / 2.0, b->height() / 2.0);
            for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(b, new QMouseEvent(t, at, b->mapToGlobal(at), Qt::LeftButton,
                                                               t == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                             : Qt::NoButton,
                                                               Qt::NoModifier));
        }
    };
    Click("Command9");  // a redraw, during which the clicks arrive
    log.onMarker = nullptr;
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.quits, 1);
    EXPECT_EQ(M().axisMax, 12) << "the zoom-out click was dropped";
}

// Clicks that arrive while a long pass draws wait in the queue; they must be
// dropped, not run as more passes when the button is enabled again.
TEST_F(WindowTest, ClicksQueuedDuringAPassAreDiscarded) {
    Click("Option1");
    Register(GraphKind::Proportional, 1);
    form.Command1Click();
    QPushButton* b = PointButton();
    const QPointF at(b->width() / 2.0, b->height() / 2.0);
    for (int i = 0; i < 3; ++i) {
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QCoreApplication::postEvent(b, new QMouseEvent(t, at, b->mapToGlobal(at), Qt::LeftButton,
                                                           t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                           Qt::NoModifier));
        }
    }
    Click("Command1");
    QCoreApplication::processEvents();
    EXPECT_EQ(M().graphTable[0][col::passes], 2);
    // A click on the enabled button after the pass still works.
    Click("Command1");
    EXPECT_EQ(M().graphTable[0][col::passes], 3);
}

TEST_F(WindowTest, MarkersFollowTheFillMode) {
    Click("Option1");
    M().axisMax = 50;  // markers of radius 0.25 are about 3 pixels across
    Register(GraphKind::Proportional, 0);
    form.Command1Click();
    // The marker at x = 10, y = 0 is filled black inside, drawn in red.
    const int px = static_cast<int>(std::lround((10 + 13) * 653 / 32.5));
    const int py = static_cast<int>(std::lround(13 * 533 / 26.13));
    bool red = false;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) red = red || Pixel(px + dx, py + dy) == 0x800000U;
    EXPECT_TRUE(red);
}

}  // namespace
}  // namespace zu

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
    // The button as it stands when the first marker is drawn.
    QStringList captions;
    std::vector<bool> enabled;
    log.onMarker = [&] {
        if (!captions.empty()) return;
        captions.push_back(PointButton()->text());
        enabled.push_back(PointButton()->isEnabled());
    };
    Register(GraphKind::Proportional, 1);  // the add runs the first pass
    log.onMarker = nullptr;
    ASSERT_EQ(captions.size(), 1);
    EXPECT_EQ(captions[0], "待って");
    EXPECT_FALSE(enabled[0]);
    EXPECT_EQ(PointButton()->text(), "点を打つ");
    EXPECT_TRUE(PointButton()->isEnabled());
    EXPECT_EQ(M().graphTable[0].passes, 1);
    EXPECT_EQ(ui.beeps, 1);
    Click("Command1");
    EXPECT_EQ(M().graphTable[0].passes, 2);
    EXPECT_EQ(ui.beeps, 2);
}

// Clicks that arrive while the window draws wait in the queue and each takes
// effect afterwards, in turn: a zoom, a click on 終了, presses of the point
// button. Nothing a pupil does is dropped.
TEST_F(WindowTest, EveryClickQueuedDuringDrawingTakesEffect) {
    Click("Option1");
    Register(GraphKind::Proportional, 1);
    auto post = [](QPushButton* b) {
        const QPointF at(b->width() / 2.0, b->height() / 2.0);
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(b, new QMouseEvent(t, at, b->mapToGlobal(at), Qt::LeftButton,
                                                           t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                           Qt::NoModifier));
    };
    bool posted = false;
    log.onMarker = [&] {
        if (posted) return;
        posted = true;
        for (int i = 0; i < 3; ++i) post(PointButton());
        post(Find<QPushButton>("Command10"));
        post(Find<QPushButton>("Command12"));
    };
    Click("Command9");  // a redraw at 12, during which the clicks arrive
    log.onMarker = nullptr;
    QCoreApplication::processEvents();
    EXPECT_EQ(M().graphTable[0].passes, 4);
    EXPECT_EQ(M().axisMax, 13);
    EXPECT_EQ(ui.quits, 1);
}

TEST_F(WindowTest, MarkersFollowTheFillMode) {
    Click("Option1");
    P().PickMaximum("50");  // markers of radius 0.25 are about 3 pixels across
    Register(GraphKind::Proportional, 0);
    // The marker at x = 10, y = 0 is filled black inside, drawn in red.
    const int px = static_cast<int>(std::lround((10 + 50) * 653 / 125.0));
    const int py = static_cast<int>(std::lround(50 * 533 / 100.5));
    bool red = false;
    for (int dx = -3; dx <= 3; ++dx)
        for (int dy = -3; dy <= 3; ++dy) red = red || Pixel(px + dx, py + dy) == 0x800000U;
    EXPECT_TRUE(red);
}

}  // namespace
}  // namespace zu

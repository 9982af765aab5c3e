// The free-hand sketch on a recording surface.
#include <gtest/gtest.h>

#include "annotate/Sketch.h"
#include "canvas/Mouse.h"
#include "tests/support/RecordingSurface.h"

namespace zu {
namespace {

// The caller keeps the stroke in lastX and lastY, and kNoStroke in lastX means that none is open.
// Of the six moves the first, second and last draw, two operations to each; the moves with buttons
// 0, 3 and 2 add nothing.
TEST(Sketch, StrokesStartWithADotAndEndOnAnyOtherButtons) {
    float lastX = kNoStroke, lastY = 0;
    RecordingSurface s;
    SketchMove(lastX, lastY, 13, s, MouseButton::kLeft, 2, 3);
    SketchMove(lastX, lastY, 13, s, 1, 4, 5);
    SketchMove(lastX, lastY, 13, s, 0, 6, 7);  // released
    SketchMove(lastX, lastY, 13, s, 3, 6, 7);  // left and right
    SketchMove(lastX, lastY, 13, s, 2, 6, 7);
    SketchMove(lastX, lastY, 50, s, 1, 8, 9);  // a new stroke
    ASSERT_EQ(s.ops.size(), 6U);
    EXPECT_EQ(s.ops[0].kind, OpKind::DrawCircle);
    // The dot's radius grows with the third argument, divided by 250: 13 gives 0.052 here, and 50
    // gives 0.2 for the second stroke.
    EXPECT_EQ(s.ops[0].v, (std::array<float, 4>{2, 3, static_cast<float>(13 / 250.0), 0}));
    EXPECT_EQ(s.ops[0].color, 0xFF00FFU);
    EXPECT_EQ(s.ops[1].kind, OpKind::Refresh);
    EXPECT_EQ(s.ops[2].kind, OpKind::DrawLine);
    EXPECT_EQ(s.ops[2].v, (std::array<float, 4>{2, 3, 4, 5}));
    EXPECT_EQ(s.ops[2].color, 0xFF00FFU);
    EXPECT_EQ(s.ops[4].kind, OpKind::DrawCircle);
    EXPECT_EQ(s.ops[4].v[2], 0.2f);
    EXPECT_EQ(lastX, 8);
    EXPECT_EQ(lastY, 9);
}

}  // namespace
}  // namespace zu

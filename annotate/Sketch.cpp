/*
 * Joins successive mouse points into segments, with the caller's lastX and lastY carrying the
 * previous point from one call to the next.
 */
#include "annotate/Sketch.h"

#include "canvas/Mouse.h"
#include "state/NumberText.h"

namespace zu {

void SketchMove(float& lastX, float& lastY, int16_t axisMax, Surface& s, int buttons, float x, float y) {
    if (buttons != MouseButton::kLeft) {
        // lastY may keep its old value, since the start test reads lastX alone.
        lastX = kNoStroke;
        return;
    }
    const Color magenta = PaletteColor(13);
    if (lastX == kNoStroke) {
        s.DrawCircle(x, y, ToFloat(axisMax / 250.0), magenta);
    } else {
        s.DrawLine(lastX, lastY, x, y, magenta);
    }
    lastX = x;
    lastY = y;
    s.Refresh();
}

}  // namespace zu

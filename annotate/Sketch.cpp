#include "annotate/Sketch.h"

#include "canvas/Mouse.h"
#include "state/NumberText.h"

namespace zu {

void SketchMove(Form1Vars& f, int16_t axisMax, Surface& s, int buttons, float x, float y) {
    if (buttons != MouseButton::kLeft) {
        f.lastSketchX = kNoSketch;
        return;
    }
    const Color magenta = PaletteColor(13);
    if (f.lastSketchX == kNoSketch) {
        s.DrawCircle(x, y, ToFloat(axisMax / 250.0), magenta);
    } else {
        s.DrawLine(f.lastSketchX, f.lastSketchY, x, y, magenta);
    }
    f.lastSketchX = x;
    f.lastSketchY = y;
    s.Refresh();
}

}  // namespace zu

#pragma once

#include "state/State.h"
#include "canvas/Surface.h"

namespace zu {

// One mouse move over the plane. With the left button alone held it starts or
// continues a light-magenta stroke; any other button state ends the stroke.
void SketchMove(Form1Vars& f, int16_t axisMax, Surface& s, int buttons, float x, float y);

}  // namespace zu

#pragma once
// The free-hand sketch on the plane.

#include <cstdint>

#include "canvas/Surface.h"

namespace zu {

// lastSketchX of no stroke under way.
inline constexpr float kNoStroke = -100.0f;

// One mouse move over the plane. With the left button alone held it starts
// (at lastX == kNoStroke) or continues a light-magenta stroke from
// (lastX, lastY); any other button state ends the stroke.
void SketchMove(float& lastX, float& lastY, int16_t axisMax, Surface& s, int buttons, float x, float y);

}  // namespace zu

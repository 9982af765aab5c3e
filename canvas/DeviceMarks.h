#pragma once
// Marks worked out as what a raster surface draws for them, in device
// pixels, so that the working out can be done on another thread than the
// drawing: a sweep is prepared beside its sampling and only drawn in turn.

#include <cstdint>
#include <span>
#include <vector>

#include "canvas/Surface.h"

namespace zu {

// One thing to draw: a pen-wide dot or a marker at (x0, y0), or a line
// from (x0, y0) to (x1, y1), all in snapped device pixels.
struct DeviceOp {
    MarkKind kind;
    int x0, y0, x1, y1;
};

// The pen between marks: where it stands and, while `drawn`, its pixel.
struct DevicePen {
    float x = 0, y = 0;
    int px = 0, py = 0;
    bool drawn = false;
};

// Appends what `marks` come to on a surface on `grid` (its scale and size),
// with a pen `width` device pixels wide and markers of `radiusPixels`, and
// moves `pen` as they move it. What a line draws depends on the pen before
// it; nothing else does.
void ToDevice(std::span<const Mark> marks, const PixelGrid& grid, int width, double radiusPixels, DevicePen& pen,
              std::vector<DeviceOp>& ops);

// The same marks as prepared for a surface on `grid`: `ops`, and the pen
// they leave. Only marks that do not start with a line can be prepared,
// since such marks draw the same whatever the pen before them.
struct PreparedMarks {
    PixelGrid grid;
    int width = 0;
    std::vector<DeviceOp> ops;
    DevicePen pen;
    bool ready = false;

    void Prepare(std::span<const Mark> marks, const PixelGrid& onGrid, int penWidth, double radiusPixels);
};

}  // namespace zu

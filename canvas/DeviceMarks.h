#pragma once
// Marks worked out as what a raster surface draws for them, in device
// pixels, so that the working out can be done on another thread than the
// drawing: a sweep is prepared beside its sampling and only drawn in turn.

#include <cstdint>
#include <span>
#include <vector>

#include "canvas/Raster.h"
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

// Hands `out` what `marks` come to on a surface on `grid` (its scale and
// size), with a pen `width` device pixels wide and markers of
// `radiusPixels`, one DeviceOp at a time, and moves `pen` as they move it.
// What a line draws depends on the pen before it; nothing else does.
template <typename Emit>
void ToDevice(std::span<const Mark> marks, const PixelGrid& grid, int width, double radiusPixels, DevicePen& pen,
              Emit&& out) {
    // Far enough inside the integer range to snap; anything further is off the image.
    auto onImage = [](int px, int py) { return px > -1'000'000 && px < 1'000'000 && py > -1'000'000 && py < 1'000'000; };
    const bool markersFit = radiusPixels < 1e4 && radiusPixels >= 0;
    for (const Mark& k : marks) {
        const double dx = grid.X(k.x), dy = grid.Y(k.y);
        const int px = PixelGrid::Pixel(dx), py = PixelGrid::Pixel(dy);
        switch (k.kind) {
        case MarkKind::Dot:
            if (onImage(px, py)) out(DeviceOp{MarkKind::Dot, px, py, 0, 0});
            break;
        case MarkKind::Line:
            // Most samples of a fine sweep land on the pixel of the one before:
            // such a move adds nothing to what the pen's end already drew.
            if (!pen.drawn || px != pen.px || py != pen.py) {
                int e[4];
                if (Raster::SnapLine(grid.X(pen.x), grid.Y(pen.y), dx, dy, width, grid.width, grid.height, e))
                    out(DeviceOp{MarkKind::Line, e[0], e[1], e[2], e[3]});
            }
            break;
        case MarkKind::Circle:
            if (onImage(px, py) && markersFit) out(DeviceOp{MarkKind::Circle, px, py, 0, 0});
            break;
        }
        pen = {k.x, k.y, px, py, true};
    }
}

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

#include "canvas/DeviceMarks.h"

#include <cstdlib>

#include "canvas/Raster.h"

namespace zu {
namespace {

// Far enough inside the integer range to snap; anything further is off the image.
bool OnImage(int px, int py) { return std::abs(px) < 1'000'000 && std::abs(py) < 1'000'000; }

}  // namespace

void ToDevice(std::span<const Mark> marks, const PixelGrid& grid, int width, double radiusPixels, DevicePen& pen,
              std::vector<DeviceOp>& ops) {
    const bool markersFit = radiusPixels < 1e4 && radiusPixels >= 0;
    for (const Mark& k : marks) {
        const double dx = grid.X(k.x), dy = grid.Y(k.y);
        const int px = PixelGrid::Pixel(dx), py = PixelGrid::Pixel(dy);
        switch (k.kind) {
        case MarkKind::Dot:
            if (OnImage(px, py)) ops.push_back({MarkKind::Dot, px, py, 0, 0});
            break;
        case MarkKind::Line:
            // Most samples of a fine sweep land on the pixel of the one before:
            // such a move adds nothing to what the pen's end already drew.
            if (!pen.drawn || px != pen.px || py != pen.py) {
                int e[4];
                if (Raster::SnapLine(grid.X(pen.x), grid.Y(pen.y), dx, dy, width, grid.width, grid.height, e))
                    ops.push_back({MarkKind::Line, e[0], e[1], e[2], e[3]});
            }
            break;
        case MarkKind::Circle:
            if (OnImage(px, py) && markersFit) ops.push_back({MarkKind::Circle, px, py, 0, 0});
            break;
        }
        pen = {k.x, k.y, px, py, true};
    }
}

void PreparedMarks::Prepare(std::span<const Mark> marks, const PixelGrid& onGrid, int penWidth,
                            double radiusPixels) {
    ops.clear();
    ready = !marks.empty() && marks.front().kind != MarkKind::Line;
    if (!ready) return;
    grid = onGrid;
    width = penWidth;
    pen = {};
    ToDevice(marks, grid, width, radiusPixels, pen, ops);
}

}  // namespace zu

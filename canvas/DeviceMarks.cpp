/*
 * Turns a batch of marks into a list of device operations ahead of drawing.
 */
#include "canvas/DeviceMarks.h"

namespace zu {

void PreparedMarks::Prepare(std::span<const Mark> marks, const PixelGrid& onGrid, int penWidth,
                            double radiusPixels) {
    // Cleared before the check, so a refused batch leaves no old operations behind.
    ops.clear();
    ready = !marks.empty() && marks.front().kind != MarkKind::Line;
    if (!ready) return;
    grid = onGrid;
    width = penWidth;
    pen = {};
    ToDevice(marks, grid, width, radiusPixels, pen, [this](const DeviceOp& op) { ops.push_back(op); });
}

}  // namespace zu

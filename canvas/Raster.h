#pragma once
// Hard-edged marks written straight into a plain 32-bit pixel buffer: thick
// lines along a Bresenham walk, square dots, circle markers stamped from a
// cached pixel pattern, and coverage masks (text rendered elsewhere). This is
// the hot path of every redraw and point pass, so nothing here allocates per
// mark and nothing goes through a paint engine.

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "canvas/Surface.h"

namespace zu {

// Liang-Barsky: clips the segment to the box; false when nothing is left.
// An end inside the box is left exactly as it was.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double lo_x, double lo_y, double hi_x, double hi_y);

// Pixels as 0xAARRGGBB, `stride` pixels from one row to the next.
struct PixelBuffer {
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// 8-bit coverage, `stride` bytes from one row to the next.
struct CoverageMask {
    const uint8_t* alpha = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
};

// The pixels of one circle marker around a pixel corner, outline first.
struct CircleStamp {
    std::vector<int16_t> dx, dy;
    // The same pixels as runs along a row, for the buffer's stride: a dense
    // pass at a high ratio stamps thousands of markers, and a run is set
    // in one go where pixel by pixel each is a store of its own.
    struct Run {
        std::ptrdiff_t offset;
        int length;
        bool outline;
    };
    std::vector<Run> runs;
    std::ptrdiff_t stride = 0;
    size_t outlineCount = 0;
    int extent = 0;  // no pixel lies further than this from the corner, on either axis
};

// The pixels a coverage mask sets (those at least half covered), listed
// once for the many times a label is stamped.
struct MaskStamp {
    std::vector<int16_t> dx, dy;
    std::vector<std::ptrdiff_t> offsets;  // dy * stride + dx for a buffer of this stride
    std::ptrdiff_t stride = 0;
    int width = 0, height = 0;

    MaskStamp() = default;
    MaskStamp(const CoverageMask& mask, std::ptrdiff_t bufferStride);
};

class Raster {
public:
    Raster() = default;
    explicit Raster(PixelBuffer buffer) : buf_(buffer) {}

    // The buffer to draw into from now on (it may move between calls).
    void Attach(PixelBuffer buffer) { buf_ = buffer; }

    void Fill(uint32_t color);
    // A line between pixel positions (already snapped), `width` pixels wide;
    // dotted lines show one pen width of every three, from the start.
    void Line(int x0, int y0, int x1, int y1, int width, uint32_t color, bool dotted);
    // The same from unsnapped pixel coordinates, clipped to the buffer first.
    void Line(double x0, double y0, double x1, double y1, int width, uint32_t color, bool dotted);
    // The snapped ends (x0, y0, x1, y1) of that line on a buffer of this
    // size; false when nothing of it is left.
    // Inline for the usual case, both ends inside the clipping box: a line
    // graph draws a segment or more for every pixel it crosses.
    static bool SnapLine(double x0, double y0, double x1, double y1, int width, int bufferWidth, int bufferHeight,
                         int (&ends)[4]) {
        const double m = width + 2;
        if (x0 >= -m && x0 <= bufferWidth + m && x1 >= -m && x1 <= bufferWidth + m && y0 >= -m &&
            y0 <= bufferHeight + m && y1 >= -m && y1 <= bufferHeight + m) {
            ends[0] = Snap(x0), ends[1] = Snap(y0), ends[2] = Snap(x1), ends[3] = Snap(y1);
            return true;
        }
        return SnapClipped(x0, y0, x1, y1, width, bufferWidth, bufferHeight, ends);
    }
    void Dot(int x, int y, int width, uint32_t color);
    // A circle of radius `radius` around the pixel corner (x, y), its outline
    // `width` wide in `outline`, its inside black when `filled`.
    void Circle(int x, int y, double radius, int width, uint32_t outline, bool filled);
    // The same from a stamp made once for many markers of one size.
    const CircleStamp& Stamp(double radius, int width, bool filled);
    // Inline: a dense pass stamps millions of markers, most wholly inside.
    void Circle(int x, int y, const CircleStamp& stamp, uint32_t outline) {
        const int e = stamp.extent;
        if (x - e < 0 || y - e < 0 || x + e >= buf_.width || y + e >= buf_.height) {
            ClippedCircle(x, y, stamp, outline);
            return;
        }
        uint32_t* at = buf_.bits + y * buf_.stride + x;
        for (const CircleStamp::Run& r : stamp.runs) std::fill_n(at + r.offset, r.length, r.outline ? outline : 0xFF000000U);
    }
    // Sets every pixel the mask covers at least half, the mask's top-left at (x, y).
    void Stamp(int x, int y, const MaskStamp& mask, uint32_t color);

    // Sets the pixels of the w x h rectangle whose top-left is (x, y).
    void Rect(int x, int y, int w, int h, uint32_t color);

    static int Snap(double v) { return PixelGrid::Snap(v); }

private:
    static bool SnapClipped(double x0, double y0, double x1, double y1, int width, int bufferWidth, int bufferHeight,
                            int (&ends)[4]);
    void Put(int x, int y, uint32_t color) {
        if (x >= 0 && y >= 0 && x < buf_.width && y < buf_.height) buf_.bits[y * buf_.stride + x] = color;
    }
    void ClippedCircle(int x, int y, const CircleStamp& stamp, uint32_t outline);

    PixelBuffer buf_;
    std::unordered_map<int64_t, CircleStamp> stamps_;  // nodes stay put: lastStamp_ may point into it
    int64_t lastKey_ = 0;
    const CircleStamp* lastStamp_ = nullptr;
};

}  // namespace zu

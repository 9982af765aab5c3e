#pragma once
// Hard-edged marks written straight into a plain 32-bit pixel buffer: thick
// lines along a Bresenham walk, square dots, circle markers stamped from a
// cached pixel pattern, and coverage masks (text rendered elsewhere). This is
// the hot path of every redraw and point pass, so nothing here allocates per
// mark and nothing goes through a paint engine.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zu {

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

class Raster {
public:
    Raster() = default;
    explicit Raster(PixelBuffer buffer) : buf_(buffer) {}

    // The buffer to draw into from now on (it may move between calls).
    void Attach(PixelBuffer buffer) { buf_ = buffer; }
    const PixelBuffer& Buffer() const { return buf_; }

    void Fill(uint32_t color);
    // A line between pixel positions (already snapped), `width` pixels wide;
    // dotted lines show one pen width of every three, from the start.
    void Line(int x0, int y0, int x1, int y1, int width, uint32_t color, bool dotted);
    // The same from unsnapped pixel coordinates, clipped to the buffer first.
    void Line(double x0, double y0, double x1, double y1, int width, uint32_t color, bool dotted);
    void Dot(int x, int y, int width, uint32_t color);
    // A circle of radius `radius` around the pixel corner (x, y), its outline
    // `width` wide in `outline`, its inside black when `filled`.
    void Circle(int x, int y, double radius, int width, uint32_t outline, bool filled);
    // Sets every pixel the mask covers at least half, the mask's top-left at (x, y).
    void Stamp(int x, int y, const CoverageMask& mask, uint32_t color);

    // The pixel whose centre is nearest: halves go to the right and down.
    static int Snap(double v);

private:
    struct Marker {
        std::vector<int16_t> dx, dy;  // outline pixels first
        size_t outlineCount = 0;
    };
    const Marker& MarkerFor(double radius, int width, bool filled);
    void Put(int x, int y, uint32_t color);
    void Rect(int x, int y, int w, int h, uint32_t color);

    PixelBuffer buf_;
    std::unordered_map<int64_t, Marker> markers_;
};

}  // namespace zu

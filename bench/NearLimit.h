#pragma once
// The references for the benchmarks. A picture is first worked out as device
// pixels (the segments and dots its drawing calls come to, repeated points
// left out, clipped to the buffer); the near-limit loop then only writes
// those pixels, and the QPainter contender draws the same segments with one
// painter. Neither samples, maps or snaps anything while it is timed.

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "canvas/Raster.h"
#include "canvas/Surface.h"

namespace zu::bench {

struct DeviceSegment {
    int x0, y0, x1, y1;
    int width;
    uint32_t color;
};

struct DevicePicture {
    int width = 0, height = 0;
    std::vector<DeviceSegment> segments;  // a dot is a segment of no length
};

// Takes the drawing calls of a picture and keeps what they come to in device
// pixels (text is left out).
class DeviceRecorder : public Surface {
public:
    using Surface::DrawCircle;
    using Surface::DrawLine;

    DeviceRecorder(int width, int height, double dpr) : dpr_(dpr) {
        picture.width = width;
        picture.height = height;
    }
    void SetScale(float l, float t, float r, float b) override {
        grid_.sx = picture.width / (static_cast<double>(r) - l);
        grid_.ox = -l * grid_.sx;
        grid_.sy = picture.height / (static_cast<double>(b) - t);
        grid_.oy = -t * grid_.sy;
    }
    void Clear() override { picture.segments.clear(); }
    void DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> c) override {
        Add(x1, y1, x2, y2, c.value_or(color_));
    }
    void LineTo(float x, float y) override {
        if (PixelOf(x, y) != PixelOf(penX_, penY_)) Add(penX_, penY_, x, y, color_);
        penX_ = x;
        penY_ = y;
    }
    void DrawDot(float x, float y) override { Add(x, y, x, y, color_); }
    void DrawCircle(float, float, float, std::optional<Color>) override {}
    void PrintText(std::string_view) override {}
    void SetPenX(float x) override { penX_ = x; }
    void SetPenY(float y) override { penY_ = y; }
    void SetPenWidth(int16_t w) override { width_ = std::max(1, static_cast<int>(w * dpr_ + 0.5)); }
    void SetPenStyle(PenStyle) override {}
    void SetFillMode(FillMode) override {}
    void SetPenColor(Color c) override { color_ = c; }
    void Refresh() override {}
    void KeepImage() override {}

    DevicePicture picture;

private:
    uint64_t PixelOf(float x, float y) const { return grid_.Key(x, y); }
    // Clipped so that every stamp of the segment lies inside the buffer.
    void Add(float x1, float y1, float x2, float y2, Color c) {
        penX_ = x2;
        penY_ = y2;
        double ax = grid_.X(x1), ay = grid_.Y(y1), bx = grid_.X(x2), by = grid_.Y(y2);
        const double lo = width_, hiX = picture.width - width_ - 1, hiY = picture.height - width_ - 1;
        if (!ClipSegment(ax, ay, bx, by, lo, lo, hiX, hiY)) return;
        picture.segments.push_back({PixelGrid::Snap(ax), PixelGrid::Snap(ay), PixelGrid::Snap(bx), PixelGrid::Snap(by),
                                    width_, c | 0xFF000000U});
    }

    PixelGrid grid_;
    double dpr_;
    float penX_ = 0, penY_ = 0;
    int width_ = 1;
    Color color_ = 0;
};

// The near limit of drawing the picture on one core: clear, then rectangles
// for the straight segments and pen-wide squares along a Bresenham walk for
// the others, with no checks left to make.
inline void DrawNearLimit(const DevicePicture& pic, PixelBuffer buf) {
    std::fill(buf.bits, buf.bits + buf.stride * buf.height, 0xFFFFFFFFU);
    auto rect = [&](int x, int y, int w, int h, uint32_t c) {
        for (int row = y; row < y + h; ++row) std::fill_n(buf.bits + row * buf.stride + x, w, c);
    };
    for (const DeviceSegment& s : pic.segments) {
        const int half = s.width / 2;
        if (s.x0 == s.x1 || s.y0 == s.y1) {
            rect(std::min(s.x0, s.x1) - half, std::min(s.y0, s.y1) - half, std::abs(s.x1 - s.x0) + s.width,
                 std::abs(s.y1 - s.y0) + s.width, s.color);
            continue;
        }
        int x = s.x0, y = s.y0;
        const int dx = std::abs(s.x1 - x), dy = -std::abs(s.y1 - y);
        const int sx = x < s.x1 ? 1 : -1, sy = y < s.y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            rect(x - half, y - half, s.width, s.width, s.color);
            if (x == s.x1 && y == s.y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    }
}

// The same segments with Qt's painter: one painter, drawLines per colour
// and width, no antialiasing.
inline void DrawWithQPainter(const DevicePicture& pic, QImage& image) {
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    std::vector<QLine> lines;
    size_t i = 0;
    while (i < pic.segments.size()) {
        const DeviceSegment& first = pic.segments[i];
        lines.clear();
        for (; i < pic.segments.size() && pic.segments[i].color == first.color && pic.segments[i].width == first.width;
             ++i) {
            const DeviceSegment& s = pic.segments[i];
            lines.emplace_back(s.x0, s.y0, s.x1, s.y1);
        }
        p.setPen(QPen(QColor::fromRgb(first.color), first.width, Qt::SolidLine, Qt::SquareCap));
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
}

}  // namespace zu::bench

#pragma once
// The references for the benchmarks. A picture is first worked out as device
// pixels: the segments, dots and markers its drawing calls come to, clipped
// to the buffer. The near-limit loop then only writes those pixels (the
// screen-bounded reference: the same final picture from a list made
// beforehand), and the QPainter contender draws the same segments with one
// painter. Neither samples, maps or snaps anything while it is timed.

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "canvas/Raster.h"
#include "canvas/Surface.h"

namespace zu::bench {

struct DeviceSegment {
    int x0, y0, x1, y1;
    int width;
    uint32_t color;
};

// A marker: its pixel, colour and the stamp it is drawn with.
struct DeviceMarker {
    int x, y;
    uint32_t color;
    size_t stamp;
};

struct StampShape {
    double radius;
    int width;
    bool filled;
    bool operator<(const StampShape& o) const {
        return std::tie(radius, width, filled) < std::tie(o.radius, o.width, o.filled);
    }
};

struct DevicePicture {
    int width = 0, height = 0;
    // In the order drawn; `order[i]` < 0 is segment -order[i]-1, else marker order[i].
    std::vector<DeviceSegment> segments;  // a dot is a segment of no length
    std::vector<DeviceMarker> markers;
    std::vector<StampShape> stamps;
    std::vector<long> order;
};

// Takes the drawing calls of a picture and keeps what they come to in device
// pixels (text is left out). It tells its grid, so a sampler draws on it as
// on the program's surface.
class DeviceRecorder : public Surface {
public:
    using Surface::DrawCircle;
    using Surface::DrawLine;

    // `inOrder`: it tells no grid, so that every sample comes as its own
    // call, and keeps of them only the lines that leave the pen's pixel:
    // the picture's segments whatever the program leaves out.
    DeviceRecorder(int width, int height, double dpr, bool inOrder = false) : dpr_(dpr), inOrder_(inOrder) {
        picture.width = static_cast<int>(width * dpr);
        picture.height = static_cast<int>(height * dpr);
        grid_.width = picture.width;
        grid_.height = picture.height;
    }
    void SetScale(float l, float t, float r, float b) override {
        grid_.sx = picture.width / (static_cast<double>(r) - l);
        grid_.ox = -l * grid_.sx;
        grid_.sy = picture.height / (static_cast<double>(b) - t);
        grid_.oy = -t * grid_.sy;
    }
    void Clear() override { Forget(); }
    // Keeps nothing drawn so far: what follows is drawn over it.
    void Forget() {
        picture.segments.clear();
        picture.markers.clear();
        picture.order.clear();
    }
    void DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> c) override {
        Add(x1, y1, x2, y2, c.value_or(color_));
    }
    void LineTo(float x, float y) override {
        if (inOrder_ && PixelGrid::Snap(grid_.X(x)) == PixelGrid::Snap(grid_.X(penX_)) &&
            PixelGrid::Snap(grid_.Y(y)) == PixelGrid::Snap(grid_.Y(penY_))) {
            penX_ = x;
            penY_ = y;
            return;
        }
        Add(penX_, penY_, x, y, color_);
    }
    void DrawDot(float x, float y) override { Add(x, y, x, y, color_); }
    void DrawCircle(float x, float y, float radius, std::optional<Color> c) override {
        penX_ = x;
        penY_ = y;
        const double px = grid_.X(x), py = grid_.Y(y), r = radius * grid_.sx;
        if (!(std::abs(px) < 1e6 && std::abs(py) < 1e6 && r < 1e4 && r >= 0)) return;
        const StampShape shape{std::round(r * 16) / 16, grid_.penWidth, fill_ == FillMode::Filled};
        auto [it, added] = stampIndex_.emplace(shape, picture.stamps.size());
        if (added) picture.stamps.push_back(shape);
        picture.order.push_back(static_cast<long>(picture.markers.size()));
        picture.markers.push_back({PixelGrid::Snap(px), PixelGrid::Snap(py), c.value_or(color_) | 0xFF000000U, it->second});
    }
    void PrintText(std::string_view) override {}
    void SetPenX(float x) override { penX_ = x; }
    void SetPenY(float y) override { penY_ = y; }
    void SetPenWidth(int16_t w) override { grid_.penWidth = std::max(1, static_cast<int>(w * dpr_ + 0.5)); }
    void SetPenStyle(PenStyle) override {}
    void SetFillMode(FillMode f) override { fill_ = f; }
    void SetPenColor(Color c) override { color_ = c; }
    std::optional<PixelGrid> Grid() const override {
        return inOrder_ ? std::nullopt : std::optional<PixelGrid>(grid_);
    }
    void Refresh() override {}
    void KeepImage() override {}

    DevicePicture picture;

private:
    void Add(float x1, float y1, float x2, float y2, Color c) {
        penX_ = x2;
        penY_ = y2;
        int e[4];
        if (!Raster::SnapLine(grid_.X(x1), grid_.Y(y1), grid_.X(x2), grid_.Y(y2), grid_.penWidth, picture.width,
                              picture.height, e))
            return;
        // Kept where every stamp of the segment lies inside the buffer.
        const int w = grid_.penWidth, lo = w, hiX = picture.width - w - 1, hiY = picture.height - w - 1;
        for (int i = 0; i < 4; i += 2) {
            e[i] = std::clamp(e[i], lo, hiX);
            e[i + 1] = std::clamp(e[i + 1], lo, hiY);
        }
        picture.order.push_back(-static_cast<long>(picture.segments.size()) - 1);
        picture.segments.push_back({e[0], e[1], e[2], e[3], w, c | 0xFF000000U});
    }

    PixelGrid grid_;
    double dpr_;
    bool inOrder_;
    float penX_ = 0, penY_ = 0;
    Color color_ = 0;
    FillMode fill_ = FillMode::Hollow;
    std::map<StampShape, size_t> stampIndex_;
};

// The markers' stamps as offsets into a buffer of `stride`, made once.
struct PreparedStamps {
    std::vector<CircleStamp> stamps;
    PreparedStamps(const DevicePicture& pic, PixelBuffer buf) {
        Raster raster(buf);
        for (const StampShape& s : pic.stamps) stamps.push_back(raster.Stamp(s.radius, s.width, s.filled));
    }
};

// The near limit of drawing the picture on one core: clear, then rectangles
// for the straight segments, pen-wide squares along a Bresenham walk for
// the others and stamps for the markers, with no checks left to make.
inline void DrawNearLimit(const DevicePicture& pic, const PreparedStamps& prepared, PixelBuffer buf,
                          bool clear = true) {
    if (clear) std::fill(buf.bits, buf.bits + buf.stride * buf.height, 0xFFFFFFFFU);
    auto rect = [&](int x, int y, int w, int h, uint32_t c) {
        for (int row = std::max(y, 0); row < std::min(y + h, buf.height); ++row)
            std::fill_n(buf.bits + row * buf.stride + std::max(x, 0), std::max(0, std::min(w, buf.width - x)), c);
    };
    auto segment = [&](const DeviceSegment& s) {
        const int half = s.width / 2;
        if (s.x0 == s.x1 || s.y0 == s.y1) {
            rect(std::min(s.x0, s.x1) - half, std::min(s.y0, s.y1) - half, std::abs(s.x1 - s.x0) + s.width,
                 std::abs(s.y1 - s.y0) + s.width, s.color);
            return;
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
    };
    auto marker = [&](const DeviceMarker& m) {
        const CircleStamp& st = prepared.stamps[m.stamp];
        // Wholly inside: run by run along its rows; else pixel by pixel.
        if (m.x - st.extent >= 0 && m.y - st.extent >= 0 && m.x + st.extent < buf.width &&
            m.y + st.extent < buf.height && st.stride == buf.stride) {
            uint32_t* at = buf.bits + m.y * buf.stride + m.x;
            for (const CircleStamp::Run& r : st.runs) std::fill_n(at + r.offset, r.length, r.outline ? m.color : 0xFF000000U);
            return;
        }
        for (size_t i = 0; i < st.dx.size(); ++i) {
            const int x = m.x + st.dx[i], y = m.y + st.dy[i];
            if (x >= 0 && y >= 0 && x < buf.width && y < buf.height)
                buf.bits[y * buf.stride + x] = i < st.outlineCount ? m.color : 0xFF000000U;
        }
    };
    for (long o : pic.order) {
        if (o < 0) {
            segment(pic.segments[static_cast<size_t>(-o - 1)]);
        } else {
            marker(pic.markers[static_cast<size_t>(o)]);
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

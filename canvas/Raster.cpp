#include "canvas/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zu {

// Keeps the part of the segment between the fractions t0 and t1, and each box side may narrow that
// range. For x from -10 to 10 and lo_x = 0, p is -20 and q is -10, so t0 becomes 0.5 and the new
// start is x = 0.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, double lo_x, double lo_y, double hi_x, double hi_y) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - lo_x, hi_x - x0, y0 - lo_y, hi_y - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so it lies wholly on one side of it; dividing by
        // p would be meaningless here.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    // An end inside the box stays exactly where it was.
    const double ax = t0 > 0 ? x0 + t0 * dx : x0, ay = t0 > 0 ? y0 + t0 * dy : y0;
    // Both new ends are computed from the old x0 and y0, so the new start waits in ax and ay until
    // this is done.
    if (t1 < 1) {
        x1 = x0 + t1 * dx;
        y1 = y0 + t1 * dy;
    }
    x0 = ax;
    y0 = ay;
    return true;
}

void Raster::Fill(uint32_t color) {
    // White (every clear) has four equal bytes: one memset over rows that
    // follow one another is the fastest way to write it.
    const auto byte = static_cast<uint8_t>(color);
    // Equal stride and width mean there is no padding between rows that the memset would
    // overwrite. Opaque black, 0xFF000000, fails the byte test (its low byte gives 0) and takes
    // the row loop.
    if (buf_.stride == buf_.width && color == byte * 0x01010101U) {
        std::memset(buf_.bits, byte, static_cast<size_t>(buf_.width) * static_cast<size_t>(buf_.height) * 4);
        return;
    }
    for (int row = 0; row < buf_.height; ++row) {
        uint32_t* line = buf_.bits + row * buf_.stride;
        std::fill(line, line + buf_.width, color);
    }
}

void Raster::Rect(int x, int y, int w, int h, uint32_t color) {
    const int x0 = std::max(x, 0), x1 = std::min(x + w, buf_.width);
    const int y0 = std::max(y, 0), y1 = std::min(y + h, buf_.height);
    const int n = x1 - x0;
    if (n <= 0) return;
    uint32_t* at = buf_.bits + y0 * buf_.stride + x0;
    // A grid line down the plane, a pen's square: a few pixels a row, set
    // without the call a fill costs on each.
    if (n <= 4) {
        for (int row = y0; row < y1; ++row, at += buf_.stride)
            for (int c = 0; c < n; ++c) at[c] = color;
        return;
    }
    for (int row = y0; row < y1; ++row, at += buf_.stride) std::fill_n(at, n, color);
}

// An even width leans left and up: width 2 at x = 5 covers 4 and 5, width 3 covers 4 to 6. Line
// places its squares the same way.
void Raster::Dot(int x, int y, int width, uint32_t color) { Rect(x - width / 2, y - width / 2, width, width, color); }

// An end outside the clipping box: the segment clipped to it first (the
// box keeps the ends inside it where they are).
bool Raster::SnapClipped(double x0, double y0, double x1, double y1, int width, int bufferWidth, int bufferHeight,
                         int (&ends)[4]) {
    const double m = width + 2;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
    if (!ClipSegment(x0, y0, x1, y1, -m, -m, bufferWidth + m, bufferHeight + m)) return false;
    ends[0] = Snap(x0), ends[1] = Snap(y0), ends[2] = Snap(x1), ends[3] = Snap(y1);
    return true;
}

void Raster::Line(double x0, double y0, double x1, double y1, int width, uint32_t color, bool dotted) {
    int e[4];
    if (SnapLine(x0, y0, x1, y1, width, buf_.width, buf_.height, e)) Line(e[0], e[1], e[2], e[3], width, color, dotted);
}

void Raster::Line(int x0, int y0, int x1, int y1, int width, uint32_t color, bool dotted) {
    const int half = width / 2;
    // The rectangle covers what the stamped squares would: from (2, 5) to (6, 5) with width 2 it
    // spans x 1 to 6 and y 4 to 5. A line of a single point also comes here, and Rect does the
    // clipping.
    if (!dotted && (x0 == x1 || y0 == y1)) {  // the grid and the axes: one rectangle
        Rect(std::min(x0, x1) - half, std::min(y0, y1) - half, std::abs(x1 - x0) + width, std::abs(y1 - y0) + width,
             color);
        return;
    }
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // One pixel on along the Bresenham walk.
    auto advance = [&] {
        // Taken once, because the first branch changes err before the second test. Both branches
        // may run, giving a diagonal step: from (0, 0) to (4, 2) the walk visits (1, 1), (2, 1),
        // (3, 2) and (4, 2).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    };
    // Wholly inside the buffer: pen-wide squares written without a check.
    if (!dotted && std::min(x0, x1) - half >= 0 && std::min(y0, y1) - half >= 0 &&
        std::max(x0, x1) - half + width <= buf_.width && std::max(y0, y1) - half + width <= buf_.height) {
        const std::ptrdiff_t stride = buf_.stride;
        for (;;) {
            uint32_t* at = buf_.bits + (y0 - half) * stride + (x0 - half);
            if (width == 2) {  // the pen of every graph
                at[0] = at[1] = at[stride] = at[stride + 1] = color;
            } else {
                for (int r = 0; r < width; ++r, at += stride)
                    for (int c = 0; c < width; ++c) at[c] = color;
            }
            // Tested after drawing, so the last point is included.
            if (x0 == x1 && y0 == y1) return;
            advance();
        }
    }
    for (int step = 0;; ++step) {
        // A dotted line stamps one pen-wide square every three pen widths, so
        // each dash is one pen width long whatever the width.
        if (!dotted || step % (3 * width) == 0) Dot(x0, y0, width, color);
        if (x0 == x1 && y0 == y1) break;
        advance();
    }
}

const CircleStamp& Raster::Stamp(double radius, int width, bool filled) {
    const auto r16 = static_cast<int64_t>(std::lround(std::min(radius, 4096.0) * 16));
    const int64_t key = (r16 << 16) | (static_cast<int64_t>(width) << 1) | (filled ? 1 : 0);
    // A sweep's markers are all of one size: the stamp found last is the one.
    if (lastStamp_ && key == lastKey_ && lastStamp_->stride == buf_.stride) return *lastStamp_;
    auto it = stamps_.find(key);
    if (it == stamps_.end()) {
        if (stamps_.size() > 64) {
            stamps_.clear();
            lastStamp_ = nullptr;
        }
        CircleStamp m;
        const double r = static_cast<double>(r16) / 16;
        const double halfWidth = width / 2.0;
        const int reach = static_cast<int>(std::ceil(r + halfWidth)) + 1;
        std::vector<std::pair<int, int>> inside;
        for (int y = -reach; y < reach; ++y) {
            for (int x = -reach; x < reach; ++x) {
                const double d = std::hypot(x + 0.5, y + 0.5);  // pixel centre from the corner
                if (std::abs(d - r) <= halfWidth) {
                    m.dx.push_back(static_cast<int16_t>(x));
                    m.dy.push_back(static_cast<int16_t>(y));
                } else if (filled && d < r) {
                    inside.emplace_back(x, y);
                }
            }
        }
        m.outlineCount = m.dx.size();
        for (auto [x, y] : inside) {
            m.dx.push_back(static_cast<int16_t>(x));
            m.dy.push_back(static_cast<int16_t>(y));
        }
        m.extent = reach;
        it = stamps_.emplace(key, std::move(m)).first;
    }
    CircleStamp& m = it->second;
    if (m.stride != buf_.stride) {
        m.stride = buf_.stride;
        // The outline's pixels, then the inside's, each listed row by row from the left.
        m.runs.clear();
        for (size_t i = 0; i < m.dx.size(); ++i) {
            const bool outline = i < m.outlineCount;
            if (i > 0 && i != m.outlineCount && m.dy[i] == m.dy[i - 1] && m.dx[i] == m.dx[i - 1] + 1)
                ++m.runs.back().length;
            else
                m.runs.push_back({m.dy[i] * m.stride + m.dx[i], 1, outline});
        }
    }
    lastKey_ = key;
    lastStamp_ = &m;
    return m;
}

void Raster::Circle(int x, int y, double radius, int width, uint32_t outline, bool filled) {
    // Written this way round so that NaN is turned away along with negative radii.
    if (!(radius >= 0)) return;
    Circle(x, y, Stamp(radius, width, filled), outline);
}

// A marker reaching past the buffer's edge: each pixel checked.
void Raster::ClippedCircle(int x, int y, const CircleStamp& m, uint32_t outline) {
    for (size_t i = 0; i < m.dx.size(); ++i) Put(x + m.dx[i], y + m.dy[i], i < m.outlineCount ? outline : 0xFF000000U);
}

MaskStamp::MaskStamp(const CoverageMask& mask, std::ptrdiff_t bufferStride)
    : stride(bufferStride), width(mask.width), height(mask.height) {
    for (int my = 0; my < mask.height; ++my) {
        const uint8_t* src = mask.alpha + my * mask.stride;
        for (int mx = 0; mx < mask.width; ++mx) {
            if (src[mx] < 128) continue;
            dx.push_back(static_cast<int16_t>(mx));
            dy.push_back(static_cast<int16_t>(my));
            offsets.push_back(my * stride + mx);
        }
    }
}

void Raster::Stamp(int x, int y, const MaskStamp& mask, uint32_t color) {
    // The ready offsets need the same stride and the whole mask inside the buffer; otherwise dx
    // and dy are used, with each pixel checked.
    if (mask.stride == buf_.stride && x >= 0 && y >= 0 && x + mask.width <= buf_.width &&
        y + mask.height <= buf_.height) {
        uint32_t* at = buf_.bits + y * buf_.stride + x;
        for (std::ptrdiff_t o : mask.offsets) at[o] = color;
        return;
    }
    for (size_t i = 0; i < mask.dx.size(); ++i) Put(x + mask.dx[i], y + mask.dy[i], color);
}

}  // namespace zu

/*
 * Draws by setting pixels of the caller's image directly, which must hold 32 bits per pixel. Lines
 * in doubles are clipped and snapped, then passed to the integer version, which ends in Rect,
 * either directly or through Dot. Circles and texts are stamped from patterns kept in markers_ and
 * glyphs_. Rect and Put cut off what lies outside the image, while Circle skips that check for
 * markers that fit entirely inside.
 */
#include "toolkit/Raster.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zu {
namespace {

// Liang-Barsky: clips the segment to the box; false when nothing is left.
bool Clip(double& x0, double& y0, double& x1, double& y1, double lo_x, double lo_y, double hi_x, double hi_y) {
    // t0 and t1 bound the visible part of the segment as fractions of its length. From (-10, 5) to
    // (30, 5) in a box from 0 to 20, the left edge raises t0 to 10/40 = 0.25 and the right edge
    // lowers t1 to 30/40 = 0.75, leaving x from 0 to 20.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - lo_x, hi_x - x0, y0 - lo_y, hi_y - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either wholly outside or not limited by
        // it, and dividing by zero is avoided.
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
    // The new start is held aside because the new end is still computed from the old start.
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return true;
}

}  // namespace

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, so the spacing stays even
// across zero.
int Raster::Snap(double v) { return static_cast<int>(std::floor(v + 0.5)); }

void Raster::Fill(QRgb color) { image_.fill(color); }

void Raster::Put(int x, int y, QRgb color) {
    if (x >= 0 && y >= 0 && x < image_.width() && y < image_.height())
        reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = color;
}

void Raster::Rect(int x, int y, int w, int h, QRgb color) {
    const int x0 = std::max(x, 0), x1 = std::min(x + w, image_.width());
    const int y0 = std::max(y, 0), y1 = std::min(y + h, image_.height());
    for (int row = y0; row < y1; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(row));
        // For a rectangle beyond the left or right side x1 can be less than x0; the max turns that
        // into an empty range.
        std::fill(line + x0, line + std::max(x0, x1), color);
    }
}

// An even width leans up and left: width 4 covers x - 2 to x + 1, width 3 covers x - 1 to x + 1.
void Raster::Dot(int x, int y, int width, QRgb color) { Rect(x - width / 2, y - width / 2, width, width, color); }

void Raster::Line(double x0, double y0, double x1, double y1, int width, QRgb color, bool dotted) {
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
    // The margin keeps the cut ends of a thick line out of sight. Clipping before snapping also
    // keeps far-off coordinates within int range and the pixel walk short.
    const double m = width + 2;
    if (!Clip(x0, y0, x1, y1, -m, -m, image_.width() + m, image_.height() + m)) return;
    Line(Snap(x0), Snap(y0), Snap(x1), Snap(y1), width, color, dotted);
}

void Raster::Line(int x0, int y0, int x1, int y1, int width, QRgb color, bool dotted) {
    const int half = width / 2;
    if (!dotted && (x0 == x1 || y0 == y1)) {  // the grid and the axes: one rectangle
        // Covers the same pixels as the walk would: from (2, 5) to (6, 5) at width 3 it fills x 1
        // to 7 and y 4 to 6.
        Rect(std::min(x0, x1) - half, std::min(y0, y1) - half, std::abs(x1 - x0) + width, std::abs(y1 - y0) + width,
             color);
        return;
    }
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // dy is kept negative, so err balances the two axes. From (0, 0) to (3, 1) it starts at 3 - 1
    // = 2 and the walk visits (0, 0), (1, 0), (2, 1), (3, 1).
    int err = dx + dy;
    for (int step = 0;; ++step) {
        // At width 2, steps 0 and 1 are drawn, 2 to 5 skipped, 6 and 7 drawn. A dotted line needs
        // a width of at least 1 for this division.
        if (!dotted || (step / width) % 3 == 0) Dot(x0, y0, width, color);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

const Raster::Marker& Raster::MarkerFor(double radius, int width, bool filled) {
    // Radii are rounded to sixteenths of a pixel so that nearly equal circles share a pattern; the
    // cap keeps the offsets within int16_t.
    const auto r16 = static_cast<qint64>(std::lround(std::min(radius, 4096.0) * 16));
    // The radius sits above bit 16, the width from bit 1, the filled flag in bit 0: radius 3,
    // width 1, filled gives (48 << 16) | 2 | 1.
    const qint64 key = (r16 << 16) | (static_cast<qint64>(width) << 1) | (filled ? 1 : 0);
    auto it = markers_.find(key);
    if (it != markers_.end()) return *it;
    Marker m;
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
    // Emptied before the insertion, so the returned reference stays valid until a later call
    // changes the cache.
    if (markers_.size() > 64) markers_.clear();
    return *markers_.insert(key, std::move(m));
}

void Raster::Circle(int x, int y, double radius, int width, QRgb outline, bool filled) {
    // Written as a negation so that NaN is turned away along with negative radii.
    if (!(radius >= 0)) return;
    const Marker& m = MarkerFor(radius, width, filled);
    const int w = image_.width(), h = image_.height();
    const int reach = static_cast<int>(radius) + width + 2;
    auto* bits = reinterpret_cast<QRgb*>(image_.bits());
    const qsizetype stride = image_.bytesPerLine() / 4;
    // One test for the whole marker replaces a bounds check for each pixel.
    const bool inside = x - reach >= 0 && y - reach >= 0 && x + reach < w && y + reach < h;
    for (size_t i = 0; i < m.dx.size(); ++i) {
        const QRgb c = i < m.outlineCount ? outline : 0xFF000000U;
        const int px = x + m.dx[i], py = y + m.dy[i];
        if (inside) {
            bits[py * stride + px] = c;
        } else {
            Put(px, py, c);
        }
    }
}

void Raster::Text(int x, int y, const QString& text, const QFont& font, QRgb color, qreal dpr) {
    const QString key = text + QChar(0) + QString::number(color, 16) + QChar(0) + font.key() + QString::number(dpr);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) {
        // Rendered once, with room for glyphs that reach past their advance.
        const QFontMetricsF fm(font);
        const int pad = 4;
        QImage glyph(QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(text))) + 2 * pad,
                           static_cast<int>(std::ceil(fm.height())) + 2 * pad) * dpr,
                     QImage::Format_ARGB32_Premultiplied);
        glyph.setDevicePixelRatio(dpr);
        glyph.fill(Qt::transparent);
        QPainter p(&glyph);
        p.setFont(font);
        p.setPen(QColor::fromRgb(color));
        // drawText takes the baseline, hence the ascent added to the padding.
        p.drawText(QPointF(pad, pad + fm.ascent()), text);
        p.end();
        if (glyphs_.size() > 256) glyphs_.clear();
        it = glyphs_.insert(key, glyph);
    }
    const QImage& g = *it;
    // The padding in device pixels, 8 at a ratio of 2; subtracting it puts the text's own corner
    // at (x, y).
    const int pad = static_cast<int>(4 * dpr);
    for (int gy = 0; gy < g.height(); ++gy) {
        const auto* src = reinterpret_cast<const QRgb*>(g.constScanLine(gy));
        for (int gx = 0; gx < g.width(); ++gx)
            if (qAlpha(src[gx]) >= 128) Put(x - pad + gx, y - pad + gy, color | 0xFF000000U);
    }
}

}  // namespace zu

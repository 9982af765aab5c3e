// Every tick label reads as written, with the window's font: wholly inside
// the plane, in a white box three pixels beyond its glyphs that no line crosses,
// and the minus of a negative label clear of the grid lines, at every maximum
// and at the device pixel ratio the test runs at.
#include <gtest/gtest.h>

#include <QPainter>
#include <QWidget>

#include "tests/support/RecordingSurface.h"
#include "canvas/TeeSurface.h"
#include "plane/Plane.h"
#include "toolkit/Pict.h"
#include "toolkit/Widgets.h"

namespace zu {
namespace {

// `text` as Qt draws it hard-edged, its top-left corner at (0, 0).
QImage Rendered(const QString& text, QFont font, qreal dpr) {
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetricsF fm(font);
    QImage image((QSizeF(fm.horizontalAdvance(text) + 8, fm.height() + 4) * dpr).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(0, fm.ascent()), text);
    p.end();
    return image;
}

bool Ink(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && (image.pixel(x, y) & 0xFFFFFFU) != 0xFFFFFF;
}

TEST(TickLabels, EveryLabelReadsClear) {
    QWidget owner;
    Pict pict(&owner, QSize(653, 533));
    pict.setFont(MakeFont({9}));
    const qreal dpr = pict.Image().devicePixelRatio();
    const int reach = std::max(3, static_cast<int>(std::lround(3 * dpr)));  // three window pixels
    for (int16_t max = 1; max <= 50; ++max) {
        RecordingSurface log;
        TeeSurface s(log, pict.surface());
        DrawPlane(max, s);
        const QImage& image = pict.Image();
        const PixelGrid grid = *pict.surface().Grid();
        auto white = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFFU) == 0xFFFFFF; };
        std::vector<char> ink(static_cast<size_t>(image.width() * image.height())), box(ink.size());
        float penX = 0, penY = 0;
        int negatives = 0;
        for (const Op& op : log.ops) {
            if (op.kind == OpKind::SetPenX) penX = op.v[0];
            if (op.kind == OpKind::SetPenY) penY = op.v[0];
            if (op.kind != OpKind::PrintText) continue;
            const QString text = QString::fromStdString(op.text);
            SCOPED_TRACE("maximum " + std::to_string(max) + ", label " + op.text + " at " + std::to_string(penX) +
                         ", " + std::to_string(penY));
            const QImage label = Rendered(text, pict.font(), dpr);
            const int ox = PixelGrid::Snap(grid.X(penX)), oy = PixelGrid::Snap(grid.Y(penY));
            // Wholly inside the plane, in a box three window pixels beyond its glyphs.
            int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
            for (int y = 0; y < label.height(); ++y) {
                for (int x = 0; x < label.width(); ++x) {
                    if (!Ink(label, x, y)) continue;
                    const int px = x + ox, py = y + oy;
                    ASSERT_TRUE(px >= 0 && py >= 0 && px < image.width() && py < image.height())
                        << "the label leaves the plane at " << px << "," << py;
                    ink[static_cast<size_t>(py * image.width() + px)] = 1;
                    x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
                }
            }
            for (int y = std::max(0, y0 - reach); y <= std::min(image.height() - 1, y1 + reach); ++y)
                for (int x = std::max(0, x0 - reach); x <= std::min(image.width() - 1, x1 + reach); ++x)
                    box[static_cast<size_t>(y * image.width() + x)] = 1;
            if (op.text[0] != '-') continue;
            ++negatives;
            const QImage minus = Rendered("-", pict.font(), dpr);
            int inked = 0;
            int left = minus.width();
            for (int y = 0; y < minus.height(); ++y) {
                for (int x = 0; x < minus.width(); ++x) {
                    if (!Ink(minus, x, y)) continue;
                    ++inked;
                    left = std::min(left, x);
                    EXPECT_FALSE(white(x + ox, y + oy)) << "the minus itself";
                }
            }
            EXPECT_GT(inked, 0) << "the font draws no minus";
            // No grid line runs up to the minus: left of it, beyond its box,
            // its rows are white for the width of a few characters (a crossing
            // vertical line leaves a pixel or two).
            const int span = static_cast<int>(8 * dpr);
            for (int y = 0; y < minus.height(); ++y) {
                if (!Ink(minus, left, y)) continue;
                int dark = 0;
                for (int x = left - reach - span; x < left - reach; ++x) dark += x + ox >= 0 && !white(x + ox, y + oy);
                EXPECT_LE(dark, span / 2) << "a grid line runs into the minus, row " << y;
            }
        }
        EXPECT_GT(negatives, 0);
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const size_t i = static_cast<size_t>(y * image.width() + x);
                if (!box[i] || white(x, y) == !ink[i]) continue;
                if (wrong++ < 3) ADD_FAILURE() << "maximum " << max << ": " << (ink[i] ? "no ink" : "a line") << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(wrong, 0) << "maximum " << max;
    }
}

}  // namespace
}  // namespace zu

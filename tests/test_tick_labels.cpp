// Every tick label reads as written, with the window's font: wholly inside
// the plane, in a white box three pixels beyond its glyphs that no line crosses,
// and the minus of a negative label clear of the grid lines and of its first
// digit, at every maximum and at the device pixel ratio the test runs at.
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
            // The label as Qt draws it, but a minus stands clear of the digits:
            // moved left by the least that leaves a column without ink between.
            const bool negative = op.text[0] == '-';
            const QImage minus = Rendered("-", pict.font(), dpr);
            std::vector<std::pair<int, int>> glyphs, minusInk;
            int minusRight = -1, digitsLeft = label.width();
            for (int y = 0; y < label.height(); ++y) {
                for (int x = 0; x < label.width(); ++x) {
                    if (!Ink(label, x, y)) continue;
                    if (negative && Ink(minus, x, y)) {
                        minusInk.push_back({x, y}), minusRight = std::max(minusRight, x);
                    } else {
                        glyphs.push_back({x, y}), digitsLeft = std::min(digitsLeft, x);
                    }
                }
            }
            const int moved = negative ? std::max(0, minusRight - digitsLeft + 2) : 0;
            EXPECT_LE(moved, 2 * dpr + 1);
            for (auto [x, y] : minusInk) glyphs.push_back({x - moved, y});
            // Wholly inside the plane, in a box three window pixels beyond its glyphs.
            int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
            for (auto [x, y] : glyphs) {
                const int px = x + ox, py = y + oy;
                ASSERT_TRUE(px >= 0 && py >= 0 && px < image.width() && py < image.height())
                    << "the label leaves the plane at " << px << "," << py;
                ink[static_cast<size_t>(py * image.width() + px)] = 1;
                x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
            }
            for (int y = std::max(0, y0 - reach); y <= std::min(image.height() - 1, y1 + reach); ++y)
                for (int x = std::max(0, x0 - reach); x <= std::min(image.width() - 1, x1 + reach); ++x)
                    box[static_cast<size_t>(y * image.width() + x)] = 1;
            if (!negative) continue;
            ++negatives;
            int left = minus.width();
            for (auto [x, y] : minusInk) {
                left = std::min(left, x - moved);
                EXPECT_FALSE(white(x - moved + ox, y + oy)) << "the minus itself";
            }
            EXPECT_FALSE(minusInk.empty()) << "the font draws no minus";
            // Between the minus and the first digit, a column of the label
            // with no ink at all.
            bool clear = false;
            for (int x = minusRight - moved + 1; x < digitsLeft && !clear; ++x) {
                clear = true;
                for (int y = y0; y <= y1; ++y) clear = clear && white(x + ox, y);
            }
            EXPECT_TRUE(clear) << "the minus runs into the digit";
            // No grid line runs up to the minus: left of it, beyond its box,
            // its rows are white for the width of a few characters (a crossing
            // vertical line leaves a pixel or two).
            const int span = static_cast<int>(8 * dpr);
            for (int y = 0; y < minus.height(); ++y) {
                if (!Ink(minus, left + moved, y)) continue;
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

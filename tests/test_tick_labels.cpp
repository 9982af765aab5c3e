// Every tick label reads as written: the minus of a negative label stands
// clear of the grid lines, with white on every side of it, at every maximum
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

TEST(TickLabels, EveryMinusStandsClear) {
    QWidget owner;
    Pict pict(&owner, QSize(653, 533));
    pict.setFont(MakeFont({9}));
    const qreal dpr = pict.Image().devicePixelRatio();
    for (int16_t max = 1; max <= 50; ++max) {
        RecordingSurface log;
        TeeSurface s(log, pict.surface());
        DrawPlane(max, s);
        const QImage& image = pict.Image();
        const PixelGrid grid = *pict.surface().Grid();
        auto white = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFFU) == 0xFFFFFF; };
        float penX = 0, penY = 0;
        int negatives = 0;
        for (const Op& op : log.ops) {
            if (op.kind == OpKind::SetPenX) penX = op.v[0];
            if (op.kind == OpKind::SetPenY) penY = op.v[0];
            if (op.kind != OpKind::PrintText || op.text[0] != '-') continue;
            ++negatives;
            const QString text = QString::fromStdString(op.text);
            SCOPED_TRACE("maximum " + std::to_string(max) + ", label " + op.text + " at " + std::to_string(penX) +
                         ", " + std::to_string(penY));
            const QImage label = Rendered(text, pict.font(), dpr);
            const QImage minus = Rendered("-", pict.font(), dpr);
            const int ox = PixelGrid::Snap(grid.X(penX)), oy = PixelGrid::Snap(grid.Y(penY));
            int inked = 0;
            for (int y = 0; y < minus.height(); ++y) {
                for (int x = 0; x < minus.width(); ++x) {
                    if (!Ink(minus, x, y)) continue;
                    ++inked;
                    ASSERT_TRUE(x + ox >= 0 && y + oy >= 0 && x + ox < image.width() && y + oy < image.height())
                        << "the minus lies off the surface";
                    EXPECT_FALSE(white(x + ox, y + oy)) << "the minus itself";
                    // Every neighbour that is not ink of the label's own is white.
                    for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                        const int nx = x + dx, ny = y + dy;
                        if (Ink(minus, nx, ny) || Ink(label, nx, ny)) continue;
                        EXPECT_TRUE(white(nx + ox, ny + oy)) << "next to the minus at " << nx << "," << ny;
                    }
                }
            }
            EXPECT_GT(inked, 0) << "the font draws no minus";
            // No grid line runs up to the minus: left of it, beyond the white
            // rim the surface draws around a text, its rows are white for the
            // width of a few characters (a crossing vertical line leaves a
            // pixel or two).
            const int rim = std::max(1, static_cast<int>(std::lround(dpr)));
            int left = minus.width();
            for (int y = 0; y < minus.height(); ++y)
                for (int x = 0; x < minus.width(); ++x)
                    if (Ink(minus, x, y)) left = std::min(left, x);
            const int reach = static_cast<int>(8 * dpr);
            for (int y = 0; y < minus.height(); ++y) {
                if (!Ink(minus, left, y)) continue;
                int dark = 0;
                for (int x = left - rim - reach; x < left - rim; ++x)
                    dark += x + ox >= 0 && !white(x + ox, y + oy);
                EXPECT_LE(dark, reach / 2) << "a grid line runs into the minus, row " << y;
            }
        }
        EXPECT_GT(negatives, 0);
    }
}

}  // namespace
}  // namespace zu

#pragma once
// Hard-edged marks written straight into an RGB32 image's pixels: thick
// lines along a Bresenham walk, square dots, circle markers stamped from a
// cached pixel pattern, and text stamped from cached glyph images. This is
// the hot path of every redraw and point pass, so nothing here allocates
// per mark and nothing goes through a paint engine.

#include <QFont>
#include <QHash>
#include <QImage>
#include <cstdint>
#include <vector>

namespace zu {

class Raster {
public:
    explicit Raster(QImage& image) : image_(image) {}

    void Fill(QRgb color);
    // A line between pixel positions (already snapped), `width` device pixels
    // wide; dotted lines show one pen width of every three.
    void Line(int x0, int y0, int x1, int y1, int width, QRgb color, bool dotted);
    // The same from unsnapped device coordinates, clipped to the image first.
    void Line(double x0, double y0, double x1, double y1, int width, QRgb color, bool dotted);
    void Dot(int x, int y, int width, QRgb color);
    // A circle of radius `radius` around the pixel corner (x, y), its outline
    // `width` wide in `outline`, its inside black when `filled`.
    void Circle(int x, int y, double radius, int width, QRgb outline, bool filled);
    // Text with its top-left corner at (x, y) in device pixels.
    void Text(int x, int y, const QString& text, const QFont& font, QRgb color, qreal dpr);

    static int Snap(double v);

private:
    struct Marker {
        std::vector<int> offsets;  // dy * stride + dx, outline pixels first
        std::vector<int16_t> dx, dy;
        size_t outlineCount = 0;
    };
    const Marker& MarkerFor(double radius, int width, bool filled);
    void Put(int x, int y, QRgb color);
    void Rect(int x, int y, int w, int h, QRgb color);

    QImage& image_;
    QHash<qint64, Marker> markers_;
    QHash<QString, QImage> glyphs_;
};

}  // namespace zu

#pragma once
// The drawing surface the plane, the graphs and the sketch are drawn on.
// Positions are user coordinates set by SetScale; sizes of pens are pixels.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zu {

using Color = uint32_t;  // 0xRRGGBB

enum class PenStyle : int16_t { Solid = 0, Dotted = 2 };
enum class FillMode : int16_t { Filled = 0, Hollow = 1 };

// One mark of a sweep: what DrawDot, LineTo or DrawCircle would draw there.
enum class MarkKind : uint8_t { Dot, Line, Circle };
struct Mark {
    float x;
    float y;
    MarkKind kind;
};

// How a surface that draws pixels maps user coordinates onto its device
// pixels. Two marks of one kind whose positions give the same Pixel look the
// same, so the second of two such marks in a row adds nothing; and a line
// between two positions beyond the same edge, further than lineReach, draws
// nothing at all.
struct PixelGrid {
    double sx = 1, ox = 0, sy = 1, oy = 0;
    // The device pixels, and how far past their edges a line still draws.
    int width = 0, height = 0, lineReach = 0;

    bool operator==(const PixelGrid&) const = default;

    double X(double x) const { return x * sx + ox; }
    double Y(double y) const { return y * sy + oy; }
    // The pixel whose centre is nearest: halves go right and down.
    static int Snap(double v) {
        const double t = v + 0.5;
        const int i = static_cast<int>(t);
        return i - (t < i ? 1 : 0);
    }
    // As Snap, for any position: far-off ones (and NaN) are held a million
    // pixels out, where no mark reaches the surface from.
    static int Pixel(double v) {
        if (!(v > -1e6)) return -1'000'000;
        if (!(v < 1e6)) return 1'000'000;
        return Snap(v);
    }
    uint64_t Key(float x, float y) const {
        return (static_cast<uint64_t>(static_cast<uint32_t>(Pixel(X(x)))) << 32) |
               static_cast<uint32_t>(Pixel(Y(y)));
    }
};

struct PreparedMarks;

class Surface {
public:
    virtual ~Surface() = default;

    virtual void SetScale(float left, float top, float right, float bottom) = 0;
    virtual void Clear() = 0;
    // Without a colour the line is drawn in the pen colour; the pen moves to (x2, y2).
    virtual void DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> color) = 0;
    void DrawLine(float x1, float y1, float x2, float y2) { DrawLine(x1, y1, x2, y2, std::nullopt); }
    virtual void LineTo(float x, float y) = 0;
    virtual void DrawDot(float x, float y) = 0;
    // Radius in x units; the inside is black when the fill mode is Filled.
    virtual void DrawCircle(float x, float y, float radius, std::optional<Color> color) = 0;
    void DrawCircle(float x, float y, float radius) { DrawCircle(x, y, radius, std::nullopt); }
    // UTF-8 text, top-left corner at the pen position.
    virtual void PrintText(std::string_view text) = 0;

    virtual void SetPenX(float x) = 0;
    virtual void SetPenY(float y) = 0;
    virtual void SetPenWidth(int16_t pixels) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    virtual void SetFillMode(FillMode mode) = 0;
    virtual void SetPenColor(Color color) = 0;

    // The marks in order, each as DrawDot, LineTo or DrawCircle of `radius`
    // would draw it; a sampler hands them over in batches.
    virtual void DrawMarks(std::span<const Mark> marks, float radius);
    // The same, with what the marks come to in device pixels worked out
    // already (canvas/DeviceMarks.h), which a surface that draws pixels may use.
    virtual void DrawPrepared(std::span<const Mark> marks, float radius, const PreparedMarks& prepared) {
        (void)prepared;
        DrawMarks(marks, radius);
    }
    // The pixel grid, when this surface draws pixels and nothing watches its
    // calls: then the second of two equal marks in a row may be left out.
    virtual std::optional<PixelGrid> Grid() const { return std::nullopt; }
    // The grid this surface will have after SetScale(left, top, right,
    // bottom) and SetPenWidth(penWidth), for working out marks before those
    // calls are made; only a surface that tells a Grid tells this.
    virtual std::optional<PixelGrid> GridAfter(float left, float top, float right, float bottom,
                                               int16_t penWidth) const {
        (void)left, (void)top, (void)right, (void)bottom, (void)penWidth;
        return std::nullopt;
    }

    // Shows the image on screen at once.
    virtual void Refresh() = 0;
    // Makes the image the surface's picture, which printing copies.
    virtual void KeepImage() = 0;
};

// The standard 16-colour palette.
Color PaletteColor(int index);

}  // namespace zu

#pragma once
// The drawing surface the plane, the graphs and the sketch are drawn on.
// Positions are user coordinates set by SetScale; sizes of pens are pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

using Color = uint32_t;  // 0xRRGGBB

enum class PenStyle : int16_t { Solid = 0, Dotted = 2 };
enum class FillMode : int16_t { Filled = 0, Hollow = 1 };

// How a surface that draws pixels puts user coordinates onto them: device
// pixel = user coordinate * s + o. Two marks of one kind and pen whose
// positions snap to the same pixel draw the same pixels.
struct PixelGrid {
    double sx = 1, ox = 0, sy = 1, oy = 0;
    int width = 0, height = 0;  // the image, in device pixels
    int penWidth = 1;           // the pen as it draws now, in device pixels

    bool operator==(const PixelGrid&) const = default;

    double X(double x) const { return x * sx + ox; }
    double Y(double y) const { return y * sy + oy; }
    // The pixel whose centre is nearest: halves go right and down.
    static int Snap(double v) {
        const double t = v + 0.5;
        const int i = static_cast<int>(t);
        return i - (t < i ? 1 : 0);
    }
    // Positions past this many pixels from the corner are far off: no mark
    // reaches the surface from there, and every one still snaps to an int.
    static constexpr int kFarOff = 1'000'000;
};

// A mark that stands over the drawing for a while (a pick in the table of
// values, the crossings of two graphs), in user coordinates; its sizes are
// fixed in window pixels. A dashed line from (x1, y1) to (x2, y2) two pixels
// wide, a disc four pixels in radius, or a ring six pixels in radius and two
// wide, at (x1, y1); or a label: `text` in black on white in a box edged in
// the colour, beside (x1, y1), kept inside -x2..x2 by -y2..y2.
struct OverMark {
    enum class Shape : int16_t { DashedLine, Disc, Ring, Label };
    Shape shape = Shape::Disc;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = 0;
    std::string text;
    bool operator==(const OverMark&) const = default;
};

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

    // The pixel grid, when this surface draws pixels: what lands on one
    // pixel draws alike there, and a sampler need not hand over every sample.
    virtual std::optional<PixelGrid> Grid() const { return std::nullopt; }

    // Marks over the image until the next call: the image under them is kept
    // as it was, and comes back whole when they go (an empty list). A mark
    // drawn on the image takes them away until they are given again.
    virtual void Over(const std::vector<OverMark>& marks) { (void)marks; }

    // Shows the image on screen at once.
    virtual void Refresh() = 0;
    // Makes the image the surface's picture, which printing copies.
    virtual void KeepImage() = 0;
};

// The standard 16-colour palette.
Color PaletteColor(int index);

}  // namespace zu

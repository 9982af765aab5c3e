#pragma once
// Surfaces for tests and benchmarks: one that passes every sample on as its
// own call, one that draws nothing, and glyphs that need no font.

#include "canvas/RasterSurface.h"
#include "canvas/TeeSurface.h"

namespace zu::test {

// A tee that tells no pixel grid, so that every sample reaches the target
// as its own call: the plain in-order drawing that the drawing by spots
// must match, pixel for pixel.
class InOrderSurface : public TeeSurface {
public:
    using TeeSurface::TeeSurface;
    std::optional<PixelGrid> Grid() const override { return std::nullopt; }
};

// Draws nothing: for timing what comes before the drawing.
class NullSurface : public Surface {
public:
    void SetScale(float, float, float, float) override {}
    void Clear() override {}
    void DrawLine(float, float, float, float, std::optional<Color>) override {}
    void LineTo(float, float) override {}
    void DrawDot(float, float) override {}
    void DrawCircle(float, float, float, std::optional<Color>) override {}
    void PrintText(std::string_view) override {}
    void SetPenX(float) override {}
    void SetPenY(float) override {}
    void SetPenWidth(int16_t) override {}
    void SetPenStyle(PenStyle) override {}
    void SetFillMode(FillMode) override {}
    void SetPenColor(Color) override {}
    void Refresh() override {}
    void KeepImage() override {}
};

// Text as blocks: each character a filled box of 5 x 9 window pixels (a
// minus a thin bar across its middle) with a gap after it, so that labels
// have pixels without a font.
class BlockGlyphs : public GlyphSource {
public:
    TextMask Render(std::string_view text, double deviceRatio) override;
    double LineHeight() override { return 12; }
};

}  // namespace zu::test

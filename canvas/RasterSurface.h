#pragma once
// The drawing surface of the program: a persistent image of 32-bit pixels
// that every mark is written into, hard-edged. The window and the web page
// show its pixels; text comes from a glyph source each of them supplies,
// since fonts are theirs.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "canvas/Raster.h"
#include "canvas/ScaleMap.h"
#include "canvas/Surface.h"

namespace zu {

// A rectangle of pixels; empty when w or h is 0.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    void Unite(const PixelRect& r);
    bool operator==(const PixelRect&) const = default;
};

// Text as coverage: the pixels of `text` in the surface's font, at the
// surface's device pixels, with the pen's top-left corner at `origin` inside
// the mask.
struct TextMask {
    std::vector<uint8_t> alpha;
    int width = 0, height = 0;
    int originX = 0, originY = 0;
};

class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    virtual TextMask Render(std::string_view text, double deviceRatio) = 0;
    // The height of one line of text, in window pixels.
    virtual double LineHeight() = 0;
};

// Told when the image changes: `Changed` once the first mark after the last
// TakeChanged is drawn, `ShowNow` on Refresh.
class Screen {
public:
    virtual ~Screen() = default;
    virtual void Changed() = 0;
    virtual void ShowNow() = 0;
};

// The white round a label's glyphs, in device pixels: three window pixels,
// so that no grid line comes near a minus (a line at a minus reads as a
// plus, a stub under it as nothing).
inline int LabelMargin(double ratio) { return std::max(3, static_cast<int>(std::lround(3 * ratio))); }

// `whole` ("-40") with its minus moved left until a column of pixels clear of
// ink stands between it and the digits `rest` ("40") shows; as it was when
// one already does.
TextMask ClearOfMinus(const TextMask& whole, const TextMask& rest);

class RasterSurface : public Surface {
public:
    using Surface::DrawCircle;
    using Surface::DrawLine;

    // `width` and `height` in window pixels; the image has `deviceRatio`
    // times as many in each direction.
    RasterSurface(int width, int height, double deviceRatio, GlyphSource& glyphs, Screen* screen = nullptr);

    void SetScale(float left, float top, float right, float bottom) override;
    void Clear() override;
    void DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> color) override;
    void LineTo(float x, float y) override;
    void DrawDot(float x, float y) override;
    void DrawCircle(float x, float y, float radius, std::optional<Color> color) override;
    void PrintText(std::string_view text) override;
    void SetPenX(float x) override;
    void SetPenY(float y) override;
    void SetPenWidth(int16_t pixels) override;
    void SetPenStyle(PenStyle style) override;
    void SetFillMode(FillMode mode) override;
    void SetPenColor(Color color) override;
    std::optional<PixelGrid> Grid() const override { return grid_; }
    void Over(const std::vector<OverMark>& marks) override;
    void Refresh() override;
    void KeepImage() override {}

    // The image, 0xFFRRGGBB, in device pixels.
    const PixelBuffer& Pixels() const { return buffer_; }
    double DeviceRatio() const { return ratio_; }
    // User coordinates of the surface, and its size in window pixels.
    const ScaleMap& Map() const { return map_; }
    FillMode Fill() const { return fill_; }
    // The window pixels changed since the last call.
    PixelRect TakeChanged();
    // Text glyphs come anew (the font changed).
    void ForgetText();

private:
    struct Label {
        MaskStamp ink;  // the text's pixels
        // The white box behind them: their bounds and LabelMargin more all
        // round, from the mask's top-left.
        int boxX, boxY, boxW, boxH;
        int originX, originY;
    };
    const Label& LabelOf(std::string_view text);
    int DeviceWidth() const;
    // Device pixels x0..x1, y0..y1 changed: kept as one rectangle.
    void Touch(int x0, int y0, int x1, int y1) {
        if (changedX1_ < changedX0_) {
            changedX0_ = x0, changedY0_ = y0, changedX1_ = x1, changedY1_ = y1;
            if (screen_) screen_->Changed();
            return;
        }
        changedX0_ = std::min(changedX0_, x0), changedY0_ = std::min(changedY0_, y0);
        changedX1_ = std::max(changedX1_, x1), changedY1_ = std::max(changedY1_, y1);
    }
    void Segment(float x1, float y1, float x2, float y2, Color color);
    int OnEdge(int at, double device, int deviceSize, int windowSize) const;
    // The marks over the image taken away before anything is drawn on it.
    void Under() {
        if (!overPixels_.empty() && overRaised_) Lift();
    }
    void Lift();
    void Raise();

    // A pixel the marks over the image set: where, and to what.
    struct OverPixel {
        size_t at;
        uint32_t color;
    };
    std::vector<OverPixel> OverPixelsOf(const std::vector<OverMark>& marks);

    int width_, height_;
    double ratio_;
    GlyphSource& glyphs_;
    Screen* screen_;
    std::vector<uint32_t> pixels_;
    PixelBuffer buffer_;
    Raster raster_;
    ScaleMap map_;
    PixelGrid grid_;
    std::unordered_map<std::string, Label> labels_;  // each text, rendered once
    int changedX0_ = 0, changedY0_ = 0, changedX1_ = -1, changedY1_ = -1;  // none while x1 < x0
    float penX_ = 0, penY_ = 0;
    int16_t penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    FillMode fill_ = FillMode::Hollow;
    Color penColor_ = 0x000000;
    std::vector<OverMark> overMarks_;
    std::vector<OverPixel> overPixels_;
    std::vector<uint32_t> under_;  // the image's pixels under them, while they stand
    PixelRect overBounds_;          // in device pixels
    bool overRaised_ = false;
};

}  // namespace zu

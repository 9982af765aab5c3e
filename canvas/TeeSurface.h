#pragma once
// A surface that passes every call to an observer first and then to the
// surface that really draws. A window given an observer draws through one,
// so whoever links the libraries can watch every drawing call it makes.

#include "canvas/Surface.h"

namespace zu {

class TeeSurface : public Surface {
public:
    using Surface::DrawCircle;
    using Surface::DrawLine;

    TeeSurface(Surface& observer, Surface& target) : observer_(observer), target_(target) {}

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
    void DrawMarks(std::span<const Mark> marks, float radius) override;
    void Refresh() override;
    void KeepImage() override;

private:
    Surface& observer_;
    Surface& target_;
};

}  // namespace zu

namespace zu {

// A tee whose batches of marks reach both sides as the single calls they
// stand for, and that tells no pixel grid: the plain in-order drawing that
// the batched and reduced drawing must match, pixel for pixel.
class InOrderSurface : public TeeSurface {
public:
    using TeeSurface::TeeSurface;
    void DrawMarks(std::span<const Mark> marks, float radius) override { Surface::DrawMarks(marks, radius); }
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
    void DrawMarks(std::span<const Mark>, float) override {}
    void Refresh() override {}
    void KeepImage() override {}
};

}  // namespace zu

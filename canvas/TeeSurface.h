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
    // The target's grid: the observer sees the calls the target is given,
    // and the target draws as it would without an observer.
    std::optional<PixelGrid> Grid() const override { return target_.Grid(); }
    void Over(const std::vector<OverMark>& marks) override;
    void Refresh() override;
    void KeepImage() override;

private:
    Surface& observer_;
    Surface& target_;
};

}  // namespace zu

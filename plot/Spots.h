#pragma once
// Where a mark lands on a surface that draws pixels: on one pixel, or so
// far beyond an edge that nothing of it shows. Marks of one kind in one
// cell draw alike (beyond an edge: nothing), which is what lets a sweep be
// drawn by its cells rather than by its samples.

#include <algorithm>
#include <climits>
#include <cmath>

#include "canvas/Surface.h"

namespace zu {

// Eight bytes, compared at once: the pixel, or, off the image (and for a
// sample not drawn at all), px is kOff and py says which way.
struct Spot {
    enum class Where : int { Pixel, Above, Below, Left, Right, Undrawn };
    static constexpr int kOff = INT_MIN;  // no pixel: every position snaps well inside the int range
    int px = 0, py = 0;

    static constexpr Spot Off(Where where) { return {kOff, static_cast<int>(where)}; }
    static constexpr Spot At(int px, int py) { return {px, py}; }
    Where where() const { return px == kOff ? static_cast<Where>(py) : Where::Pixel; }
    bool operator==(const Spot&) const = default;
};

class SpotMap {
public:
    // `reach`: how far past its own pixel a mark draws, in device pixels.
    SpotMap(const PixelGrid& grid, double reach)
        : g_(grid), far_(reach + 1), farX_(grid.width + reach + 1), farY_(grid.height + reach + 1) {}

    const PixelGrid& Grid() const { return g_; }

    [[gnu::always_inline]] Spot Of(float x, float y) const { return Classify(g_.X(x), g_.Y(y)); }

    // Whether every point of the box lies in one cell, and which.
    bool One(float xlo, float xhi, float ylo, float yhi, Spot& out) const {
        const double x1 = g_.X(xlo), x2 = g_.X(xhi), y1 = g_.Y(ylo), y2 = g_.Y(yhi);
        const double left = std::min(x1, x2), right = std::max(x1, x2);
        const double top = std::min(y1, y2), bottom = std::max(y1, y2);
        if (!(left <= right) || !(top <= bottom)) return false;  // NaN
        if (bottom < -far_) return Set(out, Spot::Where::Above);
        if (top > farY_) return Set(out, Spot::Where::Below);
        if (top < -far_ || bottom > farY_) return false;
        if (right < -far_) return Set(out, Spot::Where::Left);
        if (left > farX_) return Set(out, Spot::Where::Right);
        if (left < -far_ || right > farX_) return false;
        const int px = PixelGrid::Snap(left), py = PixelGrid::Snap(top);
        if (px != PixelGrid::Snap(right) || py != PixelGrid::Snap(bottom)) return false;
        out = Spot::At(px, py);
        return true;
    }

private:
    [[gnu::always_inline]] Spot Classify(double x, double y) const {
        // On the image or near it, the usual case: one test (NaN fails it).
        if (y >= -far_ && y <= farY_ && x >= -far_ && x <= farX_)
            return Spot::At(PixelGrid::Snap(x), PixelGrid::Snap(y));
        if (y < -far_) return Spot::Off(Spot::Where::Above);
        if (y > farY_) return Spot::Off(Spot::Where::Below);
        if (x < -far_) return Spot::Off(Spot::Where::Left);
        if (x > farX_) return Spot::Off(Spot::Where::Right);
        return Spot::Off(Spot::Where::Above);  // what is left is NaN: nowhere on the image
    }
    static bool Set(Spot& out, Spot::Where where) {
        out = Spot::Off(where);
        return true;
    }

    PixelGrid g_;
    double far_, farX_, farY_;
};

}  // namespace zu

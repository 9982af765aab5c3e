#pragma once
// Where a mark lands on a surface that draws pixels: on one pixel, or so
// far beyond an edge that nothing of it shows. Marks of one kind in one
// cell draw alike (beyond an edge: nothing), which is what lets a sweep be
// drawn by its cells rather than by its samples.

#include <algorithm>
#include <cmath>

#include "canvas/Surface.h"

namespace zu {

struct Spot {
    enum class Where : uint8_t { Pixel, Above, Below, Left, Right };
    Where where = Where::Pixel;
    int px = 0, py = 0;  // the pixel, for Where::Pixel

    bool operator==(const Spot&) const = default;
};

class SpotMap {
public:
    // `reach`: how far past its own pixel a mark draws, in device pixels.
    SpotMap(const PixelGrid& grid, double reach)
        : g_(grid), far_(reach + 1), farX_(grid.width + reach + 1), farY_(grid.height + reach + 1) {}

    const PixelGrid& Grid() const { return g_; }

    Spot Of(float x, float y) const { return Classify(g_.X(x), g_.Y(y)); }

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
        out = {Spot::Where::Pixel, px, py};
        return true;
    }

private:
    Spot Classify(double x, double y) const {
        if (y < -far_) return {Spot::Where::Above, 0, 0};
        if (y > farY_) return {Spot::Where::Below, 0, 0};
        if (x < -far_) return {Spot::Where::Left, 0, 0};
        if (x > farX_) return {Spot::Where::Right, 0, 0};
        if (!(x == x) || !(y == y)) return {Spot::Where::Above, 0, 0};  // NaN: nowhere on the image
        return {Spot::Where::Pixel, PixelGrid::Snap(x), PixelGrid::Snap(y)};
    }
    static bool Set(Spot& out, Spot::Where where) {
        out = {where, 0, 0};
        return true;
    }

    PixelGrid g_;
    double far_, farX_, farY_;
};

}  // namespace zu

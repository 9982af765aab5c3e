#pragma once
// Maps the user coordinates set by SetScale onto the surface's pixels.

namespace zu {

struct ScaleMap {
    double left = 0;
    double top = 0;
    double right = 1;
    double bottom = 1;
    double width = 1;   // surface size in window pixels
    double height = 1;

    double ToPixelY(double y) const { return (y - top) * height / (bottom - top); }
    double ToUserX(double px) const { return left + px * (right - left) / width; }
    double ToUserY(double py) const { return top + py * (bottom - top) / height; }
    // Pixels per x unit (radii of circles are given in x units).
    double XScale() const { return width / (right - left); }
    double YScale() const { return height / (bottom - top); }
};

}  // namespace zu

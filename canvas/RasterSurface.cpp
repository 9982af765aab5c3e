#include "canvas/RasterSurface.h"

#include <algorithm>
#include <cmath>

namespace zu {
namespace {

// Colours come as 0xRRGGBB while the buffer holds 0xAARRGGBB, so this is or-ed in before drawing.
constexpr uint32_t kOpaque = 0xFF000000U;
constexpr uint32_t kWhite = 0xFFFFFFFFU;

// Near enough to snap; anything further is off the image.
bool OnImage(double dx, double dy) {
    // NaN compares false and is refused too, so Snap only gets values that fit an int.
    return std::abs(dx) < PixelGrid::kFarOff && std::abs(dy) < PixelGrid::kFarOff;
}

}  // namespace

void PixelRect::Unite(const PixelRect& r) {
    if (r.Empty()) return;
    if (Empty()) {
        *this = r;
        return;
    }
    // The far edges are taken before x and y move, since w and h count from the old corner.
    const int x1 = std::max(x + w, r.x + r.w), y1 = std::max(y + h, r.y + r.h);
    x = std::min(x, r.x);
    y = std::min(y, r.y);
    w = x1 - x;
    h = y1 - y;
}

RasterSurface::RasterSurface(int width, int height, double deviceRatio, GlyphSource& glyphs, Screen* screen)
    : width_(width), height_(height), ratio_(deviceRatio), glyphs_(glyphs), screen_(screen) {
    const int w = static_cast<int>(std::lround(width * ratio_)), h = static_cast<int>(std::lround(height * ratio_));
    pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), kWhite);
    // The buffer points into pixels_, so resizing that vector would require setting this and
    // attaching it again.
    buffer_ = {pixels_.data(), w, h, w};
    raster_.Attach(buffer_);
    map_.width = width;
    map_.height = height;
    grid_.width = w;
    grid_.height = h;
    grid_.penWidth = DeviceWidth();
    // At first one user unit is one window pixel, with the origin at the top left.
    SetScale(0, 0, static_cast<float>(width), static_cast<float>(height));
}

int RasterSurface::DeviceWidth() const {
    // Never below 1, which the dotted line relies on: its dash spacing is a remainder by three
    // widths. Width 1 at ratio 1.5 rounds to 2.
    return std::max(1, static_cast<int>(std::lround(std::max<int16_t>(penWidth_, 1) * ratio_)));
}

PixelRect RasterSurface::TakeChanged() {
    const int x0 = std::max(changedX0_, 0), y0 = std::max(changedY0_, 0);
    const int x1 = std::min(changedX1_, buffer_.width - 1), y1 = std::min(changedY1_, buffer_.height - 1);
    // Emptied before the early return, so that the next mark calls Changed again even if this area
    // was off the image.
    changedX0_ = changedY0_ = 0;
    changedX1_ = changedY1_ = -1;
    if (x0 > x1 || y0 > y1) return {};
    const PixelRect r{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    // Device pixels back to the window pixels that show them, rounded outward.
    const int wx0 = static_cast<int>(std::floor(r.x / ratio_)), wy0 = static_cast<int>(std::floor(r.y / ratio_));
    // At ratio 1.5, device pixels 3 to 6 give window pixels 2 up to but not including 5. Rounding
    // up may pass the window's edge, hence the min below.
    const int wx1 = static_cast<int>(std::ceil((r.x + r.w) / ratio_));
    const int wy1 = static_cast<int>(std::ceil((r.y + r.h) / ratio_));
    return {wx0, wy0, std::min(wx1, width_) - wx0, std::min(wy1, height_) - wy0};
}

void RasterSurface::SetScale(float left, float top, float right, float bottom) {
    map_.left = left;
    map_.top = top;
    map_.right = right;
    map_.bottom = bottom;
    grid_.sx = map_.XScale() * ratio_;
    grid_.ox = -map_.left * grid_.sx;
    grid_.sy = map_.YScale() * ratio_;
    grid_.oy = -map_.top * grid_.sy;
    // The marks over the drawing stand at user coordinates: at another
    // scale their pixels are others, worked out again when they are given.
    Under();
    overMarks_.clear();
    overPixels_.clear();
}

void RasterSurface::Clear() {
    Under();
    raster_.Fill(kWhite);
    Touch(0, 0, buffer_.width - 1, buffer_.height - 1);
    penX_ = 0;
    penY_ = 0;
}

void RasterSurface::Segment(float x1, float y1, float x2, float y2, Color color) {
    const double ax = grid_.X(x1), ay = grid_.Y(y1), bx = grid_.X(x2), by = grid_.Y(y2);
    const int w = grid_.penWidth;
    int e[4];
    if (!Raster::SnapLine(ax, ay, bx, by, w, buffer_.width, buffer_.height, e)) return;
    // Only lines drawn straight along an axis (the grid's), not a curve's
    // step that happens to snap so: a curve leaving the image is cut there.
    if (x1 == x2 && e[0] == e[2]) e[0] = e[2] = OnEdge(e[0], ax, buffer_.width, width_);
    if (y1 == y2 && e[1] == e[3]) e[1] = e[3] = OnEdge(e[1], ay, buffer_.height, height_);
    raster_.Line(e[0], e[1], e[2], e[3], w, color | kOpaque, penStyle_ == PenStyle::Dotted);
    Touch(std::min(e[0], e[2]) - w, std::min(e[1], e[3]) - w, std::max(e[0], e[2]) + w, std::max(e[1], e[3]) + w);
}

// A line along the image's edge shows as wide as it does at ratio 1, scaled:
// a band centred on the edge would lose half of itself there (a 1-pixel line
// at 2 would show 1 device pixel of 2). `at` is the band's device centre,
// `device` where it was asked for; the centre to draw it at is returned.
int RasterSurface::OnEdge(int at, double device, int deviceSize, int windowSize) const {
    const int w = grid_.penWidth, half = w / 2;
    const bool before = at - half < 0, after = at - half + w > deviceSize;
    if (before == after) return at;  // inside, or wider than the image
    const int pen = std::max<int>(penWidth_, 1);
    const int from = std::max(0, Raster::Snap(device / ratio_) - pen / 2);
    const int to = std::min(windowSize, Raster::Snap(device / ratio_) - pen / 2 + pen);
    if (to <= from) return at;  // off the image at ratio 1 too
    if (before) return static_cast<int>(std::lround(to * ratio_)) - w + half;
    return static_cast<int>(std::lround(from * ratio_)) + half;
}

void RasterSurface::DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> color) {
    Under();
    Segment(x1, y1, x2, y2, color.value_or(penColor_));
    penX_ = x2;
    penY_ = y2;
}

void RasterSurface::LineTo(float x, float y) {
    Under();
    Segment(penX_, penY_, x, y, penColor_);
    penX_ = x;
    penY_ = y;
}

void RasterSurface::DrawDot(float x, float y) {
    Under();
    const double dx = grid_.X(x), dy = grid_.Y(y);
    if (OnImage(dx, dy)) {
        const int px = Raster::Snap(dx), py = Raster::Snap(dy), w = grid_.penWidth;
        raster_.Dot(px, py, w, penColor_ | kOpaque);
        Touch(px - w, py - w, px + w, py + w);
    }
    penX_ = x;
    penY_ = y;
}

void RasterSurface::DrawCircle(float x, float y, float radius, std::optional<Color> color) {
    Under();
    const double dx = grid_.X(x), dy = grid_.Y(y);
    const double r = radius * grid_.sx;
    if (OnImage(dx, dy) && r < 1e4 && r >= 0) {
        const int px = Raster::Snap(dx), py = Raster::Snap(dy);
        const CircleStamp& stamp = raster_.Stamp(r, grid_.penWidth, fill_ == FillMode::Filled);
        raster_.Circle(px, py, stamp, color.value_or(penColor_) | kOpaque);
        Touch(px - stamp.extent, py - stamp.extent, px + stamp.extent, py + stamp.extent);
    }
    penX_ = x;
    penY_ = y;
}

void RasterSurface::PrintText(std::string_view text) {
    Under();
    const double dx = grid_.X(penX_), dy = grid_.Y(penY_);
    if (OnImage(dx, dy)) {
        const Label& l = LabelOf(text);
        const int x = Raster::Snap(dx) - l.originX, y = Raster::Snap(dy) - l.originY;
        // A white box first, so that no line runs through or up to the text:
        // a minus on a line would read as nothing, a line through it as a plus,
        // a line between a minus and its digits as a bar.
        if (l.boxW > 0) {
            raster_.Rect(x + l.boxX, y + l.boxY, l.boxW, l.boxH, kWhite);
            Touch(x + l.boxX, y + l.boxY, x + l.boxX + l.boxW - 1, y + l.boxY + l.boxH - 1);
        }
        raster_.Stamp(x, y, l.ink, penColor_ | kOpaque);
    }
    // Like a printed line: the pen goes to the start of the next line.
    penX_ = static_cast<float>(map_.left);
    penY_ = static_cast<float>(map_.ToUserY(map_.ToPixelY(penY_) + glyphs_.LineHeight()));
}

namespace {

bool Inked(const TextMask& m, int x, int y) {
    return x >= 0 && y >= 0 && x < m.width && y < m.height && m.alpha[static_cast<size_t>(y * m.width + x)] >= 128;
}

}  // namespace

// A minus set close to a digit that leans towards it (the 4's diagonal) reads
// as one long-armed glyph: the minus is moved left until a clear column of
// pixels stands between them. The digits stay where the whole text has them,
// found where the rest rendered alone fits the whole best.
TextMask ClearOfMinus(const TextMask& whole, const TextMask& rest) {
    const int dy = whole.originY - rest.originY;
    int best = 0, bestScore = -1;
    for (int dx = -rest.width; dx <= whole.width; ++dx) {
        int score = 0;
        for (int y = 0; y < rest.height; ++y)
            for (int x = 0; x < rest.width; ++x)
                if (Inked(rest, x, y)) score += Inked(whole, x + dx, y + dy) ? 1 : -1;
        if (score > bestScore) bestScore = score, best = dx;
    }
    // The minus: what of the whole the rest does not explain.
    int minusRight = -1, restLeft = whole.width;
    std::vector<char> minus(whole.alpha.size());
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            if (!Inked(whole, x, y)) continue;
            if (Inked(rest, x - best, y - dy)) {
                restLeft = std::min(restLeft, x);
            } else {
                minus[static_cast<size_t>(y * whole.width + x)] = 1;
                minusRight = std::max(minusRight, x);
            }
        }
    }
    if (minusRight < 0 || restLeft == whole.width || minusRight < restLeft - 1) return whole;
    const int shift = minusRight - restLeft + 2;
    TextMask out;
    out.width = whole.width + shift;
    out.height = whole.height;
    out.originX = whole.originX + shift;
    out.originY = whole.originY;
    out.alpha.assign(static_cast<size_t>(out.width * out.height), 0);
    for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
            const size_t from = static_cast<size_t>(y * whole.width + x);
            const uint8_t a = minus[from] ? uint8_t{255} : whole.alpha[from];
            // Faint edge pixels of the rest stay; the minus goes whole.
            if (!minus[from] && a == 0) continue;
            out.alpha[static_cast<size_t>(y * out.width + x + (minus[from] ? 0 : shift))] = a;
        }
    }
    return out;
}

const RasterSurface::Label& RasterSurface::LabelOf(std::string_view text) {
    auto it = labels_.find(std::string(text));
    if (it != labels_.end()) return it->second;
    if (labels_.size() > 256) labels_.clear();
    TextMask mask = glyphs_.Render(text, ratio_);
    if (text.size() > 1 && text[0] == '-') mask = ClearOfMinus(mask, glyphs_.Render(text.substr(1), ratio_));
    // The bounds of the pixels the stamp sets (covered at least half).
    int x0 = mask.width, y0 = mask.height, x1 = -1, y1 = -1;
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            if (mask.alpha[static_cast<size_t>(y * mask.width + x)] < 128) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    const int reach = LabelMargin(ratio_);
    const CoverageMask ink{mask.alpha.data(), mask.width, mask.height, mask.width};
    Label l{MaskStamp(ink, buffer_.stride), 0, 0, 0, 0, mask.originX, mask.originY};
    if (x1 >= 0) {
        l.boxX = x0 - reach;
        l.boxY = y0 - reach;
        l.boxW = x1 - x0 + 1 + 2 * reach;
        l.boxH = y1 - y0 + 1 + 2 * reach;
    }
    return labels_.emplace(std::string(text), std::move(l)).first->second;
}

void RasterSurface::ForgetText() { labels_.clear(); }

void RasterSurface::SetPenX(float x) { penX_ = x; }
void RasterSurface::SetPenY(float y) { penY_ = y; }
void RasterSurface::SetPenWidth(int16_t pixels) {
    penWidth_ = pixels < 1 ? int16_t{1} : pixels;
    grid_.penWidth = DeviceWidth();
}
void RasterSurface::SetPenStyle(PenStyle style) { penStyle_ = style; }
void RasterSurface::SetFillMode(FillMode mode) { fill_ = mode; }
void RasterSurface::SetPenColor(Color color) { penColor_ = color; }

// ---- Marks over the image --------------------------------------------------

namespace {

// Window pixels of the marks over the image.
constexpr double kDashOn = 8, kDashOff = 5, kDashWidth = 2;
constexpr double kDiscRadius = 4, kRingRadius = 6, kRingWidth = 2;
// A label stands this far beside its point, up and to the right where it fits.
constexpr double kLabelAside = 10, kLabelAbove = 6;

}  // namespace

// Drawn once into a scratch image of their bounds, then kept as the pixels
// they set: raising and lifting them again costs as many pixels as they have.
std::vector<RasterSurface::OverPixel> RasterSurface::OverPixelsOf(const std::vector<OverMark>& marks) {
    const int W = buffer_.width, H = buffer_.height;
    const double k = ratio_;
    const int reach = static_cast<int>(std::ceil((kRingRadius + kRingWidth) * k)) + 2;
    // The bounds, clipped to the image.
    double x0 = W, y0 = H, x1 = -1, y1 = -1;
    auto cover = [&](double x, double y, double r) {
        x0 = std::min(x0, x - r), y0 = std::min(y0, y - r), x1 = std::max(x1, x + r), y1 = std::max(y1, y + r);
    };
    // Each label's text (rendered once, as the plane's labels are) and its
    // box, edged in the mark's colour, placed before the bounds are known.
    const int edge = std::max(1, static_cast<int>(std::lround(k)));
    struct Placed {
        Label text;
        int x = 0, y = 0, w = 0, h = 0;  // the edged box, in the image
    };
    std::vector<Placed> placed;
    for (const OverMark& m : marks) {
        cover(grid_.X(m.x1), grid_.Y(m.y1), reach);
        if (m.shape == OverMark::Shape::DashedLine) cover(grid_.X(m.x2), grid_.Y(m.y2), reach);
        if (m.shape != OverMark::Shape::Label) continue;
        Placed l{LabelOf(m.text)};
        if (l.text.boxW == 0) continue;
        l.w = l.text.boxW + 2 * edge, l.h = l.text.boxH + 2 * edge;
        const int px = Raster::Snap(grid_.X(m.x1)), py = Raster::Snap(grid_.Y(m.y1));
        const int left = Raster::Snap(grid_.X(-m.x2)), right = Raster::Snap(grid_.X(m.x2));
        const int top = Raster::Snap(grid_.Y(m.y2)), bottom = Raster::Snap(grid_.Y(-m.y2));
        const int aside = static_cast<int>(std::lround(kLabelAside * k)), above = static_cast<int>(std::lround(kLabelAbove * k));
        l.x = px + aside;
        if (l.x + l.w - 1 > right) l.x = px - aside - l.w + 1;
        l.y = py - above - l.h + 1;
        if (l.y < top) l.y = py + above;
        l.x = std::max(left, std::min(l.x, right - l.w + 1));
        l.y = std::max(top, std::min(l.y, bottom - l.h + 1));
        x0 = std::min<double>(x0, l.x), y0 = std::min<double>(y0, l.y);
        x1 = std::max<double>(x1, l.x + l.w - 1), y1 = std::max<double>(y1, l.y + l.h - 1);
        placed.push_back(std::move(l));
    }
    const int bx = std::max(0, static_cast<int>(std::floor(x0))), by = std::max(0, static_cast<int>(std::floor(y0)));
    const int ex = std::min(W - 1, static_cast<int>(std::ceil(x1))), ey = std::min(H - 1, static_cast<int>(std::ceil(y1)));
    if (ex < bx || ey < by) return {};
    const int bw = ex - bx + 1, bh = ey - by + 1;
    std::vector<uint32_t> scratch(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0);
    Raster r(PixelBuffer{scratch.data(), bw, bh, bw});
    auto put = [&](int x, int y, uint32_t c) {
        if (x >= 0 && y >= 0 && x < bw && y < bh) scratch[static_cast<size_t>(y) * static_cast<size_t>(bw) + static_cast<size_t>(x)] = c;
    };
    // Every pixel whose centre lies from `inner` to `outer` away from the point.
    auto annulus = [&](double cx, double cy, double inner, double outer, uint32_t c) {
        const int n = static_cast<int>(std::ceil(outer)) + 1;
        const int px = Raster::Snap(cx) - bx, py = Raster::Snap(cy) - by;
        for (int dy = -n; dy <= n; ++dy)
            for (int dx = -n; dx <= n; ++dx) {
                const double d = std::hypot(dx, dy);
                if (d >= inner && d <= outer) put(px + dx, py + dy, c);
            }
    };
    size_t label = 0;
    for (const OverMark& m : marks) {
        const uint32_t c = m.color | kOpaque;
        const double ax = grid_.X(m.x1) - bx, ay = grid_.Y(m.y1) - by;
        switch (m.shape) {
        case OverMark::Shape::Label: {
            if (label >= placed.size()) break;
            // Black text on white, edged in the graph's colour: it reads on any
            // part of the plane, and says whose value it is.
            const Placed& l = placed[label++];
            r.Rect(l.x - bx, l.y - by, l.w, l.h, c);
            r.Rect(l.x - bx + edge, l.y - by + edge, l.w - 2 * edge, l.h - 2 * edge, kWhite);
            r.Stamp(l.x - bx + edge - l.text.boxX, l.y - by + edge - l.text.boxY, l.text.ink, kOpaque);
            break;
        }
        case OverMark::Shape::Disc: annulus(ax + bx, ay + by, 0, kDiscRadius * k, c); break;
        case OverMark::Shape::Ring:
            annulus(ax + bx, ay + by, (kRingRadius - kRingWidth / 2) * k, (kRingRadius + kRingWidth / 2) * k, c);
            break;
        case OverMark::Shape::DashedLine: {
            double sx = ax, sy = ay, tx = grid_.X(m.x2) - bx, ty = grid_.Y(m.y2) - by;
            if (!ClipSegment(sx, sy, tx, ty, -reach, -reach, bw + reach, bh + reach)) break;
            const double length = std::hypot(tx - sx, ty - sy);
            if (!(length > 0)) break;
            const double ux = (tx - sx) / length, uy = (ty - sy) / length;
            const int width = std::max(1, static_cast<int>(std::lround(kDashWidth * k)));
            for (double at = 0; at < length; at += (kDashOn + kDashOff) * k) {
                const double to = std::min(length, at + kDashOn * k);
                r.Line(sx + ux * at, sy + uy * at, sx + ux * to, sy + uy * to, width, c, false);
            }
            break;
        }
        }
    }
    std::vector<OverPixel> pixels;
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            if (const uint32_t c = scratch[static_cast<size_t>(y) * static_cast<size_t>(bw) + static_cast<size_t>(x)])
                pixels.push_back({static_cast<size_t>(by + y) * static_cast<size_t>(buffer_.stride) + static_cast<size_t>(bx + x), c});
    return pixels;
}

void RasterSurface::Over(const std::vector<OverMark>& marks) {
    if (marks == overMarks_ && (overRaised_ || overPixels_.empty())) return;
    if (overRaised_) Lift();
    if (marks != overMarks_) {
        overMarks_ = marks;
        overPixels_ = OverPixelsOf(marks);
        overBounds_ = {};
        for (const OverPixel& p : overPixels_) {
            const int x = static_cast<int>(p.at % static_cast<size_t>(buffer_.stride));
            const int y = static_cast<int>(p.at / static_cast<size_t>(buffer_.stride));
            overBounds_.Unite({x, y, 1, 1});
        }
    }
    Raise();
}

void RasterSurface::Raise() {
    if (overPixels_.empty()) return;
    under_.resize(overPixels_.size());
    for (size_t i = 0; i < overPixels_.size(); ++i) {
        under_[i] = pixels_[overPixels_[i].at];
        pixels_[overPixels_[i].at] = overPixels_[i].color;
    }
    overRaised_ = true;
    Touch(overBounds_.x, overBounds_.y, overBounds_.x + overBounds_.w - 1, overBounds_.y + overBounds_.h - 1);
}

void RasterSurface::Lift() {
    for (size_t i = overPixels_.size(); i-- > 0;) pixels_[overPixels_[i].at] = under_[i];
    overRaised_ = false;
    Touch(overBounds_.x, overBounds_.y, overBounds_.x + overBounds_.w - 1, overBounds_.y + overBounds_.h - 1);
}

void RasterSurface::Refresh() {
    if (screen_) screen_->ShowNow();
}

}  // namespace zu

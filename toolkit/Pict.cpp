#include "toolkit/Pict.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "canvas/Mouse.h"

namespace zu {
namespace {

constexpr int kGlyphPad = 4;  // window pixels around a rendered text
constexpr uint32_t kOpaque = 0xFF000000U;
constexpr double kPrintDpi = 300;      // the surface on paper at least this sharp
constexpr int kMostEnlargement = 8;    // and no larger a copy than 8 x 8 of its pixels

int ButtonBits(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? MouseButton::kLeft : 0) | (b & Qt::RightButton ? MouseButton::kRight : 0) |
           (b & Qt::MiddleButton ? MouseButton::kMiddle : 0);
}

// Far enough inside the integer range to snap; anything further is off the image.
bool OnImage(double dx, double dy) { return std::abs(dx) < 1e6 && std::abs(dy) < 1e6; }

}  // namespace

Pict::Pict(QWidget* parent, QSize size) : QWidget(parent) {
    setObjectName("Pict");
    setFixedSize(size);
    setMouseTracking(true);  // the sketch must see moves without buttons, to end a stroke
    setAttribute(Qt::WA_OpaquePaintEvent);
    dpr_ = devicePixelRatioF();
    image_ = QImage(size * dpr_, QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr_);
    image_.fill(Qt::white);
    map_.width = size.width();
    map_.height = size.height();
}

Pict::~Pict() = default;

Raster& Pict::Pixels() {
    uchar* bits = image_.bits();  // detaches from any copy
    raster_.Attach({reinterpret_cast<uint32_t*>(bits), image_.width(), image_.height(),
                    image_.bytesPerLine() / 4});
    return raster_;
}

void Pict::Touched() {
    if (!updateQueued_) {
        updateQueued_ = true;
        update();
    }
}

int Pict::DeviceWidth(int16_t penWidth) const {
    return std::max(1, static_cast<int>(std::lround(std::max<int16_t>(penWidth, 1) * dpr_)));
}

PixelGrid Pict::GridOf(const ScaleMap& map, int16_t penWidth) const {
    PixelGrid g;
    g.sx = map.XScale() * dpr_;
    g.ox = -map.left * g.sx;
    g.sy = map.YScale() * dpr_;
    g.oy = -map.top * g.sy;
    g.width = image_.width();
    g.height = image_.height();
    g.lineReach = DeviceWidth(penWidth) + 2;  // the margin Raster::Line clips to
    return g;
}

void Pict::SetScale(float left, float top, float right, float bottom) {
    map_.left = left;
    map_.top = top;
    map_.right = right;
    map_.bottom = bottom;
    grid_ = GridOf(map_, penWidth_);
    if (penDrawn_) MovePen(penX_, penY_);  // the same pen, on the new pixels
}

void Pict::Clear() {
    Pixels().Fill(0xFFFFFFFFU);
    Touched();
    penX_ = 0;
    penY_ = 0;
    penDrawn_ = false;
}

void Pict::MovePen(float x, float y) { MovePen(x, y, PixelGrid::Pixel(grid_.X(x)), PixelGrid::Pixel(grid_.Y(y))); }



void Pict::Segment(float x1, float y1, float x2, float y2, Color color) {
    Pixels().Line(grid_.X(x1), grid_.Y(y1), grid_.X(x2), grid_.Y(y2), DeviceWidth(), color | kOpaque,
                  penStyle_ == PenStyle::Dotted);
    Touched();
}

void Pict::DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> color) {
    Segment(x1, y1, x2, y2, color.value_or(penColor_));
    MovePen(x2, y2);
}

// The single marks are batches of one: they draw exactly what they draw in a batch.
void Pict::LineTo(float x, float y) {
    const Mark k{x, y, MarkKind::Line};
    DrawMarks({&k, 1}, 0);
}

void Pict::DrawDot(float x, float y) {
    const Mark k{x, y, MarkKind::Dot};
    DrawMarks({&k, 1}, 0);
}

void Pict::DrawCircle(float x, float y, float radius, std::optional<Color> color) {
    const double dx = grid_.X(x), dy = grid_.Y(y);
    const double r = radius * grid_.sx;
    if (OnImage(dx, dy) && r < 1e4) {
        Pixels().Circle(Raster::Snap(dx), Raster::Snap(dy), r, DeviceWidth(), color.value_or(penColor_) | kOpaque,
                        fill_ == FillMode::Filled);
        Touched();
    }
    MovePen(x, y);
}

// The batch of a sweep: the same marks as the single calls, each worked out
// as device pixels and drawn with the stamp, the width and the colour found
// once for the batch.
void Pict::DrawMarks(std::span<const Mark> marks, float radius) {
    DevicePen pen{penX_, penY_, penPixelX_, penPixelY_, penDrawn_};
    Painter paint(*this, radius);
    ToDevice(marks, grid_, paint.width, radius * grid_.sx, pen, paint);
    if (pen.drawn) MovePen(pen.x, pen.y, pen.px, pen.py);
    Touched();
}

// Marks prepared elsewhere for this very grid and pen are only drawn.
void Pict::DrawPrepared(std::span<const Mark> marks, float radius, const PreparedMarks& prepared) {
    const PixelGrid& g = prepared.grid;
    const bool same = g.sx == grid_.sx && g.ox == grid_.ox && g.sy == grid_.sy && g.oy == grid_.oy &&
                      g.width == grid_.width && g.height == grid_.height;
    if (!prepared.ready || !same || prepared.width != DeviceWidth()) {
        DrawMarks(marks, radius);
        return;
    }
    Painter paint(*this, radius);
    for (const DeviceOp& op : prepared.ops) paint(op);
    MovePen(prepared.pen.x, prepared.pen.y, prepared.pen.px, prepared.pen.py);
    Touched();
}

Pict::Painter::Painter(Pict& pict, float radius)
    : raster(pict.Pixels()),
      width(pict.DeviceWidth()),
      color(pict.penColor_ | kOpaque),
      dotted(pict.penStyle_ == PenStyle::Dotted),
      filled(pict.fill_ == FillMode::Filled),
      radiusPixels(radius * pict.grid_.sx) {}

void Pict::Painter::operator()(const DeviceOp& op) {
    switch (op.kind) {
    case MarkKind::Dot: raster.Dot(op.x0, op.y0, width, color); break;
    case MarkKind::Line: raster.Line(op.x0, op.y0, op.x1, op.y1, width, color, dotted); break;
    case MarkKind::Circle:
        if (!stamp) stamp = &raster.Stamp(radiusPixels, width, filled);
        raster.Circle(op.x0, op.y0, *stamp, color);
        break;
    }
}

void Pict::PrintText(std::string_view text) {
    if (!fontReady_) {
        hardFont_ = font();
        hardFont_.setStyleStrategy(QFont::NoAntialias);  // hard-edged like every other mark
        lineHeight_ = QFontMetricsF(hardFont_).height();
        fontReady_ = true;
    }
    const double dx = grid_.X(penX_), dy = grid_.Y(penY_);
    if (OnImage(dx, dy)) {
        const Glyph& g = Glyphs(text);
        const int pad = static_cast<int>(kGlyphPad * dpr_);
        const int x = Raster::Snap(dx) - pad, y = Raster::Snap(dy) - pad;
        Raster& r = Pixels();
        // A white rim first, so that no grid line runs into a glyph: a minus
        // on a line would read as nothing, a line through it as a plus.
        r.Stamp(x, y, g.rim, 0xFFFFFFFFU);
        r.Stamp(x, y, g.ink, penColor_ | kOpaque);
        Touched();
    }
    // Like a printed line: the pen goes to the start of the next line.
    penX_ = static_cast<float>(map_.left);
    penY_ = static_cast<float>(map_.ToUserY(map_.ToPixelY(penY_) + lineHeight_));
    penDrawn_ = false;
}

void Pict::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        fontReady_ = false;
        glyphs_.clear();
    }
    QWidget::changeEvent(event);
}

void Pict::SetPenX(float x) {
    penX_ = x;
    penDrawn_ = false;
}
void Pict::SetPenY(float y) {
    penY_ = y;
    penDrawn_ = false;
}
void Pict::SetPenWidth(int16_t pixels) { penWidth_ = pixels < 1 ? int16_t{1} : pixels; }
void Pict::SetPenStyle(PenStyle style) { penStyle_ = style; }
void Pict::SetFillMode(FillMode mode) { fill_ = mode; }
void Pict::SetPenColor(Color color) { penColor_ = color; }

std::optional<PixelGrid> Pict::Grid() const { return GridOf(map_, penWidth_); }

std::optional<PixelGrid> Pict::GridAfter(float left, float top, float right, float bottom, int16_t penWidth) const {
    ScaleMap map = map_;
    map.left = left;
    map.top = top;
    map.right = right;
    map.bottom = bottom;
    return GridOf(map, penWidth);
}

void Pict::Refresh() { repaint(); }

// The image is the picture already; printing renders the widget, which copies it.
void Pict::KeepImage() {}

// Rendered once per text, with room for glyphs that reach past their advance
// and for the rim, which reaches one window pixel around the ink.
const Pict::Glyph& Pict::Glyphs(std::string_view text) {
    auto it = glyphs_.find(std::string(text));
    if (it != glyphs_.end()) return it->second;
    const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetricsF fm(hardFont_);
    QImage glyph(QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(q))) + 2 * kGlyphPad,
                       static_cast<int>(std::ceil(fm.height())) + 2 * kGlyphPad) * dpr_,
                 QImage::Format_ARGB32_Premultiplied);
    glyph.setDevicePixelRatio(dpr_);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setFont(hardFont_);
    p.setPen(Qt::black);
    p.drawText(QPointF(kGlyphPad, kGlyphPad + fm.ascent()), q);
    p.end();
    if (glyphs_.size() > 256) glyphs_.clear();
    const QImage ink = glyph.convertToFormat(QImage::Format_Alpha8);
    QImage rim(ink.size(), QImage::Format_Alpha8);
    rim.fill(0);
    const int reach = std::max(1, static_cast<int>(std::lround(dpr_)));
    for (int y = 0; y < ink.height(); ++y) {
        const uchar* src = ink.constScanLine(y);
        for (int x = 0; x < ink.width(); ++x) {
            if (src[x] < 128) continue;
            for (int ry = std::max(0, y - reach); ry <= std::min(ink.height() - 1, y + reach); ++ry) {
                uchar* dst = rim.scanLine(ry);
                for (int rx = std::max(0, x - reach); rx <= std::min(ink.width() - 1, x + reach); ++rx) dst[rx] = 255;
            }
        }
    }
    const std::ptrdiff_t stride = image_.bytesPerLine() / 4;
    auto pixels = [&](const QImage& mask) {
        return MaskStamp({mask.constBits(), mask.width(), mask.height(), mask.bytesPerLine()}, stride);
    };
    return glyphs_.emplace(std::string(text), Glyph{pixels(ink), pixels(rim)}).first->second;
}

void Pict::paintEvent(QPaintEvent* event) {
    updateQueued_ = false;
    QPainter p(this);
    const int k = Enlargement(p);
    if (k > 1) {
        // A page or a picture finer than the screen: the surface's own pixels,
        // each a k-by-k square, never smoothed, never compressed with loss.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setRenderHint(QPainter::LosslessImageRendering, true);
        p.drawImage(QRectF(rect()), image_.scaled(image_.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        return;
    }
    p.drawImage(event->rect(), image_, QRectF(QPointF(event->rect().topLeft()) * image_.devicePixelRatio(),
                                              QSizeF(event->rect().size()) * image_.devicePixelRatio()));
}

// How many of the target's pixels each of the image's pixels becomes: on a
// page enough for 300 dots per inch, on a picture as many as it has.
int Pict::Enlargement(QPainter& p) const {
    const double perWindowPixel = std::abs(p.deviceTransform().m11()) / dpr_;
    double k = perWindowPixel;
    if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf) {
        const QPaintDevice* page = p.paintEngine()->paintDevice();
        const double dotsPerInch = page ? page->logicalDpiX() : 300;
        k = perWindowPixel * kPrintDpi / dotsPerInch;
    }
    return std::clamp(static_cast<int>(std::ceil(k - 1e-6)), 1, kMostEnlargement);
}

void Pict::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit MouseDown(ButtonBits(event->button()), static_cast<float>(map_.ToUserX(at.x())),
                   static_cast<float>(map_.ToUserY(at.y())));
}

void Pict::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit MouseMove(ButtonBits(event->buttons()), static_cast<float>(map_.ToUserX(at.x())),
                   static_cast<float>(map_.ToUserY(at.y())));
}

}  // namespace zu

#include "toolkit/Pict.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "canvas/Mouse.h"
#include "toolkit/Accessible.h"

namespace zu {
namespace {

constexpr int kGlyphPad = 4;           // window pixels around a rendered text
constexpr int kMostEnlargement = 8;    // and no larger a copy than 8 x 8 of its pixels

int ButtonBits(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? MouseButton::kLeft : 0) | (b & Qt::RightButton ? MouseButton::kRight : 0) |
           (b & Qt::MiddleButton ? MouseButton::kMiddle : 0);
}

}  // namespace

Pict::Pict(QWidget* parent, QSize size) : QWidget(parent) {
    InstallAccessibility();
    setObjectName("Pict");
    // A Tab stop, so that a screen reader reaches the plane's words.
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(size);
    setMouseTracking(true);  // the sketch must see moves without buttons, to end a stroke
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_ = std::make_unique<RasterSurface>(size.width(), size.height(), devicePixelRatioF(),
                                               static_cast<GlyphSource&>(*this), static_cast<Screen*>(this));
    surface_->TakeChanged();
}

Pict::~Pict() = default;

void Pict::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    emit FocusChanged(true);
}

void Pict::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    emit FocusChanged(false);
}

void Pict::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    QString name;
    switch (event->key()) {
    case Qt::Key_Left: name = "ArrowLeft"; break;
    case Qt::Key_Right: name = "ArrowRight"; break;
    case Qt::Key_Up: name = "ArrowUp"; break;
    case Qt::Key_Down: name = "ArrowDown"; break;
    case Qt::Key_Home: name = "Home"; break;
    case Qt::Key_End: name = "End"; break;
    case Qt::Key_Escape: name = "Escape"; break;
    case Qt::Key_H: name = "h"; break;
    default: break;
    }
    bool taken = false;
    if (!name.isEmpty() && mods == Qt::NoModifier)
        emit KeyPressed(name, (event->modifiers() & Qt::ShiftModifier) != 0, &taken);
    if (taken) event->accept();
    else QWidget::keyPressEvent(event);
}

QImage Pict::Image() const {
    const PixelBuffer& b = surface_->Pixels();
    QImage image(reinterpret_cast<const uchar*>(b.bits), b.width, b.height, static_cast<qsizetype>(b.stride * 4),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(surface_->DeviceRatio());
    return image;
}

// The first mark after a repaint: the changed part is shown once the
// running handler is done, however many marks it draws.
void Pict::Changed() { QMetaObject::invokeMethod(this, &Pict::ShowChanged, Qt::QueuedConnection); }

void Pict::ShowNow() { ShowChanged(); }

void Pict::ShowChanged() {
    const PixelRect r = surface_->TakeChanged();
    if (!r.Empty()) update(QRect(r.x, r.y, r.w, r.h));
}

void Pict::PrepareFont() {
    if (fontReady_) return;
    hardFont_ = font();
    hardFont_.setStyleStrategy(QFont::NoAntialias);  // hard-edged like every other mark
    lineHeight_ = QFontMetricsF(hardFont_).height();
    fontReady_ = true;
}

double Pict::LineHeight() {
    PrepareFont();
    return lineHeight_;
}

// Rendered with room for glyphs that reach past their advance and for the
// rim the surface grows around them.
TextMask Pict::Render(std::string_view text, double deviceRatio) {
    PrepareFont();
    const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetricsF fm(hardFont_);
    QImage glyph(QSize(static_cast<int>(std::ceil(fm.horizontalAdvance(q))) + 2 * kGlyphPad,
                       static_cast<int>(std::ceil(fm.height())) + 2 * kGlyphPad) * deviceRatio,
                 QImage::Format_ARGB32_Premultiplied);
    glyph.setDevicePixelRatio(deviceRatio);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setFont(hardFont_);
    p.setPen(Qt::black);
    p.drawText(QPointF(kGlyphPad, kGlyphPad + fm.ascent()), q);
    p.end();
    const QImage alpha = glyph.convertToFormat(QImage::Format_Alpha8);
    TextMask mask;
    mask.width = alpha.width();
    mask.height = alpha.height();
    mask.alpha.resize(static_cast<size_t>(mask.width) * static_cast<size_t>(mask.height));
    for (int y = 0; y < mask.height; ++y)
        std::copy_n(alpha.constScanLine(y), mask.width, mask.alpha.data() + static_cast<size_t>(y * mask.width));
    mask.originX = mask.originY = static_cast<int>(kGlyphPad * deviceRatio);
    return mask;
}

void Pict::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        fontReady_ = false;
        surface_->ForgetText();
    }
    QWidget::changeEvent(event);
}

void Pict::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // A page recorded to be made on an errand draws the surface there, from
    // its own copy of the pixels, beneath what the window records.
    if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Picture) return;
    if (CopyInto(p, event->region())) return;
    // At a scale that is no whole multiple: the surface's own pixels, each a
    // k-by-k square, never smoothed, never compressed with loss.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    p.drawImage(QRectF(rect()), Enlarged(Image(), Enlargement(p)));
}

// Onto an image (the window's backing store, a picture) at a whole multiple
// of the surface's own pixels, they are copied straight in, each a k-by-k
// square: the painter would blend them through the gaps its children leave,
// on a pool of threads. The surface's pixels are opaque 0xFFRRGGBB, which
// every 32-bit image format reads alike.
bool Pict::CopyInto(QPainter& p, const QRegion& region) const {
    QPaintDevice* device = p.paintEngine() ? p.paintEngine()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return false;
    QImage& target = *static_cast<QImage*>(device);
    const QTransform t = p.deviceTransform();
    if (target.depth() != 32 || t.type() > QTransform::TxScale || t.m11() != t.m22() || t.m11() <= 0) return false;
    const double scale = t.m11(), per = scale / surface_->DeviceRatio();
    const int k = static_cast<int>(std::lround(per));
    if (k < 1 || std::abs(per - k) > 1e-9) return false;
    const PixelBuffer& b = surface_->Pixels();
    const int ox = static_cast<int>(std::lround(t.dx())), oy = static_cast<int>(std::lround(t.dy()));
    for (const QRect& r : region) {
        const int x0 = std::max({static_cast<int>(std::floor(r.left() * scale)), -ox, 0});
        const int y0 = std::max({static_cast<int>(std::floor(r.top() * scale)), -oy, 0});
        const int x1 = std::min({static_cast<int>(std::ceil((r.right() + 1) * scale)), b.width * k, target.width() - ox});
        const int y1 = std::min({static_cast<int>(std::ceil((r.bottom() + 1) * scale)), b.height * k, target.height() - oy});
        for (int y = y0; y < y1; ++y) {
            const uint32_t* from = b.bits + (y / k) * b.stride;
            auto* to = reinterpret_cast<uint32_t*>(target.scanLine(y + oy)) + ox;
            if (k == 1) {
                std::memcpy(to + x0, from + x0, static_cast<size_t>(std::max(0, x1 - x0)) * 4);
            } else {
                for (int x = x0; x < x1; ++x) to[x] = from[x / k];
            }
        }
    }
    return true;
}

QImage Pict::Enlarged(const QImage& pixels, int k) {
    const QImage in = pixels.convertToFormat(QImage::Format_RGB32);
    QImage out(in.width() * k, in.height() * k, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(in.constScanLine(y / k));
        auto* to = reinterpret_cast<uint32_t*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) to[x] = from[x / k];
    }
    return out;
}

int Pict::Enlargement(double perPixel, double dotsPerInch) {
    const double k = perPixel * kPageDpi / dotsPerInch;
    return std::clamp(static_cast<int>(std::ceil(k - 1e-6)), 1, kMostEnlargement);
}

// How many of the device's pixels each of the image's pixels becomes (pages
// are made from the surface's pixels by the print, not painted here).
int Pict::Enlargement(QPainter& p) const {
    return Enlargement(std::abs(p.deviceTransform().m11()) / surface_->DeviceRatio(), kPageDpi);
}

QPointF Pict::User(const QPointF& at) const {
    const ScaleMap& map = surface_->Map();
    return {map.ToUserX(at.x()), map.ToUserY(at.y())};
}

// A press counts as a click while it stays within a few pixels: a finger
// or a hand on a mouse is never still.
constexpr int kClickReach = 4;

void Pict::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) leftPress_ = event->position().toPoint();
    const QPointF u = User(event->position());
    emit MouseDown(ButtonBits(event->button()), static_cast<float>(u.x()), static_cast<float>(u.y()));
}

void Pict::mouseMoveEvent(QMouseEvent* event) {
    if (leftPress_ && (event->position().toPoint() - *leftPress_).manhattanLength() > kClickReach) leftPress_.reset();
    const QPointF u = User(event->position());
    emit MouseMove(ButtonBits(event->buttons()), static_cast<float>(u.x()), static_cast<float>(u.y()));
}

void Pict::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !leftPress_) return;
    const QPoint at = *leftPress_;
    leftPress_.reset();
    if ((event->position().toPoint() - at).manhattanLength() <= kClickReach) emit Clicked(at);
}

}  // namespace zu

#include "toolkit/Pict.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "canvas/Mouse.h"

namespace zu {
namespace {

constexpr int kGlyphPad = 4;           // window pixels around a rendered text
constexpr double kPrintDpi = 300;      // the surface on paper at least this sharp
constexpr int kMostEnlargement = 8;    // and no larger a copy than 8 x 8 of its pixels

int ButtonBits(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? MouseButton::kLeft : 0) | (b & Qt::RightButton ? MouseButton::kRight : 0) |
           (b & Qt::MiddleButton ? MouseButton::kMiddle : 0);
}

}  // namespace

Pict::Pict(QWidget* parent, QSize size) : QWidget(parent) {
    setObjectName("Pict");
    setFixedSize(size);
    setMouseTracking(true);  // the sketch must see moves without buttons, to end a stroke
    setAttribute(Qt::WA_OpaquePaintEvent);
    surface_ = std::make_unique<RasterSurface>(size.width(), size.height(), devicePixelRatioF(),
                                               static_cast<GlyphSource&>(*this), static_cast<Screen*>(this));
    surface_->TakeChanged();
}

Pict::~Pict() = default;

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
    const QImage image = Image();
    const int k = Enlargement(p);
    if (k > 1) {
        // A page or a picture finer than the screen: the surface's own pixels,
        // each a k-by-k square, never smoothed, never compressed with loss.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setRenderHint(QPainter::LosslessImageRendering, true);
        p.drawImage(QRectF(rect()), image.scaled(image.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        return;
    }
    const double dpr = image.devicePixelRatio();
    p.drawImage(event->rect(), image,
                QRectF(QPointF(event->rect().topLeft()) * dpr, QSizeF(event->rect().size()) * dpr));
}

// How many of the target's pixels each of the image's pixels becomes: on a
// page enough for 300 dots per inch, on a picture as many as it has.
int Pict::Enlargement(QPainter& p) const {
    const double perWindowPixel = std::abs(p.deviceTransform().m11()) / surface_->DeviceRatio();
    double k = perWindowPixel;
    if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf) {
        const QPaintDevice* page = p.paintEngine()->paintDevice();
        const double dotsPerInch = page ? page->logicalDpiX() : 300;
        k = perWindowPixel * kPrintDpi / dotsPerInch;
    }
    return std::clamp(static_cast<int>(std::ceil(k - 1e-6)), 1, kMostEnlargement);
}

QPointF Pict::User(const QPointF& at) const {
    const ScaleMap& map = surface_->Map();
    return {map.ToUserX(at.x()), map.ToUserY(at.y())};
}

void Pict::mousePressEvent(QMouseEvent* event) {
    const QPointF u = User(event->position());
    emit MouseDown(ButtonBits(event->button()), static_cast<float>(u.x()), static_cast<float>(u.y()));
}

void Pict::mouseMoveEvent(QMouseEvent* event) {
    const QPointF u = User(event->position());
    emit MouseMove(ButtonBits(event->buttons()), static_cast<float>(u.x()), static_cast<float>(u.y()));
}

}  // namespace zu

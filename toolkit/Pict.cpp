#include "toolkit/Pict.h"
#include "toolkit/Widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace zu {
namespace {



int ButtonBits(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) |
           (b & Qt::MiddleButton ? 4 : 0);
}

}  // namespace

Pict::Pict(QWidget* parent, QSize size) : QWidget(parent) {
    setObjectName("Pict");
    setFixedSize(size);
    setMouseTracking(true);  // the sketch must see moves without buttons, to end a stroke
    setAttribute(Qt::WA_OpaquePaintEvent);
    const qreal dpr = devicePixelRatioF();
    image_ = QImage(size * dpr, QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
    image_.fill(Qt::white);
    map_.width = size.width();
    map_.height = size.height();
}

Pict::~Pict() { EndPainting(); }

QPainter& Pict::Painter() {
    if (!painter_) painter_ = std::make_unique<QPainter>(&image_);
    Touched();
    return *painter_;
}

void Pict::EndPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

void Pict::Touched() {
    if (!updateQueued_) {
        updateQueued_ = true;
        update();
    }
}

// Snaps to device pixels so that lines are hard-edged and land where the
// same coordinates always land, at any device pixel ratio.
QPointF Pict::ToDevice(double x, double y) const {
    const double dpr = image_.devicePixelRatio();
    auto snap = [dpr](double v) { return std::floor(v * dpr + 0.5) / dpr; };
    return {snap(map_.ToPixelX(x)), snap(map_.ToPixelY(y))};
}

void Pict::ApplyPen(QPainter& p, Color color) const {
    const bool dotted = penStyle_ == PenStyle::Dotted;
    QPen pen(ToQColor(color), penWidth_, dotted ? Qt::DotLine : Qt::SolidLine,
             dotted || penWidth_ < 2 ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
}

void Pict::SetScale(float left, float top, float right, float bottom) {
    if (recorder_) recorder_->SetScale(left, top, right, bottom);
    map_.left = left;
    map_.top = top;
    map_.right = right;
    map_.bottom = bottom;
}

void Pict::Clear() {
    if (recorder_) recorder_->Clear();
    Painter().fillRect(QRectF(QPointF(0, 0), QSizeF(map_.width, map_.height)), Qt::white);
    penX_ = 0;
    penY_ = 0;
}

void Pict::DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> color) {
    if (recorder_) recorder_->DrawLine(x1, y1, x2, y2, color);
    QPainter& p = Painter();
    ApplyPen(p, color.value_or(penColor_));
    p.drawLine(ToDevice(x1, y1), ToDevice(x2, y2));
    penX_ = x2;
    penY_ = y2;
}

void Pict::LineTo(float x, float y) {
    if (recorder_) recorder_->LineTo(x, y);
    QPainter& p = Painter();
    ApplyPen(p, penColor_);
    p.drawLine(ToDevice(penX_, penY_), ToDevice(x, y));
    penX_ = x;
    penY_ = y;
}

void Pict::DrawDot(float x, float y) {
    if (recorder_) recorder_->DrawDot(x, y);
    const QPointF c = ToDevice(x, y);
    const double w = penWidth_;
    Painter().fillRect(QRectF(c.x() - std::floor(w / 2), c.y() - std::floor(w / 2), w, w),
                       ToQColor(penColor_));
    penX_ = x;
    penY_ = y;
}

void Pict::DrawCircle(float x, float y, float radius, std::optional<Color> color) {
    if (recorder_) recorder_->DrawCircle(x, y, radius, color);
    QPainter& p = Painter();
    ApplyPen(p, color.value_or(penColor_));
    p.setBrush(fill_ == FillMode::Filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    const double r = radius * map_.XScale();
    p.drawEllipse(ToDevice(x, y), r, r);
    penX_ = x;
    penY_ = y;
}

void Pict::PrintText(std::string_view text) {
    if (recorder_) recorder_->PrintText(text);
    QPainter& p = Painter();
    QFont hard = font();
    hard.setStyleStrategy(QFont::NoAntialias);  // hard-edged like every other mark
    p.setFont(hard);
    p.setPen(ToQColor(penColor_));
    const QPointF at = ToDevice(penX_, penY_);
    const QFontMetricsF fm(hard, &image_);
    p.drawText(QPointF(at.x(), at.y() + fm.ascent()),
               QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Like a printed line: the pen goes to the start of the next line.
    penX_ = static_cast<float>(map_.left);
    penY_ = static_cast<float>(map_.ToUserY(map_.ToPixelY(penY_) + fm.height()));
}

void Pict::SetPenX(float x) {
    if (recorder_) recorder_->SetPenX(x);
    penX_ = x;
}
void Pict::SetPenY(float y) {
    if (recorder_) recorder_->SetPenY(y);
    penY_ = y;
}
void Pict::SetPenWidth(int16_t pixels) {
    if (recorder_) recorder_->SetPenWidth(pixels);
    penWidth_ = pixels < 1 ? int16_t{1} : pixels;
}
void Pict::SetPenStyle(PenStyle style) {
    if (recorder_) recorder_->SetPenStyle(style);
    penStyle_ = style;
}
void Pict::SetFillMode(FillMode mode) {
    if (recorder_) recorder_->SetFillMode(mode);
    fill_ = mode;
}
void Pict::SetPenColor(Color color) {
    if (recorder_) recorder_->SetPenColor(color);
    penColor_ = color;
}

void Pict::Refresh() {
    if (recorder_) recorder_->Refresh();
    EndPainting();
    repaint();
}

void Pict::KeepImage() {
    if (recorder_) recorder_->KeepImage();
    EndPainting();
}

const QImage& Pict::Image() {
    EndPainting();
    return image_;
}

void Pict::paintEvent(QPaintEvent* event) {
    EndPainting();
    updateQueued_ = false;
    QPainter p(this);
    p.drawImage(event->rect(), image_, QRectF(QPointF(event->rect().topLeft()) * image_.devicePixelRatio(),
                                              QSizeF(event->rect().size()) * image_.devicePixelRatio()));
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

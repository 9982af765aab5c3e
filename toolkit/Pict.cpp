#include "toolkit/Pict.h"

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
    dpr_ = devicePixelRatioF();
    image_ = QImage(size * dpr_, QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr_);
    image_.fill(Qt::white);
    map_.width = size.width();
    map_.height = size.height();
}

Pict::~Pict() = default;

void Pict::Touched() {
    if (!updateQueued_) {
        updateQueued_ = true;
        update();
    }
}

int Pict::DeviceWidth() const { return std::max(1, static_cast<int>(std::lround(penWidth_ * dpr_))); }

void Pict::SetScale(float left, float top, float right, float bottom) {
    if (recorder_) recorder_->SetScale(left, top, right, bottom);
    map_.left = left;
    map_.top = top;
    map_.right = right;
    map_.bottom = bottom;
    sx_ = map_.XScale() * dpr_;
    ox_ = -map_.left * sx_;
    sy_ = map_.YScale() * dpr_;
    oy_ = -map_.top * sy_;
}

void Pict::Clear() {
    if (recorder_) recorder_->Clear();
    raster_.Fill(0xFFFFFFFFU);
    Touched();
    penX_ = 0;
    penY_ = 0;
    penDrawn_ = false;
}

void Pict::Segment(float x1, float y1, float x2, float y2, Color color) {
    raster_.Line(DevX(x1), DevY(y1), DevX(x2), DevY(y2), DeviceWidth(), color | 0xFF000000U,
                 penStyle_ == PenStyle::Dotted);
    Touched();
}

void Pict::DrawLine(float x1, float y1, float x2, float y2, std::optional<Color> color) {
    if (recorder_) recorder_->DrawLine(x1, y1, x2, y2, color);
    Segment(x1, y1, x2, y2, color.value_or(penColor_));
    penX_ = x2;
    penY_ = y2;
    penDrawn_ = true;
}

void Pict::LineTo(float x, float y) {
    if (recorder_) recorder_->LineTo(x, y);
    // Most samples of a fine sweep land on the pixel of the one before: such
    // a move adds nothing to what the pen's end already drew.
    if (!penDrawn_ || Raster::Snap(DevX(x)) != Raster::Snap(DevX(penX_)) ||
        Raster::Snap(DevY(y)) != Raster::Snap(DevY(penY_))) {
        Segment(penX_, penY_, x, y, penColor_);
    }
    penX_ = x;
    penY_ = y;
    penDrawn_ = true;
}

void Pict::DrawDot(float x, float y) {
    if (recorder_) recorder_->DrawDot(x, y);
    const double dx = DevX(x), dy = DevY(y);
    if (std::isfinite(dx) && std::isfinite(dy) && std::abs(dx) < 1e6 && std::abs(dy) < 1e6) {
        raster_.Dot(Raster::Snap(dx), Raster::Snap(dy), DeviceWidth(), penColor_ | 0xFF000000U);
        Touched();
    }
    penX_ = x;
    penY_ = y;
    penDrawn_ = true;
}

void Pict::DrawCircle(float x, float y, float radius, std::optional<Color> color) {
    if (recorder_) recorder_->DrawCircle(x, y, radius, color);
    const double dx = DevX(x), dy = DevY(y);
    const double r = radius * sx_;
    if (std::isfinite(dx) && std::isfinite(dy) && std::abs(dx) < 1e6 && std::abs(dy) < 1e6 && r < 1e4) {
        raster_.Circle(Raster::Snap(dx), Raster::Snap(dy), r, DeviceWidth(), color.value_or(penColor_) | 0xFF000000U,
                       fill_ == FillMode::Filled);
        Touched();
    }
    penX_ = x;
    penY_ = y;
    penDrawn_ = true;
}

void Pict::PrintText(std::string_view text) {
    if (recorder_) recorder_->PrintText(text);
    QFont hard = font();
    hard.setStyleStrategy(QFont::NoAntialias);  // hard-edged like every other mark
    const double dx = DevX(penX_), dy = DevY(penY_);
    if (std::isfinite(dx) && std::isfinite(dy) && std::abs(dx) < 1e6 && std::abs(dy) < 1e6) {
        raster_.Text(Raster::Snap(dx), Raster::Snap(dy),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), hard,
                     penColor_ | 0xFF000000U, dpr_);
        Touched();
    }
    // Like a printed line: the pen goes to the start of the next line.
    const QFontMetricsF fm(hard);
    penX_ = static_cast<float>(map_.left);
    penY_ = static_cast<float>(map_.ToUserY(map_.ToPixelY(penY_) + fm.height()));
    penDrawn_ = false;
}

void Pict::SetPenX(float x) {
    if (recorder_) recorder_->SetPenX(x);
    penX_ = x;
    penDrawn_ = false;
}
void Pict::SetPenY(float y) {
    if (recorder_) recorder_->SetPenY(y);
    penY_ = y;
    penDrawn_ = false;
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
    repaint();
}

// The image is the picture already; printing renders the widget, which copies it.
void Pict::KeepImage() {
    if (recorder_) recorder_->KeepImage();
}

const QImage& Pict::Image() { return image_; }

void Pict::paintEvent(QPaintEvent* event) {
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

#pragma once
// The drawing surface widget: it owns a persistent image that everything is
// drawn into and that paintEvent copies to the screen. The marks are written
// straight into the image's pixels (Raster), and the widget is scheduled for
// one repaint however many marks a handler draws.

#include <QFont>
#include <QImage>
#include <QWidget>
#include <string>
#include <unordered_map>
#include <vector>

#include "canvas/DeviceMarks.h"
#include "canvas/Raster.h"
#include "canvas/ScaleMap.h"
#include "canvas/Surface.h"

namespace zu {

class Pict : public QWidget, public Surface {
    Q_OBJECT
public:
    using Surface::DrawCircle;
    using Surface::DrawLine;

    explicit Pict(QWidget* parent, QSize size);
    ~Pict() override;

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
    void DrawMarks(std::span<const Mark> marks, float radius) override;
    void DrawPrepared(std::span<const Mark> marks, float radius, const PreparedMarks& prepared) override;
    std::optional<PixelGrid> Grid() const override;
    std::optional<PixelGrid> GridAfter(float left, float top, float right, float bottom,
                                       int16_t penWidth) const override;
    void Refresh() override;
    void KeepImage() override;

    FillMode Fill() const { return fill_; }

    // The image as drawn so far, in device pixels.
    const QImage& Image() const { return image_; }

signals:
    // Buttons as MouseButton bits; positions in user coordinates.
    void MouseDown(int button, float x, float y);
    void MouseMove(int buttons, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Touched();
    int Enlargement(QPainter& p) const;
    // The raster on the image's pixels as they are now: a copy of the image
    // taken elsewhere must not see later marks.
    Raster& Pixels();
    struct Glyph {
        MaskStamp ink;  // the text's pixels
        MaskStamp rim;  // the ink grown by a window pixel all round
    };
    const Glyph& Glyphs(std::string_view text);
    int DeviceWidth(int16_t penWidth) const;
    int DeviceWidth() const { return DeviceWidth(penWidth_); }
    PixelGrid GridOf(const ScaleMap& map, int16_t penWidth) const;
    void Segment(float x1, float y1, float x2, float y2, Color color);
    void MovePen(float x, float y);
    void MovePen(float x, float y, int px, int py) {
        penX_ = x;
        penY_ = y;
        penPixelX_ = px;
        penPixelY_ = py;
        penDrawn_ = true;
    }
    // Draws device pixels with the pen as it is now.
    struct Painter {
        Painter(Pict& pict, float radius);
        void operator()(const DeviceOp& op);
        Raster& raster;
        int width;
        uint32_t color;
        bool dotted, filled;
        double radiusPixels;
        const CircleStamp* stamp = nullptr;  // found at the first marker
    };

    QImage image_;
    Raster raster_;
    std::unordered_map<std::string, Glyph> glyphs_;  // each label text, rendered once
    QFont hardFont_;  // the widget's font without antialiasing, and its line height
    double lineHeight_ = 0;
    bool fontReady_ = false;
    ScaleMap map_;
    double dpr_ = 1;
    PixelGrid grid_;  // user coordinates to device pixels
    float penX_ = 0;
    float penY_ = 0;
    int penPixelX_ = 0, penPixelY_ = 0;  // the pen's pixel, while penDrawn_
    int16_t penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    FillMode fill_ = FillMode::Hollow;
    Color penColor_ = 0x000000;
    bool penDrawn_ = false;  // the pen position's pixel has been drawn
    bool updateQueued_ = false;
};

}  // namespace zu

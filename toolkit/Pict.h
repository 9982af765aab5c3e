#pragma once
// The drawing surface widget: it owns the surface the program draws on (a
// persistent image, canvas/RasterSurface.h), shows its pixels and repaints
// only what changed; it renders the surface's text in its own font.

#include <QFont>
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>

#include "canvas/RasterSurface.h"

namespace zu {

// Pages are printed at this resolution, and the surface reaches them at least
// this sharp.
inline constexpr int kPageDpi = 300;

class Pict : public QWidget, private Screen, private GlyphSource {
    Q_OBJECT
public:
    explicit Pict(QWidget* parent, QSize size);
    ~Pict() override;

    RasterSurface& surface() { return *surface_; }
    const RasterSurface& surface() const { return *surface_; }

    // The image as drawn so far, in device pixels; it shares the surface's
    // pixels, so it shows later marks too.
    QImage Image() const;

    // For a page: `pixels` with each pixel a k-by-k square, never smoothed;
    // and the k for a page that puts `perPixel` of its pixels on one of the
    // surface's at `dotsPerInch`, enough for kPageDpi.
    static QImage Enlarged(const QImage& pixels, int k);
    static int Enlargement(double perPixel, double dotsPerInch);

signals:
    // Buttons as MouseButton bits; positions in user coordinates.
    void MouseDown(int button, float x, float y);
    void MouseMove(int buttons, float x, float y);
    // The left button pressed and let go at one place, in the surface's pixels.
    void Clicked(QPoint at);
    // The keyboard came or went.
    void FocusChanged(bool in);
    // A key pressed on the plane, by a browser's name for it ("ArrowLeft",
    // "h"); a receiver that takes it sets `taken`, else it goes on as usual.
    void KeyPressed(const QString& key, bool shift, bool* taken);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Changed() override;
    void ShowNow() override;
    TextMask Render(std::string_view text, double deviceRatio) override;
    double LineHeight() override;
    void ShowChanged();
    void PrepareFont();
    bool CopyInto(QPainter& p, const QRegion& region) const;
    int Enlargement(QPainter& p) const;
    QPointF User(const QPointF& at) const;

    std::unique_ptr<RasterSurface> surface_;
    QFont hardFont_;  // the widget's font without antialiasing
    double lineHeight_ = 0;
    bool fontReady_ = false;
    std::optional<QPoint> leftPress_;  // where the left button went down, until it moves away
};

}  // namespace zu

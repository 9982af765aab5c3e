#pragma once
// 共有 on the desktop: the link's QR code, large enough to scan from the back
// of a classroom on a projector, with the link's text under it. Beside the
// window, never modal: the lesson goes on while it is shown.

#include <QDialog>

#include "program/Share.h"

class QLabel;

namespace zu {

class ShareWindow : public QDialog {
    Q_OBJECT
public:
    explicit ShareWindow(QWidget* owner);
    void Show(const std::string& link, const QrCode& code);
    // The code as shown, in device pixels: what a camera sees.
    QImage Code() const;

private:
    QLabel* code_;
    QLabel* link_;
};

// The code's modules, `k` pixels each, on white with the four modules of
// white round it a reader needs.
QImage CodeImage(const QrCode& code, int k);

}  // namespace zu

/*
 * Turns a link and its QR code into one window that is reused: the constructor builds the labels
 * empty and each Show refills them. Show picks a whole number of pixels for a module from the
 * screen's pixel ratio, CodeImage paints the modules at that size, and Code hands the shown
 * picture back.
 */
#include "entry/ShareWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "program/Texts.h"

namespace zu {
namespace {

constexpr int kQuiet = 4;        // modules of white round the code
constexpr int kCodeWidth = 400;  // window pixels the code fills, at least

QString Q(const char* s) { return QString::fromUtf8(s); }

}  // namespace

QImage CodeImage(const QrCode& code, int k) {
    const int side = (code.size + 2 * kQuiet) * k;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code.size; ++y)
        for (int x = 0; x < code.size; ++x)
            if (code.dark[static_cast<size_t>(y * code.size + x)])
                for (int dy = 0; dy < k; ++dy) {
                    // RGB32 holds one QRgb a pixel, so a scan line can be written as an array of
                    // them; the module at 0, 0 starts 4 * k pixels in and down, past the white.
                    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine((y + kQuiet) * k + dy));
                    std::fill_n(line + (x + kQuiet) * k, k, qRgb(0, 0, 0));
                }
    return image;
}

ShareWindow::ShareWindow(QWidget* owner) : QDialog(owner) {
    setObjectName("Share");
    setWindowTitle(Q(text::kShareTitle));
    auto* box = new QVBoxLayout(this);
    auto* help = new QLabel(Q(text::kShareHelp), this);
    box->addWidget(help);
    code_ = new QLabel(this);
    code_->setObjectName("ShareCode");
    code_->setAlignment(Qt::AlignCenter);
    box->addWidget(code_, 0, Qt::AlignHCenter);
    link_ = new QLabel(this);
    link_->setObjectName("ShareLink");
    link_->setWordWrap(true);
    // Keeps characters in the link from being taken as markup.
    link_->setTextFormat(Qt::PlainText);
    link_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    link_->setMaximumWidth(kCodeWidth + 40);
    box->addWidget(link_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    // The Close button has the reject role, so its click arrives as rejected; hiding keeps the
    // window for the next Show.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    box->addWidget(buttons);
}

void ShareWindow::Show(const std::string& link, const QrCode& code) {
    link_->setText(QString::fromStdString(link));
    link_->setAccessibleName(Q(text::kShareTitle));
    if (code.size > 0) {
        // Whole device pixels a module, never smoothed: a reader needs hard edges.
        const double ratio = devicePixelRatioF();
        // Rounded up so the width is reached: size 25 at ratio 1.5 gives 600 / 33 = 18.2, so 19,
        // and a picture of 627 device pixels or 418 window pixels.
        const int k = std::max(2, static_cast<int>(std::ceil(kCodeWidth * ratio / (code.size + 2 * kQuiet))));
        QImage image = CodeImage(code, k);
        // Makes Qt draw one image pixel on one device pixel instead of enlarging the picture by
        // the ratio.
        image.setDevicePixelRatio(ratio);
        code_->setPixmap(QPixmap::fromImage(image));
        code_->setAccessibleName(QStringLiteral("QR コード"));
    } else {
        // Setting a text also drops the pixmap of an earlier code.
        code_->setText(Q(text::kLinkNoCode));
    }
    adjustSize();
    show();
    raise();
    activateWindow();
}

QImage ShareWindow::Code() const { return code_->pixmap().toImage(); }

}  // namespace zu

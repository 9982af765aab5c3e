#include "toolkit/Print.h"

#include "program/Layout.h"
#include "toolkit/Pict.h"

#include <algorithm>

#include <cerrno>
#include <QBuffer>
#include <QLabel>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSaveFile>
#include <QStandardPaths>
#include <QWidget>

namespace zu {

QString JobTitle(const QWidget& window, const QString& name) {
    return name.isEmpty() ? window.windowTitle() : window.windowTitle() + QStringLiteral(" 名前：") + name;
}

PageRecord RecordPage(QWidget& window, const QString& name) {
    PageRecord r;
    r.title = JobTitle(window, name);
    r.creator = window.windowTitle();
    r.window = window.size();
    if (const Pict* pict = window.findChild<Pict*>()) {
        r.surface = pict->Image().copy();
        r.surfaceAt = QRect(pict->mapTo(&window, QPoint()), pict->size());
    }
    QPainter p(&r.widgets);
    // The widgets themselves: their text stays sharp at the page's resolution.
    window.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return r;
}

QByteArray PageBytes(const PageRecord& r) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // In the units the controls were recorded in, so that their text plays
    // back at its size; the surface's pixels still reach kPageDpi or more.
    pdf.setResolution(r.widgets.logicalDpiX());
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setTitle(r.title);
    pdf.setCreator(r.creator);
    QPainter p;
    if (!p.begin(&pdf) || r.window.isEmpty()) return {};
    const QRect area = pdf.pageLayout().paintRectPixels(pdf.logicalDpiX());
    const double scale = std::min(area.width() / static_cast<double>(r.window.width()),
                                  area.height() / static_cast<double>(r.window.height()));
    // Painted coordinates start at the printable area's corner.
    p.translate((area.width() - r.window.width() * scale) / 2, (area.height() - r.window.height() * scale) / 2);
    p.scale(scale, scale);
    // What Qt turns into a bitmap on the way stays lossless.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    if (!r.surface.isNull()) {
        // The surface's own pixels, each a k-by-k square, never smoothed,
        // under the controls that stand on it.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const int k = Pict::Enlargement(scale / r.surface.devicePixelRatio(), pdf.logicalDpiX());
        p.drawImage(QRectF(r.surfaceAt), Pict::Enlarged(r.surface, k));
    }
    p.drawPicture(0, 0, r.widgets);
    if (!p.end()) return {};
    return buffer.data();
}

QString SaveFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

namespace {

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

// The system's reasons come in English; the common ones are said in Japanese.
QString Reason(int error, const QString& system) {
    static constexpr struct {
        int error;
        const char* text;
    } kReasons[] = {
        {ENOSPC, "ディスクがいっぱいです"},
        {EDQUOT, "使える容量を超えました"},
        {EFBIG, "ファイルが大きすぎます"},
        {EACCES, "書き込む権限がありません"},
        {EPERM, "書き込む権限がありません"},
        {EROFS, "読み取り専用の場所です"},
        {ENOENT, "フォルダーがありません"},
        {ENOTDIR, "フォルダーがありません"},
        {EIO, "読み書きのエラーです"},
    };
    for (const auto& r : kReasons)
        if (r.error == error) return QString::fromUtf8(r.text);
    return system;
}

// The reason of the last failed call on `file`, read at once, while errno still holds it.
QString ReasonOf(const QFileDevice& file) { return Reason(errno, file.errorString()); }

Outcome CannotWrite(const QString& path, const QString& why) {
    return {Outcome::Kind::Failed,
            QStringLiteral("%1 に書き込めませんでした（%2）。").arg(Shown(path), why).toStdString()};
}

// Every byte into `file`, or the reason why not. A full disk first takes
// part of a write, which QFileDevice passes on as a short count without an
// error (and a buffered device not even that): so the file is written
// unbuffered and the rest asked again, until the system names its refusal.
bool WriteAll(QFileDevice& file, const QByteArray& bytes, QString& why) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            why = ReasonOf(file);
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace

QByteArray PageBytes(QWidget& window, const QString& name) { return PageBytes(RecordPage(window, name)); }

// The file appears whole or not at all: QSaveFile writes beside it and
// gives it its name only once every byte is down.
Outcome WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return CannotWrite(path, ReasonOf(file));
    QString why;
    if (!WriteAll(file, bytes, why)) {
        file.cancelWriting();
        return CannotWrite(path, why);
    }
    if (!file.commit()) return CannotWrite(path, ReasonOf(file));
    return {};
}

QByteArray PngBytes(const QImage& picture) {
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!picture.save(&png, "PNG")) return {};
    return png.data();
}

QImage Picture(QWidget& area, const QLabel& letter) {
    constexpr int kTwice = layout::kPictureScale;
    const int strip = std::max(0, area.y() - letter.y());
    QImage image(QSize(area.width(), area.height() + strip) * kTwice, QImage::Format_RGB32);
    image.setDevicePixelRatio(kTwice);
    image.fill(Qt::white);
    QPainter p(&image);
    area.render(&p, QPoint(0, strip), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // The letter alone, in black on the picture's white, set as the label sets it.
    p.setFont(letter.font());
    p.setPen(Qt::black);
    p.drawText(letter.geometry().translated(-area.pos() + QPoint(0, strip)), static_cast<int>(letter.alignment()),
               letter.text());
    p.end();
    image.setDevicePixelRatio(1);
    return image;
}

}  // namespace zu

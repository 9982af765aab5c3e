#include "toolkit/Print.h"

#include "program/Legend.h"
#include "toolkit/Pict.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QWidget>

namespace zu {
namespace {

QString JobTitle(const QWidget& window, const QString& name) {
    return name.isEmpty() ? window.windowTitle() : window.windowTitle() + QStringLiteral(" 名前：") + name;
}

}  // namespace

bool RenderWindowToPage(QWidget& window, QPagedPaintDevice& page) {
    // The wait cursor while the page is drawn and sent, not over the dialogs before.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    QPainter p;
    if (!p.begin(&page)) return false;
    const QRect area = page.pageLayout().paintRectPixels(page.logicalDpiX());
    const QSize size = window.size();
    const double scale = std::min(area.width() / static_cast<double>(size.width()),
                                  area.height() / static_cast<double>(size.height()));
    // Painted coordinates start at the printable area's corner.
    const double dx = (area.width() - size.width() * scale) / 2;
    const double dy = (area.height() - size.height() * scale) / 2;
    p.translate(dx, dy);
    p.scale(scale, scale);
    // Rendering the widgets themselves keeps their text sharp at the page's
    // resolution; what Qt turns into a bitmap on the way stays lossless.
    p.setRenderHint(QPainter::LosslessImageRendering, true);
    window.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return p.end();
}

QString SaveFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

Outcome PrintWindowToPdf(QWidget& window, const QString& path, const QString& name) {
    QPdfWriter pdf(path);
    pdf.setResolution(kPageDpi);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setTitle(JobTitle(window, name));
    pdf.setCreator(window.windowTitle());
    if (!RenderWindowToPage(window, pdf))
        return {Outcome::Kind::Failed, QStringLiteral("%1 に書き込めませんでした。").arg(QDir::toNativeSeparators(path)).toStdString()};
    return {};
}

Outcome PrintWindow(QWidget& window, const QString& name) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        // Qt renders a window for a printer as one bitmap of the whole page at
        // the printer's resolution: at 300 dpi that is sharp and about 35 MB,
        // where the printer's own 1200 would take a gigabyte.
        printer.setResolution(kPageDpi);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(JobTitle(window, name));
        printer.setCreator(window.windowTitle());
        if (!RenderWindowToPage(window, printer) || printer.printerState() == QPrinter::Error)
            return {Outcome::Kind::Failed,
                    QStringLiteral("プリンター %1 が印刷を受け付けませんでした。").arg(info.printerName()).toStdString()};
        return {};
    }
    const QString path = QFileDialog::getSaveFileName(&window, QStringLiteral("PDFとして保存"),
                                                      QDir(SaveFolder()).filePath(QString::fromStdString(SuggestedName(name.toStdString(), "pdf"))),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return {Outcome::Kind::Cancelled, {}};
    return PrintWindowToPdf(window, path, name);
}

QImage Picture(QWidget& area) {
    constexpr int kTwice = 2;
    QImage image(area.size() * kTwice, QImage::Format_RGB32);
    image.setDevicePixelRatio(kTwice);
    image.fill(Qt::white);
    QPainter p(&image);
    area.render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    p.end();
    image.setDevicePixelRatio(1);
    return image;
}

}  // namespace zu

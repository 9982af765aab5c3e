#include "toolkit/Print.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace zu {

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
    // Rendering the widgets themselves keeps their text sharp at the printer's resolution.
    window.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    return p.end();
}

bool PrintWindowToPdf(QWidget& window, const QString& path) {
    QPdfWriter pdf(path);
    pdf.setResolution(300);
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setTitle(window.windowTitle());
    return RenderWindowToPage(window, pdf);
}

bool PrintWindow(QWidget& window) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setDocName(window.windowTitle());
        return RenderWindowToPage(window, printer);
    }
    const QString path = QFileDialog::getSaveFileName(
        &window, QObject::tr("PDFとして保存"), QDir::home().filePath("グラフ.pdf"),
        QObject::tr("PDF (*.pdf)"));
    if (path.isEmpty()) return false;
    return PrintWindowToPdf(window, path);
}

}  // namespace zu

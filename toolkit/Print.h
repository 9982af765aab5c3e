#pragma once
// Printing the window, saving it as a PDF or as a picture, and copying the
// picture to the clipboard.

#include <QImage>
#include <QPicture>
#include <QRect>
#include <QString>

#include "program/Port.h"

class QLabel;
class QWidget;

namespace zu {


// A page as the window shows it, taken on the window's thread at once: its
// controls recorded, the drawing surface's pixels copied. Made into a PDF on
// any thread, where the 300 ppi picture of the surface takes its time.
struct PageRecord {
    QPicture widgets;  // every control as shown, the surface's pixels left out
    QImage surface;    // those, in the surface's device pixels
    QRect surfaceAt;   // where the surface stands in the window
    QSize window;
    QString title, creator;
};
PageRecord RecordPage(QWidget& window, const QString& name);

// The title of the job and of the file: the caption with the pupil's name.
QString JobTitle(const QWidget& window, const QString& name);

// The page as PDF bytes, on one page scaled to fit the printable area with
// its proportions kept, centred; any thread. The picture as PNG bytes, on
// the window's thread. Empty when they could not be made. `bytes` written
// to `path` whole or not at all, a failure saying which file and why; any thread.
QByteArray PageBytes(const PageRecord& page);
QByteArray PageBytes(QWidget& window, const QString& name);
QByteArray PngBytes(const QImage& picture);
Outcome WriteFile(const QString& path, const QByteArray& bytes);

// `area` of the window (the drawing surface with what stands on it) at
// twice its pixels, the surface's own pixels doubled without smoothing,
// under a white strip that holds `letter`, the axis letter standing above it.
QImage Picture(QWidget& area, const QLabel& letter);

// Where the save dialogs open: the documents folder, else home.
QString SaveFolder();
}  // namespace zu

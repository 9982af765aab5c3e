#pragma once
// Printing the window, saving it as a PDF or as a picture, and copying the
// picture to the clipboard.

#include <QImage>
#include <QString>

#include "program/Port.h"

class QLabel;
class QPagedPaintDevice;
class QWidget;

namespace zu {


// Renders the inside of `window`, every control as shown, onto one page,
// scaled to fit the printable area with its proportions kept, centred.
bool RenderWindowToPage(QWidget& window, QPagedPaintDevice& page);

// The title of the job and of the file: the caption with the pupil's name.
QString JobTitle(const QWidget& window, const QString& name);

// The page as PDF bytes and the picture as PNG bytes (empty when they could
// not be made); `bytes` written to `path` whole or not at all, a failure
// saying which file and why. The bytes are made on the window's thread; the
// write may run on any thread.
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

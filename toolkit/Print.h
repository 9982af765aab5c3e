#pragma once
// Printing the window, saving it as a PDF or as a picture, and copying the
// picture to the clipboard.

#include <QImage>
#include <QString>

#include "program/Port.h"

class QPagedPaintDevice;
class QWidget;

namespace zu {


// Renders the inside of `window`, every control as shown, onto one page,
// scaled to fit the printable area with its proportions kept, centred.
bool RenderWindowToPage(QWidget& window, QPagedPaintDevice& page);

// Prints the window on the system's default printer; without one, offers to
// save the page as a PDF instead, in the documents folder under a name with
// the pupil's `name`. The job and the file carry the window's caption and the name.
Outcome PrintWindow(QWidget& window, const QString& name);

// The same page written to a PDF file.
Outcome PrintWindowToPdf(QWidget& window, const QString& path, const QString& name);

// `area` of the window (the drawing surface with what stands on it) at
// twice its pixels, the surface's own pixels doubled without smoothing.
QImage Picture(QWidget& area);

// Where the save dialogs open: the documents folder, else home.
QString SaveFolder();
}  // namespace zu

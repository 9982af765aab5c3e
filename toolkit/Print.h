#pragma once

class QPagedPaintDevice;
class QWidget;
class QString;

namespace zu {

// Renders the inside of `window`, every control as shown, onto one page,
// scaled to fit the printable area with its proportions kept, centred.
bool RenderWindowToPage(QWidget& window, QPagedPaintDevice& page);

// Prints the window on the system's default printer; without one, offers to
// save the page as a PDF instead. Returns false when nothing was printed.
bool PrintWindow(QWidget& window);

// The same page written to a PDF file.
bool PrintWindowToPdf(QWidget& window, const QString& path);

}  // namespace zu

#pragma once
// What the program asks of the outside. The front that shows it (the
// window, the web page) implements this, and tests fake it. The answers that
// can take a while come back through a callback, now or later, so that a
// front whose boxes do not block works the same as one whose boxes do.

#include <functional>
#include <string>
#include <string_view>

#include "state/State.h"

namespace zu {

// How a print or a save ended; `why` tells a failure in words.
struct Outcome {
    enum class Kind { Done, Cancelled, Failed } kind = Kind::Done;
    std::string why;
};

class Port {
public:
    virtual ~Port() = default;
    // What the program shows (its View) changed: the front shows it now.
    virtual void ViewChanged() = 0;
    // A modal box with a warning icon and OK; "\r" breaks the line.
    virtual void ShowWarning(std::string_view text, std::string_view title) = 0;
    // A modal box with a text field, OK and Cancel; `answer` gets the text
    // typed, "" when cancelled.
    virtual void AskText(std::string_view prompt, std::string_view title,
                         std::function<void(const std::string&)> answer) = 0;
    // Shows the kind's coefficient dialog, modal; its events come back as the
    // program's dialog operations. It may return before the dialog closes.
    virtual void OpenDialog(GraphKind kind) = 0;
    virtual void CloseDialog(GraphKind kind) = 0;
    virtual void Beep() = 0;
    // Work that can take a while begins (true) or ends: the wait cursor.
    virtual void Busy(bool on) = 0;
    // The window, as shown, with the pupil's name, on the default printer.
    virtual void PrintWindow(const std::string& name, std::function<void(const Outcome&)> done) = 0;
    // The picture of the drawing surface with its legend and the name: to
    // the clipboard, or into a PNG file the pupil picks.
    virtual void CopyPicture() = 0;
    virtual void SavePicture(const std::string& suggestedName, std::function<void(const Outcome&)> done) = 0;
    virtual void Quit() = 0;
};

}  // namespace zu

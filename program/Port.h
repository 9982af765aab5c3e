#pragma once
// What the program asks of the outside. The front that shows it (the
// window, the web page) implements this, and tests fake it. The answers that
// can take a while come back through a callback, now or later, so that a
// front whose boxes do not block works the same as one whose boxes do.

#include <functional>
#include <string>
#include <string_view>

#include "program/Share.h"
#include "program/Sound.h"
#include "state/State.h"

namespace zu {

// How a print or a save ended; `why` tells a failure in words. Unknown: the
// page went on to where nobody can tell whether it came out (a browser's
// print dialog says nothing of what the pupil chose in it).
struct Outcome {
    enum class Kind { Done, Cancelled, Failed, Unknown } kind = Kind::Done;
    std::string why;
};

// What asking the print system for its default printer found.
struct PrinterSearch {
    // Paused: the printer is there but stopped, and would hold a job unsaid.
    enum class Kind { Found, Paused, None, NoAnswer } kind = Kind::None;
    std::string printer;
};

class Port {
public:
    virtual ~Port() = default;
    // What the program shows (its View) changed: the front shows it now.
    virtual void ViewChanged() = 0;
    // A modal box with a warning icon and OK; "\r" breaks the line.
    virtual void ShowWarning(std::string_view text, std::string_view title) = 0;
    // A modal box with an information icon and OK; `closed` runs once it is gone.
    virtual void ShowInfo(std::string_view text, std::string_view title, std::function<void()> closed) = 0;
    // A short notice that goes by itself, beside the plane, never over it.
    virtual void Notify(std::string_view text) = 0;
    // A modal box with a text field, OK and Cancel; `answer` gets the text
    // typed, "" when cancelled.
    virtual void AskText(std::string_view prompt, std::string_view title,
                         std::function<void(const std::string&)> answer) = 0;
    // Shows the kind's coefficient dialog, modal; its events come back as the
    // program's dialog operations. It may return before the dialog closes.
    virtual void OpenDialog(GraphKind kind) = 0;
    virtual void CloseDialog(GraphKind kind) = 0;
    // OK refused: the dialog stays open, a warning titled `title` over it
    // says why, and once it is gone the keys are back in box `box` (in the
    // kind's box order), its text selected.
    virtual void RefuseBox(GraphKind kind, int box, std::string_view why, std::string_view title) = 0;
    virtual void Beep() = 0;
    // Work that goes on in the background is under way (true) or not: the
    // busy cursor. Saying the same twice changes nothing.
    virtual void Busy(bool on) = 0;
    // The print system's default printer; the window goes on while it is
    // asked, and a system that stays silent is given up after a few seconds.
    virtual void FindPrinter(std::function<void(const PrinterSearch&)> found) = 0;
    // The window, as shown, as one page with the pupil's name: on `printer`,
    // or into a PDF file the pupil picks, offered under `suggestedName`. A
    // print told as failed for want of an answer that went through all the
    // same calls `done` once more, with Done.
    virtual void PrintPage(const std::string& printer, const std::string& name,
                           std::function<void(const Outcome&)> done) = 0;
    virtual void SavePage(const std::string& suggestedName, const std::string& name,
                          std::function<void(const Outcome&)> done) = 0;
    // The picture of the drawing surface with its legend and the name: to
    // the clipboard, or into a PNG file the pupil picks. `done` hears
    // whether the clipboard took it (a browser may refuse).
    virtual void CopyPicture(std::function<void(const Outcome&)> done) = 0;
    virtual void SavePicture(const std::string& suggestedName, std::function<void(const Outcome&)> done) = 0;
    // Text to the clipboard; `done` hears whether it took it.
    virtual void CopyText(const std::string& text, std::function<void(const Outcome&)> done) = 0;
    // The sound played at once, in place of any still playing; `done`
    // hears a failure to play it, with its reason (no sound device).
    virtual void Play(const Sound& sound, std::function<void(const Outcome&)> done) = 0;
    virtual void StopSound() = 0;
    // 共有: the link shown with its QR code (empty when it is too long for
    // one), large enough to scan from the back of a classroom, beside the
    // window; it goes when the pupil closes it.
    virtual void ShowLink(const std::string& link, const QrCode& code) = 0;
    virtual void Quit() = 0;
};

}  // namespace zu

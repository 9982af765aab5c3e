#pragma once
// The program among the rest of the session: it reaches its display or says
// in Japanese why not, it leaves no settings behind (Qt's own dialogs keep
// theirs otherwise), and every other way it can end (SIGTERM at a logout,
// SIGINT, SIGHUP when its terminal or session goes, its window destroyed by
// another program, its display gone) ends it the way its 終了 does, or as
// near as the display's loss allows: what is on its way to the disk is
// finished first, and what happened is told.

#include <functional>

class QWidget;

namespace zu {

// Made before the application object: while it stands, a display that Qt
// cannot reach ends the program with a word in Japanese and status 1
// instead of Qt's abort in English. What Qt says on the way is held back and
// passed on by Reached(), once the display is there.
class DisplayWatch {
public:
    DisplayWatch();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;
    void Reached();
};

// Qt's dialogs (the file dialog's history, its last folder) write nothing.
void KeepNoSettings();

// From now on those signals close `window` on the window's thread.
void CloseOnSignals(QWidget& window);

// `window` destroyed under the program (xdotool windowclose, a session's
// end) closes it as 終了 does; the display gone (Qt then ends the program
// at once) is told in Japanese and a file on its way written whole first.
void EndWithTheWindow(QWidget& window);

// Runs `then` once on the window's thread, just after `window` has painted
// its first picture: for what a start need not wait for.
void AfterFirstPaint(QWidget& window, std::function<void()> then);

}  // namespace zu

#pragma once
// The program among the rest of the session: it reaches its display or says
// in Japanese why not, it leaves no settings behind (Qt's own dialogs keep
// theirs otherwise), and SIGTERM (a logout, a shutdown) or SIGINT end it the
// way its 終了 does, what is on its way finished and told first.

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

}  // namespace zu

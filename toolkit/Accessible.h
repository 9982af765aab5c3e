#pragma once
// What a screen reader is given beyond Qt's own: words it speaks at once,
// wherever the focus is (what a press did: "グラフをかきました。…"), and the
// drawing surface as an image. Qt 6.4 has no announcement call, and Orca 43
// speaks neither alerts nor status bars; it does speak an object in the
// notification role when it is shown. So the words go into a hidden label
// whose accessible interface has that role, and its showing is told.

#include <QLabel>
#include <QTimer>

namespace zu {

// The program's own accessible interfaces: installed before the first
// widget they are for has a text (Qt keeps the first interface it makes).
void InstallAccessibility();

class Announcer : public QLabel {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent);

    // Said now; the same words again are said again.
    void Say(const QString& words);
    // Said once no other words have come for a moment: a maximum being typed.
    void SayOnceSettled(const QString& words);

private:
    QTimer settle_;
    QString pending_;
};

}  // namespace zu

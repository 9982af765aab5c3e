// Draws the seven coefficient dialogs as the desktop shows them, on Qt's
// offscreen platform set up as the program sets up its own, and writes each
// one's inside as FORM.png into FOLDER, with FORM.txt: a line "x y w h" for
// each of its labels, boxes and buttons, where text is drawn. The page's
// dialogs are held against these pictures outside the text.
//
// usage: dialog_pixels FOLDER

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <iostream>

#include "entry/ParameterDialog.h"
#include "program/Kinds.h"
#include "program/Program.h"
#include "tests/support/Doubles.h"
#include "tests/support/FakePort.h"
#include "toolkit/Style.h"
#include "toolkit/Widgets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: dialog_pixels FOLDER\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(new zu::ClassicStyle);
    zu::MapFonts();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    zu::test::NullSurface surface;
    zu::test::FakePort port;
    zu::Program program(surface, port);
    program.Load();
    for (const zu::KindDescriptor& kind : zu::Kinds()) {
        zu::ParameterDialog d(kind, program, nullptr);
        program.DialogShown(kind.kind);
        d.show();
        QApplication::processEvents();
        if (QWidget* f = QApplication::focusWidget()) f->clearFocus();
        const QString name = QString::fromUtf8(kind.dialog.name);
        QFile text(folder.filePath(name + ".txt"));
        if (!d.grab().save(folder.filePath(name + ".png")) || !text.open(QIODevice::WriteOnly)) {
            std::cerr << "cannot write into " << argv[1] << "\n";
            return 1;
        }
        QTextStream out(&text);
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
            const QRect r = w->geometry();
            out << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height() << '\n';
        }
        d.hide();
    }
    return 0;
}

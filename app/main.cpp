#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Form1.h"
#include "toolkit/Japanese.h"
#include "toolkit/Scale.h"
#include "toolkit/Session.h"
#include "toolkit/Style.h"
#include "toolkit/Ui.h"
#include "toolkit/Widgets.h"

namespace {

// The largest scale up to the one asked for at which the window fits the
// screen's available area: found by a first, brief look at the screen,
// since Qt takes the scale only when the application starts.
double FitToScreen(double asked, int argc, char** argv) {
    const QGuiApplication look(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return asked;
    const QRect area = screen->availableGeometry();
    return zu::FitScale(asked, zu::Form1::kClientArea.width(), zu::Form1::kClientArea.height(), area.width(),
                        area.height());
}

}  // namespace

int main(int argc, char* argv[]) {
    // The command line is read before anything needs a display.
    const zu::CommandLine asked = zu::ReadCommandLine(std::vector<std::string>(argv, argv + argc), ZU_VERSION);
    if (asked.then == zu::CommandLine::Then::Exit) {
        std::fputs(asked.out.c_str(), stdout);
        std::fputs(asked.err.c_str(), stderr);
        return asked.status;
    }
    // Without a display Qt would abort with a message in English.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("zuhyoro: 画面が見つからないため起動できません（DISPLAY が設定されていません）。\n", stderr);
        return 1;
    }
    // Qt is given the program's name alone: the program's own arguments
    // are settled, and none of them is for Qt.
    int qtArgc = 1;
    zu::DisplayWatch watch;
    if (asked.scaleAsked && qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        const double fits = FitToScreen(asked.scale, qtArgc, argv);
        if (fits < asked.scale)
            std::fprintf(stderr, "zuhyoro: 倍率 %g では画面に収まらないため、%g で表示します。\n", asked.scale, fits);
        zu::ApplyScale(fits);
    }
    QApplication app(qtArgc, argv);
    watch.Reached();
    zu::KeepNoSettings();
    QApplication::setApplicationName("zuhyoro");
    QApplication::setApplicationVersion(ZU_VERSION);
    QApplication::setStyle(new zu::ClassicStyle);
    QGuiApplication::setDesktopFileName("jp.zuhyoro.Zuhyoro");

    zu::MapFonts();
    const auto japanese = zu::SpeakJapanese();
    // Every size the window manager asks for as its own picture: scaling one
    // down would start Qt's pool of image threads.
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addFile(QString(":/icons/%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    zu::QtUi ui;
    zu::Form1 form(ui);
    ui.SetOwner(&form);
    zu::CloseOnSignals(form);
    zu::EndWithTheWindow(form);
    form.show();
    // What the first picture does not need waits until it is up.
    QTimer::singleShot(0, &form, [&form] {
        if (zu::HasJapaneseFont()) return;
        std::fprintf(stderr, "%s\n", zu::kNoJapaneseFont);
        zu::SayNoJapaneseFont(&form);
    });
    return QApplication::exec();
}

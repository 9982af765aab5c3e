#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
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

// The screen's available area in its own pixels, by a first, brief look at
// it, since Qt takes the scale only when the application starts. An empty
// size when there is no screen to look at.
QSize AvailablePixels(int argc, char** argv) {
    const QGuiApplication look(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    // Under QT_SCALE_FACTOR the area comes in scaled pixels.
    const QRect area = screen->availableGeometry();
    const double ratio = screen->devicePixelRatio();
    return {static_cast<int>(area.width() * ratio), static_cast<int>(area.height() * ratio)};
}

// The largest scale up to the one asked for at which the window fits.
double FitToScreen(double asked, int argc, char** argv) {
    const QSize area = AvailablePixels(argc, argv);
    if (area.isEmpty()) return asked;
    return zu::FitScale(asked, zu::Form1::kClientArea.width(), zu::Form1::kClientArea.height(), area.width(),
                        area.height());
}

// A window larger than the screen leaves buttons out of reach: said, with
// what the screen would need, since it cannot be made smaller than itself.
void SayWhenTooLarge(QWidget& form, zu::Ui& ui) {
    const QScreen* screen = form.screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize needs(form.width() + zu::kFrameWidth, form.height() + zu::kFrameHeight);
    if (needs.width() <= area.width() && needs.height() <= area.height()) return;
    const double ratio = screen->devicePixelRatio();
    const auto px = [ratio](int v) { return static_cast<int>(v * ratio + 0.5); };
    const std::string words = "この画面（" + std::to_string(px(area.width())) + "×" + std::to_string(px(area.height())) +
                              "）にはズヒョロのウィンドウが収まらず、一部のボタンに届きません。\r画面の解像度を " +
                              std::to_string(px(needs.width())) + "×" + std::to_string(px(needs.height())) +
                              " 以上にしてください。";
    std::string line = words;
    for (char& c : line) if (c == '\r') c = ' ';
    std::fprintf(stderr, "zuhyoro: %s\n", line.c_str());
    ui.ShowWarning(words, "お願い");
}

// X's window title (WM_NAME) is written in the C library's character set:
// without a UTF-8 one (LANG=C, or a locale that is not installed) Japanese
// arrives garbled. C.UTF-8 is in every Debian system; the program's own
// words are Japanese whatever the locale.
void UseUtf8Characters() {
    const char* set = std::setlocale(LC_ALL, "");
    if (set && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "");
}

}  // namespace

int main(int argc, char* argv[]) {
    UseUtf8Characters();
    // The command line is read before anything needs a display.
    const char* address = std::getenv("ZUHYORO_PAGE_ADDRESS");
    const zu::CommandLine asked =
        zu::ReadCommandLine(std::vector<std::string>(argv, argv + argc), ZU_VERSION, address ? address : "");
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
    } else if (const double set = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(); set > zu::kSmallestScale) {
        // A scale set for every Qt program is brought down for this one as
        // --scale is: a projector's 3 on a smaller screen.
        const double fits = FitToScreen(set, qtArgc, argv);
        if (fits < set) {
            std::fprintf(stderr, "zuhyoro: QT_SCALE_FACTOR=%g では画面に収まらないため、%g で表示します。\n", set, fits);
            qputenv("QT_SCALE_FACTOR", QByteArray::number(fits));
        }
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
    zu::QtUi ui;
    zu::Form1 form(ui);
    ui.SetOwner(&form);
    if (!asked.pageAddress.empty()) form.SetPageAddress(asked.pageAddress);
    zu::CloseOnSignals(form);
    zu::EndWithTheWindow(form);
    form.show();
    // The window's icon once its first picture is up: the first image read
    // has Qt look through its image plugins, a start's longest wait after
    // the fonts, and the window manager takes an icon given late as well.
    zu::AfterFirstPaint(form, [] {
        // Every size the window manager asks for as its own picture: scaling
        // one down would start Qt's pool of image threads.
        QIcon icon;
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            icon.addFile(QString(":/icons/%1.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(icon);
    });
    // What the first picture does not need waits until it is up.
    QTimer::singleShot(0, &form, [&form, &ui, link = asked.link] {
        SayWhenTooLarge(form, ui);
        if (!link.empty()) form.OpenLink(link);
        if (zu::HasJapaneseFont()) return;
        std::fprintf(stderr, "%s\n", zu::kNoJapaneseFont);
        zu::SayNoJapaneseFont(&form);
    });
    return QApplication::exec();
}

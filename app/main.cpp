#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "app/Form1.h"
#include "toolkit/Japanese.h"
#include "toolkit/Scale.h"
#include "toolkit/Style.h"
#include "toolkit/Ui.h"
#include "toolkit/Widgets.h"

namespace {

void Describe(QCommandLineParser& parser) {
    QCoreApplication::setApplicationName("zuhyoro");
    QCoreApplication::setApplicationVersion(ZU_VERSION);
    parser.setApplicationDescription(
        "ズヒョロ: graphs of junior-high-school functions.\n"
        "Ctrl+C copies the drawing surface, with its legend and the name, as a picture;\n"
        "Ctrl+S saves the same picture as a PNG file. 印刷 prints the window.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({"scale", "Shows the whole program F times larger (1 to 3, in steps of 0.25); "
                               "remembered for the next start.", "F"});
}

// --help and --version answer without a display.
bool AsksForInformation(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--") break;
        if (a == "-h" || a == "--help" || a == "-?" || a == "--help-all" || a == "-v" || a == "--version") return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (AsksForInformation(argc, argv)) {
        QCoreApplication core(argc, argv);
        QCommandLineParser parser;
        Describe(parser);
        parser.process(core);  // prints and ends the program
        return 0;
    }
    // Qt takes the scale when the application starts: it is settled first.
    const bool scaleAllowed = zu::ApplyScale(zu::ScaleArgument(argc, argv));
    QApplication app(argc, argv);
    QApplication::setStyle(new zu::ClassicStyle);
    QGuiApplication::setDesktopFileName("jp.zuhyoro.Zuhyoro");
    QCommandLineParser parser;
    Describe(parser);
    parser.process(app);
    if (!scaleAllowed) {
        std::fprintf(stderr, "zuhyoro: --scale takes 1, 1.25, 1.5 ... 3\n");
        return 1;
    }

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
    form.show();
    // What the first picture does not need waits until it is up.
    QTimer::singleShot(0, [] {
        if (!zu::HasJapaneseFont()) std::fprintf(stderr, "%s\n", zu::kNoJapaneseFont);
    });
    return QApplication::exec();
}

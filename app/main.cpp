#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include <cstdio>

#include "app/Form1.h"
#include "toolkit/Japanese.h"
#include "toolkit/Ui.h"
#include "toolkit/Widgets.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setWindowIcon(QIcon(":/icons/zuhyoro.png"));
    QGuiApplication::setDesktopFileName("jp.zuhyoro.Zuhyoro");
    zu::MapFonts();
    if (!zu::HasJapaneseFont()) std::fprintf(stderr, "%s\n", zu::kNoJapaneseFont);
    const auto japanese = zu::SpeakJapanese();
    zu::QtUi ui;
    zu::Form1 form(ui);
    ui.SetOwner(&form);
    form.show();
    return QApplication::exec();
}

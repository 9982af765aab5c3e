// Test main for everything that needs widgets: a QApplication on the
// offscreen platform, set up as the program sets up its own.
#include <gtest/gtest.h>

#include <QApplication>

#include "toolkit/Japanese.h"
#include "toolkit/Style.h"
#include "toolkit/Widgets.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QApplication::setStyle(new zu::ClassicStyle);
    zu::MapFonts();
    const auto japanese = zu::SpeakJapanese();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

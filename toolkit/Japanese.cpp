/*
 * Sets Qt's locale and dialogs to Japanese, searches the font database for Japanese glyphs, and
 * reports their absence in pictured words; the functions share no state, but the last two need a
 * running QApplication.
 */
#include "toolkit/Japanese.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>

namespace zu {

std::unique_ptr<QTranslator> SpeakJapanese() {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto translator = std::make_unique<QTranslator>();
    // The default locale stays Japanese even when this load fails.
    if (!translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return nullptr;
    // Qt keeps only a bare pointer; destroying the translator uninstalls it.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

bool HasJapaneseFont() {
    const QStringList all = QFontDatabase::families();
    if (all.contains("IPAPGothic") && all.contains("IPAGothic")) return true;
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

void SayNoJapaneseFont(QWidget* owner) {
    auto* box = new QMessageBox(owner);
    // open() returns at once, so the box must free itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("ズヒョロ"));  // the window manager may have a font of its own
    const bool sharp = owner && owner->devicePixelRatioF() > 1;
    QPixmap words(sharp ? QStringLiteral(":/messages/no-font@2x.png") : QStringLiteral(":/messages/no-font@1x.png"));
    // At ratio 2, a picture 600 pixels wide takes 300 window units.
    words.setDevicePixelRatio(sharp ? 2 : 1);
    box->setIconPixmap(words);
    // A screen reader has voices of its own.
    box->setAccessibleName(QString::fromUtf8(kNoJapaneseFont));
    box->setStandardButtons(QMessageBox::Ok);
    box->open();
}

}  // namespace zu

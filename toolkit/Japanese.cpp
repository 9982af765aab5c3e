#include "toolkit/Japanese.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>

namespace zu {

std::unique_ptr<QTranslator> SpeakJapanese() {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

bool HasJapaneseFont() {
    const QStringList all = QFontDatabase::families();
    if (all.contains("IPAPGothic") && all.contains("IPAGothic")) return true;
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

}  // namespace zu

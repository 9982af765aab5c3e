#pragma once
// What makes the whole program Japanese whatever the user's locale: Qt's own
// translations of its standard dialogs (file dialog, message and input
// boxes), and a word when no font can show Japanese.

#include <QTranslator>

class QWidget;
#include <QString>
#include <memory>
#include <string>

namespace zu {

// Installs Qt's Japanese translations and makes Japanese the default
// locale. The translator must live as long as the application; nullptr
// when the translations are not installed.
std::unique_ptr<QTranslator> SpeakJapanese();

// Asks where to save, in Qt's own file dialog with its type column and its
// dates in Japanese whatever the session's locale (Qt 6.4 has no Japanese
// for "Folder", and writes dates as the environment's locale does, in
// English under LANG=C). An empty path when the pupil cancels.
QString AskSavePath(QWidget* owner, const QString& caption, const QString& path, const QString& filter);

// Whether the mapped IPA fonts, or any other font with Japanese glyphs, are installed.
bool HasJapaneseFont();

// Says that no font can show Japanese where the pupil looks, over `owner`:
// in a box whose words are a picture, since no letter can show.
void SayNoJapaneseFont(QWidget* owner);

// The line to print when nothing can show the captions.
inline constexpr const char* kNoJapaneseFont =
    "zuhyoro: 日本語のフォントがありません。No font with Japanese glyphs is installed: "
    "install the package fonts-ipafont-gothic.";

}  // namespace zu

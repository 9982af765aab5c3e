/*
 * Makes Qt speak Japanese through the default locale and a translator, checks for a font that can
 * show it, and builds two dialogs that supply their own words. The save dialog puts a proxy model
 * over Qt's file list to rewrite two columns, and the font warning shows a pixmap instead of text.
 */
#include "toolkit/Japanese.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>

namespace zu {

std::unique_ptr<QTranslator> SpeakJapanese() {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return nullptr;
    // Qt does not take ownership, and destroying the translator removes it again.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

bool HasJapaneseFont() {
    const QStringList all = QFontDatabase::families();
    if (all.contains("IPAPGothic") && all.contains("IPAGothic")) return true;
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

namespace {

// The file dialog's list with its own words for the type and the date.
class JapaneseFiles : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Icons, alignment and the other roles pass through untouched.
        if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
        // The file system model understands only its own indexes, not the proxy's.
        const QModelIndex at = mapToSource(index);
        if (index.column() == 2) {
            const QFileInfo info = files->fileInfo(at);
            // Tested before the suffix, so a folder named "notes.d" is not shown as a "D" file.
            if (info.isDir()) return QStringLiteral("フォルダー");
            // Only the part after the last dot counts: "a.tar.gz" gives "GZ ファイル".
            return info.suffix().isEmpty() ? QStringLiteral("ファイル") : info.suffix().toUpper() + QStringLiteral(" ファイル");
        }
        if (index.column() == 3)
            return QLocale(QLocale::Japanese, QLocale::Japan).toString(files->lastModified(at), QStringLiteral("yyyy/MM/dd HH:mm"));
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

QString AskSavePath(QWidget* owner, const QString& caption, const QString& path, const QString& filter) {
    QFileDialog dialog(owner, caption, path, filter);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // the list below is Qt's own
    // The dialog owns the proxy and sets its own QFileSystemModel as the source, which data()
    // relies on.
    dialog.setProxyModel(new JapaneseFiles(&dialog));
    dialog.selectFile(path);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

void SayNoJapaneseFont(QWidget* owner) {
    auto* box = new QMessageBox(owner);
    // open() returns at once, so the box lives on the heap and deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(QStringLiteral("ズヒョロ"));  // the window manager may have a font of its own
    const bool sharp = owner && owner->devicePixelRatioF() > 1;
    QPixmap words(sharp ? QStringLiteral(":/messages/no-font@2x.png") : QStringLiteral(":/messages/no-font@1x.png"));
    // At a ratio of 1.5 the @2x picture is chosen, and 400 of its pixels span 200 logical ones.
    words.setDevicePixelRatio(sharp ? 2 : 1);
    box->setIconPixmap(words);
    // A screen reader has voices of its own.
    box->setAccessibleName(QString::fromUtf8(kNoJapaneseFont));
    box->setStandardButtons(QMessageBox::Ok);
    box->open();
}

}  // namespace zu

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>

#include "toolkit/Print.h"
#include "toolkit/Ui.h"

namespace zu {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void QtUi::Beep() { QApplication::beep(); }

void QtUi::ShowWarning(std::string_view text, std::string_view title) {
    QString t = Q(text);
    t.replace(QChar('\r'), QChar('\n'));
    QMessageBox box(QMessageBox::Warning, Q(title), t, QMessageBox::Ok, owner_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::string QtUi::AskText(std::string_view prompt, std::string_view title) {
    bool ok = false;
    const QString answer = QInputDialog::getText(owner_, Q(title), Q(prompt), QLineEdit::Normal,
                                                 QString(), &ok);
    return ok ? answer.toStdString() : std::string();
}

Outcome QtUi::PrintWindow(QWidget& window, const std::string& name) {
    return zu::PrintWindow(window, QString::fromStdString(name));
}

void QtUi::CopyPicture(const QImage& picture) { QGuiApplication::clipboard()->setImage(picture); }

Outcome QtUi::SavePicture(const QImage& picture, const std::string& suggestedName) {
    const QString path = QFileDialog::getSaveFileName(
        owner_, QStringLiteral("画像として保存"), QDir(SaveFolder()).filePath(QString::fromStdString(suggestedName)),
        QStringLiteral("PNG (*.png)"));
    if (path.isEmpty()) return {Outcome::Kind::Cancelled, {}};
    if (!picture.save(path, "PNG"))
        return {Outcome::Kind::Failed, QStringLiteral("%1 に書き込めませんでした。").arg(QDir::toNativeSeparators(path)).toStdString()};
    return {};
}

void QtUi::Quit() { QCoreApplication::quit(); }

}  // namespace zu

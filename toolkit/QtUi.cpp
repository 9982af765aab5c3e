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

namespace {

void ShowBox(QMessageBox::Icon icon, std::string_view text, std::string_view title, QWidget* owner) {
    QString t = Q(text);
    t.replace(QChar('\r'), QChar('\n'));
    QMessageBox box(icon, Q(title), t, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

void QtUi::ShowWarning(std::string_view text, std::string_view title) {
    ShowBox(QMessageBox::Warning, text, title, owner_);
}

void QtUi::ShowInfo(std::string_view text, std::string_view title) {
    ShowBox(QMessageBox::Information, text, title, owner_);
}

std::string QtUi::AskText(std::string_view prompt, std::string_view title) {
    bool ok = false;
    const QString answer = QInputDialog::getText(owner_, Q(title), Q(prompt), QLineEdit::Normal,
                                                 QString(), &ok);
    return ok ? answer.toStdString() : std::string();
}

void QtUi::FindPrinter(std::function<void(const PrinterSearch&)> found) { printSystem_.FindDefault(std::move(found)); }

void QtUi::PrintPage(QWidget& window, const std::string& printer, const std::string& name,
                     std::function<void(const Outcome&)> done) {
    const QString who = QString::fromStdString(name);
    QString path;
    const Outcome written = WriteJobFile(window, who, path);
    if (written.kind != Outcome::Kind::Done) {
        done(written);
        return;
    }
    printSystem_.Submit(printer, path.toStdString(), JobTitleOf(window, who).toStdString(), std::move(done));
}

QString QtUi::AskPath(const QString& caption, const std::string& suggestedName, const QString& filter) {
    return QFileDialog::getSaveFileName(owner_, caption, QDir(SaveFolder()).filePath(QString::fromStdString(suggestedName)),
                                        filter);
}

Outcome QtUi::SavePage(QWidget& window, const std::string& suggestedName, const std::string& name) {
    const QString path = AskPath(QStringLiteral("PDFとして保存"), suggestedName, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return {Outcome::Kind::Cancelled, {}};
    return PrintWindowToPdf(window, path, QString::fromStdString(name));
}

void QtUi::CopyPicture(const QImage& picture) { QGuiApplication::clipboard()->setImage(picture); }

Outcome QtUi::SavePicture(const QImage& picture, const std::string& suggestedName) {
    const QString path = AskPath(QStringLiteral("画像として保存"), suggestedName, QStringLiteral("PNG (*.png)"));
    if (path.isEmpty()) return {Outcome::Kind::Cancelled, {}};
    return SaveImage(picture, path);
}

void QtUi::Quit() { QCoreApplication::quit(); }

}  // namespace zu

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>
#include <memory>

#include "toolkit/Print.h"
#include "toolkit/Ui.h"
#include "toolkit/Japanese.h"

namespace zu {
namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void QtUi::Beep() { QApplication::beep(); }

namespace {

// Over the dialog the box is about, where one is open, else over the window.
void ShowBox(QMessageBox::Icon icon, std::string_view text, std::string_view title, QWidget* owner) {
    QString t = Q(text);
    t.replace(QChar('\r'), QChar('\n'));
    QWidget* over = QApplication::activeModalWidget();
    QMessageBox box(icon, Q(title), t, QMessageBox::Ok, over ? over : owner);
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

// Cancelling and confirming an empty field both give an empty string, so the caller cannot tell
// them apart.
std::string QtUi::AskText(std::string_view prompt, std::string_view title) {
    bool ok = false;
    const QString answer = QInputDialog::getText(owner_, Q(title), Q(prompt), QLineEdit::Normal,
                                                 QString(), &ok);
    return ok ? answer.toStdString() : std::string();
}

namespace {

// A page or a picture that could not be made, told as such.
Outcome NotMade(const QString& what) {
    return {Outcome::Kind::Failed, QStringLiteral("%1を作れませんでした。").arg(what).toStdString()};
}

}  // namespace

void QtUi::FindPrinter(std::function<void(const PrinterSearch&)> found) { printSystem_.FindDefault(std::move(found)); }

void QtUi::PrintPage(QWidget& window, const std::string& printer, const std::string& name,
                     std::function<void(const Outcome&)> done) {
    const QString who = QString::fromStdString(name);
    // Taken at once; the PDF, with its 300 ppi picture, is made on an errand
    // while the window goes on, then sent.
    auto page = std::make_shared<const PageRecord>(RecordPage(window, who));
    const std::string title = page->title.toStdString();
    errands_.Run<QByteArray>([page](const Errands::Ticket&) { return PageBytes(*page); },
                             [this, printer, title, done = std::move(done)](const QByteArray& bytes) {
                                 if (bytes.isEmpty()) {
                                     done(NotMade(QStringLiteral("ページ")));
                                     return;
                                 }
                                 printSystem_.Submit(printer, bytes, title, done);
                             });
}

QString QtUi::AskPath(const QString& caption, const std::string& suggestedName, const QString& filter) {
    return AskSavePath(owner_, caption, QDir(SaveFolder()).filePath(QString::fromStdString(suggestedName)), filter);
}

void QtUi::Write(const QString& path, std::function<QByteArray()> make, const QString& what,
                 std::function<void(const Outcome&)> done) {
    errands_.Run<Outcome>(
        [path, make = std::move(make), what](const Errands::Ticket&) {
            const QByteArray bytes = make();
            return bytes.isEmpty() ? NotMade(what) : WriteFile(path, bytes);
        },
        std::move(done));
}

void QtUi::SavePage(QWidget& window, const std::string& suggestedName, const std::string& name,
                    std::function<void(const Outcome&)> done) {
    const QString path = AskPath(QStringLiteral("PDFとして保存"), suggestedName, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) {
        done({Outcome::Kind::Cancelled, {}});
        return;
    }
    auto page = std::make_shared<const PageRecord>(RecordPage(window, QString::fromStdString(name)));
    Write(path, [page] { return PageBytes(*page); }, QStringLiteral("ページ"), std::move(done));
}

void QtUi::CopyPicture(const QImage& picture) { QGuiApplication::clipboard()->setImage(picture); }

void QtUi::CopyText(const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }

void QtUi::Play(const Sound& sound, std::function<void(const Outcome&)> done) {
    if (!sound_) sound_ = std::make_unique<SoundOut>();
    sound_->Play(sound, std::move(done));
}

void QtUi::StopSound() {
    if (sound_) sound_->Stop();
}

void QtUi::SavePicture(const QImage& picture, const std::string& suggestedName,
                       std::function<void(const Outcome&)> done) {
    const QString path = AskPath(QStringLiteral("画像として保存"), suggestedName, QStringLiteral("PNG (*.png)"));
    if (path.isEmpty()) {
        done({Outcome::Kind::Cancelled, {}});
        return;
    }
    Write(path, [png = PngBytes(picture)] { return png; }, QStringLiteral("画像"), std::move(done));
}

// A save or a print on its way is finished and its outcome told first: the
// window stays, busy, until then.
// A job still held (the print system was silent when it was sent) is
// cancelled first: none of the program's is left in the queue after it,
// where a teacher might let it go by mistake. One that cannot be cancelled
// (the print system still silent) never prints, and is told.
void QtUi::Quit() {
    if (quitting_) return;
    quitting_ = true;
    StopSound();
    if (errands_.Pending() > 0 || printSystem_.AnyHeld()) QApplication::setOverrideCursor(Qt::BusyCursor);
    if (printSystem_.AnyHeld())
        printSystem_.CancelHeld([](const std::vector<int>& left) {
            for (const int job : left)
                std::fprintf(stderr,
                             "zuhyoro: 印刷システムが応答しないため、保留中の印刷（ジョブ %d）を取り消せませんでした。"
                             "この印刷は保留のままで、印刷されません。\n",
                             job);
        });
    // exit, not quit: quit asks the window to close again, which would only
    // come back here.
    errands_.WhenIdle([] { QCoreApplication::exit(0); });
}

}  // namespace zu

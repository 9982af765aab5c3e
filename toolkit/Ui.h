#pragma once
// The system services around the drawing: beep, message boxes, the input
// box, the print system, files and the end of the program. Tests put a
// recording Ui in its place.

#include <functional>
#include <string>
#include <string_view>

#include "toolkit/Print.h"
#include "toolkit/PrintSystem.h"
#include "toolkit/SoundOut.h"

#include <memory>

class QImage;
class QWidget;

namespace zu {

class Ui {
public:
    virtual ~Ui() = default;
    virtual void Beep() = 0;
    // Modal box with a warning icon and OK; "\r" breaks the line.
    virtual void ShowWarning(std::string_view text, std::string_view title) = 0;
    // Modal box with an information icon and OK.
    virtual void ShowInfo(std::string_view text, std::string_view title) = 0;
    // Modal box with a text field, OK and Cancel; "" when cancelled.
    virtual std::string AskText(std::string_view prompt, std::string_view title) = 0;
    // The default printer, asked without holding the window up.
    virtual void FindPrinter(std::function<void(const PrinterSearch&)> found) = 0;
    // The inside of the window as one page with the pupil's `name`: sent to
    // `printer`, or saved as a PDF file the pupil picks.
    virtual void PrintPage(QWidget& window, const std::string& printer, const std::string& name,
                           std::function<void(const Outcome&)> done) = 0;
    virtual void SavePage(QWidget& window, const std::string& suggestedName, const std::string& name,
                          std::function<void(const Outcome&)> done) = 0;
    // The picture of the drawing surface to the clipboard, or to a PNG file
    // the pupil picks, offered under `suggestedName`. A file is written off
    // the window's thread, so that a slow disk does not hold the window up.
    virtual void CopyPicture(const QImage& picture) = 0;
    virtual void SavePicture(const QImage& picture, const std::string& suggestedName,
                             std::function<void(const Outcome&)> done) = 0;
    // Text to the clipboard.
    virtual void CopyText(const std::string& text) = 0;
    // A sound played at once, in place of one still playing; `done` hears a failure.
    virtual void Play(const Sound& sound, std::function<void(const Outcome&)> done) = 0;
    virtual void StopSound() = 0;
    // Ends the program once every call on its way (a print, a save) has
    // been answered and what it said shown.
    virtual void Quit() = 0;
};

// The real services, over Qt; boxes are parented to `owner`.
class QtUi : public Ui {
public:
    explicit QtUi(QWidget* owner = nullptr) : owner_(owner), printSystem_(errands_) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }

    void Beep() override;
    void ShowWarning(std::string_view text, std::string_view title) override;
    void ShowInfo(std::string_view text, std::string_view title) override;
    std::string AskText(std::string_view prompt, std::string_view title) override;
    void FindPrinter(std::function<void(const PrinterSearch&)> found) override;
    void PrintPage(QWidget& window, const std::string& printer, const std::string& name,
                   std::function<void(const Outcome&)> done) override;
    void SavePage(QWidget& window, const std::string& suggestedName, const std::string& name,
                  std::function<void(const Outcome&)> done) override;
    void CopyPicture(const QImage& picture) override;
    void SavePicture(const QImage& picture, const std::string& suggestedName,
                     std::function<void(const Outcome&)> done) override;
    void CopyText(const std::string& text) override;
    void Play(const Sound& sound, std::function<void(const Outcome&)> done) override;
    void StopSound() override;
    void Quit() override;

private:
    QString AskPath(const QString& caption, const std::string& suggestedName, const QString& filter);
    // The bytes made by `make` and written to `path`, both on an errand: the window goes on meanwhile.
    void Write(const QString& path, std::function<QByteArray()> make, const QString& what,
               std::function<void(const Outcome&)> done);

    QWidget* owner_;
    Errands errands_;  // the print system's calls and the writes
    PrintSystem printSystem_;
    bool quitting_ = false;
    std::unique_ptr<SoundOut> sound_;  // made at the first sound: most runs play none
};

}  // namespace zu

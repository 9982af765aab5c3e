#include "toolkit/Session.h"

#include <QSettings>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace zu {
namespace {

struct Held {
    QtMsgType type;
    const char* category;  // a logging category's name, which lives for the whole run
    QString text;
};

QtMessageHandler previous = nullptr;
std::vector<Held> held;
std::mutex heldMutex;

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "zuhyoro: 画面（DISPLAY=%s）に接続できないため起動できません。\n", display.constData());
        std::_Exit(1);
    }
    const std::lock_guard lock(heldMutex);
    held.push_back({type, context.category, text});
}

// The signal handler may do next to nothing: it writes a byte that the
// window's event loop reads.
int wakeUp[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeUp[0], &byte, 1);
}

}  // namespace

DisplayWatch::DisplayWatch() { previous = qInstallMessageHandler(HoldBack); }

DisplayWatch::~DisplayWatch() { Reached(); }

void DisplayWatch::Reached() {
    if (qInstallMessageHandler(previous) != HoldBack) return;  // already done
    std::vector<Held> said;
    {
        const std::lock_guard lock(heldMutex);
        said.swap(held);
    }
    for (const Held& h : said) {
        const QMessageLogContext context(nullptr, 0, nullptr, h.category);
        qt_message_output(h.type, context, h.text);
    }
}

// Qt's dialogs keep their settings in the user's QtProject.conf, written
// (and synced to disk) on the window's thread when a dialog closes. A place
// that can never hold a file keeps them from being read or written at all.
void KeepNoSettings() {
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

void CloseOnSignals(QWidget& window) {
    if (wakeUp[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeUp) != 0) return;
    auto* notifier = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char bytes[16];
        [[maybe_unused]] const ssize_t n = ::read(wakeUp[1], bytes, sizeof bytes);
        window.close();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace zu

#include "toolkit/Session.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <chrono>

#include "toolkit/Errands.h"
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
    sigaction(SIGHUP, &action, nullptr);
}

namespace {

// How long the end waits for a file on its way when the display has gone.
constexpr std::chrono::seconds kFinishWriting{10};

QtMessageHandler before = nullptr;

// Qt says, in English, that the display has gone, and then ends the
// program at once.
void DisplayGone(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fputs(Errands::AnyRunning() ? "zuhyoro: 画面との接続が切れました。保存中のファイルを書き終えてから終了します。\n"
                                         : "zuhyoro: 画面との接続が切れたため終了します。\n",
                   stderr);
        return;
    }
    if (before) before(type, context, text);
    else qt_message_output(type, context, text);
}

// At every end, by exit() too: what is still being written is finished.
void FinishWriting() {
    if (!Errands::AnyRunning()) return;
    if (!Errands::FinishAll(kFinishWriting)) std::fputs("zuhyoro: 書きかけのファイルを書き終えられませんでした。\n", stderr);
}

class DestroyWatch : public QAbstractNativeEventFilter {
public:
    explicit DestroyWatch(QWidget& window) : window_(&window) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !window_) return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
        const auto* gone = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (gone->window == static_cast<xcb_window_t>(window_->internalWinId()))
            QTimer::singleShot(0, window_, [w = window_] {
                if (w) w->close();
            });
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void EndWithTheWindow(QWidget& window) {
    before = qInstallMessageHandler(DisplayGone);
    std::atexit(FinishWriting);
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    static DestroyWatch* watch = nullptr;
    if (!watch) {
        watch = new DestroyWatch(window);
        QCoreApplication::instance()->installNativeEventFilter(watch);
    }
}

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> then) : QObject(&window), then_(std::move(then)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After this paint and the copy of it to the screen.
            QTimer::singleShot(0, watched, std::move(then_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> then) { new FirstPaintWatch(window, std::move(then)); }

}  // namespace zu

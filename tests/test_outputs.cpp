// Where the pupil's work goes: the tooltip and the copy's notice, files
// that are whole or absent, and a print system asked without holding the
// window up.

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QThread>
#include <QToolTip>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/WindowFixture.h"
#include "toolkit/Japanese.h"
#include "toolkit/Print.h"
#include "toolkit/Errands.h"
#include "toolkit/PrintSystem.h"

namespace zu {
namespace {

class OutputsTest : public test::WindowTest {};

TEST_F(OutputsTest, PrintsTooltipNamesTheOtherWaysOut) {
    const QString tip = Find("Command11")->toolTip();
    EXPECT_TRUE(tip.contains("Ctrl+C")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("Ctrl+S")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("コピー") && tip.contains("保存")) << tip.toStdString();
}

// A copy says so for a moment, above the plane and clear of it, the title and the ｙ.
TEST_F(OutputsTest, ACopyIsConfirmedBesideThePlane) {
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QTest::keySequence(&form, QKeySequence::Copy);
    ASSERT_EQ(ui.copied.size(), 1U);
    auto* notice = Find<QLabel>("Notice");
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "グラフを画像としてコピーしました。");
    for (const char* other : {"Label1", "Label3"})
        EXPECT_FALSE(notice->geometry().intersects(Find(other)->geometry())) << other;
    EXPECT_FALSE(notice->geometry().intersects(form.pict().geometry()));
    EXPECT_TRUE(form.rect().contains(notice->geometry()));
    EXPECT_LE(notice->sizeHint().width(), notice->width()) << "the whole text shows";
    QTRY_VERIFY_WITH_TIMEOUT(notice->isHidden(), 4000);
}

// A file system that takes only the first bytes of a file, as a full disk
// does: the limit on the file size, whose signal is ignored for the test.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(OutputsTest, AFullDiskLeavesNoFileAndSaysWhy) {
    Register(GraphKind::SquareLaw, 1);
    QTemporaryDir dir;
    const QImage picture = Picture(form.pict(), *Find<QLabel>("Label3"));
    const struct {
        const char* file;
        std::function<Outcome(const QString&)> write;
    } cases[] = {
        {"グラフ.png", [&](const QString& path) { return WriteFile(path, PngBytes(picture)); }},
        {"グラフ.pdf", [&](const QString& path) { return WriteFile(path, PageBytes(form, "佐藤")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        Outcome o;
        {
            const FullDisk full(4096);
            o = c.write(path);
        }
        EXPECT_EQ(o.kind, Outcome::Kind::Failed);
        EXPECT_NE(o.why.find(dir.path().toStdString()), std::string::npos) << o.why;
        EXPECT_NE(o.why.find("ファイルが大きすぎます"), std::string::npos) << "the reason, in Japanese: " << o.why;
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "no partial file";
        // With room, the same call writes the whole file.
        EXPECT_EQ(c.write(path).kind, Outcome::Kind::Done);
        EXPECT_GT(QFileInfo(path).size(), 4096);
        QFile::remove(path);
    }
}

TEST_F(OutputsTest, AFolderThatTakesNoFileIsTold) {
    const Outcome o = WriteFile("/proc/nowhere/picture.png", PngBytes(QImage(4, 4, QImage::Format_RGB32)));
    EXPECT_EQ(o.kind, Outcome::Kind::Failed);
    EXPECT_NE(o.why.find("/proc/nowhere/picture.png"), std::string::npos) << o.why;
    EXPECT_NE(o.why.find("フォルダーがありません"), std::string::npos) << o.why;
}

// A TCP port on the loopback whose connections the kernel takes and nobody
// ever reads or answers.
class SilentServer {
public:
    SilentServer() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        ok_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&a), size) == 0 && listen(fd_, 8) == 0 &&
              getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) == 0;
        port_ = ntohs(a.sin_port);
    }
    ~SilentServer() {
        if (fd_ >= 0) close(fd_);
    }
    bool ok() const { return ok_; }
    int port() const { return port_; }

private:
    int fd_;
    bool ok_ = false;
    int port_ = 0;
};

// The print system reached through CUPS_SERVER: none at all, and a server
// that takes the connection and never answers.
class PrintSystemTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = qgetenv("CUPS_SERVER"); }
    void TearDown() override { qputenv("CUPS_SERVER", saved_); }


private:
    QByteArray saved_;
};

TEST_F(PrintSystemTest, NoPrintSystemIsNoPrinter) {
    QTemporaryDir dir;
    qputenv("CUPS_SERVER", dir.filePath("absent.sock").toLocal8Bit());
    Errands errands;
    PrintSystem system(errands);
    bool answered = false;
    PrinterSearch found{PrinterSearch::Kind::Found, "?"};
    system.FindDefault([&](const PrinterSearch& s) {
        found = s;
        answered = true;
    });
    EXPECT_FALSE(answered) << "the answer comes through the event loop";
    QTRY_VERIFY_WITH_TIMEOUT(answered, 4000);
    EXPECT_EQ(found.kind, PrinterSearch::Kind::None);
}

TEST_F(PrintSystemTest, ASilentServerIsGivenUpWhileTheWindowGoesOn) {
    // The server goes first, which lets the calls still waiting on it end.
    Errands errands;
    const SilentServer silent;
    ASSERT_TRUE(silent.ok());
    qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(silent.port()));
    PrintSystem system(errands);
    bool answered = false;
    PrinterSearch found{PrinterSearch::Kind::Found, "?"};
    QElapsedTimer clock;
    clock.start();
    system.FindDefault([&](const PrinterSearch& s) {
        found = s;
        answered = true;
    });
    // The event loop keeps turning meanwhile: a timer of the window fires on time.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(100);
    QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
    EXPECT_EQ(found.kind, PrinterSearch::Kind::NoAnswer);
    EXPECT_GE(clock.elapsed(), kPatience.count() * 9 / 10) << "given up only after the patience (a coarse timer)";
    EXPECT_GE(ticks, 20) << "the window was not held up";
    // A job to the same silent server is given up too, and says so.
    Outcome sent;
    bool done = false;
    system.Submit("P", QByteArray("%PDF-1.4"), "t", [&](const Outcome& o) {
        sent = o;
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    EXPECT_EQ(sent.kind, Outcome::Kind::Failed);
    EXPECT_EQ(sent.why, "印刷システムから応答がありません。");
}

// A call that waits (a slow disk, a silent server) holds nothing up; its
// answer comes on the window's thread once it is there.
TEST(ErrandsTest, AWaitingCallHoldsNothingUp) {
    std::mutex m;
    std::condition_variable cv;
    bool release = false, answered = false, onWindowThread = false;
    Errands errands;
    errands.Run<int>(
        [&](const Errands::Ticket&) {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return release; });
            return 7;
        },
        [&](const int& v) {
            answered = v == 7;
            onWindowThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    QTest::qWait(300);
    EXPECT_FALSE(answered);
    EXPECT_GE(ticks, 5) << "the window's timers ran meanwhile";
    {
        const std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    QTRY_VERIFY_WITH_TIMEOUT(answered, 4000);
    EXPECT_TRUE(onWindowThread);
    // The thread goes with its call: none is kept at idle, and the next
    // call runs on a thread of its own.
    pid_t first = 0, second = 0;
    bool done = false;
    errands.Run<int>([&](const Errands::Ticket&) { return static_cast<int>(first = gettid()); }, [&](const int&) { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 4000);
    QTest::qWait(100);
    done = false;
    errands.Run<int>([&](const Errands::Ticket&) { return static_cast<int>(second = gettid()); }, [&](const int&) { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 4000);
    EXPECT_NE(first, second) << "an idle thread was kept for the next call";
}

// The program ends only once every call on its way has been answered and
// its answer handled, what that answer set off (a print once the printer is
// found) included.
TEST(ErrandsTest, IdleOnlyOnceEveryAnswerIsHandled) {
    Errands errands;
    std::vector<std::string> said;
    errands.WhenIdle([&] { said.push_back("nothing on its way"); });
    EXPECT_EQ(said, std::vector<std::string>{"nothing on its way"}) << "at once";
    said.clear();
    errands.Run<int>(
        [](const Errands::Ticket&) {
            QThread::msleep(200);
            return 1;
        },
        [&](const int&) {
            said.push_back("found");
            errands.Run<int>(
                [](const Errands::Ticket&) {
                    QThread::msleep(100);
                    return 2;
                },
                [&](const int&) { said.push_back("printed"); });
        });
    errands.WhenIdle([&] { said.push_back("end"); });
    EXPECT_EQ(errands.Pending(), 1);
    EXPECT_TRUE(said.empty());
    QTRY_COMPARE_WITH_TIMEOUT(said.size(), 3U, 4000);
    EXPECT_EQ(said, (std::vector<std::string>{"found", "printed", "end"}));
    EXPECT_EQ(errands.Pending(), 0);
}

// A call given up after its patience learns it through its ticket (a print
// then cancels its job), the stand-in is told and holds nothing up, and the
// real answer, once it comes, goes to `late` alone. A call answered in time
// is wanted to the end and hears nothing late.
TEST(ErrandsTest, AGivenUpCallHearsSoAndItsAnswerComesLate) {
    const struct {
        int workMs;
        std::vector<int> then, late;
        bool wanted;
    } cases[] = {
        {600, {-1}, {7}, false},
        {0, {7}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workMs);
        Errands errands;
        std::atomic<int> wanted{-1};
        std::vector<int> then, late;
        errands.Run<int>(
            [&, ms = c.workMs](const Errands::Ticket& ticket) {
                QThread::msleep(static_cast<unsigned long>(ms));
                wanted = ticket.Wanted();
                return 7;
            },
            [&](const int& v) { then.push_back(v); },
            Errands::Patience<int>{std::chrono::milliseconds(200), -1, [&](const int& v) { late.push_back(v); }});
        QTRY_VERIFY_WITH_TIMEOUT(!then.empty(), 4000);
        EXPECT_EQ(errands.Pending(), 0) << "told: the end waits no more";
        QTRY_VERIFY_WITH_TIMEOUT(wanted >= 0, 4000);
        QTest::qWait(100);
        EXPECT_EQ(then, c.then);
        EXPECT_EQ(late, c.late);
        EXPECT_EQ(wanted == 1, c.wanted);
    }
}

// Once the owner has gone, a late answer is dropped.
TEST_F(PrintSystemTest, AnAnswerAfterTheOwnerHasGoneIsDropped) {
    QTemporaryDir dir;
    qputenv("CUPS_SERVER", dir.filePath("absent.sock").toLocal8Bit());
    bool answered = false;
    {
        Errands errands;
        PrintSystem system(errands);
        system.FindDefault([&](const PrinterSearch&) { answered = true; });
    }
    QTest::qWait(300);
    EXPECT_FALSE(answered);
}

// The save dialog's list in Japanese whatever the session's locale: a
// folder's type is フォルダー, a file's its suffix and ファイル, and a date
// reads year/month/day, not "4 Jan 2027" as Qt writes it under LANG=C.
TEST(SaveDialog, ItsListSpeaksJapanese) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("授業"));
    QFile file(dir.filePath("graph.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList types, dates;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // What the dialog's detailed list shows; the folder's contents come in the background.
        auto* view = d->findChild<QAbstractItemView*>("treeView");
        ASSERT_NE(view, nullptr);
        QAbstractItemModel* list = view->model();
        for (int i = 0; i < 200; ++i) {
            QTest::qWait(20);
            const QModelIndex root = view->rootIndex();
            if (list->rowCount(root) >= 2) {
                for (int r = 0; r < list->rowCount(root); ++r) {
                    types << list->index(r, 2, root).data().toString();
                    dates << list->index(r, 3, root).data().toString();
                }
                break;
            }
        }
        d->reject();
    });
    EXPECT_TRUE(AskSavePath(nullptr, "画像として保存", dir.filePath("グラフ.png"), "PNG (*.png)").isEmpty());
    types.sort();
    EXPECT_EQ(types, (QStringList{"PNG ファイル", "フォルダー"}));
    ASSERT_EQ(dates.size(), 2);
    for (const QString& date : dates) EXPECT_TRUE(QRegularExpression(R"(^\d{4}/\d{2}/\d{2} \d{2}:\d{2}$)").match(date).hasMatch()) << date.toStdString();
}

}  // namespace
}  // namespace zu

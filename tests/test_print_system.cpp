// The print system as it is: a private CUPS daemon with a PDF queue that the
// check started (tests/e2e/printing.sh), printing, paused, refusing and
// stopped in the middle of a job.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <optional>
#include <vector>

#include "toolkit/PrintSystem.h"

namespace zu {
namespace {

constexpr const char* kQueue = "ZuhyoroPDF";

// Whether `holds` comes true within `ms`, the event loop turning meanwhile.
bool Eventually(const std::function<bool()>& holds, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!holds()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(10);
    }
    return true;
}

QString Lpstat(const QStringList& args) {
    QProcess lpstat;
    lpstat.start("lpstat", args);
    lpstat.waitForFinished();
    return QString::fromUtf8(lpstat.readAllStandardOutput()).trimmed();
}

// How often the daemon has done `request` (Cancel-Job, say) so far, by its log.
int Done(const char* request) {
    QFile log(qEnvironmentVariable("CUPS_ACCESS_LOG"));
    if (!log.open(QIODevice::ReadOnly)) return -1;
    return static_cast<int>(log.readAll().count(QByteArray(request) + " successful-ok"));
}

class LivePrintSystem : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("CUPSD_PID") || qEnvironmentVariableIsEmpty("CUPS_OUT"))
            GTEST_SKIP() << "needs the private print system of tests/e2e/printing.sh";
        daemon_ = qEnvironmentVariableIntValue("CUPSD_PID");
        // File times may be as coarse as a second.
        began_ = QDateTime::currentDateTime().addSecs(-1);
        QTest::qSleep(1100);
        Admin("cupsenable", {kQueue});
        Admin("cupsaccept", {kQueue});
    }
    void TearDown() override {
        if (daemon_ > 0) kill(daemon_, SIGCONT);
    }

    static void Admin(const QString& program, const QStringList& args) {
        QProcess::execute(program, args);
    }
    // The PDFs the queue has written since the test began (a file of an
    // earlier run may stand under the same name, and is written over).
    int Arrived() const {
        int n = 0;
        for (const QFileInfo& f : QDir(qEnvironmentVariable("CUPS_OUT")).entryInfoList({"*.pdf"}, QDir::Files))
            n += f.lastModified() >= began_;
        return n;
    }
    // The jobs still in the queue, held ones too.
    static QString Queued() { return Lpstat({"-o"}); }
    static QByteArray Page() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            QPainter p(&pdf);
            p.drawText(100, 100, "y = 2x");
        }
        return buffer.data();
    }

    // The default printer, once the print system has answered.
    static std::optional<PrinterSearch> Find(PrintSystem& system) {
        std::optional<PrinterSearch> found;
        system.FindDefault([&](const PrinterSearch& s) { found = s; });
        Eventually([&] { return found.has_value(); }, 10000);
        return found;
    }

    // Every word the print system says of one job, the late ones too.
    std::shared_ptr<std::vector<Outcome>> Submit(PrintSystem& system) {
        auto said = std::make_shared<std::vector<Outcome>>();
        system.Submit(kQueue, Page(), "ズヒョロ 名前：テスト", [said](const Outcome& o) { said->push_back(o); });
        return said;
    }

    pid_t daemon_ = 0;
    QDateTime began_;
    Errands errands_;
};

// A page goes through, written nowhere on the way.
TEST_F(LivePrintSystem, APagePrintsAndLeavesNoFileBehind) {
    QTemporaryDir temporary;
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.path().toLocal8Bit());
    PrintSystem system(errands_);
    const auto found = Find(system);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->kind, PrinterSearch::Kind::Found);
    EXPECT_EQ(found->printer, kQueue);
    const int before = Arrived();
    const auto said = Submit(system);
    ASSERT_TRUE(Eventually([&] { return !said->empty(); }, 10000));
    qputenv("TMPDIR", savedTmp);
    ASSERT_EQ(said->size(), 1U);
    EXPECT_EQ((*said)[0].kind, Outcome::Kind::Done) << (*said)[0].why;
    EXPECT_TRUE(Eventually([&] { return Arrived() == before + 1; }, 30000)) << "no PDF came out of the queue";
    EXPECT_TRUE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// A stopped queue would hold the page without a word.
TEST_F(LivePrintSystem, AStoppedPrinterIsSaidSo) {
    Admin("cupsdisable", {kQueue});
    PrintSystem system(errands_);
    const auto found = Find(system);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->kind, PrinterSearch::Kind::Paused);
    EXPECT_EQ(found->printer, kQueue);
}

// The reason is Japanese whatever the locale says.
TEST_F(LivePrintSystem, ARefusalIsToldInJapanese) {
    Admin("cupsreject", {kQueue});
    const QByteArray lang = qgetenv("LANG"), all = qgetenv("LC_ALL");
    qputenv("LANG", "C");
    qputenv("LC_ALL", "C");
    PrintSystem system(errands_);
    const auto said = Submit(system);
    ASSERT_TRUE(Eventually([&] { return !said->empty(); }, 10000));
    qputenv("LANG", lang);
    qputenv("LC_ALL", all);
    ASSERT_EQ(said->size(), 1U);
    EXPECT_EQ((*said)[0].kind, Outcome::Kind::Failed);
    EXPECT_EQ((*said)[0].why, "プリンター ZuhyoroPDF が印刷を受け付けませんでした。（プリンターが今は印刷を受け付けていません）");
}

// A job sent to a server that stops answering is given up after the
// patience, and once the server answers again it is cancelled: it never
// comes out unasked, and nothing is left held in the queue.
TEST_F(LivePrintSystem, AJobGivenUpIsCancelledNotPrintedLater) {
    PrintSystem system(errands_);
    const int before = Arrived(), made = Done("Create-Job"), cancelled = Done("Cancel-Job");
    ASSERT_EQ(kill(daemon_, SIGSTOP), 0);
    QElapsedTimer clock;
    clock.start();
    const auto said = Submit(system);
    ASSERT_TRUE(Eventually([&] { return !said->empty(); }, 10000));
    EXPECT_GE(clock.elapsed(), kPatience.count() * 9 / 10);
    EXPECT_EQ((*said)[0].kind, Outcome::Kind::Failed);
    EXPECT_EQ((*said)[0].why, "印刷システムから応答がありません。");
    ASSERT_EQ(kill(daemon_, SIGCONT), 0);
    // Once the server answers again, the job is made, and cancelled.
    EXPECT_TRUE(Eventually([&] { return Done("Cancel-Job") == cancelled + 1; }, 30000));
    EXPECT_EQ(Done("Create-Job"), made + 1);
    Eventually([] { return false; }, 3000);
    EXPECT_EQ(Arrived(), before) << "printed unasked";
    EXPECT_EQ(said->size(), 1U) << "no second word: nothing came out";
    EXPECT_TRUE(Queued().isEmpty()) << Queued().toStdString();
}

// The print system behind a proxy that freezes it at a chosen request
// (tests/e2e/ipp_proxy.py, which printing.sh starts).
class FrozenPrintSystem : public LivePrintSystem {
protected:
    void SetUp() override {
        LivePrintSystem::SetUp();
        if (IsSkipped()) return;
        if (qEnvironmentVariableIsEmpty("ZU_IPP_PROXY") || qEnvironmentVariableIsEmpty("ZU_IPP_PROXY_CONTROL"))
            GTEST_SKIP() << "needs the freezing proxy of tests/e2e/printing.sh";
        daemonSocket_ = qgetenv("CUPS_SERVER");
        // Each errand's thread reads the server anew.
        qputenv("CUPS_SERVER", qgetenv("ZU_IPP_PROXY"));
        Rule("pass");
    }
    void TearDown() override {
        Rule("pass");
        qputenv("CUPS_SERVER", daemonSocket_);
        // Whatever a test left in the queue goes, for the tests after.
        QProcess::execute("cancel", {"-a", kQueue});
        LivePrintSystem::TearDown();
    }
    // Put in place whole: the proxy reads the rule at every request, and
    // must never find it half written (empty reads as pass).
    static void Rule(const char* rule) {
        const QString path = qEnvironmentVariable("ZU_IPP_PROXY_CONTROL");
        {
            QFile next(path + ".next");
            ASSERT_TRUE(next.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(next.write(rule), static_cast<qint64>(std::strlen(rule)));
        }
        ASSERT_EQ(std::rename(QFile::encodeName(path + ".next").constData(), QFile::encodeName(path).constData()), 0);
    }
    static QString Held() { return Lpstat({"-o", kQueue}); }

    QByteArray daemonSocket_;
};

// Silent once the job has been let go: nobody can say whether it printed,
// and it is not told as not printed. It does print; when the answer comes,
// that is told too.
TEST_F(FrozenPrintSystem, SilentAfterTheReleaseIsToldAsUnknownNeverAsNotPrinted) {
    PrintSystem system(errands_);
    const int before = Arrived();
    Rule("hold-reply RELEASE_JOB");
    const auto said = Submit(system);
    ASSERT_TRUE(Eventually([&] { return !said->empty(); }, 12000));
    EXPECT_EQ((*said)[0].kind, Outcome::Kind::Unknown);
    EXPECT_EQ((*said)[0].why, "印刷されたか確かめられませんでした。プリンターを確かめてください。");
    Rule("pass");
    ASSERT_TRUE(Eventually([&] { return said->size() == 2; }, 15000)) << "the late answer";
    EXPECT_EQ((*said)[1].kind, Outcome::Kind::Done);
    EXPECT_TRUE(Eventually([&] { return Arrived() == before + 1; }, 30000)) << "it printed, as the release asked";
    EXPECT_FALSE(system.AnyHeld());
}

// Silent before the document: given up, the job held; the end cancels it
// once the print system answers, and it never prints.
TEST_F(FrozenPrintSystem, AJobHeldWhenTheSystemWentSilentIsCancelledAtTheEnd) {
    const int before = Arrived(), cancelled = Done("Cancel-Job");
    {
        PrintSystem system(errands_);
        Rule("hold-request SEND_DOCUMENT");
        const auto said = Submit(system);
        ASSERT_TRUE(Eventually([&] { return !said->empty(); }, 12000));
        EXPECT_EQ((*said)[0].kind, Outcome::Kind::Failed);
        EXPECT_EQ((*said)[0].why, "印刷システムから応答がありません。");
        EXPECT_TRUE(system.AnyHeld());
        // Still silent at the end, to every request: what could not be cancelled is said.
        Rule("hold-request ANY");
        std::optional<std::vector<int>> left;
        system.CancelHeld([&](const std::vector<int>& l) { left = l; });
        ASSERT_TRUE(Eventually([&] { return left.has_value(); }, 10000));
        EXPECT_EQ(left->size(), 1U);
        // Answering again: the end's cancel goes through.
        Rule("pass");
        ASSERT_TRUE(Eventually([&] { return !system.AnyHeld(); }, 20000));
        left.reset();
        system.CancelHeld([&](const std::vector<int>& l) { left = l; });
        ASSERT_TRUE(Eventually([&] { return left.has_value(); }, 10000));
        EXPECT_TRUE(left->empty());
    }
    EXPECT_TRUE(Eventually([&] { return Done("Cancel-Job") > cancelled && Held().isEmpty(); }, 15000)) << Held().toStdString();
    Eventually([] { return false; }, 2000);
    EXPECT_EQ(Arrived(), before) << "printed after being told as not printed";
}

// The connection cut while the page is sent: told as what it is, never as a
// refusal with the number of success; the job left by the cut is cancelled at the end.
TEST_F(FrozenPrintSystem, ACutConnectionIsToldAsSuchAndItsJobCancelledAtTheEnd) {
    PrintSystem system(errands_);
    Rule("cut SEND_DOCUMENT");
    const auto said = Submit(system);
    ASSERT_TRUE(Eventually([&] { return !said->empty(); }, 12000));
    EXPECT_EQ((*said)[0].kind, Outcome::Kind::Failed);
    EXPECT_EQ((*said)[0].why, "プリンター ZuhyoroPDF に送る途中で、印刷システムとの接続が切れました。");
    EXPECT_EQ((*said)[0].why.find("0x0000"), std::string::npos);
    Rule("pass");
    std::optional<std::vector<int>> left;
    system.CancelHeld([&](const std::vector<int>& l) { left = l; });
    ASSERT_TRUE(Eventually([&] { return left.has_value(); }, 10000));
    EXPECT_TRUE(left->empty());
    EXPECT_TRUE(Eventually([&] { return Held().isEmpty(); }, 10000)) << Held().toStdString();
}

}  // namespace
}  // namespace zu

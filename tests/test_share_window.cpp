// 共有 on the desktop: Ctrl+L copies the link and shows its QR code beside
// the window, which Debian's zbarimg (a reader nobody here wrote) reads off
// the window's pixels as the link, at every scale the tests run at; a link
// given at the start opens its run; a school's page address is the link's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "entry/ShareWindow.h"
#include "tests/WindowFixture.h"

namespace zu {
namespace {

class ShareWindowTest : public test::WindowTest {
protected:
    void CtrlL() {
        form.activateWindow();
        QApplication::setActiveWindow(&form);
        QTest::keyClick(&form, Qt::Key_L, Qt::ControlModifier);
    }
    // What zbarimg reads off an image.
    static QString Decoded(const QImage& image) {
        QTemporaryDir dir;
        const QString png = dir.filePath("code.png");
        EXPECT_TRUE(image.save(png));
        QProcess zbar;
        zbar.start("zbarimg", {"--raw", "-q", png});
        EXPECT_TRUE(zbar.waitForFinished(20000));
        return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
    }
};

TEST_F(ShareWindowTest, CtrlLCopiesTheLinkAndShowsACodeThatReadsAsIt) {
    Register(GraphKind::Proportional, 2);
    Register(GraphKind::Linear, -1, 4);
    CtrlL();
    ASSERT_NE(form.share(), nullptr);
    ShareWindow& share = *form.share();
    EXPECT_TRUE(share.isVisible());
    EXPECT_FALSE(share.isModal()) << "the lesson goes on beside it";
    const QString link = share.findChild<QLabel*>("ShareLink")->text();
    EXPECT_TRUE(link.startsWith("zuhyoro:#zu=1&max=13&draw=lines&")) << link.toStdString();
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_EQ(QString::fromStdString(ui.texts[0]), link) << "copied";
    // The window as the screen shows it, at the display's own ratio.
    const QImage shown = share.grab().toImage();
    EXPECT_GE(share.findChild<QLabel*>("ShareCode")->width(), 400) << "large enough for the back of a classroom";
    EXPECT_EQ(Decoded(shown), link);
    // A school's page: the link opens there.
    form.SetPageAddress("https://school.example/zuhyoro/");
    CtrlL();
    const QString page = share.findChild<QLabel*>("ShareLink")->text();
    EXPECT_TRUE(page.startsWith("https://school.example/zuhyoro/#zu=1&")) << page.toStdString();
    EXPECT_EQ(Decoded(share.grab().toImage()), page);
    // Opened in another window, the same run.
    test::FakeUi otherUi;
    Form1 other(otherUi);
    other.show();
    other.OpenLink(page.toStdString());
    EXPECT_EQ(other.program().State().m.graphTable[1], M().graphTable[1]);
    EXPECT_EQ(other.pict().Image(), form.pict().Image());
    share.hide();
}

TEST_F(ShareWindowTest, ABadLinkAtTheStartIsToldInABox) {
    form.OpenLink("zuhyoro:#zu=1&max=13&draw=lines&c=0&n=1&g=0:2:lines:0:1&s=00000000");
    ASSERT_EQ(ui.warnings.size(), 1u);
    EXPECT_EQ(ui.warnings[0].title, "リンクを開けません");
    EXPECT_EQ(M().graphCount, 0);
}

}  // namespace
}  // namespace zu

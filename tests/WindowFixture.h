#pragma once
// A shown main window with a recording Ui and the surface's calls logged.

#include <optional>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/Form1.h"
#include "tests/FakeUi.h"
#include "tests/support/Doubles.h"
#include "tests/support/FakePort.h"
#include "tests/support/RecordingSurface.h"
#include "canvas/Mouse.h"
#include "state/NumberText.h"
#include "toolkit/Pict.h"

namespace zu::test {

// The contrast of two colours as the accessibility guidelines reckon it.
inline double Contrast(QRgb a, QRgb b) {
    auto luminance = [](QRgb c) {
        auto lin = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The window's drawing calls, with a look at the window at every marker.
class WindowLog : public RecordingSurface {
public:
    using RecordingSurface::DrawCircle;
    void DrawCircle(float x, float y, float r, std::optional<Color> c) override {
        if (onMarker) onMarker();
        RecordingSurface::DrawCircle(x, y, r, c);
    }
    std::function<void()> onMarker;
};

class WindowTest : public ::testing::Test {
protected:
    FakeUi ui;
    WindowLog log;  // every drawing call of the window, from its start-up on
    Form1 form{ui, &log};

    void SetUp() override {
        form.show();
        log.ops.clear();  // the tests look at what happens after the start-up
    }

    template <typename T = QWidget>
    T* Find(const QString& name) {
        T* w = form.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QPushButton* PointButton() { return Find<QPushButton>("Command1"); }
    void Click(const QString& name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
    const Module1& M() const { return form.program().State().m; }
    const Form1Vars& F() const { return form.program().State().f; }
    Program& P() { return form.program(); }

    // Adds a graph as its accepted dialog does, without showing the dialog.
    void Register(GraphKind kind, float a, float b = 0) {
        std::vector<std::string> texts{NumberText(a), NumberText(b), "0", "0"};
        texts.resize(DescriptorOf(kind).dialog.boxes.size());
        P().DialogShown(kind);
        P().DialogOk(kind, texts);
    }
    size_t Count(OpKind kind) const {
        return static_cast<size_t>(std::count_if(log.ops.begin(), log.ops.end(),
                                                 [kind](const Op& op) { return op.kind == kind; }));
    }
    // The colour at window pixel (x, y) of the surface, at any device pixel ratio.
    QRgb Pixel(int x, int y) {
        const QImage& image = form.pict().Image();
        const qreal dpr = image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(x * dpr), static_cast<int>(y * dpr)).rgb() & 0xFFFFFFU;
    }
    // The window's state redrawn plainly, every sample drawn in
    // order, on a surface like the window's: what the window must show after
    // a full redraw.
    QImage InOrderRedraw() {
        QWidget owner;
        Pict other(&owner, form.pict().size());
        other.setFont(form.pict().font());
        test::NullSurface nothing;
        test::InOrderSurface plain(nothing, other.surface());
        test::FakePort port;
        plain.SetFillMode(form.pict().surface().Fill());
        Program replay(plain, port, form.program().State());
        replay.PressOnPlane(MouseButton::kRight, 0, 0);
        return other.Image().copy();
    }
    QString Legend(int line) {
        const LegendLine l = form.legend().Text(line);
        return QString::fromStdString(l.y + "|" + l.rhs + "|" + l.exponent);
    }
    QRgb LegendColor(int line, const char* array = "Label6") {
        return Find<QLabel>(QString("%1(%2)").arg(array).arg(line))->palette().color(QPalette::WindowText).rgb() &
               0xFFFFFFU;
    }
    // The colour of the stroke under legend line `line`, or none while it is hidden.
    std::optional<QRgb> StrokeColor(int line) {
        const QWidget* w = Find<QWidget>(QString("Stroke(%1)").arg(line));
        if (!w->isVisible()) return std::nullopt;
        return w->palette().color(QPalette::Window).rgb() & 0xFFFFFFU;
    }
};

class DialogTest : public WindowTest {
protected:
    // Clicks `button` and runs `inside` in the modal dialog it opens. A dialog
    // the steps leave open is hidden after a while, so a failure cannot hang.
    void WithDialog(const char* button, const std::function<void(QDialog&)>& inside) {
        bool ran = false;
        QTimer::singleShot(0, &form, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr) << "no dialog opened";
            ran = true;
            inside(*d);
            if (d->isVisible()) {
                QTimer::singleShot(3000, d, [d] {
                    ADD_FAILURE() << "dialog left open";
                    d->hide();
                });
            }
        });
        Click(button);
        EXPECT_TRUE(ran);
    }
    static QLineEdit* Box(QDialog& d, int n) { return d.findChild<QLineEdit*>(QString("Text%1").arg(n)); }
    static QWidget* Focused(QDialog& d) { return d.focusWidget(); }
    static void Key(QDialog& d, Qt::Key key) { QTest::keyClick(Focused(d), key); }
    static void Type(QDialog& d, const QString& text) { QTest::keyClicks(Focused(d), text); }

    // Adds y = ax through its dialog with real keys.
    void AddProportional(const QString& a) {
        WithDialog("Command3", [&](QDialog& d) {
            Type(d, a);
            Key(d, Qt::Key_Return);
        });
    }
};

}  // namespace zu::test

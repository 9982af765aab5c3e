#pragma once
// A shown main window with a recording Ui and the surface's calls logged.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/Form1.h"
#include "tests/FakeUi.h"
#include "toolkit/Pict.h"
#include "toolkit/RecordingSurface.h"

namespace zu::test {

class WindowTest : public ::testing::Test {
protected:
    FakeUi ui;
    Form1 form{ui};
    RecordingSurface log;

    void SetUp() override {
        form.show();
        form.pict().SetRecorder(&log);
    }
    void TearDown() override { form.pict().SetRecorder(nullptr); }

    template <typename T = QWidget>
    T* Find(const QString& name) {
        T* w = form.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QPushButton* PointButton() { return Find<QPushButton>("Command1"); }
    void Click(const QString& name) { QTest::mouseClick(Find(name), Qt::LeftButton); }
    Module1& M() { return form.module1(); }

    // Registers a graph directly, as an accepted dialog leaves it.
    void Register(GraphKind kind, float a, float b = 0) {
        GraphRow& row = M().graphTable[static_cast<size_t>(M().graphCount)];
        row = {};
        row[col::kind] = static_cast<float>(static_cast<int>(kind));
        row[col::a] = a;
        row[col::b] = b;
        row[col::mode] = M().drawMode;
        ++M().graphCount;
    }
    size_t Count(OpKind kind) const {
        return static_cast<size_t>(std::count_if(log.ops.begin(), log.ops.end(),
                                                 [kind](const Op& op) { return op.kind == kind; }));
    }
    QRgb Pixel(int x, int y) { return form.pict().Image().pixelColor(x, y).rgb() & 0xFFFFFFU; }
    QString Legend(int line) {
        const LegendLine l = form.legend().Text(line);
        return QString::fromStdString(l.y + "|" + l.rhs + "|" + l.exponent);
    }
    QRgb LegendColor(int line, const char* array = "Label6") {
        return Find<QLabel>(QString("%1(%2)").arg(array).arg(line))->palette().color(QPalette::WindowText).rgb() &
               0xFFFFFFU;
    }
};

}  // namespace zu::test

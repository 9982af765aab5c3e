#include <QApplication>
#include <QStyleFactory>

#include "app/Form1.h"
#include "toolkit/Ui.h"
#include "toolkit/Widgets.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    zu::MapFonts();
    zu::QtUi ui;
    zu::Form1 form(ui);
    ui.SetOwner(&form);
    form.show();
    return QApplication::exec();
}

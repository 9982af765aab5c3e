// The reference for the start-up figure: a minimal Qt window with a
// Japanese label, the program's size.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QString::fromUtf8("ズヒョロ"));
    label.resize(792, 573);
    label.show();
    return QApplication::exec();
}

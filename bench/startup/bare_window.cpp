// The yardstick of the window program's start-up: a bare Qt Widgets program that
// shows one widget (a label in a window of the main window's size) and nothing
// else. Linked with the first-frame probe, it ends when that window is painted.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Stavrex"));
    label.resize(1024, 737);
    label.show();
    return QApplication::exec();
}

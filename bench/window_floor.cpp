// window_floor: the least a Qt Widgets program does before its window is mapped: an
// application object and one main window, shown. The floor that bench_window_start
// measures the program's start against; built like the program, never shipped.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Window floor"));
    window.resize(391, 318);
    window.show();
    return app.exec();
}

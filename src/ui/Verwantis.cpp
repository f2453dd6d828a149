// Program entry of the desktop program.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Verwantis");
    return 0;
}

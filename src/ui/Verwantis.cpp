// Program entry of the desktop program: the application, its title, the main window, the loop.
#include <QApplication>

#include "tIcoon.h"
#include "uVerwantis.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The name, not the display name: Qt would append a display name to every window caption.
    QApplication::setApplicationName(QStringLiteral("Verwantis"));
    QGuiApplication::setDesktopFileName(QStringLiteral("verwantis"));
    QApplication::setWindowIcon(verwantis::VerwantisIcoon());
    verwantis::TfrmVerwantis venster;
    venster.show();
    return QApplication::exec();
}

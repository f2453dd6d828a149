// Program entry of the desktop program: the application, its title, the main window, the loop.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/Geheugen.h"
#include "tIcoon.h"
#include "uVerwantis.h"

int main(int argc, char** argv) {
    verwantis::BereidGeheugenVoor();
    QApplication app(argc, argv);
    // The name, not the display name: Qt would append a display name to every window caption.
    QApplication::setApplicationName(QStringLiteral("Verwantis"));
    QGuiApplication::setDesktopFileName(QStringLiteral("verwantis"));
    QApplication::setWindowIcon(verwantis::VerwantisIcoon());
    // The toolkit's own texts (file dialogs, message box buttons) in Dutch, like the rest;
    // without the translation package they stay English.
    QTranslator vertaling;
    if (vertaling.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&vertaling);
    }
    verwantis::TfrmVerwantis venster;
#ifndef _WIN32
    // QApplication took out its own options and left argc and argv holding the rest. Their
    // bytes name the file exactly; Qt's decoded list loses a name that is no valid UTF-8.
    // (Windows hands Qt the command line as UTF-16, which the window's own list keeps.)
    venster.Argumenten.assign(argv + 1, argv + argc);
#endif
    venster.show();
    return QApplication::exec();
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Program entry of the desktop program: the application, its title, the main window, the loop.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <string_view>

#include "Instellingen.h"
#include "platform/Geheugen.h"
#include "tIcoon.h"
#include "uVerwantis.h"

namespace {

// Answers --help and --version before Qt starts, which needs a display; gives false for every
// other command line, whose first argument is a file to open.
bool BeantwoordVraag(int argc, char** argv) {
    if (argc != 2) {
        return false;
    }
    const std::string_view vraag = argv[1];
    if (vraag == "--help" || vraag == "-h") {
        std::fputs(
            "Gebruik: verwantis [BESTAND.ged]\n"
            "  Opent het venster van Verwantis; een gegeven GedCombestand wordt ingelezen\n"
            "  zodra het venster voor het eerst actief wordt.\n"
            "  verwantis --help      toont deze uitleg\n"
            "  verwantis --version   toont de versie\n"
            "Daarnaast gelden de opties van Qt, zoals -platform NAAM.\n",
            stdout);
        return true;
    }
    if (vraag == "--version") {
        std::printf("Verwantis %s\n%s", verwantis::instellingen::ProgrammaVersie,
                    verwantis::instellingen::LicentieTekst);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (BeantwoordVraag(argc, argv)) {
        return 0;
    }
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

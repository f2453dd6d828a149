// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the main window and its dialogs offscreen in their main states and writes PNG files:
// the empty window, a loaded tree, a report between two chosen persons, Help, Info after its
// animation, and the report's chart. Usage: verwantis-schermafdrukken MAP [BESTAND.ged [VAN MET]]
// (VAN and MET the persons' numbers; without them the first and the last of the list).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>

#include "ksInfoTool.h"
#include "tHelp.h"
#include "tIcoon.h"
#include "tSchema.h"
#include "tWeergave.h"
#include "uVerwantis.h"

namespace {

// Three generations with prefixes, a second marriage and a name with a diacritic.
const char* const VoorbeeldStamboom =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Hendrik /van den Berg/\n"
    "0 @I2@ INDI\n1 NAME Geertruida /de Vries/\n"
    "0 @I3@ INDI\n1 NAME Johannes Hendrik /van den Berg/\n"
    "0 @I4@ INDI\n1 NAME Maria /van den Berg/\n"
    "0 @I5@ INDI\n1 NAME Anna /Jansen/\n"
    "0 @I6@ INDI\n1 NAME Pieter /Bakker/\n"
    "0 @I7@ INDI\n1 NAME Willem /van den Berg/\n"
    "0 @I8@ INDI\n1 NAME Zo\xC3\xAB /van den Berg/\n"
    "0 @I9@ INDI\n1 NAME Cornelis /Bakker/\n"
    "0 @I10@ INDI\n1 NAME Elisabeth /Bakker/\n"
    "0 @I11@ INDI\n1 NAME Jacobus /'t Hart/\n"
    "0 @I12@ INDI\n1 NAME Sophia /'t Hart/\n"
    "0 @I13@ INDI\n1 NAME Adriana /Visser/\n"
    "0 @I14@ INDI\n1 NAME Dirk /de Jong/\n"
    "0 @I15@ INDI\n1 NAME Grietje /de Jong/\n"
    "0 @I16@ INDI\n1 NAME Klaas /Smit/\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"
    "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I5@\n1 CHIL @I7@\n1 CHIL @I8@\n"
    "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I4@\n1 CHIL @I9@\n1 CHIL @I10@\n"
    "0 @F4@ FAM\n1 HUSB @I11@\n1 WIFE @I10@\n1 CHIL @I12@\n"
    "0 @F5@ FAM\n1 HUSB @I6@\n1 WIFE @I13@\n"
    "0 @F6@ FAM\n1 HUSB @I14@\n1 WIFE @I8@\n1 CHIL @I15@\n"
    "0 @F7@ FAM\n1 HUSB @I16@\n"
    "0 TRLR\n";

bool WachtOp(const std::function<bool()>& voorwaarde, int ms = 5000) {
    QElapsedTimer klok;
    klok.start();
    while (!voorwaarde()) {
        if (klok.elapsed() > ms) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

bool Bewaar(QWidget* venster, const QDir& map, const char* naam) {
    QApplication::processEvents();
    const QString pad = map.filePath(QString::fromLatin1(naam));
    if (!venster->grab().save(pad, "PNG")) {
        std::fprintf(stderr, "kan %s niet schrijven\n", qPrintable(pad));
        return false;
    }
    std::printf("%s\n", qPrintable(pad));
    return true;
}

void Kies(verwantis::TfrmVerwantis& venster, const QString& begin, QPushButton* knop,
          bool alsNummer = false) {
    auto* model = venster.lbxGedComBestand->model();
    for (int rij = 0; rij < model->rowCount(); ++rij) {
        const QString regel = model->index(rij, 0).data().toString();
        // By the row's number, which a row cut for the screen no longer ends in.
        const QString nummer = model->index(rij, 0).data(verwantis::NummerRol).toString();
        if (alsNummer ? nummer == QStringLiteral(" #") + begin : regel.startsWith(begin)) {
            venster.lbxGedComBestand->setCurrentIndex(model->index(rij, 0));
            knop->click();
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 5 || argc == 4) {
        std::fprintf(stderr, "gebruik: verwantis-schermafdrukken MAP [BESTAND.ged [VAN MET]]\n");
        return 2;
    }
    QTemporaryDir tijdelijk;
    // The start-up records go to a store of their own, not the user's.
    if (qEnvironmentVariableIsEmpty("VERWANTIS_HKCU")) {
        qputenv("VERWANTIS_HKCU", QFile::encodeName(tijdelijk.filePath("hkcu.sqlite3")));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Verwantis"));
    QApplication::setWindowIcon(verwantis::VerwantisIcoon());
    const QDir map(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(map.path())) {
        std::fprintf(stderr, "kan map %s niet maken\n", argv[1]);
        return 1;
    }
    std::string bestand;
    if (argc >= 3) {
        bestand = argv[2];
    } else {
        bestand = QFile::encodeName(tijdelijk.filePath("familie-van-den-berg.ged")).toStdString();
        std::ofstream(bestand, std::ios::binary) << VoorbeeldStamboom;
    }

    verwantis::TfrmVerwantis venster;
    venster.Argumenten.clear();
    venster.show();
    bool goed =
        WachtOp([&] { return venster.Activeringen() == 1; }) && Bewaar(&venster, map, "1-leeg.png");

    venster.OpenGedcomBestand(bestand);
    goed = goed && WachtOp([&] { return !venster.Logica().Laadt(); }) &&
           Bewaar(&venster, map, "2-geladen.png");

    if (argc == 2) {
        Kies(venster, QStringLiteral("Berg, Zo"), venster.bbtnRelatieVanPersoon);
        Kies(venster, QStringLiteral("Hart, Sophia"), venster.bbtnMetPersoon);
    } else if (argc == 5) {
        Kies(venster, QString::fromLocal8Bit(argv[3]), venster.bbtnRelatieVanPersoon, true);
        Kies(venster, QString::fromLocal8Bit(argv[4]), venster.bbtnMetPersoon, true);
    } else {
        venster.lbxGedComBestand->setCurrentIndex(venster.lbxGedComBestand->model()->index(0, 0));
        venster.bbtnRelatieVanPersoon->click();
        const int laatste = venster.lbxGedComBestand->model()->rowCount() - 1;
        venster.lbxGedComBestand->setCurrentIndex(
            venster.lbxGedComBestand->model()->index(laatste, 0));
        venster.bbtnMetPersoon->click();
    }
    venster.bbtnUitvoeren->click();
    venster.Logica().WachtOpZoeken();  // its end would otherwise come through the event loop
    goed = goed && Bewaar(&venster, map, "3-verslag.png");

    {
        verwantis::TfrmHelp help;
        help.show();
        WachtOp([&] { return help.bbtnSluiten->hasFocus(); }, 1000);
        goed = goed && Bewaar(&help, map, "4-help.png");
    }
    {
        verwantis::TfrmksInfoTool info;
        info.show();
        goed =
            goed && WachtOp([&] {
                return info.lblSoftware->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
            }) &&
            Bewaar(&info, map, "5-info.png");
    }
    {
        // The chart opens modally: photographed from inside its own loop, then closed.
        bool gezien = false;
        QTimer::singleShot(0, [&] {
            auto* schema = qobject_cast<verwantis::TfrmSchema*>(QApplication::activeModalWidget());
            if (schema != nullptr) {
                // The scroll bars settle once the window is laid out at its size.
                WachtOp([&] { return schema->isVisible(); }, 1000);
                WachtOp([&] { return false; }, 200);
                gezien = Bewaar(schema, map, "6-schema.png");
                schema->accept();
            }
        });
        venster.pmnuVerwantisSchema->trigger();
        goed = goed && gezien;
    }
    return goed ? 0 : 1;
}

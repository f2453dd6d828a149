// SPDX-License-Identifier: GPL-3.0-or-later
// The window while it searches, as the user meets it: for each crafted shape a new window
// process is started with the file, and once its list is filled the two persons of the shape's
// costly pair are chosen and "Uitvoeren" pressed. The process reports how long the load took (the
// baseline), how long the search took from the press to the report, how often the status bar
// was painted meanwhile with the longest wait between two paints (something asks for a paint
// every 10 ms, as a screen does); how long the same search took again, with the view of the links
// the first one made; and how long Escape, a third of that time into a third search, took to
// stop it ("ended": the search was over before Escape came).
// POSIX only.
//
// Usage: bench_venster_zoeken [PERSONEN ...] (default 1000000); VERWANTIS_VORMEN=naam,naam picks
// shapes.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VensterMeting.h"
#include "Vormen.h"
#include "platform/Geheugen.h"
#include "tWeergave.h"
#include "uFunctiesVenster.h"
#include "uVerwantis.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

using namespace verwantis;
namespace fs = std::filesystem;

namespace {

double Ms(const QElapsedTimer& klok) {
    return static_cast<double>(klok.nsecsElapsed()) / 1e6;
}

// Chooses the person of that number in the list and presses the field's "..." button.
bool Kies(TfrmVerwantis& venster, std::int32_t nummer, QPushButton* knop) {
    const RegelLijst& personen = venster.Logica().Personen();
    const std::string einde = " #" + std::to_string(nummer);
    for (std::size_t rij = 0; rij < personen.Aantal(); ++rij) {
        if (personen.Regel(rij).ends_with(einde)) {
            QListView& lijst = *venster.lbxGedComBestand;
            lijst.selectionModel()->select(lijst.model()->index(static_cast<int>(rij), 0),
                                           QItemSelectionModel::ClearAndSelect);
            knop->click();
            return true;
        }
    }
    return false;
}

// The window process: VENSTER FILE PERSONS VAN MET FIGURES.
int VensterProces(char** argv) {
    QElapsedTimer klok;
    klok.start();
    const std::string pad = argv[2];
    const auto personen = static_cast<std::size_t>(std::atoi(argv[3]));
    const std::int32_t van = std::atoi(argv[4]), met = std::atoi(argv[5]);
    BereidGeheugenVoor();
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    TfrmVerwantis venster;
    venster.Argumenten = {pad};
    venster.show();
    while (venster.Logica().Personen().Aantal() < personen && klok.elapsed() < 600000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QApplication::processEvents();
    const double geladen = Ms(klok);
    if (!Kies(venster, van, venster.bbtnRelatieVanPersoon) ||
        !Kies(venster, met, venster.bbtnMetPersoon)) {
        return 2;
    }

    // Something asks for a paint every 10 ms, as the screen does when the window is uncovered.
    bench::Verfteller teller(klok);
    venster.sbrVerwantis->installEventFilter(&teller);
    QTimer vraag;
    QObject::connect(&vraag, &QTimer::timeout, venster.sbrVerwantis,
                     [&venster] { venster.sbrVerwantis->update(); });
    vraag.start(10);

    // The whole search, with the waits between the paints meanwhile.
    QApplication::processEvents();
    teller.momenten.clear();
    const double begin = Ms(klok);
    venster.bbtnUitvoeren->click();
    const double knop = Ms(klok) - begin;  // how long the press held the event loop
    while (venster.Logica().Zoekt() && klok.elapsed() < 600000) {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const double eind = Ms(klok);
    const std::size_t regels = venster.Logica().Verslag().Aantal();
    double langste = 0, vorige = begin;
    for (const double moment : teller.momenten) {
        langste = std::max(langste, moment - vorige);
        vorige = moment;
    }
    langste = std::max(langste, eind - vorige);
    const std::size_t verven = teller.momenten.size();

    // The search once more, now with the view of the links the first one made; and then
    // stopped by Escape a third of the way through that time.
    const double weer = Ms(klok);
    venster.bbtnUitvoeren->click();
    while (venster.Logica().Zoekt() && klok.elapsed() < 600000) {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const double nogmaals = Ms(klok) - weer;
    const double wacht = std::max(1.0, nogmaals / 3);
    venster.bbtnUitvoeren->click();
    const double tweede = Ms(klok);
    while (Ms(klok) - tweede < wacht) {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const bool liep = venster.Logica().Zoekt();
    const double escape = Ms(klok);
    QTest::keyClick(venster.lbxGedComBestand, Qt::Key_Escape);
    const double gestopt = Ms(klok) - escape;
    // Stopped means no report, even when the search was done before it saw the request.
    const bool leeg = venster.Logica().Verslag().Aantal() == 0 && !venster.Logica().Zoekt();

    std::ofstream(argv[6]) << geladen << ' ' << eind - begin << ' ' << knop << ' ' << verven << ' '
                           << langste << ' ' << regels << ' ' << nogmaals << ' ' << wacht << ' '
                           << liep << ' ' << gestopt << ' ' << leeg << '\n';
    std::_Exit(0);
}

int Start(const std::vector<std::string>& opdracht) {
    std::vector<char*> argv;
    for (const std::string& a : opdracht) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path map = fs::temp_directory_path();
    bench::BereidVensterProcesVoor(map);
    if (argc == 7 && std::string(argv[1]) == "--venster") {
        return VensterProces(argv);
    }
    std::vector<std::int32_t> groottes;
    for (int i = 1; i < argc; ++i) {
        groottes.push_back(std::atoi(argv[i]));
    }
    if (groottes.empty()) {
        groottes = {1000000};
    }
    const char* kiesEnv = std::getenv("VERWANTIS_VORMEN");
    const std::string kies = kiesEnv != nullptr ? std::string(",") + kiesEnv + "," : "";
    const std::string zelf = fs::read_symlink("/proc/self/exe").string();
    const std::string cijfers = (map / "verwantis-bench-venster-zoeken.cijfers").string();

    std::printf("%-26s %8s %7s %7s %6s %7s %8s %7s %7s %9s %9s\n", "shape", "persons", "load",
                "search", "press", "paints", "longest", "lines", "again", "escape at", "stopped");
    bool fout = false;
    for (const std::int32_t aantal : groottes) {
        for (const vormen::BenoemdeVorm& geval : vormen::AlleVormen(aantal, kies)) {
            const vormen::Vorm vorm = geval.maak();
            const std::string pad =
                (map / ("verwantis-bench-zoeken-" + geval.naam + ".ged")).string();
            {
                const std::string gedcom = vorm.Gedcom();
                std::ofstream(pad, std::ios::binary)
                    .write(gedcom.data(), static_cast<std::streamsize>(gedcom.size()));
            }
            fs::remove(cijfers);
            const int code = Start({zelf, "--venster", pad, std::to_string(vorm.aantal),
                                    std::to_string(vorm.van), std::to_string(vorm.met), cijfers});
            fs::remove(pad);
            double geladen = 0, zoeken = 0, knop = 0, langste = 0, nogmaals = 0, wacht = 0,
                   gestopt = 0;
            std::size_t verven = 0, regels = 0;
            int liep = 0, leeg = 0;
            std::ifstream(cijfers) >> geladen >> zoeken >> knop >> verven >> langste >> regels >>
                nogmaals >> wacht >> liep >> gestopt >> leeg;
            if (code != 0 || (liep != 0 && leeg != 1)) {
                std::printf("%-26s ERROR: window exit %d, report emptied by Escape: %d\n",
                            geval.naam.c_str(), code, leeg);
                fout = true;
                continue;
            }
            char stop[32] = "ended";
            if (liep != 0) {
                std::snprintf(stop, sizeof stop, "%.1f ms", gestopt);
            }
            std::printf("%-26s %8d %7.0f %7.1f %6.1f %7zu %8.1f %7zu %7.1f %9.1f %9s\n",
                        geval.naam.c_str(), aantal, geladen, zoeken, knop, verven, langste, regels,
                        nogmaals, wacht, stop);
            std::fflush(stdout);
        }
    }
    fs::remove(cijfers);
    return fout ? 1 : 0;
}

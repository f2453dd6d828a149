// SPDX-License-Identifier: GPL-3.0-or-later
// Window benchmark: a large synthetic tree opened in the main window, which reads it on a
// thread of its own: how long the load takes through the event loop, how long "Openen" held
// the loop, the longest wait between two paints of the status bar meanwhile, and Escape
// pressed a third of the way through (how long the stop took, and whether the lists are
// empty). PERSONS defaults to 75,000 and 1,000,000. Prints medians of ROUNDS.
#include <QApplication>
#include <QElapsedTimer>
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

#include "SynthetischeStamboom.h"
#include "VensterMeting.h"
#include "tBureaublad.h"
#include "uFunctiesVenster.h"
#include "uVerwantis.h"

using namespace verwantis;
namespace fs = std::filesystem;

namespace {

double Ms(const QElapsedTimer& klok) {
    return static_cast<double>(klok.nsecsElapsed()) / 1e6;
}

double Mediaan(std::vector<double> tijden) {
    std::sort(tijden.begin(), tijden.end());
    return tijden[tijden.size() / 2];
}

// The file dialog's answer, always the same file.
class VasteKeuze : public TBureaublad {
  public:
    explicit VasteKeuze(std::string pad) : pad_(std::move(pad)) {}
    std::optional<QString> KiesGedcomBestand(QWidget*) override {
        return QString::fromStdString(pad_);
    }

  private:
    std::string pad_;
};

struct Ronde {
    double laden = 0, knop = 0, langste = 0, stop = 0;
    std::size_t verven = 0;
    bool liep = false, leeg = false;
};

Ronde MeetRonde(TfrmVerwantis& venster, const QElapsedTimer& klok, bench::Verfteller& teller) {
    Ronde r;
    // The whole load, with the waits between the paints meanwhile.
    QApplication::processEvents();
    teller.momenten.clear();
    const double begin = Ms(klok);
    venster.bbtnOpenGedCombestand->click();
    r.knop = Ms(klok) - begin;
    while (venster.Logica().Laadt()) {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    const double eind = Ms(klok);
    r.laden = eind - begin;
    double vorige = begin;
    for (const double moment : teller.momenten) {
        r.langste = std::max(r.langste, moment - vorige);
        vorige = moment;
    }
    r.langste = std::max(r.langste, eind - vorige);
    r.verven = teller.momenten.size();

    // The same load stopped by Escape a third of the way through that time.
    venster.bbtnOpenGedCombestand->click();
    const double tweede = Ms(klok);
    while (Ms(klok) - tweede < r.laden / 3) {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    r.liep = venster.Logica().Laadt();
    const double escape = Ms(klok);
    QTest::keyClick(venster.lbxGedComBestand, Qt::Key_Escape);
    r.stop = Ms(klok) - escape;
    r.leeg = !venster.Logica().Laadt() && venster.Logica().Personen().Aantal() == 0;
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path map = fs::temp_directory_path();
    bench::BereidVensterProcesVoor(map);
    const int rondes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<int> groottes;
    for (int i = 2; i < argc; ++i) {
        groottes.push_back(std::atoi(argv[i]));
    }
    if (groottes.empty()) {
        groottes = {75000, 1000000};
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QElapsedTimer klok;
    klok.start();

    for (const int personen : groottes) {
        bench::StamboomOpties opties;
        opties.personen = personen;
        const auto stamboom = bench::MaakSynthetischeStamboom(opties);
        const std::string pad =
            (map / ("verwantis-bench-laden-" + std::to_string(personen) + ".ged")).string();
        std::ofstream(pad, std::ios::binary)
            .write(stamboom.gedcom.data(), static_cast<std::streamsize>(stamboom.gedcom.size()));

        TfrmVerwantis venster;
        venster.Argumenten.clear();
        venster.ZetBureaublad(std::make_unique<VasteKeuze>(pad));
        venster.show();
        while (venster.Activeringen() == 0) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // Something asks for a paint every 10 ms, as the screen does when the window is
        // uncovered.
        bench::Verfteller teller(klok);
        venster.sbrVerwantis->installEventFilter(&teller);
        QTimer vraag;
        QObject::connect(&vraag, &QTimer::timeout, venster.sbrVerwantis,
                         [&venster] { venster.sbrVerwantis->update(); });
        vraag.start(10);

        std::vector<double> laden, knop, langste, stop;
        std::size_t verven = 0;
        bool liep = true, leeg = true;
        for (int i = 0; i < rondes; ++i) {
            const Ronde r = MeetRonde(venster, klok, teller);
            laden.push_back(r.laden);
            knop.push_back(r.knop);
            langste.push_back(r.langste);
            stop.push_back(r.stop);
            verven = r.verven;
            liep = liep && r.liep;
            leeg = leeg && r.leeg;
        }
        std::printf("tree: %d persons, %d families, %.1f MB\n", stamboom.personen,
                    stamboom.gezinnen, static_cast<double>(stamboom.gedcom.size()) / 1e6);
        std::printf(
            "  load in the window: %.1f ms; Openen held the event loop %.2f ms; status bar "
            "painted %zu times, longest wait between paints %.1f ms\n",
            Mediaan(laden), Mediaan(knop), verven, Mediaan(langste));
        std::printf("  Escape a third of the way in: stopped in %.2f ms (%s; lists %s)\n",
                    Mediaan(stop), liep ? "the load was running" : "the load had ENDED before",
                    leeg ? "empty" : "NOT EMPTY");
        fs::remove(pad);
    }
    return 0;
}

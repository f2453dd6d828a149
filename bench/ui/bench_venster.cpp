// SPDX-License-Identifier: GPL-3.0-or-later
// Window benchmark: loads the synthetic 75,000-person tree through the main window's own load
// path, read beside the event loop (every progress text painted, and at most once per 20 ms) and
// runs a search with its report in the window, each against the same work done by the core alone.
// Prints medians. Runs on Qt's offscreen platform unless another is asked for.
#include <QApplication>
#include <QCollator>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "SynthetischeStamboom.h"
#include "genealogy/GedcomLezer.h"
#include "opdrachten/Relatie.h"
#include "opdrachten/StamboomGegevens.h"
#include "tWeergave.h"
#include "uFunctiesVenster.h"
#include "uVerwantis.h"

using namespace verwantis;

namespace {

class KernZoekVenster : public UitvoerenVenster {
  public:
    std::vector<std::string> regels;
    void ToonBericht(std::string_view) override {}
    void ToonTijd(std::string_view) override {}
    void LeegVerslagLijst() override { regels.clear(); }
    void ZetZandloper(bool) override {}
    void VoegVerslagRegelToe(std::string regel) override { regels.push_back(std::move(regel)); }
};

double Meet(const std::function<void()>& werk) {
    const auto start = std::chrono::steady_clock::now();
    werk();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Mediaan(std::vector<double> tijden) {
    std::sort(tijden.begin(), tijden.end());
    return tijden[tijden.size() / 2];
}

double MediaanVan(int rondes, const std::function<void()>& werk) {
    std::vector<double> tijden;
    for (int i = 0; i < rondes; ++i) {
        tijden.push_back(Meet(werk));
    }
    return Mediaan(tijden);
}

// Opens the file as "Openen" does and lets the load end through the event loop.
void Laad(TfrmVerwantis& venster, const std::string& pad) {
    venster.OpenGedcomBestand(pad);
    while (venster.Logica().Laadt()) {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

// The row of the entry ending in " #nummer".
int Rij(const TRegelLijst& lijst, std::int32_t nummer) {
    const std::string eind = " #" + std::to_string(nummer);
    for (int rij = 0; rij < lijst.Aantal(); ++rij) {
        const std::string& regel = lijst.Regel(rij);
        if (regel.size() >= eind.size() &&
            regel.compare(regel.size() - eind.size(), eind.size(), eind) == 0) {
            return rij;
        }
    }
    return -1;
}

// The person farthest in links from `van`, found breadth-first over parents, partners and
// children: the longest search this tree offers from there.
std::int32_t Verste(const FamilieList& familie, std::int32_t van) {
    std::vector<int> afstand(MaxPersonen + 1, -1);
    std::vector<std::int32_t> rij{van};
    afstand[static_cast<std::size_t>(van)] = 0;
    std::int32_t verste = van;
    for (std::size_t i = 0; i < rij.size(); ++i) {
        const std::int32_t p = rij[i];
        std::vector<std::int32_t> buren{familie.GeefVader(p), familie.GeefMoeder(p)};
        for (int slot = 1; slot <= MaxGezinnen; ++slot) {
            buren.push_back(familie.GeefPartner(p, slot));
            for (int k = 1; k <= MaxKinderen; ++k) {
                buren.push_back(familie.GeefKind(p, k, slot));
            }
        }
        for (std::int32_t b : buren) {
            if (IsPersoonsNummer(b) && afstand[static_cast<std::size_t>(b)] < 0) {
                afstand[static_cast<std::size_t>(b)] = afstand[static_cast<std::size_t>(p)] + 1;
                rij.push_back(b);
                if (afstand[static_cast<std::size_t>(b)] >
                    afstand[static_cast<std::size_t>(verste)]) {
                    verste = b;
                }
            }
        }
    }
    return verste;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const auto map = std::filesystem::temp_directory_path();
    if (qEnvironmentVariableIsEmpty("VERWANTIS_HKCU")) {
        qputenv("VERWANTIS_HKCU",
                QByteArray::fromStdString((map / "verwantis-bench-hkcu.sqlite3").string()));
    }
    QApplication app(argc, argv);
    const int rondes = argc > 1 ? std::atoi(argv[1]) : 7;

    const auto stamboom = bench::MaakSynthetischeStamboom();
    const std::string pad = (map / "verwantis-bench-venster-75000.ged").string();
    std::ofstream(pad, std::ios::binary)
        .write(stamboom.gedcom.data(), static_cast<std::streamsize>(stamboom.gedcom.size()));
    std::printf("tree: %d persons, %d families\n", stamboom.personen, stamboom.gezinnen);

    // The core alone: the same reader, entries kept in a vector and sorted by the core's rule.
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    voorzetsels.StandaardVoorzetsels();
    PersoonLijst kern;
    TfrmVerwantis venster;
    venster.Argumenten.clear();
    venster.show();
    while (venster.Activeringen() == 0) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Core and window loads take turns, so that a busy machine weighs on both alike.
    std::vector<double> kernTijden, vensterTijden, verhoudingen;
    for (int i = 0; i < rondes; ++i) {
        kernTijden.push_back(Meet([&] {
            LeesGedcomBestand(pad, {namen, familie, voorzetsels}, kern);
            SorteerPersoonRegels(kern.Regels);
        }));
        vensterTijden.push_back(Meet([&] { Laad(venster, pad); }));
        verhoudingen.push_back(vensterTijden.back() / kernTijden.back());
    }
    const double kernLaden = Mediaan(kernTijden);
    const double vensterBeperkt = Mediaan(vensterTijden);
    // Painting every text is slow; a few loads show how slow.
    venster.LaadTekenInterval = 0;
    const double vensterElk = MediaanVan(std::min(rondes, 3), [&] { Laad(venster, pad); });
    venster.LaadTekenInterval = 20;

    // A locale-aware collation would cost this much more than the core's order.
    std::vector<std::string> regels = kern.Regels;
    const double kernSorteren = MediaanVan(rondes, [&] {
        auto kopie = regels;
        SorteerPersoonRegels(kopie);
    });
    const double collatieSorteren = MediaanVan(rondes, [&] {
        QCollator collator{QLocale(QLocale::Dutch, QLocale::Netherlands)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> sleutels;
        sleutels.reserve(regels.size());
        for (const auto& regel : regels) {
            sleutels.push_back(collator.sortKey(Weergave(regel)));
        }
        std::vector<std::size_t> volgorde(regels.size());
        std::iota(volgorde.begin(), volgorde.end(), std::size_t{0});
        std::stable_sort(volgorde.begin(), volgorde.end(), [&](std::size_t a, std::size_t b) {
            return sleutels[a].compare(sleutels[b]) < 0;
        });
    });

    std::printf("load, core:                          median %7.1f ms\n", kernLaden);
    std::printf("load, window, every text painted:    median %7.1f ms  (%.2f x core)\n", vensterElk,
                vensterElk / kernLaden);
    std::printf(
        "load, window, painted once per 20 ms: median %7.1f ms  (%.2f x core; median of "
        "the %d paired ratios %.2f)\n",
        vensterBeperkt, vensterBeperkt / kernLaden, rondes, Mediaan(verhoudingen));
    std::printf("sort of %zu entries: core order %.1f ms, Dutch collation (not used) %.1f ms\n",
                regels.size(), kernSorteren, collatieSorteren);

    // Search with report between two persons far apart in the tree.
    const std::int32_t van = stamboom.personen;
    const std::int32_t met = Verste(ProcesGegevens().Familie, van);
    TRegelLijst& lijst = *venster.PersoonLijst();
    const int rijVan = Rij(lijst, van), rijMet = Rij(lijst, met);
    if (rijVan < 0 || rijMet < 0) {
        std::printf("ERROR: persons %d and %d not in the list\n", van, met);
        return 1;
    }
    const std::int32_t slotVan = ProcesGegevens().Nummers.SlotVanRegel(lijst.Regel(rijVan));
    const std::int32_t slotMet = ProcesGegevens().Nummers.SlotVanRegel(lijst.Regel(rijMet));
    venster.lbxGedComBestand->setCurrentIndex(lijst.index(rijVan));
    venster.bbtnRelatieVanPersoon->click();
    venster.lbxGedComBestand->setCurrentIndex(lijst.index(rijMet));
    venster.bbtnMetPersoon->click();

    Gegevens& g = ProcesGegevens();
    ZoekTabel tabel;
    KernZoekVenster kernZoek;
    const double kernZoeken = MediaanVan(
        rondes, [&] { VoerUitvoerenUit(slotVan, slotMet, g.Namen, g.Familie, tabel, kernZoek); });
    const double vensterZoeken = MediaanVan(rondes, [&] { venster.bbtnUitvoerenClick(); });
    // The window's fixed part of a search: five status texts, each painted at once.
    const double tekening =
        MediaanVan(rondes,
                   [&] {
                       for (int i = 0; i < 100; ++i) {
                           venster.sbrVerwantis->ToonBericht("bezig met zoeken naar een relatie");
                       }
                   }) /
        100.0;
    std::printf("search + report, core:   median %8.3f ms (%zu report lines)\n", kernZoeken,
                kernZoek.regels.size());
    std::printf("search + report, window: median %8.3f ms  (%.2f x core, %d report lines)\n",
                vensterZoeken, vensterZoeken / kernZoeken, venster.VerslagLijst()->Aantal());
    std::printf("one status text painted at once: %.3f ms\n", tekening);
    std::filesystem::remove(pad);

    // One person whose NAME line holds 16 MB: the window paints its list and fields from a cut
    // of the entry, so its load should cost about what the core's does.
    const std::string grootPad = (map / "verwantis-bench-venster-naam16.ged").string();
    std::ofstream(grootPad, std::ios::binary)
        << "0 HEAD\n0 @I1@ INDI\n1 NAME " << std::string(16u << 20, 'a')
        << " /Groot/\n0 @I2@ INDI\n1 NAME Piet /Klein/\n0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n";
    const int grootRondes = std::min(rondes, 5);
    const double grootKern = MediaanVan(grootRondes, [&] {
        LeesGedcomBestand(grootPad, {namen, familie, voorzetsels}, kern);
    });
    const double grootVenster = MediaanVan(grootRondes, [&] {
        Laad(venster, grootPad);
        // The entry into a person field, and the window painted as the user would see it.
        venster.lbxGedComBestand->setCurrentIndex(venster.PersoonLijst()->index(0));
        venster.bbtnRelatieVanPersoon->click();
        venster.repaint();
    });
    std::printf(
        "load, one 16 MB name: core %.1f ms, window with list and field painted %.1f ms"
        " (%.2f x core)\n",
        grootKern, grootVenster, grootVenster / grootKern);
    std::filesystem::remove(grootPad);
    return 0;
}

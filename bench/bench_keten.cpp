// SPDX-License-Identifier: GPL-3.0-or-later
// Chain search benchmark: KetenZoeker for random pairs of a tree inside one process, with how
// many the shortcut answered and how many went to the passes, the time of the first search
// (which makes the backward view of the links) and per pair; beside ZoekRelatie for the first
// pairs. The tree is a GEDCOM file given, or the synthetic tree at the size given.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "SynthetischeStamboom.h"
#include "genealogy/GedcomLezer.h"
#include "platform/Geheugen.h"
#include "search/KetenZoeker.h"
#include "search/Verslag.h"
#include "search/uFamilie.h"

using namespace verwantis;

namespace {

using Klok = std::chrono::steady_clock;

double Ms(Klok::time_point van, Klok::time_point tot) {
    return std::chrono::duration<double, std::milli>(tot - van).count();
}

// Satisfies the status parameter of the searches and drops both texts, so no display work falls
// inside the timed stretches.
class StilleStatus : public StatusBalk {
  public:
    void ToonBericht(std::string_view) override {}
    void ToonTijd(std::string_view) override {}
};

// Takes its own copy, so sorting leaves the caller's list in order. An even count gives the upper
// of the two middle values: of four times it returns v[2], the third smallest. An empty list gives
// 0, which happens when all pairs took the same route.
double Mediaan(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    BereidGeheugenVoor();  // as the programs start
    std::string pad = argc > 1 ? argv[1] : "1000000";
    const int aantalParen = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    bool tijdelijk = false;
    // An existing path wins; other text is read as a number of persons. Text without leading
    // digits makes atoi return 0, which the lower bound turns into a tree of one person.
    if (!std::filesystem::exists(pad)) {
        bench::StamboomOpties opties;
        opties.personen = std::max(1, std::atoi(pad.c_str()));
        const auto stamboom = bench::MaakSynthetischeStamboom(opties);
        pad = (std::filesystem::temp_directory_path() / "verwantis-bench-keten.ged").string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before LeesGedcomBestand opens it.
        std::ofstream(pad, std::ios::binary)
            .write(stamboom.gedcom.data(), static_cast<std::streamsize>(stamboom.gedcom.size()));
        // Guards the removal below, so a file the user named is never deleted.
        tijdelijk = true;
    }
    auto namen = std::make_unique<NaamTabellen>();
    auto familie = std::make_unique<FamilieList>();
    VoorzetselLijst voorzetsels;
    voorzetsels.StandaardVoorzetsels();
    PersoonsNummers nummers;
    PersoonLijst venster;
    if (!LeesGedcomBestand(pad, {*namen, *familie, voorzetsels, &nummers}, venster)) {
        std::fprintf(stderr, "cannot read %s\n", pad.c_str());
        return 1;
    }
    if (tijdelijk) {
        std::filesystem::remove(pad);
    }
    const std::int32_t grens = familie->Grens();
    std::printf("tree: %zu persons listed, %d slots, %zu links\n", venster.Regels.size(), grens,
                familie->Buren().Aantal());

    // A fixed seed repeats the same pairs in each run with the same number of persons and the same
    // standard library, so runs can be compared.
    std::mt19937 kans(23);
    std::uniform_int_distribution<std::int32_t> persoon(
        1, static_cast<std::int32_t>(venster.Regels.size()));
    StilleStatus status;
    auto tabel = std::make_unique<ZoekTabel>();
    KetenZoeker zoeker(*familie);
    std::vector<Schakel> keten;
    auto begin = Klok::now();
    // Done ahead of the loop to keep the one-time cost out of the times per pair.
    zoeker.Zoek(1, static_cast<std::int32_t>(venster.Regels.size()), *tabel, status, keten);
    std::printf(
        "first search, 1 and the last person (makes the backward view): %.1f ms, %zu "
        "links\n",
        Ms(begin, Klok::now()), keten.size());
    begin = Klok::now();
    zoeker.Zoek(1, static_cast<std::int32_t>(venster.Regels.size()), *tabel, status, keten);
    std::printf("the same pair again: %.1f ms\n", Ms(begin, Klok::now()));

    std::vector<double> tijden;
    std::vector<double> snelTijden, volledigTijden;
    long gevonden = 0, lengte = 0;
    for (int i = 0; i < aantalParen; ++i) {
        const std::int32_t van = persoon(kans), met = persoon(kans);
        // The route is read from this counter: if it goes from 4 to 5 during the search, the time
        // goes to volledigTijden; if it stays 4, to snelTijden.
        const long volledigVoor = zoeker.Volledig();
        begin = Klok::now();
        const ZoekUitkomst u = zoeker.Zoek(van, met, *tabel, status, keten);
        const double ms = Ms(begin, Klok::now());
        tijden.push_back(ms);
        (zoeker.Volledig() > volledigVoor ? volledigTijden : snelTijden).push_back(ms);
        gevonden += u.Gevonden;
        lengte += u.AantalSchakels;
    }
    double som = 0;
    for (const double t : tijden) {
        som += t;
    }
    // The divisor is at least 1, so finding no chain does not divide by zero. aantalParen is at
    // least 1 too, so tijden has an element for max_element to point at.
    std::printf(
        "%d random pairs: %ld found, mean chain %.1f links; per pair mean %.3f ms, median %.3f "
        "ms, max %.1f ms\n",
        aantalParen, gevonden, static_cast<double>(lengte) / std::max(1L, gevonden),
        som / aantalParen, Mediaan(tijden), *std::max_element(tijden.begin(), tijden.end()));
    std::printf("  shortcut: %zu pairs, median %.3f ms; passes: %zu pairs, median %.3f ms\n",
                snelTijden.size(), Mediaan(snelTijden), volledigTijden.size(),
                Mediaan(volledigTijden));

    // The passes alone, for a few of the same kind of pairs.
    std::vector<double> passen;
    // The generator runs on, so these are new draws, not the first pairs of the loop above. Asking
    // for 3 pairs gives 3 here, asking for 1000 gives 10.
    for (int i = 0; i < std::min(aantalParen, 10); ++i) {
        const std::int32_t van = persoon(kans), met = persoon(kans);
        // Cleared before the clock starts, so the reset is not counted.
        tabel->Reset();
        begin = Klok::now();
        const ZoekUitkomst u = ZoekRelatie(van, met, *familie, *tabel, status);
        // Inside the timed stretch because Zoek also delivers its result in keten.
        VerslagKeten(*tabel, van, u, keten);
        passen.push_back(Ms(begin, Klok::now()));
    }
    std::printf("ZoekRelatie alone, %zu random pairs: median %.1f ms\n", passen.size(),
                Mediaan(passen));
    return 0;
}

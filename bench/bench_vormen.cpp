// SPDX-License-Identifier: GPL-3.0-or-later
// Crafted tree shapes that make a single pair costly, written as GEDCOM files and timed as whole
// processes: `verwantis-cli relatie` for one pair beside `verwantis-cli relatie` of MET with
// itself on the same file, the load alone, in turns. The difference is what the pair adds, in
// wall-clock and processor time (medians over eleven rounds, seven on the larger trees); and the
// search alone timed inside one process after a load of the same file (this build's search,
// whatever tool is timed).
//
// Usage: bench_vormen [PERSONEN ...] (default 75000 1000000); VERWANTIS_CLI names the tool
// (default: verwantis-cli beside this program's build folder); VERWANTIS_VORMEN=naam,naam picks
// shapes; VERWANTIS_BEWAAR=MAP keeps the files there; VERWANTIS_PASSEN=1 also times the passes
// over the whole table for the pair, once (seconds on the larger trees), and tells whether they
// give the search's chain; VERWANTIS_ALLEEN_ZOEKEN=1 leaves out the processes.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Vormen.h"
#include "genealogy/GedcomLezer.h"
#include "platform/Geheugen.h"
#include "search/KetenZoeker.h"
#include "search/Verslag.h"
#include "search/uFamilie.h"

namespace {

namespace fs = std::filesystem;
using namespace vormen;
using Klok = std::chrono::steady_clock;

struct Tijd {
    double wand = 0, cpu = 0;  // ms
};

// Runs the command through the shell and takes its processor time from the kernel's own
// accounting, which the other work on a shared machine disturbs less than the wall clock.
Tijd Draai(const std::string& opdracht) {
    const auto begin = Klok::now();
    const pid_t kind = fork();
    if (kind == 0) {
        execl("/bin/sh", "sh", "-c", opdracht.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage gebruik{};
    wait4(kind, &status, 0, &gebruik);
    Tijd t;
    t.wand = std::chrono::duration<double, std::milli>(Klok::now() - begin).count();
    const auto ms = [](const timeval& tv) {
        return static_cast<double>(tv.tv_sec) * 1000.0 + static_cast<double>(tv.tv_usec) / 1000.0;
    };
    t.cpu = ms(gebruik.ru_utime) + ms(gebruik.ru_stime);
    if (kind < 0 || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "failed: %s\n", opdracht.c_str());
    }
    return t;
}

// The load alone and the load with the pair's search, in turns, round by round: the medians of
// each and of what the pair adds in each round, which a machine shared with other work
// disturbs less than the difference of two medians taken apart.
struct Paar {
    Tijd laden, relatie, erbij;
};
Paar InBeurten(const std::string& laden, const std::string& relatie, int keer) {
    std::vector<double> lw, lc, rw, rc, ew, ec;
    for (int i = 0; i < keer; ++i) {
        const Tijd l = Draai(laden);
        const Tijd r = Draai(relatie);
        lw.push_back(l.wand);
        lc.push_back(l.cpu);
        rw.push_back(r.wand);
        rc.push_back(r.cpu);
        ew.push_back(r.wand - l.wand);
        ec.push_back(r.cpu - l.cpu);
    }
    const auto mediaan = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {{mediaan(lw), mediaan(lc)}, {mediaan(rw), mediaan(rc)}, {mediaan(ew), mediaan(ec)}};
}

// The processor time of this thread in ms: on a machine shared with other work the search's own
// cost, where its wall-clock time also holds the waits for a core.
double DraadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

class StilleStatus : public verwantis::StatusBalk {
  public:
    void ToonBericht(std::string_view) override {}
    void ToonTijd(std::string_view) override {}
};

// The search alone inside one process, as `relatie` runs it after the load (the search's view
// of the links made afresh each time): less disturbed by the machine's other work than the
// difference of two processes.
struct ZoekTijden {
    double zoeken = 0, zoekenCpu = 0, passen = -1;  // ms; passen -1 when not timed
    const char* gelijk = "-";                       // the search's chain against that of the passes
};
ZoekTijden ZoekInProces(const fs::path& pad, std::int32_t van, std::int32_t met, bool passen) {
    using namespace verwantis;
    auto namen = std::make_unique<NaamTabellen>();
    auto familie = std::make_unique<FamilieList>();
    VoorzetselLijst voorzetsels;
    voorzetsels.StandaardVoorzetsels();
    PersoonsNummers nummers;
    PersoonLijst venster;
    if (!LeesGedcomBestand(pad.string(), {*namen, *familie, voorzetsels, &nummers}, venster)) {
        return {};
    }
    const std::int32_t slotVan = nummers.Slot(std::to_string(van));
    const std::int32_t slotMet = nummers.Slot(std::to_string(met));
    StilleStatus status;
    auto tabel = std::make_unique<ZoekTabel>();
    std::vector<double> tijden, cpu;
    ZoekUitkomst gezocht;
    std::vector<Schakel> keten;
    for (int i = 0; i < 5; ++i) {
        KetenZoeker zoeker(*familie);
        const double cpuBegin = DraadCpu();
        const auto begin = Klok::now();
        gezocht = zoeker.Zoek(slotVan, slotMet, *tabel, status, keten);
        tijden.push_back(std::chrono::duration<double, std::milli>(Klok::now() - begin).count());
        cpu.push_back(DraadCpu() - cpuBegin);
    }
    std::sort(tijden.begin(), tijden.end());
    std::sort(cpu.begin(), cpu.end());
    ZoekTijden t;
    t.zoeken = tijden[tijden.size() / 2];
    t.zoekenCpu = cpu[cpu.size() / 2];
    if (passen) {
        // The passes over the whole table, which answered such pairs before: once.
        tabel->Reset();
        std::vector<Schakel> passen;
        const auto begin = Klok::now();
        const ZoekUitkomst u = ZoekRelatie(slotVan, slotMet, *familie, *tabel, status);
        VerslagKeten(*tabel, slotVan, u, passen);
        t.passen = std::chrono::duration<double, std::milli>(Klok::now() - begin).count();
        const auto zelfde = [](const Schakel& a, const Schakel& b) {
            return a.Soort == b.Soort && a.Vorige == b.Vorige;
        };
        t.gelijk =
            u.Gevonden == gezocht.Gevonden && u.AantalSchakels == gezocht.AantalSchakels &&
                    std::equal(keten.begin(), keten.end(), passen.begin(), passen.end(), zelfde)
                ? "yes"
                : "NO";
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    verwantis::BereidGeheugenVoor();  // as the programs start
    std::vector<std::int32_t> groottes;
    for (int i = 1; i < argc; ++i) {
        groottes.push_back(std::atoi(argv[i]));
    }
    if (groottes.empty()) {
        groottes = {75000, 1000000};
    }
    const char* cliEnv = std::getenv("VERWANTIS_CLI");
    const std::string cli = cliEnv != nullptr
                                ? cliEnv
                                : (fs::canonical("/proc/self/exe").parent_path().parent_path() /
                                   "src" / "cli" / "verwantis-cli")
                                      .string();
    const char* kiesEnv = std::getenv("VERWANTIS_VORMEN");
    const std::string kies = kiesEnv != nullptr ? std::string(",") + kiesEnv + "," : "";
    const char* bewaar = std::getenv("VERWANTIS_BEWAAR");
    const bool metPassen = std::getenv("VERWANTIS_PASSEN") != nullptr;
    const bool alleenZoeken = std::getenv("VERWANTIS_ALLEEN_ZOEKEN") != nullptr;
    const fs::path map = bewaar != nullptr ? fs::path(bewaar) : fs::temp_directory_path();

    std::printf("%-34s %8s %15s %9s %9s %9s %9s %9s %9s %10s %9s %5s\n", "shape", "persons", "pair",
                "load", "relatie", "adds", "load cpu", "adds cpu", "search", "search cpu", "passes",
                "same");
    for (const std::int32_t aantal : groottes) {
        const std::vector<BenoemdeVorm> gevallen = AlleVormen(aantal, kies);
        for (const BenoemdeVorm& geval : gevallen) {
            const Vorm vorm = geval.maak();
            const fs::path pad =
                map / ("vorm-" + geval.naam + "-" + std::to_string(aantal) + ".ged");
            const std::string gedcom = vorm.Gedcom();
            std::ofstream(pad, std::ios::binary)
                .write(gedcom.data(), static_cast<std::streamsize>(gedcom.size()));
            const std::string bestand = "'" + pad.string() + "'";
            const int keer = aantal > 100000 ? 7 : 11;
            const std::string paar = std::to_string(vorm.van) + " " + std::to_string(vorm.met);
            // The baseline: the same load with a search of MET with itself, which finds its
            // chain of no links without looking at the links.
            const std::string zelf = std::to_string(vorm.met) + " " + std::to_string(vorm.met);
            const Paar tijden =
                alleenZoeken
                    ? Paar{}
                    : InBeurten(cli + " relatie " + bestand + " " + zelf + " >/dev/null",
                                cli + " relatie " + bestand + " " + paar + " >/dev/null", keer);
            const ZoekTijden zoeken = ZoekInProces(pad, vorm.van, vorm.met, metPassen);
            std::printf("%-34s %8d %15s %9.0f %9.0f %9.0f %9.0f %9.0f %9.1f %10.1f %9.0f %5s\n",
                        geval.naam.c_str(), aantal, paar.c_str(), tijden.laden.wand,
                        tijden.relatie.wand, tijden.erbij.wand, tijden.laden.cpu, tijden.erbij.cpu,
                        zoeken.zoeken, zoeken.zoekenCpu, zoeken.passen, zoeken.gelijk);
            std::fflush(stdout);
            if (bewaar == nullptr) {
                fs::remove(pad);
            }
        }
    }
    return 0;
}

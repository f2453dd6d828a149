// SPDX-License-Identifier: GPL-3.0-or-later
// Crafted tree shapes that make a single pair costly, written as GEDCOM files and timed as whole
// processes: `verwantis-cli relatie` for one pair beside `verwantis-cli personen` on the same
// file, the load alone. The difference is what the pair adds, in wall-clock and processor time
// (medians of five runs, three on the larger trees); and the search alone timed inside one
// process after a load of the same file (this build's search, whatever tool is timed).
//
// Usage: bench_vormen [PERSONEN ...] (default 75000 1000000); VERWANTIS_CLI names the tool
// (default: verwantis-cli beside this program's build folder); VERWANTIS_VORMEN=naam,naam picks
// shapes; VERWANTIS_BEWAAR=MAP keeps the files there; VERWANTIS_PASSEN=1 also times the passes
// over the whole table for the pair, once (seconds on the larger trees).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "genealogy/GedcomLezer.h"
#include "platform/Geheugen.h"
#include "search/KetenZoeker.h"
#include "search/Verslag.h"
#include "search/uFamilie.h"

namespace {

namespace fs = std::filesystem;
using Klok = std::chrono::steady_clock;

// A tree built from families by person number; persons are numbered 1..aantal and written in
// that order, so that a file beyond the name tables' size gets the same slots.
struct Vorm {
    struct Gezin {
        std::int32_t man = 0, vrouw = 0;
        std::vector<std::int32_t> kinderen;
    };
    std::int32_t aantal = 0;
    std::vector<Gezin> gezinnen;
    std::int32_t van = 0, met = 0;

    void Ouder(std::int32_t ouder, std::int32_t kind) { gezinnen.push_back({ouder, 0, {kind}}); }
    void Paar(std::int32_t a, std::int32_t b) { gezinnen.push_back({a, b, {}}); }

    std::string Gedcom() const {
        std::string s = "0 HEAD\r\n1 CHAR UTF-8\r\n";
        s.reserve(static_cast<std::size_t>(aantal) * 40 + gezinnen.size() * 40);
        for (std::int32_t n = 1; n <= aantal; ++n) {
            const std::string nr = std::to_string(n);
            s += "0 @I" + nr + "@ INDI\r\n1 NAME P" + nr + " /Vorm/\r\n";
        }
        std::size_t f = 0;
        for (const Gezin& g : gezinnen) {
            s += "0 @F" + std::to_string(++f) + "@ FAM\r\n";
            if (g.man != 0) {
                s += "1 HUSB @I" + std::to_string(g.man) + "@\r\n";
            }
            if (g.vrouw != 0) {
                s += "1 WIFE @I" + std::to_string(g.vrouw) + "@\r\n";
            }
            for (const std::int32_t k : g.kinderen) {
                s += "1 CHIL @I" + std::to_string(k) + "@\r\n";
            }
        }
        s += "0 TRLR\r\n";
        return s;
    }
};

// A falling line of `lengte` links from the top number down (parent to child) from `met`, and a
// long line in the low numbers (numbered upwards along the way from `met`, or downwards) whose
// persons are partners of the falling line's: its person 2i of the falling line's person i, or
// its person i of the falling line's person 2i. Each pass that takes the falling line one step
// further can shorten the way to the whole rest of the long line, and to the `kinderen`
// children each of its persons has in families without a partner. `van` lies at the end of the
// falling line or of the long line.
struct LadderOpties {
    std::int32_t lengte = 1998;
    std::int32_t kinderen = 0;
    bool stijgend = true;    // the long line numbered upwards
    bool dubbel = true;      // long line's 2i with falling line's i; otherwise the reverse
    bool vanOpLang = false;  // van at the end of the long line
    std::int32_t gekoppeld = INT32_MAX;  // how many of the falling line's persons have a partner
    bool kinderparen = false;  // the children two by two partners, so that none hangs alone
};
Vorm LadderVorm(std::int32_t aantal, const LadderOpties& o) {
    Vorm v;
    v.aantal = aantal;
    const std::int32_t lengte = o.lengte, kinderen = o.kinderen;
    const std::int32_t lang = (aantal - lengte - 1) / (1 + kinderen);
    const auto f = [&](std::int32_t i) { return aantal - i; };
    const auto r = [&](std::int32_t j) { return o.stijgend ? j + 1 : lang - j; };
    for (std::int32_t i = 0; i < lengte; ++i) {
        v.Ouder(f(i), f(i + 1));
    }
    for (std::int32_t j = 0; j + 1 < lang; ++j) {
        v.Ouder(r(j), r(j + 1));
    }
    if (o.dubbel) {
        for (std::int32_t i = 0; i <= lengte && 2 * i < lang && i < o.gekoppeld; ++i) {
            v.Paar(f(i), r(2 * i));
        }
    } else {
        for (std::int32_t j = 0; 2 * j <= lengte && j < lang && 2 * j < o.gekoppeld; ++j) {
            v.Paar(f(2 * j), r(j));
        }
    }
    std::int32_t kind = lang + 1;
    for (std::int32_t j = 0; j < lang; ++j) {
        for (std::int32_t k = 0; k < kinderen; k += 20) {
            Vorm::Gezin g{r(j), 0, {}};
            for (std::int32_t c = k; c < std::min(kinderen, k + 20); ++c) {
                g.kinderen.push_back(kind++);
            }
            if (o.kinderparen) {
                for (std::size_t c = 1; c < g.kinderen.size(); c += 2) {
                    v.Paar(g.kinderen[c - 1], g.kinderen[c]);
                }
            }
            v.gezinnen.push_back(std::move(g));
        }
    }
    v.met = f(0);
    v.van = o.vanOpLang ? r(lang - 1) : f(lengte);
    return v;
}

// A line of couples numbered downwards, `lengte` links from the top to `van`: one pass per link,
// so a length near 2000 meets the pass budget; the rest of the persons hang from the line's
// persons as children, so that every pass also reaches new persons.
Vorm LijnVorm(std::int32_t aantal, std::int32_t lengte) {
    Vorm v;
    v.aantal = aantal;
    const std::int32_t top = aantal;
    for (std::int32_t i = 0; i < lengte; ++i) {
        v.Paar(top - i, top - i - 1);
    }
    std::int32_t kind = 1;
    const std::int32_t laatste = top - lengte;
    for (std::int32_t i = 0; i <= lengte && kind < laatste; ++i) {
        for (int gezin = 0; gezin < 4 && kind < laatste; ++gezin) {
            Vorm::Gezin g{top - i, 0, {}};
            for (int c = 0; c < 20 && kind < laatste; ++c) {
                g.kinderen.push_back(kind++);
            }
            v.gezinnen.push_back(std::move(g));
        }
    }
    while (kind < laatste) {
        v.Paar(kind, kind + 1);  // a separate rising line for the persons left over
        ++kind;
    }
    v.met = top;
    v.van = laatste;
    return v;
}

// Generations of `breedte` persons, numbered downwards from the top, each person a child of two
// of the generation above: many chains of the same length, all leading down.
Vorm RasterVorm(std::int32_t aantal, std::int32_t breedte) {
    Vorm v;
    v.aantal = aantal;
    const std::int32_t lagen = aantal / breedte;
    const auto p = [&](std::int32_t laag, std::int32_t i) { return aantal - laag * breedte - i; };
    for (std::int32_t laag = 0; laag + 1 < lagen; ++laag) {
        for (std::int32_t i = 0; i < breedte; ++i) {
            Vorm::Gezin g{p(laag, i), p(laag, (i + 1) % breedte), {p(laag + 1, i)}};
            v.gezinnen.push_back(std::move(g));
        }
    }
    v.met = p(0, 0);
    v.van = p(lagen - 1, breedte / 2);
    return v;
}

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

Tijd Mediaan(const std::string& opdracht, int keer) {
    std::vector<double> wand, cpu;
    for (int i = 0; i < keer; ++i) {
        const Tijd t = Draai(opdracht);
        wand.push_back(t.wand);
        cpu.push_back(t.cpu);
    }
    std::sort(wand.begin(), wand.end());
    std::sort(cpu.begin(), cpu.end());
    return {wand[wand.size() / 2], cpu[cpu.size() / 2]};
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
    double zoeken = 0, passen = -1;  // ms; passen -1 when not timed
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
    std::vector<double> tijden;
    for (int i = 0; i < 5; ++i) {
        KetenZoeker zoeker(*familie);
        std::vector<Schakel> keten;
        const auto begin = Klok::now();
        zoeker.Zoek(slotVan, slotMet, *tabel, status, keten);
        tijden.push_back(std::chrono::duration<double, std::milli>(Klok::now() - begin).count());
    }
    std::sort(tijden.begin(), tijden.end());
    ZoekTijden t;
    t.zoeken = tijden[tijden.size() / 2];
    if (passen) {
        // The passes over the whole table, which answered such pairs before: once.
        tabel->Reset();
        std::vector<Schakel> keten;
        const auto begin = Klok::now();
        const ZoekUitkomst u = ZoekRelatie(slotVan, slotMet, *familie, *tabel, status);
        VerslagKeten(*tabel, slotVan, u, keten);
        t.passen = std::chrono::duration<double, std::milli>(Klok::now() - begin).count();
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
    const fs::path map = bewaar != nullptr ? fs::path(bewaar) : fs::temp_directory_path();

    std::printf("%-26s %8s %15s %9s %9s %9s %9s %9s %9s %9s\n", "shape", "persons", "pair", "load",
                "relatie", "adds", "load cpu", "adds cpu", "search", "passes");
    for (const std::int32_t aantal : groottes) {
        struct Geval {
            std::string naam;
            Vorm vorm;
        };
        std::vector<Geval> gevallen;
        const auto voeg = [&](const std::string& naam, auto maak) {
            if (kies.empty() || kies.find("," + naam + ",") != std::string::npos) {
                gevallen.push_back({naam, maak()});
            }
        };
        {
            LadderOpties o;
            o.gekoppeld = o.lengte / 2;
            voeg("ladder-half", [&] { return LadderVorm(aantal, o); });
            o.kinderen = 18;
            voeg("ladder-half-kinderen", [&] { return LadderVorm(aantal, o); });
            o.kinderparen = true;
            voeg("ladder-half-kinderparen", [&] { return LadderVorm(aantal, o); });
            o.kinderparen = false;
            o.vanOpLang = true;
            voeg("ladder-half-lang-kinderen", [&] { return LadderVorm(aantal, o); });
            o.kinderen = 0;
            voeg("ladder-half-lang", [&] { return LadderVorm(aantal, o); });
            o.vanOpLang = false;
            o.kinderen = 18;
            o.gekoppeld = o.lengte - 10;
            voeg("ladder-bijna-kinderen", [&] { return LadderVorm(aantal, o); });
            o.kinderen = 0;
            voeg("ladder-bijna", [&] { return LadderVorm(aantal, o); });
        }
        for (const bool stijgend : {true, false}) {
            for (const bool dubbel : {true, false}) {
                for (const bool vanOpLang : {false, true}) {
                    LadderOpties o;
                    o.stijgend = stijgend;
                    o.dubbel = dubbel;
                    o.vanOpLang = vanOpLang;
                    const std::string naam = std::string("ladder-") + (stijgend ? "op" : "af") +
                                             (dubbel ? "-2i" : "-i") + (vanOpLang ? "-lang" : "");
                    voeg(naam, [&] { return LadderVorm(aantal, o); });
                    o.kinderen = 100;
                    voeg(naam + "-kinderen", [&] { return LadderVorm(aantal, o); });
                }
            }
        }
        voeg("lijn-1990", [&] { return LijnVorm(aantal, 1990); });
        voeg("lijn-2010", [&] { return LijnVorm(aantal, 2010); });
        voeg("raster", [&] { return RasterVorm(aantal, 40); });
        for (const Geval& geval : gevallen) {
            const fs::path pad =
                map / ("vorm-" + geval.naam + "-" + std::to_string(aantal) + ".ged");
            const std::string gedcom = geval.vorm.Gedcom();
            std::ofstream(pad, std::ios::binary)
                .write(gedcom.data(), static_cast<std::streamsize>(gedcom.size()));
            const std::string bestand = "'" + pad.string() + "'";
            const int keer = aantal > 100000 ? 3 : 5;
            const Tijd laden = Mediaan(cli + " personen " + bestand + " >/dev/null", keer);
            const std::string paar =
                std::to_string(geval.vorm.van) + " " + std::to_string(geval.vorm.met);
            const Tijd relatie =
                Mediaan(cli + " relatie " + bestand + " " + paar + " >/dev/null", keer);
            const ZoekTijden zoeken = ZoekInProces(pad, geval.vorm.van, geval.vorm.met, metPassen);
            std::printf("%-26s %8d %15s %9.0f %9.0f %9.0f %9.0f %9.0f %9.1f %9.0f\n",
                        geval.naam.c_str(), aantal, paar.c_str(), laden.wand, relatie.wand,
                        relatie.wand - laden.wand, laden.cpu, relatie.cpu - laden.cpu,
                        zoeken.zoeken, zoeken.passen);
            std::fflush(stdout);
            if (bewaar == nullptr) {
                fs::remove(pad);
            }
        }
    }
    return 0;
}

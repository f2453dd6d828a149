// Load benchmark: reads the synthetic 75,000-person tree through the reader, as the
// command-line tool does (names, prefixes, entries, family links, sort), and prints the median
// time and the peak memory of a load in a fresh process.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SynthetischeStamboom.h"
#include "genealogy/GedcomLezer.h"

using namespace verwantis;

namespace {

struct Geladen {
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    PersoonLijstVenster venster;
};

double Laad(const std::string& pad, Geladen& g) {
    const auto start = std::chrono::steady_clock::now();
    LeesGedcomBestand(pad, {g.namen, g.familie, g.voorzetsels}, g.venster);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--geheugen") {
        Geladen g;
        g.voorzetsels.StandaardVoorzetsels();
        Laad(argv[2], g);
        rusage gebruik{};
        getrusage(RUSAGE_SELF, &gebruik);
        std::printf("%ld\n", gebruik.ru_maxrss);
        return 0;
    }
    const int rondes = argc > 1 ? std::atoi(argv[1]) : 15;

    const auto stamboom = bench::MaakSynthetischeStamboom();
    const auto pad = std::filesystem::temp_directory_path() / "verwantis-bench-75000.ged";
    std::ofstream(pad, std::ios::binary)
        .write(stamboom.gedcom.data(), static_cast<std::streamsize>(stamboom.gedcom.size()));
    std::printf("tree: %d persons, %d families (%d one-parent), %d remarried, %.1f MB\n",
                stamboom.personen, stamboom.gezinnen, stamboom.eenoudergezinnen, stamboom.hertrouwd,
                static_cast<double>(stamboom.gedcom.size()) / 1e6);

    std::vector<double> tijden;
    Geladen g;
    g.voorzetsels.StandaardVoorzetsels();
    std::vector<std::string> eerste;
    for (int i = 0; i < rondes; ++i) {
        tijden.push_back(Laad(pad.string(), g));
        if (i == 0) {
            eerste = g.venster.Regels;
        } else if (g.venster.Regels != eerste) {
            std::printf("ERROR: load %d gave another person list\n", i + 1);
            return 1;
        }
    }
    std::sort(tijden.begin(), tijden.end());
    std::printf("entries: %zu, family nodes: %zu\n", g.venster.Regels.size(), g.familie.Aantal());
    std::printf("load: median %.1f ms, min %.1f ms, max %.1f ms over %d loads\n",
                tijden[tijden.size() / 2], tijden.front(), tijden.back(), rondes);

    const std::string opdracht = std::string("'") + argv[0] + "' --geheugen '" + pad.string() + "'";
    if (std::FILE* pijp = popen(opdracht.c_str(), "r")) {
        long kb = 0;
        if (std::fscanf(pijp, "%ld", &kb) == 1) {
            std::printf("peak memory of one load in a fresh process: %.1f MB\n",
                        static_cast<double>(kb) / 1024.0);
        }
        pclose(pijp);
    }
    std::filesystem::remove(pad);
    return 0;
}

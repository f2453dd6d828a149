// Load benchmark: reads the synthetic 75,000-person tree through the reader, as the
// command-line tool does (names, prefixes, entries, family links, sort), and prints the median
// time and the peak memory of a load in a fresh process. With --vormen also the same tree in
// UTF-16, with CR line ends, and numbered beyond the tables (read renumbered).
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

// Each byte as one UTF-16LE unit behind a byte order mark (the tree is ASCII).
std::string AlsUtf16(const std::string& tekst) {
    std::string uit = "\xff\xfe";
    for (const char c : tekst) {
        uit += c;
        uit += '\0';
    }
    return uit;
}

std::string AlleenCr(const std::string& tekst) {
    std::string uit;
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        if (!(tekst[i] == '\n' && i > 0 && tekst[i - 1] == '\r')) {
            uit += tekst[i];
        }
    }
    return uit;
}

// Every "@I<n>@" becomes "@I<152733931766 + n>@", as a large online service numbers persons.
std::string GroteNummers(const std::string& tekst) {
    std::string uit;
    std::size_t i = 0;
    while (i < tekst.size()) {
        const std::size_t kop = tekst.find("@I", i);
        if (kop == std::string::npos) {
            break;
        }
        std::size_t eind = kop + 2;
        while (eind < tekst.size() && tekst[eind] >= '0' && tekst[eind] <= '9') {
            ++eind;
        }
        uit.append(tekst, i, kop + 2 - i);
        if (eind > kop + 2 && eind < tekst.size() && tekst[eind] == '@') {
            uit +=
                std::to_string(152733931766LL + std::stoll(tekst.substr(kop + 2, eind - kop - 2)));
        } else {
            uit.append(tekst, kop + 2, eind - kop - 2);
        }
        i = eind;
    }
    uit.append(tekst, i, std::string::npos);
    return uit;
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
    const bool vormen = argc > 1 && std::string(argv[argc - 1]) == "--vormen";
    const int rondes = argc > (vormen ? 2 : 1) ? std::atoi(argv[1]) : 15;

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
    if (vormen) {
        // Rounds of each form in turn, so that a noisy moment hits every form alike.
        const struct {
            const char* naam;
            std::string tekst;
        } soorten[] = {
            {"8-bit", stamboom.gedcom},
            {"UTF-16", AlsUtf16(stamboom.gedcom)},
            {"CR line ends", AlleenCr(stamboom.gedcom)},
            {"renumbered", GroteNummers(stamboom.gedcom)},
        };
        std::vector<std::vector<double>> tijdenPerSoort(std::size(soorten));
        for (std::size_t k = 0; k < std::size(soorten); ++k) {
            const auto vormPad = std::filesystem::temp_directory_path() /
                                 ("verwantis-bench-vorm-" + std::to_string(k) + ".ged");
            std::ofstream(vormPad, std::ios::binary)
                .write(soorten[k].tekst.data(),
                       static_cast<std::streamsize>(soorten[k].tekst.size()));
        }
        for (int i = 0; i < rondes; ++i) {
            for (std::size_t k = 0; k < std::size(soorten); ++k) {
                const auto vormPad = std::filesystem::temp_directory_path() /
                                     ("verwantis-bench-vorm-" + std::to_string(k) + ".ged");
                tijdenPerSoort[k].push_back(Laad(vormPad.string(), g));
                if (g.venster.Regels.size() != eerste.size()) {
                    std::printf("ERROR: %s gave %zu entries\n", soorten[k].naam,
                                g.venster.Regels.size());
                    return 1;
                }
            }
        }
        for (std::size_t k = 0; k < std::size(soorten); ++k) {
            auto& t = tijdenPerSoort[k];
            std::sort(t.begin(), t.end());
            std::printf("%-13s median %.1f ms (%.2f x 8-bit), %.1f MB\n", soorten[k].naam,
                        t[t.size() / 2], t[t.size() / 2] / tijdenPerSoort[0][t.size() / 2],
                        static_cast<double>(soorten[k].tekst.size()) / 1e6);
            std::filesystem::remove(std::filesystem::temp_directory_path() /
                                    ("verwantis-bench-vorm-" + std::to_string(k) + ".ged"));
        }
    }
    std::filesystem::remove(pad);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Every way two persons are related, measured: every pair of the real trees through the tool
// as a whole process beside its load alone; a generated closed population of many generations
// whose partners are often cousins (its load with and without the family graph, and pairs of
// its youngest generation); and lines of 10,000 generations.
//   bench_verwantschappen [--personen N] [--generaties G] [--paren P] [--tijdslimiet S]
//                         [--grens STAPPEN] [--cli VERWANTIS-CLI] [GEDCOM-MAP]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "genealogy/GedcomLezer.h"
#include "genealogy/GezinsGraaf.h"
#include "search/Verwantschappen.h"

namespace {

using namespace verwantis;
using Klok = std::chrono::steady_clock;

// The calculator's limit on counting the other relations (--grens).
std::uint64_t grens = VerwantschapRekenaar::StandaardGrens;

double Seconden(Klok::time_point van) {
    return std::chrono::duration<double>(Klok::now() - van).count();
}

// Runs `werk` in a child process; gives its wall time and the child's peak RSS in MB, or a
// negative time when it failed or passed the time limit.
struct Meting {
    double seconden;
    double mb;
};
Meting InKind(const std::function<int()>& werk, int tijdslimiet = 0) {
    std::fflush(stdout);
    const auto begin = Klok::now();
    const pid_t kind = fork();
    if (kind == 0) {
        if (tijdslimiet > 0) {
            alarm(static_cast<unsigned>(tijdslimiet));
        }
        std::_Exit(werk());
    }
    int status = 0;
    rusage gebruik{};
    wait4(kind, &status, 0, &gebruik);
    const double s = Seconden(begin);
    const bool goed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {goed ? s : -s, static_cast<double>(gebruik.ru_maxrss) / 1024.0};
}

Meting Proces(const std::string& opdracht) {
    return InKind([&] {
        const int code = std::system(opdracht.c_str());
        return WIFEXITED(code) && WEXITSTATUS(code) <= 1 ? 0 : 1;
    });
}

// A closed population: `breedte` persons a generation, each generation the children of couples
// of the one before; a man marries a cousin (a child of a sibling of a parent) where an
// unmarried one is left, otherwise anyone unmarried. Numbers in order of birth.
struct Populatie {
    int generaties = 0, breedte = 0;
    std::vector<char> vrouw;                  // per person - 1
    std::vector<std::int32_t> ouderGezin;     // per person - 1: index or -1
    std::vector<std::int32_t> man, vrouwVan;  // per family
    std::vector<std::vector<std::int32_t>> kinderen;
    std::vector<std::vector<std::int32_t>> eigen;  // per person - 1: families as partner
    int neefHuwelijken = 0;
};

Populatie MaakPopulatie(int personen, int generaties, std::uint32_t zaad) {
    std::mt19937 bron(zaad);
    Populatie p;
    p.generaties = generaties;
    p.breedte = personen / generaties;
    const int n = p.breedte * generaties;
    p.vrouw.resize(static_cast<std::size_t>(n));
    p.ouderGezin.assign(static_cast<std::size_t>(n), -1);
    p.eigen.resize(static_cast<std::size_t>(n));
    for (auto& v : p.vrouw) {
        v = static_cast<char>(bron() & 1);
    }
    std::vector<char> getrouwd(static_cast<std::size_t>(n), 0);
    for (int g = 1; g < generaties; ++g) {
        const int eerste = (g - 1) * p.breedte + 1;
        std::vector<std::int32_t> vrouwen, mannen;
        for (int i = eerste; i < eerste + p.breedte; ++i) {
            (p.vrouw[static_cast<std::size_t>(i - 1)] ? vrouwen : mannen).push_back(i);
        }
        std::shuffle(vrouwen.begin(), vrouwen.end(), bron);
        std::size_t volgendeVrije = 0;
        const std::size_t paren0 = p.man.size();
        for (const std::int32_t m : mannen) {
            std::int32_t keuze = 0;
            // Cousins: children of the siblings of each parent.
            const std::int32_t og = p.ouderGezin[static_cast<std::size_t>(m - 1)];
            if (og >= 0 && (bron() % 100) < 60) {
                for (const std::int32_t ouder : {p.man[static_cast<std::size_t>(og)],
                                                 p.vrouwVan[static_cast<std::size_t>(og)]}) {
                    const std::int32_t gg = p.ouderGezin[static_cast<std::size_t>(ouder - 1)];
                    if (gg < 0 || keuze != 0) {
                        continue;
                    }
                    for (const std::int32_t broer : p.kinderen[static_cast<std::size_t>(gg)]) {
                        if (broer == ouder || keuze != 0) {
                            continue;
                        }
                        for (const std::int32_t f : p.eigen[static_cast<std::size_t>(broer - 1)]) {
                            for (const std::int32_t c : p.kinderen[static_cast<std::size_t>(f)]) {
                                if (keuze == 0 && p.vrouw[static_cast<std::size_t>(c - 1)] &&
                                    !getrouwd[static_cast<std::size_t>(c - 1)]) {
                                    keuze = c;
                                }
                            }
                        }
                    }
                }
                p.neefHuwelijken += keuze != 0;
            }
            while (keuze == 0 && volgendeVrije < vrouwen.size()) {
                const std::int32_t v = vrouwen[volgendeVrije++];
                if (!getrouwd[static_cast<std::size_t>(v - 1)]) {
                    keuze = v;
                }
            }
            if (keuze == 0) {
                break;
            }
            getrouwd[static_cast<std::size_t>(keuze - 1)] = 1;
            getrouwd[static_cast<std::size_t>(m - 1)] = 1;
            const auto f = static_cast<std::int32_t>(p.man.size());
            p.man.push_back(m);
            p.vrouwVan.push_back(keuze);
            p.kinderen.emplace_back();
            p.eigen[static_cast<std::size_t>(m - 1)].push_back(f);
            p.eigen[static_cast<std::size_t>(keuze - 1)].push_back(f);
        }
        const std::size_t paren = p.man.size() - paren0;
        for (int i = g * p.breedte + 1; i <= (g + 1) * p.breedte; ++i) {
            const std::size_t f = paren0 + bron() % paren;
            p.kinderen[f].push_back(i);
            p.ouderGezin[static_cast<std::size_t>(i - 1)] = static_cast<std::int32_t>(f);
        }
    }
    return p;
}

void SchrijfGedcom(const Populatie& p, const std::string& pad) {
    std::ofstream uit(pad, std::ios::binary);
    uit << "0 HEAD\n1 CHAR UTF-8\n";
    const int n = p.breedte * p.generaties;
    for (int i = 1; i <= n; ++i) {
        uit << "0 @I" << i << "@ INDI\n1 NAME P" << i << " /G" << (i - 1) / p.breedte << "/\n1 SEX "
            << (p.vrouw[static_cast<std::size_t>(i - 1)] ? 'F' : 'M') << "\n";
    }
    for (std::size_t f = 0; f < p.man.size(); ++f) {
        uit << "0 @F" << f + 1 << "@ FAM\n1 HUSB @I" << p.man[f] << "@\n1 WIFE @I" << p.vrouwVan[f]
            << "@\n";
        for (const std::int32_t k : p.kinderen[f]) {
            uit << "1 CHIL @I" << k << "@\n";
        }
    }
    uit << "0 TRLR\n";
}

// A line of `diepte` generations from person 1 up, and beside it a second line from the top
// couple's other child down as far: 1 and the second line's last are cousins `diepte` times
// removed up.
void SchrijfLijn(int diepte, const std::string& pad) {
    std::ofstream uit(pad, std::ios::binary);
    uit << "0 HEAD\n";
    const int n = 2 * diepte + 2;
    for (int i = 1; i <= n; ++i) {
        uit << "0 @I" << i << "@ INDI\n1 NAME P /L" << i << "/\n";
    }
    // 1 child of 2, ..., diepte child of diepte + 1; diepte + 1 and n are the top couple.
    int f = 0;
    for (int i = 1; i < diepte; ++i) {
        uit << "0 @F" << ++f << "@ FAM\n1 HUSB @I" << i + 1 << "@\n1 CHIL @I" << i << "@\n";
    }
    // The second line: diepte + 2 up to 2 * diepte + 1, whose parent is the top couple.
    for (int i = diepte + 2; i < 2 * diepte + 1; ++i) {
        uit << "0 @F" << ++f << "@ FAM\n1 HUSB @I" << i + 1 << "@\n1 CHIL @I" << i << "@\n";
    }
    uit << "0 @F" << ++f << "@ FAM\n1 HUSB @I" << diepte + 1 << "@\n1 WIFE @I" << n
        << "@\n1 CHIL @I" << diepte << "@\n1 CHIL @I" << 2 * diepte + 1 << "@\n0 TRLR\n";
}

struct Boom {
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    PersoonsNummers nummers;
    GezinsGraaf graaf;
    PersoonLijst lijst;

    bool Lees(const std::string& pad, bool metGraaf) {
        voorzetsels.StandaardVoorzetsels();
        GedcomDoel doel{namen, familie, voorzetsels, &nummers};
        doel.VoorZoeken = false;
        doel.Graaf = metGraaf ? &graaf : nullptr;
        return LeesGedcomBestand(pad, doel, lijst);
    }
};

double Mediaan(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Answers `paren` pairs of the tree in this process, one at a time, with their sentences;
// prints the median and the slowest.
int TijdPerPaar(const std::string& pad,
                const std::vector<std::pair<std::string, std::string>>& paren, const char* naam) {
    Boom boom;
    if (!boom.Lees(pad, true)) {
        return 1;
    }
    VerwantschapRekenaar rekenaar(boom.graaf);
    rekenaar.ZetGrens(grens);
    std::vector<double> tijden;
    std::size_t relaties = 0, overige = 0;
    for (const auto& [van, met] : paren) {
        const auto begin = Klok::now();
        const std::int32_t x = boom.nummers.Slot(van), y = boom.nummers.Slot(met);
        Verwantschappen v = rekenaar.Bereken(x, y);
        BenoemVerwantschappen(v, boom.namen, boom.familie, boom.nummers, x, y);
        tijden.push_back(Seconden(begin));
        relaties += v.Lijst.size();
        overige += v.Overige;
        std::printf("    %s %s-%s: %.3f s, %zu relaties, %s%llu overige, r %.4Lg\n", naam,
                    van.c_str(), met.c_str(), tijden.back(), v.Lijst.size(),
                    v.Volledig ? "" : "niet geteld: ", static_cast<unsigned long long>(v.Overige),
                    v.Coefficient);
        std::fflush(stdout);
    }
    std::printf("  %s: %zu paren, mediaan %.3f s, langzaamste %.3f s\n", naam, paren.size(),
                Mediaan(tijden),
                tijden.empty() ? 0 : *std::max_element(tijden.begin(), tijden.end()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int personen = 1000000, generaties = 40, aantalParen = 20, tijdslimiet = 600;
    std::string cli = "src/cli/verwantis-cli";
    std::string map = "../shared/gedcom";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto waarde = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--personen") {
            personen = std::atoi(waarde().c_str());
        } else if (a == "--generaties") {
            generaties = std::atoi(waarde().c_str());
        } else if (a == "--paren") {
            aantalParen = std::atoi(waarde().c_str());
        } else if (a == "--tijdslimiet") {
            tijdslimiet = std::atoi(waarde().c_str());
        } else if (a == "--grens") {
            grens = std::strtoull(waarde().c_str(), nullptr, 10);
        } else if (a == "--cli") {
            cli = waarde();
        } else {
            map = a;
        }
    }
    const std::filesystem::path tijdelijk = std::filesystem::temp_directory_path() /
                                            ("bench_verwantschappen." + std::to_string(getpid()));
    std::filesystem::create_directories(tijdelijk);

    // 1. Every pair of each real tree through the tool, beside the load alone.
    std::printf(
        "Echte stambomen: elk paar als een proces (verwantschappen) naast het laden alleen\n");
    if (std::filesystem::is_directory(map)) {
        std::vector<std::filesystem::path> bestanden;
        for (const auto& item : std::filesystem::directory_iterator(map)) {
            bestanden.push_back(item.path());
        }
        std::sort(bestanden.begin(), bestanden.end());
        for (const auto& bestand : bestanden) {
            Boom boom;
            if (!boom.Lees(bestand.string(), false)) {
                continue;
            }
            std::vector<std::string> nummers;
            // The persons with a name record: the person list's numbers.
            for (const std::string& regel : boom.lijst.Regels) {
                nummers.push_back(regel.substr(regel.rfind('#') + 1));
            }
            const std::string paren = (tijdelijk / "paren.txt").string();
            {
                std::ofstream uit(paren);
                for (const auto& a : nummers) {
                    for (const auto& b : nummers) {
                        uit << a << ' ' << b << '\n';
                    }
                }
            }
            const std::string q = "'" + bestand.string() + "'";
            const Meting laden =
                Proces("'" + cli + "' verwantschappen " + q + " </dev/null >/dev/null");
            const Meting alles =
                Proces("'" + cli + "' verwantschappen " + q + " '" + paren + "' >/dev/null");
            const Meting json =
                Proces("'" + cli + "' verwantschappen --json " + q + " '" + paren + "' >/dev/null");
            const double n =
                static_cast<double>(nummers.size()) * static_cast<double>(nummers.size());
            std::printf(
                "  %-28s %5zu personen, %8.0f paren: laden %.3f s %.1f MB; alle paren %.3f s %.1f "
                "MB "
                "(%.1f us per paar), als JSON %.3f s\n",
                bestand.filename().string().c_str(), nummers.size(), n, laden.seconden, laden.mb,
                alles.seconden, alles.mb, (alles.seconden - laden.seconden) / n * 1e6,
                json.seconden);
        }
    }

    // 2. A line of 10,000 generations.
    {
        const std::string pad = (tijdelijk / "lijn.ged").string();
        SchrijfLijn(10000, pad);
        std::printf("Lijn van 10.000 generaties (20.002 personen)\n");
        const Meting laden = InKind([&] {
            Boom boom;
            return boom.Lees(pad, true) ? 0 : 1;
        });
        std::printf("  laden %.3f s, %.1f MB\n", laden.seconden, laden.mb);
        const Meting paren = InKind([&] {
            return TijdPerPaar(pad, {{"1", "10001"}, {"1", "10002"}, {"10000", "20001"}}, "lijn");
        });
        std::printf("  met de paren %.3f s, %.1f MB\n", paren.seconden, paren.mb);
    }

    // 3. The closed population.
    {
        const auto begin = Klok::now();
        const Populatie p = MaakPopulatie(personen, generaties, 20261218);
        const std::string pad = (tijdelijk / "populatie.ged").string();
        SchrijfGedcom(p, pad);
        std::printf(
            "Gesloten bevolking: %d personen in %d generaties van %d, %zu gezinnen, %d partners "
            "neef en nicht (gemaakt in %.1f s, %.0f MB)\n",
            p.breedte * p.generaties, p.generaties, p.breedte, p.man.size(), p.neefHuwelijken,
            Seconden(begin), static_cast<double>(std::filesystem::file_size(pad)) / 1e6);
        const Meting zonder = InKind([&] {
            Boom boom;
            return boom.Lees(pad, false) ? 0 : 1;
        });
        const Meting met = InKind([&] {
            Boom boom;
            const bool goed = boom.Lees(pad, true);
            std::printf("  de gezinsgraaf: %.1f MB\n",
                        static_cast<double>(boom.graaf.Bytes()) / 1e6);
            return goed ? 0 : 1;
        });
        std::printf(
            "  laden zonder gezinsgraaf %.2f s, piek %.1f MB; met %.2f s, piek %.1f MB (%+.1f "
            "%%)\n",
            zonder.seconden, zonder.mb, met.seconden, met.mb, (met.mb / zonder.mb - 1) * 100);
        // Pairs of the youngest generation, and of persons some generations apart.
        std::mt19937 bron(7);
        std::vector<std::pair<std::string, std::string>> paren;
        const int jongste = (p.generaties - 1) * p.breedte + 1;
        for (int i = 0; i < aantalParen; ++i) {
            const int x = jongste + static_cast<int>(bron() % static_cast<unsigned>(p.breedte));
            int y = jongste + static_cast<int>(bron() % static_cast<unsigned>(p.breedte));
            if (i % 4 == 3) {
                y -= p.breedte * 3;  // three generations up
            }
            paren.emplace_back(std::to_string(x), std::to_string(y));
        }
        const Meting antwoorden =
            InKind([&] { return TijdPerPaar(pad, paren, "bevolking"); }, tijdslimiet);
        std::printf("  laden en %d paren: %s%.1f s, piek %.1f MB (%.2f maal het laden)\n",
                    aantalParen, antwoorden.seconden < 0 ? "AFGEBROKEN na " : "",
                    std::abs(antwoorden.seconden), antwoorden.mb, antwoorden.mb / met.mb);
    }
    std::filesystem::remove_all(tijdelijk);
    return 0;
}

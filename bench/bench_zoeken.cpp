// SPDX-License-Identifier: GPL-3.0-or-later
// Search benchmark: ZoekRelatie plus the report on the synthetic 75,000-person tree, numbered
// with parents mostly below their children and shuffled, for near, distant and unconnected
// pairs and the pairs that take the most passes; and the reset of the search table. A
// one-family stress tree of 75,000 persons shows the search where every pair is connected, and
// a line of couples numbered downwards one that runs into the pass budget.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "SynthetischeStamboom.h"
#include "genealogy/GedcomLezer.h"
#include "platform/Geheugen.h"
#include "search/Verslag.h"
#include "search/uFamilie.h"

using namespace verwantis;

namespace {

using Klok = std::chrono::steady_clock;

double Ms(Klok::time_point van, Klok::time_point tot) {
    return std::chrono::duration<double, std::milli>(tot - van).count();
}

struct Boom {
    NaamTabellen namen;
    FamilieList familie;
    std::vector<std::int32_t> personen;  // numbers that have a name
};

void LaadSynthetisch(bool geschud, Boom& boom) {
    bench::StamboomOpties opties;
    opties.geschud = geschud;
    const auto stamboom = bench::MaakSynthetischeStamboom(opties);
    const auto pad = std::filesystem::temp_directory_path() /
                     (geschud ? "verwantis-zoeken-geschud.ged" : "verwantis-zoeken.ged");
    std::ofstream(pad, std::ios::binary)
        .write(stamboom.gedcom.data(), static_cast<std::streamsize>(stamboom.gedcom.size()));
    VoorzetselLijst voorzetsels;
    voorzetsels.StandaardVoorzetsels();
    PersoonLijst venster;
    LeesGedcomBestand(pad.string(), {boom.namen, boom.familie, voorzetsels}, venster);
    std::filesystem::remove(pad);
    for (std::int32_t n = 1; n <= MaxPersonen; ++n) {
        if (!(*boom.namen.Achternamen)[n].empty() || !(*boom.namen.Voornamen)[n].empty()) {
            boom.personen.push_back(n);
        }
    }
}

// 75,000 persons in one family: each person's parents are drawn from the persons made shortly
// before, so chains are long; the numbers are shuffled.
void MaakStressBoom(Boom& boom) {
    std::mt19937 bron(4711);
    std::vector<std::int32_t> nummer(MaxPersonen);
    for (std::int32_t i = 0; i < MaxPersonen; ++i) {
        nummer[static_cast<std::size_t>(i)] = i + 1;
    }
    std::shuffle(nummer.begin(), nummer.end(), bron);
    FamilieList& f = boom.familie;
    auto zorgVoor = [&](std::int32_t n) {
        if (!f.PersoonBestaat(n)) {
            f.VoegPersoonToe(n);
        }
    };
    for (int k = 2; k < MaxPersonen; k += 3) {
        const int venster = std::min(k, 3000);
        const auto kies = [&] {
            return nummer[static_cast<std::size_t>(
                k - 1 - std::uniform_int_distribution<int>(0, venster - 1)(bron))];
        };
        const std::int32_t man = kies(), vrouw = kies();
        zorgVoor(man);
        zorgVoor(vrouw);
        const int slotMan = f.VoegPartnerToe(man, vrouw);
        const int slotVrouw = f.VoegPartnerToe(vrouw, man);
        for (int c = k; c < std::min(k + 3, MaxPersonen); ++c) {
            const std::int32_t kind = nummer[static_cast<std::size_t>(c)];
            zorgVoor(kind);
            f.VoegKindToe(man, kind, slotMan);
            f.VoegKindToe(vrouw, kind, slotVrouw);
            f.ZetVader(kind, man);
            f.ZetMoeder(kind, vrouw);
        }
    }
    f.Buren();  // as a load leaves the list: with the search's view made
    boom.namen.MaakTabellen();
    for (std::int32_t n = 1; n <= MaxPersonen; ++n) {
        (*boom.namen.Achternamen)[n] = "Persoon " + std::to_string(n);
        boom.personen.push_back(n);
    }
}

// 75,000 persons in one line of couples, each with the next lower number: every link leads
// down, so a search from the top runs into the pass budget.
void MaakKetting(Boom& boom) {
    FamilieList& f = boom.familie;
    f.VoegPersoonToe(MaxPersonen);
    for (std::int32_t n = MaxPersonen; n > 1; --n) {
        f.VoegPersoonToe(n - 1);
        f.VoegPartnerToe(n, n - 1);
        f.VoegPartnerToe(n - 1, n);
    }
    f.Buren();  // as a load leaves the list
    boom.namen.MaakTabellen();
    for (std::int32_t n = 1; n <= MaxPersonen; ++n) {
        (*boom.namen.Achternamen)[n] = "Persoon " + std::to_string(n);
        boom.personen.push_back(n);
    }
}

// Shortest distances from `van` along the same links the search follows.
std::vector<int> Afstanden(const FamilieList& familie, std::int32_t van) {
    std::vector<int> afstand(MaxPersonen + 1, -1);
    std::queue<std::int32_t> rij;
    afstand[static_cast<std::size_t>(van)] = 0;
    rij.push(van);
    while (!rij.empty()) {
        const std::int32_t i = rij.front();
        rij.pop();
        const FamilieRecord* k = familie.Zoek(i);
        if (k == nullptr) {
            continue;
        }
        auto bezoek = [&](std::int32_t x) {
            if (IsPersoonsNummer(x) && afstand[static_cast<std::size_t>(x)] < 0) {
                afstand[static_cast<std::size_t>(x)] = afstand[static_cast<std::size_t>(i)] + 1;
                rij.push(x);
            }
        };
        for (int j = 1; j <= MaxGezinnen; ++j) {
            bezoek(familie.Partner(*k, j));
            for (std::int32_t c : familie.Kinderen(*k, j)) {
                bezoek(c);
            }
        }
        bezoek(k->Vader);
        bezoek(k->Moeder);
    }
    return afstand;
}

class StilleStatus : public StatusBalk {
  public:
    void ToonBericht(std::string_view) override {}
    void ToonTijd(std::string_view) override {}
};

struct Paar {
    std::int32_t van, met;
};

struct Meting {
    std::vector<double> zoeken;  // ms, search plus report, every run
    std::vector<double> beste;   // ms, the fastest run of each pair: the figure least disturbed
                                 // by other work on the machine
    std::vector<int> rondes;
    int gevonden = 0;
};

Meting Meet(const Boom& boom, ZoekTabel& tabel, const std::vector<Paar>& paren, int herhalingen) {
    Meting m;
    StilleStatus status;
    for (const Paar& p : paren) {
        double snelste = 1e30;
        for (int h = 0; h < herhalingen; ++h) {
            tabel.Reset();
            const auto begin = Klok::now();
            const ZoekUitkomst uitkomst = ZoekRelatie(p.van, p.met, boom.familie, tabel, status);
            const auto regels = VerslagRegels(tabel, boom.namen, p.van, uitkomst);
            const auto eind = Klok::now();
            m.zoeken.push_back(Ms(begin, eind));
            snelste = std::min(snelste, m.zoeken.back());
            if (h == 0) {
                m.rondes.push_back(uitkomst.Rondes);
                m.gevonden += uitkomst.Gevonden;
            }
            if (regels.empty()) {
                std::abort();
            }
        }
        m.beste.push_back(snelste);
    }
    return m;
}

template <typename T>
T Mediaan(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? T{} : v[v.size() / 2];
}

void Toon(const char* groep, const std::vector<Paar>& paren, const Meting& m) {
    if (paren.empty()) {
        std::printf("  %-12s no pairs\n", groep);
        return;
    }
    std::printf(
        "  %-12s %3zu pairs %3d found | passes med %4d max %4d | ms all runs med %7.3f max %7.3f"
        " | best run per pair med %7.3f max %7.3f\n",
        groep, paren.size(), m.gevonden, Mediaan(m.rondes),
        *std::max_element(m.rondes.begin(), m.rondes.end()), Mediaan(m.zoeken),
        *std::max_element(m.zoeken.begin(), m.zoeken.end()), Mediaan(m.beste),
        *std::max_element(m.beste.begin(), m.beste.end()));
}

// Each tree of the benchmark is made by `maak`, as a load leaves it.
void Bank(const char* naam, const std::function<void(Boom&)>& maak, int herhalingen) {
    std::unique_ptr<Boom> boom;
    std::unique_ptr<ZoekTabel> tabel;
    {
        // The first search after a load against later searches of the same pair: nothing may be
        // left to build or warm up at the first. A first search happens once per load, so the
        // tree is loaded afresh for each of a few samples.
        constexpr int Ladingen = 5;
        std::vector<double> eersten, later;
        StilleStatus status;
        for (int lading = 0; lading < Ladingen; ++lading) {
            tabel.reset();
            boom.reset();
            boom = std::make_unique<Boom>();
            maak(*boom);
            tabel = std::make_unique<ZoekTabel>();
            const std::int32_t van = boom->personen.front(), met = boom->personen.back();
            auto begin = Klok::now();
            ZoekRelatie(van, met, boom->familie, *tabel, status);
            eersten.push_back(Ms(begin, Klok::now()));
            for (int i = 0; i < std::max(5, herhalingen); ++i) {
                tabel->Reset();
                begin = Klok::now();
                ZoekRelatie(van, met, boom->familie, *tabel, status);
                later.push_back(Ms(begin, Klok::now()));
            }
        }
        std::printf("%s: %zu named persons, %zu link nodes\n", naam, boom->personen.size(),
                    boom->familie.Aantal());
        std::printf(
            "  first search after the load median %.3f ms over %d loads, later searches of the "
            "same pair median %.3f ms: ratio %.2fx (goal at most 1.5x)\n",
            Mediaan(eersten), Ladingen, Mediaan(later), Mediaan(eersten) / Mediaan(later));
    }
    const Boom& b = *boom;

    std::vector<double> resets;
    for (int i = 0; i < 300; ++i) {
        const auto begin = Klok::now();
        tabel->Reset();
        resets.push_back(Ms(begin, Klok::now()) * 1000.0);
    }
    std::printf("  reset         median %.1f us, max %.1f us\n", Mediaan(resets),
                *std::max_element(resets.begin(), resets.end()));

    // Pairs from the true distances around random origins (MetPersoon).
    std::mt19937 bron(1618);
    auto willekeurig = [&] {
        return b
            .personen[std::uniform_int_distribution<std::size_t>(0, b.personen.size() - 1)(bron)];
    };
    std::vector<Paar> nabij, ver, los;
    int grootsteAfstand = 0;
    for (int poging = 0; poging < 3000 && (nabij.size() < 60 || ver.size() < 60 || los.size() < 30);
         ++poging) {
        const std::int32_t met = willekeurig();
        const auto afstand = Afstanden(b.familie, met);
        std::vector<std::int32_t> dichtbij, verst, onbereikbaar;
        int maxAfstand = 0;
        for (std::int32_t n : b.personen) {
            const int a = afstand[static_cast<std::size_t>(n)];
            if (a >= 1 && a <= 3) {
                dichtbij.push_back(n);
            } else if (a < 0 && onbereikbaar.size() < 50) {
                onbereikbaar.push_back(n);
            }
            if (a > maxAfstand) {
                maxAfstand = a;
                verst = {n};
            }
        }
        grootsteAfstand = std::max(grootsteAfstand, maxAfstand);
        if (!dichtbij.empty() && nabij.size() < 60) {
            nabij.push_back({dichtbij[bron() % dichtbij.size()], met});
        }
        if (maxAfstand >= 6 && ver.size() < 60) {
            ver.push_back({verst.front(), met});
        }
        if (!onbereikbaar.empty() && los.size() < 30) {
            los.push_back({onbereikbaar[bron() % onbereikbaar.size()], met});
        }
    }

    // The slowest pairs: origins whose search runs the most passes, with an unreachable
    // target (runs until nothing changes) and with the last person the search reaches.
    std::vector<std::pair<int, std::int32_t>> perOorsprong;
    StilleStatus status;
    const std::int32_t niemand = los.empty() ? MaxPersonen : los.front().van;
    for (int i = 0; i < (b.familie.Aantal() == 75000 ? 100 : 1500); ++i) {
        const std::int32_t met = willekeurig();
        if (met == niemand) {
            continue;
        }
        tabel->Reset();
        perOorsprong.push_back({ZoekRelatie(niemand, met, b.familie, *tabel, status).Rondes, met});
    }
    std::sort(perOorsprong.rbegin(), perOorsprong.rend());
    std::vector<Paar> traag;
    for (std::size_t i = 0; i < std::min<std::size_t>(3, perOorsprong.size()); ++i) {
        const std::int32_t met = perOorsprong[i].second;
        const auto afstand = Afstanden(b.familie, met);
        std::int32_t laatste = met;
        for (std::int32_t n : b.personen) {
            if (afstand[static_cast<std::size_t>(n)] > afstand[static_cast<std::size_t>(laatste)]) {
                laatste = n;
            }
        }
        traag.push_back({niemand, met});
        traag.push_back({laatste, met});
    }

    std::printf("  largest distance seen: %d links\n", grootsteAfstand);
    Toon("near (1-3)", nabij, Meet(b, *tabel, nabij, herhalingen));
    Toon("distant", ver, Meet(b, *tabel, ver, herhalingen));
    Toon("unconnected", los, Meet(b, *tabel, los, herhalingen));
    Toon("slowest", traag, Meet(b, *tabel, traag, herhalingen));
}

}  // namespace

int main(int argc, char** argv) {
    BereidGeheugenVoor();  // as the programs start
    const int herhalingen = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string alleen = argc > 2 ? argv[2] : "";
    std::printf("ZoekRelatie + report, %d runs per pair; times exclude the reset\n", herhalingen);
    if (alleen.empty() || alleen == "synthetisch") {
        Bank(
            "synthetic tree, parents numbered below children",
            [](Boom& boom) { LaadSynthetisch(false, boom); }, herhalingen);
    }
    if (alleen.empty() || alleen == "synthetisch") {
        Bank(
            "synthetic tree, shuffled numbers", [](Boom& boom) { LaadSynthetisch(true, boom); },
            herhalingen);
    }
    if (alleen.empty() || alleen == "stress") {
        Bank("stress tree: one family of 75,000, shuffled numbers", MaakStressBoom, herhalingen);
    }
    if (alleen.empty() || alleen == "ketting") {
        auto boom = std::make_unique<Boom>();
        MaakKetting(*boom);
        auto tabel = std::make_unique<ZoekTabel>();
        StilleStatus status;
        std::vector<double> tijden;
        ZoekUitkomst uitkomst;
        for (int h = 0; h < herhalingen; ++h) {
            tabel->Reset();
            const auto begin = Klok::now();
            uitkomst = ZoekRelatie(1, MaxPersonen, boom->familie, *tabel, status);
            VerslagRegels(*tabel, boom->namen, 1, uitkomst);
            tijden.push_back(Ms(begin, Klok::now()));
        }
        std::printf(
            "line of 75,000 couples, numbers going down: %d passes, %s, ms median %.3f "
            "min %.3f max %.3f\n",
            uitkomst.Rondes, uitkomst.Gevonden ? "found" : "not found", Mediaan(tijden),
            *std::min_element(tijden.begin(), tijden.end()),
            *std::max_element(tijden.begin(), tijden.end()));
    }
    return 0;
}

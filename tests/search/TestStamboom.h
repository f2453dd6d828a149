// SPDX-License-Identifier: GPL-3.0-or-later
// Small trees for the search tests, built by the reader's own family record step, and a
// plain search that visits every person on every pass to hold the fast one against.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "genealogy/FamilieList.h"
#include "genealogy/GedcomLezer.h"
#include "genealogy/Namen.h"
#include "search/StatusBalk.h"
#include "search/uFamilie.h"

namespace verwantis::test {

struct Gezin {
    std::int32_t Man = 0;
    std::int32_t Vrouw = 0;
    std::vector<std::int32_t> Kinderen;
};

// Writes one family record's links by the reader's own rule.
inline void VoegGezinToe(FamilieList& familie, const Gezin& gezin) {
    SchrijfGezin(familie, gezin.Man, gezin.Vrouw, gezin.Kinderen);
}

inline void VoegGezinnenToe(FamilieList& familie, const std::vector<Gezin>& gezinnen) {
    for (const Gezin& gezin : gezinnen) {
        VoegGezinToe(familie, gezin);
    }
}

// Couples van, van-1, ..., tot (or upwards): a line of partners.
inline std::vector<Gezin> PartnerKetting(std::int32_t van, std::int32_t tot) {
    std::vector<Gezin> gezinnen;
    const std::int32_t stap = tot >= van ? 1 : -1;
    for (std::int32_t n = van; n != tot; n += stap) {
        gezinnen.push_back({n, n + stap, {}});
    }
    return gezinnen;
}

// Random trees: generations of families whose partners and children are drawn from the
// persons made so far, numbered in order or shuffled, with out-of-range numbers, one-parent
// families, persons in many families and families with more children than a slot holds.
struct WillekeurigeBoom {
    std::vector<Gezin> Gezinnen;
    std::vector<std::int32_t> Nummers;
};

inline WillekeurigeBoom MaakWillekeurigeBoom(std::mt19937& bron, bool geschud) {
    auto kans = [&](double p) { return std::uniform_real_distribution<>(0, 1)(bron) < p; };
    auto tussen = [&](int a, int b) { return std::uniform_int_distribution<>(a, b)(bron); };

    const int personen = tussen(2, 250);
    WillekeurigeBoom boom;
    boom.Nummers.resize(static_cast<std::size_t>(personen));
    if (geschud) {
        // Spread over the whole range, so that many links lead to lower numbers.
        std::vector<std::int32_t> gekozen;
        while (gekozen.size() < boom.Nummers.size()) {
            const std::int32_t n = tussen(1, kans(0.5) ? MaxPersonen : personen * 3);
            if (std::find(gekozen.begin(), gekozen.end(), n) == gekozen.end()) {
                gekozen.push_back(n);
            }
        }
        boom.Nummers = gekozen;
    } else {
        std::iota(boom.Nummers.begin(), boom.Nummers.end(), 1);
    }
    const std::int32_t buiten[] = {-7, 75001, 75002, 100000, INT_MAX, INT_MIN};
    auto nummer = [&](int index) {
        if (kans(0.02)) {
            return buiten[tussen(0, 5)];
        }
        return boom.Nummers[static_cast<std::size_t>(index)];
    };

    const int gezinnen = tussen(1, personen);
    for (int g = 0; g < gezinnen; ++g) {
        Gezin gezin;
        // A few persons gather many families, so slots fill up.
        const int man = kans(0.1) ? tussen(0, std::min(3, personen - 1)) : tussen(0, personen - 1);
        const int vrouw = tussen(0, personen - 1);
        gezin.Man = kans(0.15) ? 0 : nummer(man);
        gezin.Vrouw = kans(0.15) ? 0 : nummer(vrouw);
        const int laagste = std::max(man, vrouw) + 1;
        const int kinderen = kans(0.05) ? tussen(18, 25) : tussen(0, 4);
        for (int k = 0; k < kinderen; ++k) {
            // Mostly younger persons; now and then anyone, which also gives loops.
            const int kind = (laagste < personen && !kans(0.1)) ? tussen(laagste, personen - 1)
                                                                : tussen(0, personen - 1);
            gezin.Kinderen.push_back(nummer(kind));
        }
        boom.Gezinnen.push_back(std::move(gezin));
    }
    return boom;
}

class StatusOpname : public StatusBalk {
  public:
    void ToonBericht(std::string_view tekst) override { Berichten.emplace_back(tekst); }
    void ToonTijd(std::string_view tekst) override { Tijden.emplace_back(tekst); }
    std::vector<std::string> Berichten;
    std::vector<std::string> Tijden;
};

// The search as plainly as it can be written: every pass asks every reached person of
// 1..75000 for its links through the list's own operations.
inline ZoekUitkomst ReferentieZoek(std::int32_t van, std::int32_t met, const FamilieList& familie,
                                   ZoekTabel& tabel) {
    ZoekUitkomst uitkomst;
    if (!IsPersoonsNummer(van) || !IsPersoonsNummer(met)) {
        return uitkomst;
    }
    tabel[met].Afstand = 0;
    int naBereiken = 5, rondeBudget = 2000;
    for (;;) {
        bool veranderd = false;
        ++uitkomst.Rondes;
        for (std::int32_t i = 1; i <= MaxPersonen; ++i) {
            if (tabel[i].Afstand >= NietBereikt) {
                continue;
            }
            auto ontspan = [&](std::int32_t x, std::int32_t soort) {
                if (x >= 1 && x <= MaxPersonen && tabel[x].Afstand > tabel[i].Afstand + 1) {
                    tabel[x] = {tabel[i].Afstand + 1, soort, i};
                    veranderd = true;
                }
            };
            for (int j = 1; j <= 6; ++j) {
                ontspan(familie.GeefPartner(i, j), 2);
                for (int k = 1; k <= 20; ++k) {
                    const std::int32_t kind = familie.GeefKind(i, k, j);
                    if (kind == 0) {
                        break;
                    }
                    ontspan(kind, 3);
                }
            }
            ontspan(familie.GeefVader(i), 1);
            ontspan(familie.GeefMoeder(i), 1);
        }
        if (tabel[van].Afstand < NietBereikt) {
            --naBereiken;
        }
        if (!veranderd || naBereiken == 0 || --rondeBudget == 0) {
            break;
        }
    }
    uitkomst.Gevonden = tabel[van].Afstand < NietBereikt;
    uitkomst.AantalSchakels = uitkomst.Gevonden ? tabel[van].Afstand : 0;
    return uitkomst;
}

inline bool ZelfdeTabel(const ZoekTabel& a, const ZoekTabel& b, std::string& verschil) {
    for (std::int32_t n = 1; n <= MaxPersonen; ++n) {
        if (a[n].Afstand != b[n].Afstand || a[n].Soort != b[n].Soort ||
            a[n].Vorige != b[n].Vorige) {
            verschil = "persoon " + std::to_string(n) + ": " + std::to_string(a[n].Afstand) + "/" +
                       std::to_string(a[n].Soort) + "/" + std::to_string(a[n].Vorige) + " tegen " +
                       std::to_string(b[n].Afstand) + "/" + std::to_string(b[n].Soort) + "/" +
                       std::to_string(b[n].Vorige);
            return false;
        }
    }
    return true;
}

}  // namespace verwantis::test

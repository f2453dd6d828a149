// The relationship search. Each pass expands only the persons whose Afstand dropped since
// they were last expanded; everyone else would relax nothing, so the result is that of a
// pass that visits all 75000 records in number order.
#include "search/uFamilie.h"

#include <algorithm>
#include <bit>
#include <exception>

#include "genealogy/Namen.h"

namespace verwantis {

namespace {

constexpr int NaBereikenBudget = 5;
constexpr int RondeBudget = 2000;
constexpr const char* ZoekFoutTekst = "Er is iets fout gegaan bij het zoeken naar een relatie";

// One bit per person number (bit 0 unused), kept in ascending order so that a scan visits
// persons as the pass would.
class Bitset {
  public:
    static constexpr std::size_t Woorden = (MaxPersonen + 1 + 63) / 64;

    Bitset() : woorden_(Woorden, 0) {}
    void Zet(std::int32_t nummer) {
        const auto n = static_cast<std::uint32_t>(nummer);
        woorden_[n >> 6] |= std::uint64_t{1} << (n & 63);
    }
    std::uint64_t& Woord(std::size_t w) { return woorden_[w]; }
    void Wissel(Bitset& ander) { woorden_.swap(ander.woorden_); }

  private:
    std::vector<std::uint64_t> woorden_;
};

}  // namespace

void ZoekTabel::Reset() {
    std::fill(records_.begin(), records_.end(), ZoekRecord{});
}

ZoekUitkomst ZoekRelatie(std::int32_t vanPersoon, std::int32_t metPersoon,
                         const FamilieList& familie, ZoekTabel& tabel, StatusBalk& status) {
    ZoekUitkomst uitkomst;
    // Checked before anything is written, so a refused search leaves the table as it was.
    if (!IsPersoonsNummer(vanPersoon) || !IsPersoonsNummer(metPersoon)) {
        status.ToonBericht(ZoekFoutTekst);
        return uitkomst;
    }
    try {
        // `dezeRonde` holds persons still to expand in the running pass, all above the one
        // being expanded; `volgendeRonde` those reached from a higher number, which the
        // ascending pass only meets next time.
        Bitset dezeRonde, volgendeRonde;
        tabel[metPersoon].Afstand = 0;
        dezeRonde.Zet(metPersoon);

        int naBereiken = NaBereikenBudget;
        int rondes = RondeBudget;
        for (;;) {
            bool veranderd = false;
            ++uitkomst.Rondes;
            for (std::size_t w = 0; w < Bitset::Woorden; ++w) {
                std::uint64_t& woord = dezeRonde.Woord(w);
                while (woord != 0) {
                    const auto i = static_cast<std::int32_t>(
                        w * 64 + static_cast<std::size_t>(std::countr_zero(woord)));
                    woord &= woord - 1;
                    const FamilieRecord* knoop = familie.Zoek(i);
                    if (knoop == nullptr) {
                        continue;
                    }
                    const std::int32_t nieuw = tabel[i].Afstand + 1;
                    auto ontspan = [&](std::int32_t x, SoortRelatie soort) {
                        if (!IsPersoonsNummer(x)) {
                            return;
                        }
                        ZoekRecord& record = tabel[x];
                        if (record.Afstand > nieuw) {
                            record.Afstand = nieuw;
                            record.Soort = soort;
                            record.Vorige = i;
                            veranderd = true;
                            (x > i ? dezeRonde : volgendeRonde).Zet(x);
                        }
                    };
                    for (int j = 0; j < MaxGezinnen; ++j) {
                        ontspan(knoop->Partners[j], Partner);
                        for (const std::int32_t kind : knoop->Kinderen[j]) {
                            if (kind == 0) {
                                break;
                            }
                            ontspan(kind, Kind);
                        }
                    }
                    ontspan(knoop->Vader, Ouder);
                    ontspan(knoop->Moeder, Ouder);
                }
            }
            dezeRonde.Wissel(volgendeRonde);

            if (tabel[vanPersoon].Afstand < NietBereikt) {
                --naBereiken;
            }
            if (!veranderd || naBereiken == 0 || --rondes == 0) {
                break;
            }
        }
    } catch (const std::exception&) {
        status.ToonBericht(ZoekFoutTekst);
        uitkomst.Gevonden = false;
        return uitkomst;
    }

    const std::int32_t afstand = tabel[vanPersoon].Afstand;
    uitkomst.Gevonden = afstand < NietBereikt;
    uitkomst.AantalSchakels = uitkomst.Gevonden ? afstand : 0;
    return uitkomst;
}

}  // namespace verwantis

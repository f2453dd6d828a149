// SPDX-License-Identifier: GPL-3.0-or-later
// The relationship search. Each pass expands only the persons whose Afstand dropped since
// they were last expanded; everyone else would relax nothing, so the result is that of a
// pass that visits every record in number order.
#include "search/uFamilie.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <utility>

namespace verwantis {

namespace {

static_assert(+Ouder == +BurenOverzicht::Ouder && +Partner == +BurenOverzicht::Partner &&
              +Kind == +BurenOverzicht::Kind);

// One bit per person number (bit 0 unused), kept in ascending order so that a scan visits
// persons as the pass would.
class Bitset {
  public:
    explicit Bitset(std::int32_t hoogste)
        : woorden_((static_cast<std::size_t>(hoogste) + 1 + 63) / 64, 0) {}
    std::size_t Woorden() const { return woorden_.size(); }
    void Zet(std::int32_t nummer) {
        const auto n = static_cast<std::uint32_t>(nummer);
        woorden_[n >> 6] |= std::uint64_t{1} << (n & 63);
    }
    std::uint64_t& Woord(std::size_t w) { return woorden_[w]; }
    std::uint64_t* Data() { return woorden_.data(); }
    void Wissel(Bitset& ander) { woorden_.swap(ander.woorden_); }

  private:
    std::vector<std::uint64_t> woorden_;
};

}  // namespace

void ZoekTabel::Maak(std::int32_t grootte) {
    records_.clear();
    records_.shrink_to_fit();
    records_.assign(static_cast<std::size_t>(grootte), ZoekRecord{OnbereiktVoor(grootte), 0, 0});
    bereikt_.clear();
    alleenZoekenSchreef_ = true;
}

void ZoekTabel::Reset() {
    if (records_.empty()) {
        return;  // still all in the start state
    }
    const ZoekRecord start{Onbereikt(), 0, 0};
    if (alleenZoekenSchreef_ && bereikt_.size() < records_.size() / 8) {
        for (const std::int32_t nummer : bereikt_) {
            records_[static_cast<std::size_t>(nummer - 1)] = start;
        }
    } else {
        std::fill(records_.begin(), records_.end(), start);
    }
    bereikt_.clear();
    alleenZoekenSchreef_ = true;
}

// One search between its passes: the table, and which persons the next pass expands.
class Zoektocht {
  public:
    Zoektocht(const FamilieList& familie, ZoekTabel& tabel, std::int32_t metPersoon)
        : buren_(familie.Buren()),
          records_(tabel.records_.data()),
          bereikt_(tabel.bereikt_),
          onbereikt_(tabel.Onbereikt()),
          dezeRonde_(tabel.Grootte()),
          volgendeRonde_(tabel.Grootte()) {
        if (Record(metPersoon).Afstand == onbereikt_) {
            bereikt_.push_back(metPersoon);
        }
        Record(metPersoon).Afstand = 0;
        dezeRonde_.Zet(metPersoon);
    }

    bool Bereikt(std::int32_t nummer) { return Record(nummer).Afstand < onbereikt_; }
    std::int32_t Afstand(std::int32_t nummer) { return Record(nummer).Afstand; }

    // Runs one pass; true when it changed the table.
    bool Ronde() {
        bool veranderd = false;
        const std::size_t woorden = dezeRonde_.Woorden();
        for (std::size_t w = 0; w < woorden; ++w) {
            std::uint64_t& woord = dezeRonde_.Woord(w);
            while (woord != 0) {
                const auto i = static_cast<std::int32_t>(
                    w * 64 + static_cast<std::size_t>(std::countr_zero(woord)));
                woord &= woord - 1;
                veranderd |= Breid(i);
            }
        }
        dezeRonde_.Wissel(volgendeRonde_);
        return veranderd;
    }

  private:
    ZoekRecord& Record(std::int32_t nummer) {
        return records_[static_cast<std::size_t>(nummer - 1)];
    }

    // Relaxes every neighbour of i: per family slot the partner, then its children; then
    // father, mother. The list's view holds them in that order, in one array in number order,
    // which a pass reads front to back.
    bool Breid(std::int32_t i) {
        // In locals, so the compiler need not load them again after each write to the table.
        ZoekRecord* const records = records_;
        std::uint64_t* const deze = dezeRonde_.Data();
        std::uint64_t* const volgende = volgendeRonde_.Data();
        bool veranderd = false;
        const std::int32_t nieuw = records[i - 1].Afstand + 1;
        const std::span<const std::int32_t> van = buren_.Van(i);
        for (std::size_t k = 0; k < van.size(); ++k) {
            const std::int32_t x = van[k];
            ZoekRecord& r = records[x - 1];
            if (r.Afstand > nieuw) {
                if (r.Afstand == onbereikt_) {
                    bereikt_.push_back(x);
                }
                r.Afstand = nieuw;
                r.Soort = static_cast<std::int32_t>(buren_.Soort(i, k));
                r.Vorige = i;
                veranderd = true;
                // Above i the running pass still meets x; below it only the next pass does.
                const auto n = static_cast<std::uint32_t>(x);
                (x > i ? deze : volgende)[n >> 6] |= std::uint64_t{1} << (n & 63);
            }
        }
        return veranderd;
    }

    const BurenOverzicht& buren_;
    ZoekRecord* records_;  // the table's records, which keep their place during a search
    std::vector<std::int32_t>& bereikt_;
    const std::int32_t onbereikt_;
    Bitset dezeRonde_, volgendeRonde_;
};

ZoekUitkomst ZoekRelatie(std::int32_t vanPersoon, std::int32_t metPersoon,
                         const FamilieList& familie, ZoekTabel& tabel, StatusBalk& status) {
    ZoekUitkomst uitkomst;
    // Checked before anything is written, so a refused search leaves the table as it was.
    if (!familie.IsPersoon(vanPersoon) || !familie.IsPersoon(metPersoon)) {
        status.ToonBericht(ZoekFoutTekst);
        uitkomst.Fout = true;
        return uitkomst;
    }
    try {
        if (tabel.records_.size() != static_cast<std::size_t>(familie.Grens())) {
            tabel.Maak(familie.Grens());
        }
        Zoektocht zoektocht(familie, tabel, metPersoon);
        int naBereiken = NaBereikenBudget;
        int rondes = RondeBudget;
        for (;;) {
            const bool veranderd = zoektocht.Ronde();
            ++uitkomst.Rondes;
            if (zoektocht.Bereikt(vanPersoon)) {
                --naBereiken;
            }
            if (!veranderd || naBereiken == 0 || --rondes == 0) {
                break;
            }
        }
        uitkomst.Gevonden = zoektocht.Bereikt(vanPersoon);
        uitkomst.AantalSchakels = uitkomst.Gevonden ? zoektocht.Afstand(vanPersoon) : 0;
    } catch (const std::exception&) {
        status.ToonBericht(ZoekFoutTekst);
        uitkomst.Gevonden = false;
        uitkomst.AantalSchakels = 0;
        uitkomst.Fout = true;
    }
    return uitkomst;
}

void ZoekRelaties(
    std::span<const std::int32_t> vanPersonen, std::int32_t metPersoon, const FamilieList& familie,
    ZoekTabel& tabel, StatusBalk& status,
    const std::function<void(std::size_t, const ZoekTabel&, const ZoekUitkomst&)>& klaar) {
    struct Doel {
        std::size_t index;
        std::int32_t van;
        int naBereiken = NaBereikenBudget;
    };
    std::vector<Doel> open;
    bool fout = !familie.IsPersoon(metPersoon);
    for (std::size_t i = 0; i < vanPersonen.size(); ++i) {
        fout = fout || !familie.IsPersoon(vanPersonen[i]);
        open.push_back({i, vanPersonen[i]});
    }
    // A refused number fails the whole batch before the table is touched, as it fails a single
    // search.
    if (!fout && !open.empty()) {
        try {
            if (tabel.records_.size() != static_cast<std::size_t>(familie.Grens())) {
                tabel.Maak(familie.Grens());
            }
            Zoektocht zoektocht(familie, tabel, metPersoon);
            int rondes = RondeBudget;
            for (int ronde = 1; !open.empty(); ++ronde) {
                const bool veranderd = zoektocht.Ronde();
                const bool budgetOp = veranderd && --rondes == 0;
                // Each target stops where its own search would: the passes do not depend on it.
                std::size_t blijft = 0;
                for (Doel& doel : open) {
                    const bool bereikt = zoektocht.Bereikt(doel.van);
                    if (bereikt) {
                        --doel.naBereiken;
                    }
                    if (!veranderd || doel.naBereiken == 0 || budgetOp) {
                        ZoekUitkomst uitkomst;
                        uitkomst.Gevonden = bereikt;
                        uitkomst.AantalSchakels = bereikt ? zoektocht.Afstand(doel.van) : 0;
                        uitkomst.Rondes = ronde;
                        klaar(doel.index, std::as_const(tabel), uitkomst);
                    } else {
                        open[blijft++] = doel;
                    }
                }
                open.resize(blijft);
            }
        } catch (const std::exception&) {
            fout = true;
        }
    }
    if (fout) {
        status.ToonBericht(ZoekFoutTekst);
        ZoekUitkomst mislukt;
        mislukt.Fout = true;
        for (const Doel& doel : open) {
            klaar(doel.index, std::as_const(tabel), mislukt);
        }
    }
}

}  // namespace verwantis

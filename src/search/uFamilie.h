// SPDX-License-Identifier: GPL-3.0-or-later
// The relationship search: distance relaxation in bounded passes over a table with one record
// per person number, from the origin MetPersoon towards the target VanPersoon. KetenZoeker
// gives the same chains by a shortcut: a change to the passes or their limits here must be
// made there too (its tests compare the two).
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "genealogy/FamilieList.h"
#include "search/StatusBalk.h"

namespace verwantis {

// The Afstand of a person the search has not reached. A table with so many records that a
// distance could reach it marks them with OnbereiktGroot instead (see ZoekTabel::Onbereikt).
inline constexpr std::int32_t NietBereikt = 9999999;
inline constexpr std::int32_t OnbereiktGroot = INT32_MAX;

// The passes a search runs at most once the target is reached (that pass included), and in all.
inline constexpr int NaBereikenBudget = 5;
inline constexpr int RondeBudget = 2000;
inline constexpr const char* ZoekFoutTekst =
    "Er is iets fout gegaan bij het zoeken naar een relatie";

enum SoortRelatie : std::int32_t { GeenSoort = 0, Ouder = 1, Partner = 2, Kind = 3 };

struct ZoekRecord {
    std::int32_t Afstand = NietBereikt;
    std::int32_t Soort = GeenSoort;  // how this person stands to Vorige
    std::int32_t Vorige = 0;         // next person on the chain towards the origin
};

struct ZoekUitkomst {
    bool Gevonden = false;
    std::int32_t AantalSchakels = 0;  // Afstand of VanPersoon; only when Gevonden
    int Rondes = 0;                   // passes run, for the benchmark
    // The search failed (shown as ZoekFoutTekst); Gevonden is false then.
    bool Fout = false;
};

// One record per person number 1..Grootte(), all in the start state until written: 75000 of
// them, or as many as the family link list's persons when a search of a larger tree makes them.
// The records are made at the first write or search, so a process that never searches pays
// nothing for them; a reset after a search puts back only the records that search reached.
class ZoekTabel {
  public:
    // Every record back to Afstand Onbereikt(), Soort 0, Vorige 0.
    void Reset();
    ZoekRecord& operator[](std::int32_t nummer) {
        if (records_.empty()) [[unlikely]] {
            Maak(MaxPersonen);
        }
        // Written from outside the search: the next reset must cover every record.
        alleenZoekenSchreef_ = false;
        return records_[static_cast<std::size_t>(nummer - 1)];
    }
    const ZoekRecord& operator[](std::int32_t nummer) const {
        static const ZoekRecord begin;
        return records_.empty() ? begin : records_[static_cast<std::size_t>(nummer - 1)];
    }
    std::int32_t Grootte() const {
        return records_.empty() ? MaxPersonen : static_cast<std::int32_t>(records_.size());
    }
    bool IsPersoon(std::int32_t nummer) const { return nummer >= 1 && nummer <= Grootte(); }
    // The Afstand of an unreached person: NietBereikt, or OnbereiktGroot in a table with
    // NietBereikt records or more, where a distance could be NietBereikt itself.
    std::int32_t Onbereikt() const { return OnbereiktVoor(Grootte()); }
    static std::int32_t OnbereiktVoor(std::int32_t grootte) {
        return grootte < NietBereikt ? NietBereikt : OnbereiktGroot;
    }

  private:
    friend class Zoektocht;
    friend ZoekUitkomst ZoekRelatie(std::int32_t, std::int32_t, const FamilieList&, ZoekTabel&,
                                    StatusBalk&);
    friend void ZoekRelaties(
        std::span<const std::int32_t>, std::int32_t, const FamilieList&, ZoekTabel&, StatusBalk&,
        const std::function<void(std::size_t, const ZoekTabel&, const ZoekUitkomst&)>&);
    // Every record in the start state, `grootte` of them.
    void Maak(std::int32_t grootte);

    std::vector<ZoekRecord> records_;
    // Numbers the search gave an Afstand since the last reset, when nothing else wrote.
    std::vector<std::int32_t> bereikt_;
    bool alleenZoekenSchreef_ = true;
};

// Expects the table reset. Failures (a number outside the persons 1..familie.Grens(), a failed
// read of the links) show ZoekFoutTekst and give Gevonden false and Fout true; nothing is
// thrown. A refused number is refused before the table is
// touched.
ZoekUitkomst ZoekRelatie(std::int32_t vanPersoon, std::int32_t metPersoon,
                         const FamilieList& familie, ZoekTabel& tabel, StatusBalk& status);

// Searches from one origin towards many targets in one run, with the result of ZoekRelatie for
// each: a search looks at its target only between passes, so every target's search runs the
// same passes and stops after one of them. `klaar` is called once per target (with its index),
// as the table stands when that target's own search would have stopped; the report can be read
// from the table then. Expects the table reset; a number outside 1..familie.Grens() fails every
// target.
void ZoekRelaties(
    std::span<const std::int32_t> vanPersonen, std::int32_t metPersoon, const FamilieList& familie,
    ZoekTabel& tabel, StatusBalk& status,
    const std::function<void(std::size_t, const ZoekTabel&, const ZoekUitkomst&)>& klaar);

}  // namespace verwantis

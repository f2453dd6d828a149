// The relationship search: distance relaxation in bounded passes over a table with one record
// per person number, from the origin MetPersoon towards the target VanPersoon.
#pragma once

#include <cstdint>
#include <vector>

#include "Vensters.h"
#include "genealogy/FamilieList.h"

namespace verwantis {

inline constexpr std::int32_t NietBereikt = 9999999;

enum SoortRelatie : std::int32_t { GeenSoort = 0, Ouder = 1, Partner = 2, Kind = 3 };

struct ZoekRecord {
    std::int32_t Afstand = NietBereikt;
    std::int32_t Soort = GeenSoort;  // how this person stands to Vorige
    std::int32_t Vorige = 0;         // next person on the chain towards the origin
};

// Every person's neighbours in the order the search relaxes them (per family slot the partner,
// then the children up to the first free entry; then father, then mother), numbers outside
// 1..75000 left out. Derived from one version of a family link list and rebuilt when the
// list has changed, so a search reads a few compact words per person instead of a whole node.
class BurenIndex {
  public:
    void Bijwerken(const FamilieList& familie);
    const std::uint32_t* Begin(std::int32_t nummer) const {
        return buren_.data() + bereik_[static_cast<std::size_t>(nummer)].begin;
    }
    const std::uint32_t* Einde(std::int32_t nummer) const {
        const Bereik& b = bereik_[static_cast<std::size_t>(nummer)];
        return buren_.data() + b.begin + b.aantal;
    }
    static std::int32_t Nummer(std::uint32_t buur) {
        return static_cast<std::int32_t>(buur & 0xFFFFFu);
    }
    static SoortRelatie Soort(std::uint32_t buur) { return static_cast<SoortRelatie>(buur >> 20); }

  private:
    struct Bereik {
        std::uint32_t begin = 0;
        std::uint32_t aantal = 0;
    };
    std::uint64_t versie_ = 0;    // of the list it was built from; 0 for none
    std::vector<Bereik> bereik_;  // per person number, into buren_
    std::vector<std::uint32_t> buren_;
};

// 75000 records indexed by person number 1..75000.
class ZoekTabel {
  public:
    ZoekTabel() : records_(MaxPersonen) {}
    // Every record back to Afstand NietBereikt, Soort 0, Vorige 0.
    void Reset();
    ZoekRecord& operator[](std::int32_t nummer) { return records_[nummer - 1]; }
    const ZoekRecord& operator[](std::int32_t nummer) const { return records_[nummer - 1]; }
    // Kept beside the table because it lives as long and serves every search.
    BurenIndex& Buren() { return buren_; }

  private:
    std::vector<ZoekRecord> records_;
    BurenIndex buren_;
};

struct ZoekUitkomst {
    bool Gevonden = false;
    std::int32_t AantalSchakels = 0;  // Afstand of VanPersoon; only when Gevonden
    int Rondes = 0;                   // passes run, for the benchmark
};

// Expects the table reset. Failures (a number outside 1..75000, a failed read of the links)
// show "Er is iets fout gegaan bij het zoeken naar een relatie" and give Gevonden false;
// nothing is thrown. A number outside 1..75000 is refused before the table is touched.
ZoekUitkomst ZoekRelatie(std::int32_t vanPersoon, std::int32_t metPersoon,
                         const FamilieList& familie, ZoekTabel& tabel, StatusBalk& status);

}  // namespace verwantis

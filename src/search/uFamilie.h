// The relationship search: distance relaxation in bounded passes over a table with one record
// per person number, from the origin MetPersoon towards the target VanPersoon.
#pragma once

#include <cstdint>
#include <vector>

#include "genealogy/FamilieList.h"
#include "uFuncties.h"

namespace verwantis {

inline constexpr std::int32_t NietBereikt = 9999999;

enum SoortRelatie : std::int32_t { GeenSoort = 0, Ouder = 1, Partner = 2, Kind = 3 };

struct ZoekRecord {
    std::int32_t Afstand = NietBereikt;
    std::int32_t Soort = GeenSoort;  // how this person stands to Vorige
    std::int32_t Vorige = 0;         // next person on the chain towards the origin
};

// 75000 records indexed by person number 1..75000.
class ZoekTabel {
  public:
    ZoekTabel() : records_(MaxPersonen) {}
    // Every record back to Afstand NietBereikt, Soort 0, Vorige 0.
    void Reset();
    ZoekRecord& operator[](std::int32_t nummer) { return records_[nummer - 1]; }
    const ZoekRecord& operator[](std::int32_t nummer) const { return records_[nummer - 1]; }

  private:
    std::vector<ZoekRecord> records_;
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

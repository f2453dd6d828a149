// SPDX-License-Identifier: GPL-3.0-or-later
// The relation report: the chain of links from VanPersoon back to MetPersoon, one line per
// person.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "genealogy/FamilieList.h"
#include "genealogy/Namen.h"
#include "search/ZoekStop.h"
#include "search/uFamilie.h"

namespace verwantis {

// The report lines for a finished search: WeergaveNaam(VanPersoon), then per link the
// relation text ("parent of ", "partner of ", "child of ") and the predecessor's display name;
// or the single line "Geen relatie gevonden.".
std::vector<std::string> VerslagRegels(const ZoekTabel& tabel, const NaamTabellen& namen,
                                       std::int32_t vanPersoon, const ZoekUitkomst& uitkomst);

// One link of a report: how the person of the line before stands to `Vorige`.
struct Schakel {
    std::int32_t Soort;
    std::int32_t Vorige;
};

// The links VerslagRegels shows, without their names: what a report needs once the table has
// moved on (empty when nothing was found).
void VerslagKeten(const ZoekTabel& tabel, std::int32_t vanPersoon, const ZoekUitkomst& uitkomst,
                  std::vector<Schakel>& keten);

// The report lines of a chain that VerslagKeten took. With `stop`, a long chain's lines look at
// it now and then and leave by ZoekenGestopt once it is asked.
std::vector<std::string> VerslagRegels(const NaamTabellen& namen, std::int32_t vanPersoon,
                                       bool gevonden, const std::vector<Schakel>& keten,
                                       const ZoekStop* stop = nullptr);

}  // namespace verwantis

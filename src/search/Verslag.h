// The relation report: the chain of links from VanPersoon back to MetPersoon, one line per
// person, and the "Uitvoeren" command that produces it without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Vensters.h"
#include "genealogy/FamilieList.h"
#include "genealogy/Namen.h"
#include "hulp/uFuncties.h"
#include "platform/GetTickCount.h"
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

// The report lines of a chain that VerslagKeten took.
std::vector<std::string> VerslagRegels(const NaamTabellen& namen, std::int32_t vanPersoon,
                                       bool gevonden, const std::vector<Schakel>& keten);

// The millisecond tick counter the elapsed time is measured with; tests stand in for it.
using TikTeller = std::function<std::uint32_t()>;

// The whole "Uitvoeren" command for the texts of the two person fields. Does nothing when
// either field is empty after trimming (and gives nothing); otherwise gives the search's
// outcome, with the chain left in the table. The cursor is restored also when an error
// escapes; such an error skips the closing status texts and keeps the lines added so far.
std::optional<ZoekUitkomst> VoerUitvoerenUit(std::string_view relatieVanTekst,
                                             std::string_view metTekst, const NaamTabellen& namen,
                                             const FamilieList& familie, ZoekTabel& tabel,
                                             UitvoerenVenster& venster,
                                             const TikTeller& klok = GetTickCount);

}  // namespace verwantis

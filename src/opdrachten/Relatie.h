// SPDX-License-Identifier: GPL-3.0-or-later
// The relation command: two persons in, the report or the search's failure out; and the
// window's "Uitvoeren", which shows it with its status texts and elapsed time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "genealogy/FamilieList.h"
#include "genealogy/Namen.h"
#include "platform/GetTickCount.h"
#include "search/StatusBalk.h"
#include "search/Verslag.h"
#include "search/uFamilie.h"

namespace verwantis {

class KetenZoeker;

// The window as the "Uitvoeren" command sees it.
class UitvoerenVenster : public StatusBalk {
  public:
    virtual void LeegVerslagLijst() = 0;
    // The hourglass cursor on or off.
    virtual void ZetZandloper(bool aan) = 0;
    virtual void VoegVerslagRegelToe(std::string regel) = 0;
};

struct RelatieVerslag {
    ZoekUitkomst Uitkomst;       // Uitkomst.Fout: the search failed, and said so on the status bar
    std::vector<Schakel> Keten;  // the chain the report reads, from VAN on
    std::vector<std::string> Regels;
};

// Searches the relation of the two slots and makes the report lines. With `snel` the chain is
// found by its shortcut (a tool asks for one chain of a large tree); without, by the passes over
// the whole table, which is reset first. Both give the same report.
// With `stop`, the report's lines of a long chain look at it too (the search looks at the one
// `snel` was given).
RelatieVerslag ZoekRelatieVerslag(std::int32_t vanPersoon, std::int32_t metPersoon,
                                  const NaamTabellen& namen, const FamilieList& familie,
                                  ZoekTabel& tabel, StatusBalk& status, KetenZoeker* snel = nullptr,
                                  const ZoekStop* stop = nullptr);

// The millisecond tick counter the elapsed time is measured with; tests stand in for it.
using TikTeller = std::function<std::uint32_t()>;

// The whole "Uitvoeren" command for the persons chosen in the two fields, as slots. Does
// nothing when either field holds none (and gives nothing); otherwise gives the search's
// outcome, with the chain left in the table, or with `snel` in `keten` (the same report as the
// tool's). The cursor is restored also when an error escapes; such an error skips the closing
// status texts and keeps the lines added so far.
std::optional<ZoekUitkomst> VoerUitvoerenUit(std::optional<std::int32_t> relatieVan,
                                             std::optional<std::int32_t> met,
                                             const NaamTabellen& namen, const FamilieList& familie,
                                             ZoekTabel& tabel, UitvoerenVenster& venster,
                                             const TikTeller& klok = GetTickCount,
                                             KetenZoeker* snel = nullptr,
                                             std::vector<Schakel>* keten = nullptr);

// The status text of a search the user stopped.
inline constexpr const char* ZoekenGestoptTekst = "zoeken naar een relatie gestopt";

// The two halves of "Uitvoeren" around its search, for a window that searches on another
// thread. The start empties the texts and the report, puts the hourglass on and says that the
// search runs; it gives the tick the search began.
std::uint32_t BeginUitvoeren(UitvoerenVenster& venster, const TikTeller& klok);
// The end: the report's lines, the hourglass off, the outcome and the elapsed time.
void EindigUitvoeren(std::vector<std::string> regels, bool gevonden, std::uint32_t begin,
                     UitvoerenVenster& venster, const TikTeller& klok);

}  // namespace verwantis

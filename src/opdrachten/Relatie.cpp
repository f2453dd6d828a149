// SPDX-License-Identifier: GPL-3.0-or-later
// The relation command and the window's "Uitvoeren".
#include "opdrachten/Relatie.h"

#include <utility>

#include "hulp/uFuncties.h"
#include "search/KetenZoeker.h"
#include "search/Verslag.h"

namespace verwantis {

namespace {

// Puts the normal cursor back however the command is left.
class ZandloperUit {
  public:
    // Changes nothing on the window; the hourglass was put on by BeginUitvoeren, and only the
    // destructor acts.
    explicit ZandloperUit(UitvoerenVenster& venster) : venster_(venster) {}
    ZandloperUit(const ZandloperUit&) = delete;
    ZandloperUit& operator=(const ZandloperUit&) = delete;
    ~ZandloperUit() {
        try {
            venster_.ZetZandloper(false);
        } catch (...) {
            // A destructor may not throw; the error that left the command matters more.
        }
    }

  private:
    UitvoerenVenster& venster_;
};

}  // namespace

// Either way the chain ends up in verslag.Keten before the lines are made from it: `snel` fills it
// directly, while the passes leave it in the table, from which VerslagKeten reads it.
RelatieVerslag ZoekRelatieVerslag(std::int32_t vanPersoon, std::int32_t metPersoon,
                                  const NaamTabellen& namen, const FamilieList& familie,
                                  ZoekTabel& tabel, StatusBalk& status, KetenZoeker* snel,
                                  const ZoekStop* stop) {
    RelatieVerslag verslag;
    if (snel != nullptr) {
        verslag.Uitkomst = snel->Zoek(vanPersoon, metPersoon, tabel, status, verslag.Keten);
    } else {
        // Only this branch resets the table; with `snel` it is handed over as it is.
        tabel.Reset();
        verslag.Uitkomst = ZoekRelatie(vanPersoon, metPersoon, familie, tabel, status);
        VerslagKeten(tabel, vanPersoon, verslag.Uitkomst, verslag.Keten);
    }
    verslag.Regels =
        VerslagRegels(namen, vanPersoon, verslag.Uitkomst.Gevonden, verslag.Keten, stop);
    return verslag;
}

// On success the hourglass stays on, so the caller must go on to EindigUitvoeren or put it off
// itself when the search fails.
std::uint32_t BeginUitvoeren(UitvoerenVenster& venster, const TikTeller& klok) {
    venster.ToonBericht("");
    venster.ToonTijd("");
    venster.LeegVerslagLijst();
    venster.ZetZandloper(true);
    try {
        // Taken after the window is emptied, so that work does not count as elapsed time.
        const std::uint32_t begin = klok();
        venster.ToonBericht("bezig met zoeken naar een relatie");
        return begin;
    } catch (...) {
        // Goes out of scope as the rethrow leaves this block, which puts the hourglass off.
        ZandloperUit uit(venster);
        throw;
    }
}

void EindigUitvoeren(std::vector<std::string> regels, bool gevonden, std::uint32_t begin,
                     UitvoerenVenster& venster, const TikTeller& klok) {
    {
        // On since the start; off however the lines are left.
        ZandloperUit zandloper(venster);
        for (std::string& regel : regels) {
            venster.VoegVerslagRegelToe(std::move(regel));
        }
    }
    // Read after the lines are added, so the time shown covers filling the report as well as the
    // search.
    const std::uint32_t eind = klok();
    venster.ToonBericht(gevonden ? "relatie gevonden" : "geen relatie gevonden");
    // Unsigned subtraction stays right when the counter wraps once: from 4294967000 to 704 is 1000
    // milliseconds, shown as "00:00:00:01".
    venster.ToonTijd(TijdTekst(eind - begin));
}

std::optional<ZoekUitkomst> VoerUitvoerenUit(std::optional<std::int32_t> relatieVan,
                                             std::optional<std::int32_t> met,
                                             const NaamTabellen& namen, const FamilieList& familie,
                                             ZoekTabel& tabel, UitvoerenVenster& venster,
                                             const TikTeller& klok, KetenZoeker* snel,
                                             std::vector<Schakel>* keten) {
    // Checked before the window is touched, so the texts and report of an earlier run stay on
    // show.
    if (!relatieVan || !met) {
        return std::nullopt;
    }
    const std::uint32_t begin = BeginUitvoeren(venster, klok);
    RelatieVerslag verslag;
    try {
        // The window doubles as the status bar of the search; no `stop` goes along for the report
        // lines.
        verslag = ZoekRelatieVerslag(*relatieVan, *met, namen, familie, tabel, venster, snel);
    } catch (...) {
        // EindigUitvoeren, which otherwise puts the hourglass off, is not reached after an error
        // here.
        ZandloperUit uit(venster);
        throw;
    }
    // Filled only once the search has returned; after an error the caller's chain is unchanged.
    // Moving Keten out leaves the lines and the outcome intact for the calls below.
    if (keten != nullptr) {
        *keten = std::move(verslag.Keten);
    }
    EindigUitvoeren(std::move(verslag.Regels), verslag.Uitkomst.Gevonden, begin, venster, klok);
    return verslag.Uitkomst;
}

}  // namespace verwantis

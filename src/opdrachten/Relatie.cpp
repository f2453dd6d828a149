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
class Zandloper {
  public:
    explicit Zandloper(UitvoerenVenster& venster) : venster_(venster) {
        venster_.ZetZandloper(true);
    }
    Zandloper(const Zandloper&) = delete;
    Zandloper& operator=(const Zandloper&) = delete;
    ~Zandloper() {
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

RelatieVerslag ZoekRelatieVerslag(std::int32_t vanPersoon, std::int32_t metPersoon,
                                  const NaamTabellen& namen, const FamilieList& familie,
                                  ZoekTabel& tabel, StatusBalk& status, KetenZoeker* snel) {
    RelatieVerslag verslag;
    if (snel != nullptr) {
        verslag.Uitkomst = snel->Zoek(vanPersoon, metPersoon, tabel, status, verslag.Keten);
    } else {
        tabel.Reset();
        verslag.Uitkomst = ZoekRelatie(vanPersoon, metPersoon, familie, tabel, status);
        VerslagKeten(tabel, vanPersoon, verslag.Uitkomst, verslag.Keten);
    }
    verslag.Regels = VerslagRegels(namen, vanPersoon, verslag.Uitkomst.Gevonden, verslag.Keten);
    return verslag;
}

std::optional<ZoekUitkomst> VoerUitvoerenUit(std::optional<std::int32_t> relatieVan,
                                             std::optional<std::int32_t> met,
                                             const NaamTabellen& namen, const FamilieList& familie,
                                             ZoekTabel& tabel, UitvoerenVenster& venster,
                                             const TikTeller& klok, KetenZoeker* snel,
                                             std::vector<Schakel>* keten) {
    if (!relatieVan || !met) {
        return std::nullopt;
    }
    venster.ToonBericht("");
    venster.ToonTijd("");
    venster.LeegVerslagLijst();

    ZoekUitkomst uitkomst;
    std::uint32_t begin = 0;
    {
        Zandloper zandloper(venster);
        begin = klok();
        venster.ToonBericht("bezig met zoeken naar een relatie");
        RelatieVerslag verslag =
            ZoekRelatieVerslag(*relatieVan, *met, namen, familie, tabel, venster, snel);
        uitkomst = verslag.Uitkomst;
        if (keten != nullptr) {
            *keten = std::move(verslag.Keten);
        }
        for (std::string& regel : verslag.Regels) {
            venster.VoegVerslagRegelToe(std::move(regel));
        }
    }

    const std::uint32_t eind = klok();
    venster.ToonBericht(uitkomst.Gevonden ? "relatie gevonden" : "geen relatie gevonden");
    venster.ToonTijd(TijdTekst(eind - begin));
    return uitkomst;
}

}  // namespace verwantis

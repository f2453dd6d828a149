// The relation report and the "Uitvoeren" command.
#include "search/Verslag.h"

#include "platform/GetTickCount.h"

namespace verwantis {

namespace {

std::string_view RelatieTekst(std::int32_t soort) {
    switch (soort) {
        case Ouder:
            return "parent of ";
        case Partner:
            return "partner of ";
        case Kind:
            return "child of ";
        default:
            return "";
    }
}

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

void VerslagKeten(const ZoekTabel& tabel, std::int32_t vanPersoon, const ZoekUitkomst& uitkomst,
                  std::vector<Schakel>& keten) {
    keten.clear();
    if (!uitkomst.Gevonden) {
        return;
    }
    // After a search stopped on a pass limit the chain may reach MetPersoon in fewer steps
    // than AantalSchakels; MetPersoon's Vorige of 0 then ends the walk.
    std::int32_t huidige = vanPersoon;
    for (std::int32_t stap = 0; stap < uitkomst.AantalSchakels && tabel.IsPersoon(huidige);
         ++stap) {
        const ZoekRecord& record = tabel[huidige];
        if (!tabel.IsPersoon(record.Vorige)) {
            break;
        }
        keten.push_back({record.Soort, record.Vorige});
        huidige = record.Vorige;
    }
}

std::vector<std::string> VerslagRegels(const NaamTabellen& namen, std::int32_t vanPersoon,
                                       bool gevonden, const std::vector<Schakel>& keten) {
    std::vector<std::string> regels;
    if (!gevonden) {
        regels.emplace_back("Geen relatie gevonden.");
        return regels;
    }
    regels.reserve(keten.size() + 1);
    regels.push_back(namen.WeergaveNaam(vanPersoon));
    for (const Schakel& schakel : keten) {
        std::string regel(RelatieTekst(schakel.Soort));
        regel += namen.WeergaveNaam(schakel.Vorige);
        regels.push_back(std::move(regel));
    }
    return regels;
}

std::vector<std::string> VerslagRegels(const ZoekTabel& tabel, const NaamTabellen& namen,
                                       std::int32_t vanPersoon, const ZoekUitkomst& uitkomst) {
    std::vector<Schakel> keten;
    VerslagKeten(tabel, vanPersoon, uitkomst, keten);
    return VerslagRegels(namen, vanPersoon, uitkomst.Gevonden, keten);
}

std::optional<ZoekUitkomst> VoerUitvoerenUit(std::string_view relatieVanTekst,
                                             std::string_view metTekst, const NaamTabellen& namen,
                                             const FamilieList& familie, ZoekTabel& tabel,
                                             UitvoerenVenster& venster, const TikTeller& klok) {
    if (Trim(relatieVanTekst).empty() || Trim(metTekst).empty()) {
        return std::nullopt;
    }
    venster.ToonBericht("");
    venster.ToonTijd("");
    venster.LeegVerslagLijst();

    ZoekUitkomst uitkomst;
    std::uint32_t begin = 0;
    {
        Zandloper zandloper(venster);
        const std::int32_t vanPersoon = NummerUitRegel(relatieVanTekst);
        const std::int32_t metPersoon = NummerUitRegel(metTekst);
        tabel.Reset();

        begin = klok();
        venster.ToonBericht("bezig met zoeken naar een relatie");
        uitkomst = ZoekRelatie(vanPersoon, metPersoon, familie, tabel, venster);
        for (std::string& regel : VerslagRegels(tabel, namen, vanPersoon, uitkomst)) {
            venster.VoegVerslagRegelToe(std::move(regel));
        }
    }

    const std::uint32_t eind = klok();
    venster.ToonBericht(uitkomst.Gevonden ? "relatie gevonden" : "geen relatie gevonden");
    venster.ToonTijd(TijdTekst(eind - begin));
    return uitkomst;
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the GEDCOM reader over arbitrary bytes. Each input is loaded in one piece and
// again in pieces of a few bytes (the two must agree exactly) or with a read error halfway; every
// load must keep the window's call order and leave a well-formed family link list, in which the
// chain search finds what the search's passes find.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzHulp.h"
#include "genealogy/GedcomLezer.h"
#include "hulp/Fouten.h"
#include "search/KetenZoeker.h"
#include "search/Verslag.h"
#include "search/uFamilie.h"
#include "testhulp/DriePassen.h"
#include "testhulp/TestHulp.h"

namespace verwantis::fuzz {
namespace {

using test::GeheugenBron;

struct Uitkomst {
    bool gelezen = false;
    bool fout = false;
    std::vector<std::string> oproepen;
    std::vector<std::string> regels;
    std::vector<std::int32_t> familie;
    std::vector<std::string> slots;  // the file's number of each slot, when renumbered
};

const VoorzetselLijst& Voorzetsels() {
    static const VoorzetselLijst lijst = [] {
        VoorzetselLijst v;
        v.StandaardVoorzetsels();
        return v;
    }();
    return lijst;
}

// The list in its order, checked on the way, as one flat sequence of numbers.
std::vector<std::int32_t> LoopFamilieList(const FamilieList& familie) {
    std::vector<std::int32_t> plat;
    const FamilieRecord* vorige = nullptr;
    std::size_t burenTotaal = 0;
    const std::vector<const FamilieRecord*> knopen = familie.Volgorde();
    for (const FamilieRecord* r : knopen) {
        FUZZ_CONTROLE(vorige == nullptr || vorige->Nummer <= r->Nummer);
        // The first node of each number is the one every operation finds.
        FUZZ_CONTROLE((vorige != nullptr && vorige->Nummer == r->Nummer) ==
                      (familie.Zoek(r->Nummer) != r));
        // Numbers beyond the list's persons get no node: no search reaches them.
        FUZZ_CONTROLE(r->Nummer <= familie.Grens());
        plat.insert(plat.end(), {r->Nummer, r->Vader, r->Moeder});
        for (int slot = 1; slot <= MaxGezinnen; ++slot) {
            const std::int32_t partner = familie.Partner(*r, slot);
            plat.push_back(partner);
            // Slots fill from the front; a free slot holds no children; no child is 0.
            FUZZ_CONTROLE(slot == 1 || partner == 0 || familie.Partner(*r, slot - 1) != 0);
            const auto kinderen = familie.Kinderen(*r, slot);
            FUZZ_CONTROLE(partner != 0 || kinderen.empty());
            FUZZ_CONTROLE(kinderen.size() <= MaxKinderen);
            FUZZ_CONTROLE(slot <= r->GebruikteSlots || (partner == 0 && kinderen.empty()));
            for (int k = 1; k <= MaxKinderen; ++k) {
                const auto index = static_cast<std::size_t>(k - 1);
                const std::int32_t kind = index < kinderen.size() ? kinderen[index] : 0;
                plat.push_back(kind);
                FUZZ_CONTROLE((index < kinderen.size()) == (kind != 0));
                FUZZ_CONTROLE(familie.Zoek(r->Nummer) != r ||
                              familie.GeefKind(r->Nummer, k, slot) == kind);
            }
        }
        if (familie.Zoek(r->Nummer) == r && familie.IsPersoon(r->Nummer)) {
            // The search's view holds this node's person links, in the order it follows them.
            std::vector<std::int32_t> verwacht;
            for (int slot = 1; slot <= r->GebruikteSlots; ++slot) {
                verwacht.push_back(familie.Partner(*r, slot));
                const auto kinderen = familie.Kinderen(*r, slot);
                verwacht.insert(verwacht.end(), kinderen.begin(), kinderen.end());
            }
            verwacht.insert(verwacht.end(), {r->Vader, r->Moeder});
            std::erase_if(verwacht, [&familie](std::int32_t x) { return !familie.IsPersoon(x); });
            const auto buren = familie.Buren().Van(r->Nummer);
            FUZZ_CONTROLE(buren.size() == verwacht.size());
            for (std::size_t i = 0; i < buren.size(); ++i) {
                FUZZ_CONTROLE(buren[i] == verwacht[i]);
            }
            burenTotaal += buren.size();
        }
        vorige = r;
    }
    // Persons without a node have no links in it.
    FUZZ_CONTROLE(familie.Buren().Aantal() == burenTotaal);
    FUZZ_CONTROLE(knopen.size() == familie.Aantal());
    return plat;
}

// A file that opened is told in order: opened, then persons with their progress, family
// progress and the ANSEL declaration, and nothing else.
void ControleerOproepen(const std::vector<std::string>& oproepen) {
    FUZZ_CONTROLE(!oproepen.empty() && oproepen.front() == "Geopend");
    for (std::size_t i = 1; i < oproepen.size(); ++i) {
        FUZZ_CONTROLE(oproepen[i].starts_with("Persoon(") ||
                      oproepen[i].starts_with("Voortgang(inlezen van ") ||
                      oproepen[i] == "AnselNamen" || oproepen[i] == "Gewist");
        if (oproepen[i].starts_with("Persoon(")) {
            FUZZ_CONTROLE(
                i + 1 < oproepen.size() &&
                (oproepen[i + 1].starts_with("Voortgang(inlezen van persoonsgegevens : ") ||
                 oproepen[i + 1] == "Gewist"));
        }
    }
}

class StilleStatus : public StatusBalk {
  public:
    int Berichten = 0;
    void ToonBericht(std::string_view) override { ++Berichten; }
    void ToonTijd(std::string_view) override {}
};

// The chain search gives what the passes give, for pairs among the first persons with links,
// each with itself too, and a number beyond the list.
void ControleerKetens(const FamilieList& familie) {
    std::vector<std::int32_t> personen;
    for (std::int32_t n = 1; n <= familie.Grens() && personen.size() < 12; ++n) {
        if (!familie.Buren().Van(n).empty()) {
            personen.push_back(n);
        }
    }
    personen.push_back(familie.Grens() + 1);
    auto tabel = std::make_unique<ZoekTabel>();
    KetenZoeker zoeker(familie);
    std::vector<Schakel> oud, nieuw;
    for (const std::int32_t van : personen) {
        for (const std::int32_t met : personen) {
            StilleStatus s1, s2;
            tabel->Reset();
            const ZoekUitkomst a = ZoekRelatie(van, met, familie, *tabel, s1);
            VerslagKeten(*tabel, van, a, oud);
            const ZoekUitkomst b = zoeker.Zoek(van, met, *tabel, s2, nieuw);
            FUZZ_CONTROLE(a.Gevonden == b.Gevonden && a.AantalSchakels == b.AantalSchakels);
            FUZZ_CONTROLE(s1.Berichten == s2.Berichten && oud.size() == nieuw.size());
            for (std::size_t i = 0; i < oud.size(); ++i) {
                FUZZ_CONTROLE(oud[i].Soort == nieuw[i].Soort && oud[i].Vorige == nieuw[i].Vorige);
            }
        }
    }
}

// Each load gets a maker of its source; `ketens` also holds the chain search against the passes.
Uitkomst Laad(const std::function<std::unique_ptr<Bron>()>& maak, bool ketens = false) {
    NaamTabellen namen;
    FamilieList familie;
    PersoonsNummers nummers;
    test::OpnameVolger venster;
    Uitkomst uitkomst;
    auto opener = [&maak](const std::string&) { return maak(); };
    try {
        uitkomst.gelezen = LeesGedcomBestand("fuzz.ged", {namen, familie, Voorzetsels(), &nummers},
                                             venster, opener);
    } catch (const BestandsFout&) {
        uitkomst.fout = true;
    }
    ControleerOproepen(venster.Oproepen);
    // Every entry leads back to a person of the tables: its own number, or the slot of it.
    for (const std::string& regel : venster.Regels) {
        const std::int32_t slot = nummers.SlotVanRegel(regel);
        FUZZ_CONTROLE(nummers.Hernummerd() ? slot >= 1 && slot <= nummers.Aantal()
                                           : IsPersoonsNummer(slot));
    }
    // A renumbered list holds every slot and two more, for numbers that name nobody; a slot
    // never meets the list's marks.
    FUZZ_CONTROLE(
        familie.Grens() ==
        (nummers.Hernummerd() ? std::max(MaxPersonen, nummers.Aantal() + 2) : MaxPersonen));
    FUZZ_CONTROLE(!familie.IsPersoon(familie.OntbrekendePartner()));
    uitkomst.slots = test::GegevenSlots(nummers);
    if (ketens) {
        ControleerKetens(familie);
    }
    uitkomst.oproepen = std::move(venster.Oproepen);
    uitkomst.regels = std::move(venster.Regels);
    uitkomst.familie = LoopFamilieList(familie);
    return uitkomst;
}

}  // namespace
}  // namespace verwantis::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace verwantis;
    using namespace verwantis::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const auto geheugen = [bytes](std::size_t stuk, std::size_t foutNa = std::string::npos) {
        return [bytes, stuk, foutNa] {
            return std::unique_ptr<Bron>(new GeheugenBron(std::string(bytes), stuk, foutNa));
        };
    };
    const Uitkomst heel = Laad(geheugen(bytes.size() + 1), true);
    FUZZ_CONTROLE(!heel.fout);
    // One pass gives the slots the slow three-pass way gives.
    FUZZ_CONTROLE(heel.slots == test::DriePassenSlots(std::string(bytes)));

    // Every input is loaded again in small pieces (the two must agree exactly) and with a read
    // error halfway.
    const Uitkomst stukjes = Laad(geheugen(1 + size % 7));
    FUZZ_CONTROLE(!stukjes.fout);
    FUZZ_CONTROLE(heel.gelezen == stukjes.gelezen);
    FUZZ_CONTROLE(heel.oproepen == stukjes.oproepen);
    FUZZ_CONTROLE(heel.regels == stukjes.regels);
    FUZZ_CONTROLE(heel.familie == stukjes.familie);
    FUZZ_CONTROLE(heel.slots == stukjes.slots);

    // A read error halfway reaches the caller once the file was told open (checked in Laad),
    // unless the pass had stopped on its own before it; then it saw what the whole read saw.
    const Uitkomst afgebroken = Laad(geheugen(3, size / 2));
    if (!afgebroken.fout) {
        FUZZ_CONTROLE(afgebroken.gelezen == heel.gelezen);
        FUZZ_CONTROLE(afgebroken.regels == heel.regels);
        FUZZ_CONTROLE(afgebroken.familie == heel.familie);
    }
    return 0;
}

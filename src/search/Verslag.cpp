// SPDX-License-Identifier: GPL-3.0-or-later
// The relation report.
#include "search/Verslag.h"

#include <string_view>

namespace verwantis {

namespace {

// The trailing space lets the caller append a name directly; any other value gives an empty text,
// so that line holds the name alone.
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

}  // namespace

// Follows Vorige from vanPersoon, pairing each person's Soort with the next person. vanPersoon
// itself is not in the chain, and a search that found nothing leaves it empty.
void VerslagKeten(const ZoekTabel& tabel, std::int32_t vanPersoon, const ZoekUitkomst& uitkomst,
                  std::vector<Schakel>& keten) {
    keten.clear();
    if (!uitkomst.Gevonden) {
        return;
    }
    // After a search stopped on a pass limit the chain may reach MetPersoon in fewer steps
    // than AantalSchakels; MetPersoon's Vorige of 0 then ends the walk.
    std::int32_t huidige = vanPersoon;
    // The step count also bounds the walk should the Vorige links ever form a loop.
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

// Each line reads on from the one above: links {Ouder, B} and {Kind, C} from A give "A", "parent
// of B", "child of C".
std::vector<std::string> VerslagRegels(const NaamTabellen& namen, std::int32_t vanPersoon,
                                       bool gevonden, const std::vector<Schakel>& keten,
                                       const ZoekStop* stop) {
    std::vector<std::string> regels;
    if (!gevonden) {
        regels.emplace_back("Geen relatie gevonden.");
        return regels;
    }
    // One line more than there are links, for the starting person.
    regels.reserve(keten.size() + 1);
    regels.push_back(namen.WeergaveNaam(vanPersoon));
    for (const Schakel& schakel : keten) {
        // regels already holds the first name, so the first look at the stop comes at the 1024th
        // link; shorter chains never look.
        if (stop != nullptr && (regels.size() & 1023U) == 0 && stop->Gevraagd()) {
            throw ZoekenGestopt{};
        }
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

}  // namespace verwantis

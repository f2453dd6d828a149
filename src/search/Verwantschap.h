// SPDX-License-Identifier: GPL-3.0-or-later
// The relation a report's chain describes, named in one Dutch sentence: the kinship term, the
// degree by the civil code and the common ancestor, or a plain description where Dutch has no
// settled word. Beside the report, never in it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "genealogy/FamilieList.h"
#include "genealogy/Namen.h"
#include "genealogy/PersoonsNummers.h"
#include "search/Verslag.h"
#include "search/uFamilie.h"

namespace verwantis {

// What VanPersoon is to the last person of the chain (MetPersoon), from the links of a report
// (as VerslagKeten takes them) and the persons' sex; the family links show whether a relation
// is half and whether a step relation is one. The names are the name tables' bytes, the rest
// is ASCII. Empty when nothing was found.
//   "Jan Jansen is de oom van Piet Jansen: bloedverwant in de 3e graad, zijlijn; gemeenschappelijke
//    voorouder Klaas Jansen (#7), 1 generatie boven Jan Jansen en 2 boven Piet Jansen."
std::string VerwantschapZin(const NaamTabellen& namen, const FamilieList& familie,
                            const PersoonsNummers& nummers, std::int32_t vanPersoon, bool gevonden,
                            const std::vector<Schakel>& keten);

// A sentence in its parts: the program's words, and the names as the file's bytes, apart, so
// that a screen can cut a name or set it off without touching the words around it.
struct ZinDeel {
    std::string Tekst;
    bool Naam = false;
};
struct Zin {
    std::vector<ZinDeel> Delen;

    // The parts as one text, bytes as they are.
    std::string Tekst() const;
    // Whether a name, as `weergave` shows it, sets a direction of its own (StuurtRichting).
    bool StuurtRichting(const std::function<std::string(std::string_view)>& weergave) const;
    // The sentence for the eye: each name as `weergave` shows it, set off by Isoleer, the
    // words as they are.
    std::string Toon(const std::function<std::string(std::string_view)>& weergave) const;
};

// The sentence of VerwantschapZin in its parts.
Zin VerwantschapDelen(const NaamTabellen& namen, const FamilieList& familie,
                      const PersoonsNummers& nummers, std::int32_t vanPersoon, bool gevonden,
                      const std::vector<Schakel>& keten);

// The same for the chain a finished search left in its table.
std::string VerwantschapZin(const NaamTabellen& namen, const FamilieList& familie,
                            const PersoonsNummers& nummers, const ZoekTabel& tabel,
                            std::int32_t vanPersoon, const ZoekUitkomst& uitkomst);

// The opening of the sentence VerwantschapZin gives a chain of one blood part, for the persons
// `personen` (VAN first, `a` steps up to the common ancestor, then down to MET) with half as
// given instead of read from the links: "Jan Jansen is de oom van Piet Jansen".
std::string BloedAanhef(const NaamTabellen& namen, const FamilieList& familie,
                        const PersoonsNummers& nummers, const std::vector<std::int32_t>& personen,
                        int a, bool half);

// A person's name as those sentences say it; with `nummer` also the number ("Klaas Jansen
// (#7)").
std::string GenoemdeNaam(const NaamTabellen& namen, const FamilieList& familie,
                         const PersoonsNummers& nummers, std::int32_t persoon, bool nummer);

// The direct line's words, generation `g` (1 and up) above or below a person; the neutral form
// for an unknown sex. Past the series' reach: "voorouder in de 70e generatie", "afstammeling in
// de 5e generatie".
std::string VoorouderWoord(int g, Geslacht geslacht);
std::string AfstammelingWoord(int g, Geslacht geslacht);

}  // namespace verwantis

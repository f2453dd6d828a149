// SPDX-License-Identifier: GPL-3.0-or-later
// Every way two persons are related: their closest blood relations through each common
// ancestor, their relations by marriage, the count of the other blood relations and the
// coefficient of relationship, from the family graph.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "genealogy/FamilieList.h"
#include "genealogy/GezinsGraaf.h"
#include "genealogy/Namen.h"
#include "genealogy/PersoonsNummers.h"

namespace verwantis {

enum class VerwantSoort : std::uint8_t { Bloed, Aanverwant, Partner };

// How the two lines below the common ancestor part: the direct line (one of the two is the
// ancestor), children with both parents in common (through the couple), with only the
// ancestor in common (half), or with the ancestor and no other parent in the file for one of
// them (counted as not half).
enum class Splitsing : std::uint8_t { Recht, Vol, Half, Enkel };

// One relation. For a relation by marriage the blood part is that of the partner (of VAN or
// of MET) with the other person.
struct Verwantschap {
    VerwantSoort Soort = VerwantSoort::Bloed;
    int A = 0;  // generations from VAN (or VAN's partner) up to the common ancestor
    int B = 0;  // from MET (or MET's partner)
    Splitsing Deling = Splitsing::Recht;
    // The common ancestor, and the other of the couple when the relation is through both; in
    // ascending number. Empty for a partnership.
    std::vector<std::int32_t> Voorouders;
    // The pairs of lines that give it: saturates at UINT64_MAX, with Verzadigd set.
    std::uint64_t Lijnen = 0;
    bool Verzadigd = false;
    // One pair of lines as persons: VAN up to the ancestor and down to MET; with the partner
    // in between for a relation by marriage (VAN, partner, ... or ..., partner, MET).
    std::vector<std::int32_t> Keten;
    // A relation by marriage: the partner of VAN (true) or of MET (false) it goes through.
    bool ViaPartnerVanVan = true;
    std::string Zin;  // the Dutch sentence, once named

    int Graad() const { return A + B; }
    bool Half() const { return Deling == Splitsing::Half; }
};

struct Verwantschappen {
    bool Zelfde = false;  // VAN and MET are one person
    // The closest blood relations, then the partnership, then the relations by marriage; each
    // part by degree, then by the ancestors' numbers.
    std::vector<Verwantschap> Lijst;
    // Blood relations none of whose line pairs is a closest one: counted, not listed.
    std::uint64_t Overige = 0;
    // The sum over every common ancestor and every pair of lines that meet only there of
    // (1/2)^(a+b); 1 for one person. Not exact once a count of lines passed 128 bits
    // (Benaderd then).
    long double Coefficient = 0;
    bool Benaderd = false;
    // False when the other relations and the coefficient were left uncounted, as counting
    // them would pass the calculator's limit (Overige and Coefficient are 0 then).
    bool Volledig = true;
    // The file makes someone their own ancestor: the links that close the circle were left out.
    bool Kring = false;

    bool Iets() const { return Zelfde || !Lijst.empty() || Overige != 0; }
};

// Answers pairs of one tree; keeps its work space between them, so that many pairs cost no
// allocation each. The time and memory of a pair grow with the ancestors of the two and their
// generations, never with the number of lines.
class VerwantschapRekenaar {
  public:
    explicit VerwantschapRekenaar(const GezinsGraaf& graaf);
    ~VerwantschapRekenaar();
    VerwantschapRekenaar(const VerwantschapRekenaar&) = delete;
    VerwantschapRekenaar& operator=(const VerwantschapRekenaar&) = delete;

    // Numbers outside the graph's persons have no relations.
    Verwantschappen Bereken(std::int32_t van, std::int32_t met);

    // The other relations and the coefficient are counted by the first meeting point of each
    // pair of lines: per common ancestor where lines first meet, once up over its ancestors.
    // In a deep population where nearly everyone is everyone's ancestor that is the number of
    // common ancestors squared; past `stappen` steps they are left uncounted (Volledig false).
    void ZetGrens(std::uint64_t stappen) { budget_ = stappen; }
    static constexpr std::uint64_t StandaardGrens = 2'000'000;

  private:
    std::uint64_t budget_ = StandaardGrens;
    struct Werk;
    const GezinsGraaf& graaf_;
    std::vector<std::int32_t> lokaal_;  // per person its place in the current work, or -1
};

// Fills each relation's sentence: blood relations in the naming's words with the half of the
// relation, the common ancestor or ancestors and the number of line pairs; relations by
// marriage and the partnership as the naming words their chain.
void BenoemVerwantschappen(Verwantschappen& uitkomst, const NaamTabellen& namen,
                           const FamilieList& familie, const PersoonsNummers& nummers,
                           std::int32_t van, std::int32_t met);

}  // namespace verwantis

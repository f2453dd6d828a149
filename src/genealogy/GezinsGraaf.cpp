// SPDX-License-Identifier: GPL-3.0-or-later
// The family graph: two counting passes over the family records, then the arrays are filled.
#include "genealogy/GezinsGraaf.h"

#include <algorithm>
#include <stdexcept>

namespace verwantis {

// Assigning a fresh object gives back the arrays' storage, which clear() on each would keep, and
// sets the limit to 0, so that IsPersoon() holds for no one.
void GezinsGraaf::Wis() {
    *this = GezinsGraaf{};
}

void GezinsGraaf::Maak(const std::vector<std::int32_t>& gezinnen, std::int32_t grens,
                       const std::vector<std::int32_t>* slots) {
    Wis();
    // Turns a reference into a person or 0. The limit is checked after the slot lookup, so a slot
    // value outside 1..grens counts as no one too, and the results can index the per-person arrays
    // unchecked.
    const auto persoon = [&](std::int32_t verwijzing) -> std::int32_t {
        if (verwijzing == 0) {
            return 0;
        }
        if (slots != nullptr) {
            const auto i = static_cast<std::size_t>(verwijzing);
            verwijzing = verwijzing > 0 && i < slots->size() ? (*slots)[i] : 0;
        }
        return verwijzing >= 1 && verwijzing <= grens ? verwijzing : 0;
    };
    std::size_t aantalGezinnen = 0, aantalKinderen = 0;
    // Each step skips the count, husband, wife and children: in 2,1,2,3,4, 1,3,0,5 the records
    // start at 0 and 5, giving 2 families and 3 children.
    for (std::size_t i = 0; i < gezinnen.size(); i += 3 + static_cast<std::size_t>(gezinnen[i])) {
        ++aantalGezinnen;
        aantalKinderen += static_cast<std::size_t>(gezinnen[i]);
    }
    // Family numbers and begins are kept in 32 bits; larger totals would be cut off in the casts
    // below. The graph is already empty when this throws.
    if (aantalGezinnen >= UINT32_MAX || aantalKinderen >= UINT32_MAX) {
        throw std::length_error("gezinnen te veel");
    }
    grens_ = grens;
    partners_.reserve(2 * aantalGezinnen);
    gezinBegin_.reserve(aantalGezinnen + 1);
    kinderen_.reserve(aantalKinderen);
    // Per person first the number of entries, at its own index + 1; then the running sums.
    const std::size_t personen = static_cast<std::size_t>(grens) + 2;
    kindBegin_.assign(personen, 0);
    partnerBegin_.assign(personen, 0);
    for (std::size_t i = 0; i < gezinnen.size();) {
        const auto n = static_cast<std::size_t>(gezinnen[i]);
        const std::int32_t man = persoon(gezinnen[i + 1]), vrouw = persoon(gezinnen[i + 2]);
        partners_.push_back(man);
        partners_.push_back(vrouw);
        gezinBegin_.push_back(static_cast<std::uint32_t>(kinderen_.size()));
        if (man != 0) {
            ++partnerBegin_[static_cast<std::size_t>(man) + 1];
        }
        // Someone who is both husband and wife counts once. The fill loop must use this same test,
        // or entries would spill into the next person's run.
        if (vrouw != 0 && vrouw != man) {
            ++partnerBegin_[static_cast<std::size_t>(vrouw) + 1];
        }
        const std::size_t eerste = kinderen_.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::int32_t kind = persoon(gezinnen[i + 3 + k]);
            // A child named twice in one record is one child of it.
            if (kind != 0 && std::find(kinderen_.begin() + static_cast<std::ptrdiff_t>(eerste),
                                       kinderen_.end(), kind) == kinderen_.end()) {
                kinderen_.push_back(kind);
                ++kindBegin_[static_cast<std::size_t>(kind) + 1];
            }
        }
        i += 3 + n;
    }
    // Closes the last family's run, since Kinderen() reads the begin after its own.
    gezinBegin_.push_back(static_cast<std::uint32_t>(kinderen_.size()));
    // With children 3 and 4 in family 0 and 5 in family 1, the counts at 4, 5 and 6 become begins
    // 0,0,0,0,1,2,3: person 4 has entry 1 up to 2.
    for (std::size_t p = 1; p < personen; ++p) {
        kindBegin_[p] += kindBegin_[p - 1];
        partnerBegin_[p] += partnerBegin_[p - 1];
    }
    alsKind_.resize(kindBegin_.back());
    alsPartner_.resize(partnerBegin_.back());
    // Filled from the front of each person's run; the begins move on and are put back after.
    for (std::uint32_t g = 0; g < Aantal(); ++g) {
        const std::int32_t man = Man(g), vrouw = Vrouw(g);
        if (man != 0) {
            alsPartner_[partnerBegin_[static_cast<std::size_t>(man)]++] = g;
        }
        if (vrouw != 0 && vrouw != man) {
            alsPartner_[partnerBegin_[static_cast<std::size_t>(vrouw)]++] = g;
        }
        for (const std::int32_t kind : Kinderen(g)) {
            alsKind_[kindBegin_[static_cast<std::size_t>(kind)]++] = g;
        }
    }
    // After the fill each begin stands at its run's end, which is the next person's begin, so
    // moving all up one place restores them. It runs downwards because upwards would copy the
    // first value over all the rest.
    for (std::size_t p = personen - 1; p > 0; --p) {
        kindBegin_[p] = kindBegin_[p - 1];
        partnerBegin_[p] = partnerBegin_[p - 1];
    }
    kindBegin_[0] = partnerBegin_[0] = 0;
}

void GezinsGraaf::Ouders(std::int32_t persoon, std::vector<std::int32_t>& ouders) const {
    ouders.clear();
    for (const std::uint32_t g : AlsKind(persoon)) {
        for (const std::int32_t ouder : {Man(g), Vrouw(g)}) {
            if (ouder != 0 && std::find(ouders.begin(), ouders.end(), ouder) == ouders.end()) {
                ouders.push_back(ouder);
            }
        }
    }
}

// Both partners are tested because `persoon` may be either one.
void GezinsGraaf::Partners(std::int32_t persoon, std::vector<std::int32_t>& partners) const {
    partners.clear();
    for (const std::uint32_t g : AlsPartner(persoon)) {
        for (const std::int32_t partner : {Man(g), Vrouw(g)}) {
            if (partner != 0 && partner != persoon &&
                std::find(partners.begin(), partners.end(), partner) == partners.end()) {
                partners.push_back(partner);
            }
        }
    }
}

// Every element is four bytes wide. Capacity counts room reserved for children that were then
// dropped as double or unknown.
std::size_t GezinsGraaf::Bytes() const {
    return 4 * (partners_.capacity() + gezinBegin_.capacity() + kinderen_.capacity() +
                kindBegin_.capacity() + alsKind_.capacity() + partnerBegin_.capacity() +
                alsPartner_.capacity());
}

}  // namespace verwantis

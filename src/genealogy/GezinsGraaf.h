// SPDX-License-Identifier: GPL-3.0-or-later
// The family graph: every family record's partners and children, and per person the families
// that list it as a child and those it is a partner in, in flat arrays read once with the tree.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace verwantis {

// Families are numbered 0.. in file order; persons 1..Grens(). Unlike the link list it keeps
// every family a person is in, so a person listed as a child in two families has the parents
// of both. A reference outside the persons counts as no one (0).
class GezinsGraaf {
  public:
    // From family records as the reader keeps them: per record the number of children, then
    // husband, wife and the children. With `slots`, each reference other than 0 is a mark
    // that slots[mark] turns into its person.
    void Maak(const std::vector<std::int32_t>& gezinnen, std::int32_t grens,
              const std::vector<std::int32_t>* slots = nullptr);
    void Wis();

    std::int32_t Grens() const { return grens_; }
    std::uint32_t Aantal() const { return static_cast<std::uint32_t>(partners_.size() / 2); }
    // Husband and wife, each 0 when the record names none.
    std::int32_t Man(std::uint32_t gezin) const { return partners_[2 * std::size_t{gezin}]; }
    std::int32_t Vrouw(std::uint32_t gezin) const { return partners_[2 * std::size_t{gezin} + 1]; }
    std::span<const std::int32_t> Kinderen(std::uint32_t gezin) const {
        return Deel(gezinBegin_, kinderen_, gezin);
    }
    // The families that list `persoon` as a child, and those it is a partner in, each once.
    std::span<const std::uint32_t> AlsKind(std::int32_t persoon) const {
        return IsPersoon(persoon) ? Deel(kindBegin_, alsKind_, static_cast<std::uint32_t>(persoon))
                                  : std::span<const std::uint32_t>{};
    }
    std::span<const std::uint32_t> AlsPartner(std::int32_t persoon) const {
        return IsPersoon(persoon)
                   ? Deel(partnerBegin_, alsPartner_, static_cast<std::uint32_t>(persoon))
                   : std::span<const std::uint32_t>{};
    }
    bool IsPersoon(std::int32_t persoon) const {
        return persoon >= 1 && persoon <= grens_ &&
               static_cast<std::size_t>(persoon) + 1 < kindBegin_.size();
    }
    // The parents of `persoon`: the partners of every family that lists it as a child, each
    // once, in the order of those families.
    void Ouders(std::int32_t persoon, std::vector<std::int32_t>& ouders) const;
    // Its partners in every family it is a partner in, each once, itself left out.
    void Partners(std::int32_t persoon, std::vector<std::int32_t>& partners) const;
    // What the arrays take.
    std::size_t Bytes() const;

  private:
    template <typename T>
    static std::span<const T> Deel(const std::vector<std::uint32_t>& begin,
                                   const std::vector<T>& lijst, std::uint32_t i) {
        return {lijst.data() + begin[i], lijst.data() + begin[std::size_t{i} + 1]};
    }

    std::int32_t grens_ = 0;
    std::vector<std::int32_t> partners_;     // per family husband, wife
    std::vector<std::uint32_t> gezinBegin_;  // per family into kinderen_, one more at the end
    std::vector<std::int32_t> kinderen_;
    std::vector<std::uint32_t> kindBegin_;  // per person into alsKind_
    std::vector<std::uint32_t> alsKind_;
    std::vector<std::uint32_t> partnerBegin_;  // per person into alsPartner_
    std::vector<std::uint32_t> alsPartner_;
};

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The family link list: per person number the mother, the father and up to six families
// (partner and up to twenty children each), in ascending number order.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "genealogy/Namen.h"

namespace verwantis {

inline constexpr int MaxGezinnen = 6;
inline constexpr int MaxKinderen = 20;
// Stored as the partner of a one-parent family; no person, no node. In a list whose persons
// reach this number another value takes its place (see OntbrekendePartner).
inline constexpr std::int32_t GeenPartner = 75001;

// One person's links. The families live in the list's shared pool as one run per node: per
// family slot the partner (0 when none), then that slot's children. A node is 32 bytes instead
// of six partners and 120 mostly free child entries.
struct FamilieRecord {
    std::int32_t Nummer = 0;
    std::int32_t Moeder = 0;
    std::int32_t Vader = 0;
    std::uint32_t RunBegin = 0;  // into the pool
    // Family slots 1..GebruikteSlots are in the run; the rest are empty.
    std::uint8_t GebruikteSlots = 0;
    std::uint8_t RunRuimte = 0;  // entries the run may fill before it must move
    std::uint8_t KinderAantal[MaxGezinnen] = {};
    // Where the node stands among nodes of the same number: lower first.
    std::int32_t Volgorde = 0;
    bool Bestaat = false;
};

// What the search reads of the list: per person number 1..Grens() the links of the node the
// list finds for it, in the order the search follows them (per family slot the partner, then its
// children; then father, mother), only those that are person numbers. One array in number order,
// so a search that visits persons in ascending order reads it front to back; the kind of each
// link lies beside it in two bits, read only when the search takes that link.
class BurenOverzicht {
  public:
    enum Band : std::uint8_t { Ouder = 1, Partner = 2, Kind = 3 };

    // All links of all persons.
    std::size_t Aantal() const { return buren_.size(); }
    // The person numbers of the links of person `nummer`.
    std::span<const std::int32_t> Van(std::int32_t nummer) const {
        const auto n = static_cast<std::size_t>(nummer);
        if (nummer < 0 || n + 1 >= begin_.size()) {
            return {};  // above the highest person with a node
        }
        return {buren_.data() + begin_[n], buren_.data() + begin_[n + 1]};
    }
    // The kind of link `index` of person `nummer` (an index into Van(nummer)).
    Band Soort(std::int32_t nummer, std::size_t index) const {
        const std::size_t i = begin_[static_cast<std::size_t>(nummer)] + index;
        return static_cast<Band>((soorten_[i / 32] >> (i % 32 * 2)) & 3);
    }

  private:
    friend class FamilieList;
    // Person n's links are buren_[begin_[n] .. begin_[n + 1]), up to the highest person with a
    // node, so a small tree makes a small view.
    std::vector<std::size_t> begin_;
    std::vector<std::int32_t> buren_;
    std::vector<std::uint64_t> soorten_;  // two bits per link, 32 links a word
};

// Behaves as a sorted list that every operation walks from the head, finding the first node of
// the sought number, but keeps the first node of each number 0..GeenPartner (0..Grens() + 1 when
// that is more) in a table indexed by that number, so every lookup and insertion costs O(1). The
// search reads the links through a compact view of its own (Buren), made once after the links
// are written.
class FamilieList {
  public:
    FamilieList();
    FamilieList(const FamilieList&) = delete;
    FamilieList& operator=(const FamilieList&) = delete;

    // The highest person number: MaxPersonen, or more for a larger tree. Persons are 1..Grens().
    std::int32_t Grens() const { return grens_; }
    // Only on an empty list (throws std::logic_error otherwise); emptying it sets MaxPersonen.
    void ZetGrens(std::int32_t grens);
    bool IsPersoon(std::int32_t nummer) const { return nummer >= 1 && nummer <= grens_; }
    // What a one-parent family stores as its missing partner: GeenPartner while no person can
    // have that number, otherwise -1, which no person has.
    std::int32_t OntbrekendePartner() const { return grens_ < GeenPartner ? GeenPartner : -1; }

    // Inserts a new node without looking for an equal one: in front of an equal (or higher)
    // head, otherwise behind the last node whose number is equal or lower.
    void VoegPersoonToe(std::int32_t nummer);
    bool PersoonBestaat(std::int32_t nummer) const { return Zoek(nummer) != nullptr; }
    void ZetVader(std::int32_t nummer, std::int32_t vader);
    std::int32_t GeefVader(std::int32_t nummer) const;
    void ZetMoeder(std::int32_t nummer, std::int32_t moeder);
    std::int32_t GeefMoeder(std::int32_t nummer) const;
    // The first free partner slot (1..6) that received the partner; 0 when none or not found.
    int VoegPartnerToe(std::int32_t nummer, std::int32_t partner);
    std::int32_t GeefPartner(std::int32_t nummer, int slot) const;
    // A child 0 is no child: it takes no entry, as the first free entry already holds 0.
    void VoegKindToe(std::int32_t nummer, std::int32_t kind, int slot);
    std::int32_t GeefKind(std::int32_t nummer, int kindIndex, int slot) const;
    void WisFamilieList();

    // The node the walk from the head would find: the first node with that number. Valid until
    // the next change of the list.
    const FamilieRecord* Zoek(std::int32_t nummer) const {
        const auto n = static_cast<std::size_t>(nummer);
        if (nummer >= 0 && n / PaginaGrootte < paginas_.size()) {
            const FamilieRecord* pagina = paginas_[n / PaginaGrootte].get();
            if (pagina == nullptr || !pagina[n % PaginaGrootte].Bestaat) {
                return nullptr;
            }
            return &pagina[n % PaginaGrootte];
        }
        return ZoekOverige(nummer);
    }
    // The partner and the children of family slot `slot` (1..6) of a node of this list.
    std::int32_t Partner(const FamilieRecord& knoop, int slot) const;
    std::span<const std::int32_t> Kinderen(const FamilieRecord& knoop, int slot) const;
    std::size_t Aantal() const { return eersten_.size() + overige_.size(); }
    // Every node in list order: ascending number, nodes of one number as inserted by the rules
    // above (the first is the one Zoek finds). Made on each call.
    std::vector<const FamilieRecord*> Volgorde() const;
    // The links as the search reads them; made again after a change of the list, on this call.
    const BurenOverzicht& Buren() const {
        if (!burenKloppen_) [[unlikely]] {
            MaakBuren();
        }
        return buren_;
    }

  private:
    // A node's run: per family slot 1..GebruikteSlots the partner, then its children.
    const std::int32_t* Run(const FamilieRecord& knoop) const {
        return pool_.data() + knoop.RunBegin;
    }
    FamilieRecord* ZoekOverige(std::int32_t nummer) const;
    bool InDirect(std::int32_t nummer) const;
    void MaakBuren() const;
    FamilieRecord* ZoekBewerkbaar(std::int32_t nummer);
    // Makes room in the node's run for `lengte` entries.
    void Ruimte(FamilieRecord& knoop, std::size_t lengte);
    // Puts slots up to `slot` in the run, each new one with partner 0.
    void MaakSlots(FamilieRecord& knoop, int slot);

    // The place of the first node of a number in the table, made with its page.
    FamilieRecord& Plaats(std::int32_t nummer);

    static constexpr std::size_t PaginaGrootte = 256;
    // The first node of each number of the table, at that number, in pages made when a node
    // of theirs is first stored, so an empty list costs next to nothing.
    std::vector<std::unique_ptr<FamilieRecord[]>> paginas_;
    std::int32_t grens_ = MaxPersonen;
    std::vector<std::int32_t> eersten_;  // the numbers whose node is in a page
    // Every other node: numbers outside the table, and nodes behind the first of their number.
    std::deque<FamilieRecord> overige_;
    std::unordered_map<std::int32_t, FamilieRecord*> overigeEersten_;
    std::vector<std::int32_t> pool_;
    std::int32_t voorKop_ = 0;  // order keys: decreasing in front of the head,
    std::int32_t achter_ = 0;   // increasing behind
    std::int32_t kopNummer_ = 0;
    mutable BurenOverzicht buren_;
    mutable bool burenKloppen_ = false;
};

}  // namespace verwantis

// The family link list: per person number the mother, the father and up to six families
// (partner and up to twenty children each), in ascending number order.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "genealogy/Namen.h"

namespace verwantis {

inline constexpr int MaxGezinnen = 6;
inline constexpr int MaxKinderen = 20;
// Stored as the partner of a one-parent family; no person, no node.
inline constexpr std::int32_t GeenPartner = 75001;

// One person's links. The children live in the list's shared pool (FamilieList::Kinderen), so a
// node holds only where its children are, not twenty free entries per family.
struct FamilieRecord {
    std::int32_t Nummer = 0;
    std::int32_t Moeder = 0;
    std::int32_t Vader = 0;
    std::int32_t Partners[MaxGezinnen] = {};  // slot j is Partners[j - 1]; 0 is free
    // Family slots 1..GebruikteSlots may hold a partner or children; the rest are empty.
    std::uint8_t GebruikteSlots = 0;
    std::uint8_t KinderAantal[MaxGezinnen] = {};
    std::uint32_t KinderBegin[MaxGezinnen] = {};  // into the pool
    // Where the node stands among nodes of the same number: lower first.
    std::int32_t Volgorde = 0;
};

// Behaves as a sorted list that every operation walks from the head, finding the first node of
// the sought number, but finds its nodes through an index, so every lookup and insertion costs
// O(1). Nodes are kept in large blocks and never move until the list is emptied.
class FamilieList {
  public:
    FamilieList();
    FamilieList(const FamilieList&) = delete;
    FamilieList& operator=(const FamilieList&) = delete;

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

    // The node the walk from the head would find: the first node with that number.
    const FamilieRecord* Zoek(std::int32_t nummer) const {
        if (nummer >= 0 && nummer <= GeenPartner) {
            return direct_[static_cast<std::size_t>(nummer)];
        }
        return ZoekOverige(nummer);
    }
    // The children of family slot `slot` (1..6) of a node of this list, in order.
    std::span<const std::int32_t> Kinderen(const FamilieRecord& knoop, int slot) const {
        const auto j = static_cast<std::size_t>(slot - 1);
        return {kinderen_.data() + knoop.KinderBegin[j], knoop.KinderAantal[j]};
    }
    std::size_t Aantal() const { return aantal_; }
    // Every node in list order: ascending number, nodes of one number as inserted by the rules
    // above (the first is the one Zoek finds). Made on each call.
    std::vector<const FamilieRecord*> Volgorde() const;

  private:
    static constexpr std::size_t BlokGrootte = 4096;

    FamilieRecord* ZoekOverige(std::int32_t nummer) const;
    FamilieRecord* ZoekBewerkbaar(std::int32_t nummer) {
        if (nummer >= 0 && nummer <= GeenPartner) {
            return direct_[static_cast<std::size_t>(nummer)];
        }
        return ZoekOverige(nummer);
    }
    FamilieRecord& NieuweKnoop();

    std::vector<std::unique_ptr<FamilieRecord[]>> blokken_;
    std::size_t aantal_ = 0;
    std::vector<std::int32_t> kinderen_;  // every node's children, a run per family slot
    std::int32_t voorKop_ = 0;            // order keys: decreasing in front of the head,
    std::int32_t achter_ = 0;             // increasing behind
    std::int32_t kopNummer_ = 0;
    // First node per number: a direct table for 0..GeenPartner, a hash for the rest. The table
    // is fresh zeroed memory from the system, which costs nothing until a number is stored.
    struct VrijGeven {
        void operator()(FamilieRecord** tabel) const { std::free(tabel); }
    };
    std::unique_ptr<FamilieRecord*[], VrijGeven> direct_;
    std::unordered_map<std::int32_t, FamilieRecord*> overige_;
};

}  // namespace verwantis

// The family link list: per person number the mother, the father and up to six families
// (partner and up to twenty children each), in ascending number order, linked both ways.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "genealogy/Namen.h"

namespace verwantis {

inline constexpr int MaxGezinnen = 6;
inline constexpr int MaxKinderen = 20;
// Stored as the partner of a one-parent family; no person, no node.
inline constexpr std::int32_t GeenPartner = 75001;

struct FamilieRecord {
    std::int32_t Nummer = 0;
    std::int32_t Partners[MaxGezinnen] = {};  // slot j is Partners[j - 1]; 0 is free
    std::int32_t Moeder = 0;
    std::int32_t Vader = 0;
    std::int32_t Kinderen[MaxGezinnen][MaxKinderen] = {};  // filled from the front, 0 ends
    FamilieRecord* Volgende = nullptr;
    FamilieRecord* Voorgaande = nullptr;
};

// Behaves as a sorted doubly linked list that every operation walks from the head, but finds
// its nodes through an index, so every lookup and insertion costs O(1). The `Volgende` and
// `Voorgaande` links are laid out when the list is walked through Kop().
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
    void VoegKindToe(std::int32_t nummer, std::int32_t kind, int slot);
    std::int32_t GeefKind(std::int32_t nummer, int kindIndex, int slot) const;
    void WisFamilieList();

    // The node the walk from the head would find: the first node with that number.
    const FamilieRecord* Zoek(std::int32_t nummer) const;
    // The head of the list, with every Volgende/Voorgaande link in order; nullptr when empty.
    const FamilieRecord* Kop() const;
    std::size_t Aantal() const { return knopen_.size(); }
    // Every node in the order it was inserted (not number order), for a quick full pass.
    const std::deque<FamilieRecord>& Knopen() const { return knopen_; }
    // Changes with every change of any list, so that what is derived from a list can tell
    // whether it is still current. No two lists ever share a value.
    std::uint64_t Versie() const { return versie_; }

  private:
    FamilieRecord* ZoekBewerkbaar(std::int32_t nummer);
    void Gewijzigd();
    void Koppel() const;

    // Nodes keep their address; the deque owns them.
    std::deque<FamilieRecord> knopen_;
    // Order key per node (same index as knopen_): nodes put in front of the head get
    // decreasing keys, all others increasing ones, so sorting by (Nummer, key) gives the order.
    std::vector<std::int64_t> volgorde_;
    std::int64_t voorKop_ = 0;
    std::int64_t achter_ = 0;
    std::int32_t kopNummer_ = 0;
    // First node per number: a direct table for 0..GeenPartner, a hash for the rest.
    std::vector<FamilieRecord*> direct_;
    std::unordered_map<std::int32_t, FamilieRecord*> overige_;
    std::uint64_t versie_;
    mutable bool gekoppeld_ = true;
    mutable FamilieRecord* kop_ = nullptr;
};

}  // namespace verwantis

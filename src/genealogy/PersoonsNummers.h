// SPDX-License-Identifier: GPL-3.0-or-later
// Which slot of the name tables and the family links holds which person of the file: the
// file's own numbers, or, for a file numbered beyond the tables, slots given in file order.
// The reader fills it; the window and the command-line tool turn the file's numbers into slots.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace verwantis {

// The digits of a cross-reference without leading zeros: every decimal digit from the line's
// first "@" on (the whole text when there is none), as HaalNummer reads them but without a
// limit. Empty when the number is 0 or there are no digits.
std::string HaalCijfers(std::string_view regel);

// More persons than a load may give slots to (see PersoonsNummers::ZetMaxSlots).
class TeVeelSlots : public std::length_error {
  public:
    TeVeelSlots() : std::length_error("te veel personen") {}
};

class PersoonsNummers {
  public:
    // Back to the file's own numbers: slot n is person number n.
    void Wis();
    bool Hernummerd() const { return hernummerd_; }

    // The slot of a number, 0 when it has none or the digits are empty. In the file's own
    // numbering the digits' value when it lies in 1..75000, otherwise 0.
    std::int32_t Slot(std::string_view cijfers) const;
    // The slot of the cross-reference in a line.
    std::int32_t SlotVan(std::string_view regel) const;
    // The slot of a person known by its whole cross-reference ("@B1@"), 0 when none is.
    std::int32_t SlotOpVerwijzing(std::string_view verwijzing) const;
    // Whether any person is known by its whole cross-reference.
    bool OpVerwijzing() const { return opVerwijzing_ != 0; }
    std::int32_t Aantal() const { return static_cast<std::int32_t>(sleutels_.size()); }

    // The file's number of a slot, in decimal digits without leading zeros; for the two slots
    // beyond every person's in a renumbered file, the number NoemVrij gave them.
    std::string NummerTekst(std::int32_t slot) const;
    // A number the user names that names no person of a renumbered file stands for a slot
    // nobody holds, Aantal() + 1 or Aantal() + 2: that slot shows `cijfers` as its number.
    void NoemVrij(std::int32_t slot, std::string cijfers);

    // The slot of the person a person list entry names: in the file's own numbering its
    // NummerUitRegel; in a renumbered file the slot of the number after the entry's last "#"
    // (0 when that number has no slot).
    std::int32_t SlotVanRegel(std::string_view regel) const;

    // Renumbering while a file is read, in one pass: every number gets a mark when first seen.
    // Record headers get their slots at once, in file order; the numbers that only family
    // records name get theirs from Sluit, after all headers, in order of first mention.
    //
    // The slot of an individual record header's number (the cross-reference in `regel`, read
    // as HaalCijfers reads it, so digits alone do too), the next one when this is its first
    // header; 0 for a header without digits.
    std::int32_t Kop(std::string_view regel);
    // The slot of an individual record known by its whole cross-reference (`verwijzing`, "@B1@"
    // with its at signs) instead of its number: one whose number another record already has,
    // or one without a number. The next slot when this is its first header. Such a person's
    // number (NummerTekst) is the cross-reference.
    std::int32_t KopOpVerwijzing(std::string_view verwijzing);
    // A mark for the number a family record names in `regel`; 0 without digits.
    std::int32_t Verwijzing(std::string_view regel);
    // Gives every number its slot; `slots[mark]` is then the slot of each mark (slots[0] is 0).
    // After this the marks are no longer valid.
    void Sluit(std::vector<std::int32_t>& slots);
    // At most this many slots (at most INT32_MAX - 2, so that two more fit beyond them); one
    // more throws TeVeelSlots. Wis keeps it.
    void ZetMaxSlots(std::int32_t maxSlots) { maxSlots_ = maxSlots; }

    // How many places of the open addressing were looked at since the start, over every
    // lookup: what tells whether the numbers of a file crowd together there.
    std::size_t Proeven() const { return proeven_; }

  private:
    // A number as one value: up to 18 digits their value, longer ones an index into lange_
    // with the top bit set.
    using Sleutel = std::uint64_t;
    static constexpr Sleutel Lang = Sleutel{1} << 63;

    // The key of the digits from the first "@" on, 0 without digits; a long number is stored.
    Sleutel Bewaar(std::string_view regel);
    // The long key of a text, stored when new.
    Sleutel BewaarLang(std::string tekst);
    // The same without storing: 0 also for a long number not stored.
    Sleutel SleutelVan(std::string_view regel) const;
    // The mark of a key, 0 when it has none; Merk makes one.
    std::int32_t Zoek(Sleutel sleutel) const;
    std::int32_t Merk(Sleutel sleutel);
    // A new mark for a key no mark has.
    std::int32_t Nieuw(Sleutel sleutel);
    // Puts a mark into the open addressing, which has room for it.
    void Plaats(std::int32_t merk);
    void Groei();
    // Makes the window of keys looked up directly [van, van + grootte) and puts every mark
    // where its key now belongs, the window or the table.
    void ZetVenster(Sleutel van, std::size_t grootte);
    bool InVenster(Sleutel sleutel) const {
        return sleutel >= basis_ && sleutel - basis_ < direct_.size();
    }

    bool hernummerd_ = false;
    std::int32_t maxSlots_ = INT32_MAX - 2;
    // Mark (or, once settled, slot) k is the number sleutels_[k - 1].
    std::vector<Sleutel> sleutels_;
    // While reading: the header slot of mark k in kopSlots_[k - 1], 0 when it has none yet.
    std::vector<std::int32_t> kopSlots_;
    std::int32_t koppen_ = 0;  // header slots given
    // The mark of key k in direct_[k - basis_] for every key in the window from basis_ on (0
    // when it has none); the other keys by open addressing over their marks, 0 being a free
    // place.
    Sleutel basis_ = 0;
    std::vector<std::int32_t> direct_;
    std::size_t inVenster_ = 0;            // marks in direct_
    std::size_t tabelBijVerplaatsen_ = 0;  // inTabel_ when the window last moved
    std::vector<std::int32_t> plaatsen_;
    std::size_t inTabel_ = 0;  // marks in plaatsen_
    mutable std::size_t proeven_ = 0;
    std::vector<std::string> lange_;
    // Keyed as the open addressing is, for the same reason.
    struct LangeHash {
        std::size_t operator()(const std::string& cijfers) const;
    };
    std::unordered_map<std::string, std::uint64_t, LangeHash> langeIndex_;
    std::string vrij_[2];  // the numbers of slots Aantal() + 1 and Aantal() + 2
    // Persons known by their whole cross-reference: their keys are long keys whose text, unlike
    // any number's, holds at signs.
    std::size_t opVerwijzing_ = 0;
};

}  // namespace verwantis

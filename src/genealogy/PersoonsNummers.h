// Which slot of the name tables and the family links holds which person of the file: the
// file's own numbers, or, for a file numbered beyond the tables, slots given in file order.
// The reader fills it; the window and the command-line tool turn the file's numbers into slots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace verwantis {

// The digits of a cross-reference without leading zeros: every decimal digit from the line's
// first "@" on (the whole text when there is none), as HaalNummer reads them but without a
// limit. Empty when the number is 0 or there are no digits.
std::string HaalCijfers(std::string_view regel);

class PersoonsNummers {
  public:
    // Back to the file's own numbers: slot n is person number n.
    void Wis();
    bool Hernummerd() const { return hernummerd_; }

    // Renumbered form. Gives the slot of the number (its digits as HaalCijfers gives them),
    // making the next one when the number has none yet; 0 for empty digits.
    std::int32_t VoegToe(const std::string& cijfers);
    // The slot of a number, 0 when it has none or the digits are empty. In the file's own
    // numbering the digits' value when it lies in 1..75000, otherwise 0.
    std::int32_t Slot(std::string_view cijfers) const;
    // The slot of the cross-reference in a line.
    std::int32_t SlotVan(std::string_view regel) const { return Slot(HaalCijfers(regel)); }
    std::int32_t Aantal() const { return static_cast<std::int32_t>(nummers_.size()); }

    // The file's number of a slot, in decimal digits without leading zeros.
    std::string NummerTekst(std::int32_t slot) const;

    // A person list entry as the search reads it: unchanged in the file's own numbering; in
    // a renumbered file "#" and the slot of the number after the entry's last "#" (0 when that
    // number has no slot).
    std::string ZoekRegel(std::string_view regel) const;

  private:
    bool hernummerd_ = false;
    std::vector<std::string> nummers_;  // slot k holds nummers_[k - 1]
    std::unordered_map<std::string, std::int32_t> slots_;
};

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// A list box's entries, held as the bytes they were given, so that copying an entry, taking
// its number and saving the report see exactly what the file held. The toolkit shows a list
// by its count and reads each row's text back when it paints it; typing in a list finds its
// row here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "venster/Weergave.h"

namespace verwantis {

class RegelLijst {
  public:
    // Each change says whether the rows shown have changed, so the toolkit knows to redraw.
    bool Leeg();
    // While sorting is off, new entries wait outside the view and appear, sorted, when it is
    // switched on: a load adds up to 75,000 entries without redrawing each time.
    bool VoegToe(std::string regel);
    // Off: entries added from now on are held back. On: they join the list and the whole list
    // is sorted once, without regard to case, in the order the command-line tool gives too.
    // A list never switched stays in the order added.
    bool ZetSorteren(bool aan);
    // Replaces the entries by `regels`, already in the order sorting gives (SorteerPersoonRegels),
    // and switches sorting on: a load sorts its entries beside the window and hands them over.
    bool ZetGesorteerd(std::vector<std::string> regels);
    // Whether the entries are ANSEL names (shown decoded) or shown by WeergaveUtf8.
    bool ZetAnsel(bool aan);
    bool Ansel() const { return ansel_; }

    std::size_t Aantal() const { return regels_.size(); }
    const std::string& Regel(std::size_t rij) const { return regels_[rij]; }
    const std::vector<std::string>& Regels() const { return regels_; }
    // The screen form of a row, UTF-8, its name set off (IsoleerNaam).
    std::string Toon(std::size_t rij) const { return IsoleerNaam(ToonRegel(regels_[rij])); }
    // The text of an entry as shown, cut and decoded.
    std::string ToonRegel(std::string_view regel) const;
    // The entry as a field shows it: cut like a row, but keeping its number; its name set off.
    std::string ToonInVeld(std::string_view regel) const;
    // The row's last " #number", empty for a row without one.
    std::string_view Nummer(std::size_t rij) const { return SplitsNummer(regels_[rij]).Nummer; }

  private:
    void NeemWachtendeOp();

    std::vector<std::string> regels_;
    std::vector<std::string> wachtend_;
    bool sorteren_ = false;
    bool ansel_ = false;
    bool uitgesteld_ = false;  // sorting was switched off: entries wait for it to come back on
};

// The first row from `start` on, going round past the end, whose shown text begins with
// `begin` without regard to case (A-Z); nothing in an empty list or when no row does.
std::optional<std::size_t> RijMetBegin(const RegelLijst& lijst, std::string_view begin,
                                       std::size_t start);

// Typing in a list goes to the first row that begins with the letters typed. Keys that follow
// each other within the interval make one beginning, and the row already reached may still
// match it; a new beginning looks past the current row, and so does one letter typed again
// and again, which steps through the rows that begin with it.
class TypVooruit {
  public:
    using Klok = std::function<std::uint32_t()>;
    // The core's tick counter unless a test hands in its own clock.
    explicit TypVooruit(Klok klok = {});

    // The row to go to after `tekens` were typed with `huidig` the current row; nothing
    // leaves the list as it is.
    std::optional<std::size_t> Typ(std::string_view tekens, std::optional<std::size_t> huidig,
                                   const RegelLijst& lijst, int intervalMs);
    // The next key starts a new beginning.
    void Vergeet() { begin_.clear(); }

  private:
    Klok klok_;
    std::string begin_;
    std::uint32_t laatste_ = 0;
};

}  // namespace verwantis

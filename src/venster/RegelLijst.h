// SPDX-License-Identifier: GPL-3.0-or-later
// A list box's entries, held as the bytes they were given, so that copying an entry, taking
// its number and saving the report see exactly what the file held. The toolkit shows a list
// by its count and reads each row's text back when it paints it.
#pragma once

#include <cstddef>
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
    // Whether the entries are ANSEL names (shown decoded) or shown by WeergaveUtf8.
    bool ZetAnsel(bool aan);

    std::size_t Aantal() const { return regels_.size(); }
    const std::string& Regel(std::size_t rij) const { return regels_[rij]; }
    const std::vector<std::string>& Regels() const { return regels_; }
    // The screen form of a row, UTF-8.
    std::string Toon(std::size_t rij) const { return ToonRegel(regels_[rij]); }
    std::string ToonRegel(std::string_view regel) const;
    // The entry as a field shows it: cut like a row, but keeping its number.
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

}  // namespace verwantis

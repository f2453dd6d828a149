// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the report as a command: the name the ".txt" rule makes of the one chosen, and, for
// the window, the steps from the chosen name to the written file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/StatusBalk.h"

namespace verwantis {

struct VerslagNaam {
    std::string Bestand;  // the name the report is written under
    // The ".txt" rule changed the name: whoever chose it never named this file, so an existing
    // one there is not replaced unasked.
    bool DoorRegel = false;
};

VerslagNaam KiesVerslagNaam(std::string_view gekozen);

// What saving asks of the window beyond its status bar.
class OpslaanVenster : public StatusBalk {
  public:
    // Whether the existing file may be replaced.
    virtual bool MagVervangen(const std::string& bestand) = 0;
    // The file the report is about to be written to.
    virtual void ToonVerslagBestand(const std::string& bestand) = 0;
};

// The window's "Opslaan" after its dialog: the ".txt" rule, the refusal of the tree being read,
// a folder or a device (before anything is asked), the question for an existing file the rule
// named, then the writing. Errors are thrown as BestandsFout.
void SlaVerslagOp(const std::string& gekozen, const std::string& gedcom,
                  const std::vector<std::string>& regels, OpslaanVenster& venster);

}  // namespace verwantis

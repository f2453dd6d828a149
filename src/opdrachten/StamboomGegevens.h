// SPDX-License-Identifier: GPL-3.0-or-later
// The state that several parts of the program share: the tables a load fills, the search table
// and the program's folder. The logic takes them by reference; the desktop program and the
// command-line tool each make their own.
#pragma once

#include <string>

#include "genealogy/FamilieList.h"
#include "genealogy/Namen.h"
#include "genealogy/PersoonsNummers.h"
#include "genealogy/uInlezenBestanden.h"
#include "search/uFamilie.h"

namespace verwantis {

struct Gegevens {
    NaamTabellen Namen;
    FamilieList Familie;
    PersoonsNummers Nummers;  // which slot holds which of the file's numbers
    VoorzetselLijst Voorzetsels;
    ZoekTabel Zoeken;          // overwritten by every search
    std::string ProgrammaMap;  // the executable's directory, without a trailing separator
    bool AnselNamen = false;   // the last file loaded declared its names ANSEL
};

}  // namespace verwantis

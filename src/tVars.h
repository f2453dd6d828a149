// The process-wide state that several parts of the program share. The logic takes these by
// reference, so tests and the command-line tool can make their own instead.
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
    ZoekTabel Zoeken;             // overwritten by every search
    std::string ProgrammaMap;     // the executable's directory, without a trailing separator
    std::string MailAdres;        // product support address, read at every activation
    std::string HomepaginaAdres;  // maker's homepage, read at every activation
};

// The one instance the desktop program uses.
Gegevens& ProcesGegevens();

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a tree: the prefix file beside the program and the GEDCOM file.
#include "opdrachten/Laden.h"

#include "hulp/uFuncties.h"
#include "platform/Bestanden.h"

namespace verwantis {

void LeesProgrammaVoorzetsels(Gegevens& gegevens) {
    gegevens.ProgrammaMap = ZonderAfsluitendeBackslash(MapVanPad(ProgrammaPad()), MapScheiding);
    gegevens.Voorzetsels.LeesVoorzetsels(gegevens.ProgrammaMap, GebruikersMap());
}

bool LaadStamboom(const std::string& bestand, Gegevens& gegevens, GedcomVolger& volger,
                  bool voorZoeken) {
    GedcomDoel doel{gegevens.Namen, gegevens.Familie, gegevens.Voorzetsels, &gegevens.Nummers};
    doel.VoorZoeken = voorZoeken;
    return LeesGedcomBestand(bestand, doel, volger);
}

}  // namespace verwantis

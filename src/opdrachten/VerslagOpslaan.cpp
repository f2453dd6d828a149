// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the report: from the chosen name to the written file.
#include "opdrachten/VerslagOpslaan.h"

#include "platform/Bestanden.h"
#include "search/Opslaan.h"

namespace verwantis {

VerslagNaam KiesVerslagNaam(std::string_view gekozen) {
    VerslagNaam naam{MetTxtExtensie(gekozen)};
    naam.DoorRegel = naam.Bestand != gekozen;
    return naam;
}

void SlaVerslagOp(const std::string& gekozen, const std::string& gedcom,
                  const std::vector<std::string>& regels, OpslaanVenster& venster) {
    const VerslagNaam naam = KiesVerslagNaam(gekozen);
    // The tree being read, a folder or a device is refused before anything is asked; the field
    // shows the name chosen all the same, as after a write that failed.
    try {
        ControleerOpslagDoel(naam.Bestand, gedcom);
    } catch (...) {
        venster.ToonVerslagBestand(naam.Bestand);
        throw;
    }
    // The save dialog asked about the name as chosen itself.
    if (naam.DoorRegel && BestandBestaat(naam.Bestand) && !venster.MagVervangen(naam.Bestand)) {
        return;
    }
    venster.ToonVerslagBestand(naam.Bestand);
    SchrijfVerslag(naam.Bestand, regels, venster, gedcom);
}

}  // namespace verwantis

// Initialisation at every activation of the main window.
#include "tInit.h"

#include "platform/Bestanden.h"
#include "tVars.h"
#include "uFunctiesVenster.h"

namespace verwantis {

void Initialiseer() {
    ZetPaneelBreedtes();
    ToonBericht("");
    ToonTijd("");
    Gegevens& g = ProcesGegevens();
    g.ProgrammaMap = ZonderAfsluitendeBackslash(MapVanPad(ProgrammaPad()), MapScheiding);
    g.Voorzetsels.LeesVoorzetsels(g.ProgrammaMap);
}

}  // namespace verwantis

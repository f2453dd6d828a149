// Initialisation at every activation of the main window.
#include "tInit.h"

#include "platform/Bestanden.h"
#include "tVars.h"
#include "uFuncties.h"
#include "uFunctiesVenster.h"

namespace verwantis {

void Initialiseer(TStatusBalk& balk, Gegevens& g) {
    ZetPaneelBreedtes(balk);
    balk.ToonBericht("");
    balk.ToonTijd("");
    g.ProgrammaMap = ZonderAfsluitendeBackslash(MapVanPad(ProgrammaPad()), MapScheiding);
    g.Voorzetsels.LeesVoorzetsels(g.ProgrammaMap);
}

}  // namespace verwantis

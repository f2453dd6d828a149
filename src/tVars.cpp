// The desktop program's single instance of the shared state.
#include "tVars.h"

namespace verwantis {

Gegevens& ProcesGegevens() {
    static Gegevens gegevens;
    return gegevens;
}

}  // namespace verwantis

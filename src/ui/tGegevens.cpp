// The desktop program's single instance of its state.
#include "tGegevens.h"

namespace verwantis {

VensterGegevens& ProcesGegevens() {
    static VensterGegevens gegevens;
    return gegevens;
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's single instance of its state.
#include "venster/Gegevens.h"

namespace verwantis {

VensterGegevens& ProcesGegevens() {
    static VensterGegevens gegevens;
    return gegevens;
}

}  // namespace verwantis

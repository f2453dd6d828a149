// SPDX-License-Identifier: GPL-3.0-or-later
// The window's state beyond the core's tables: the two addresses that only the Email and
// Homepagina commands use.
#pragma once

#include <string>

#include "opdrachten/StamboomGegevens.h"

namespace verwantis {

struct VensterGegevens : Gegevens {
    std::string MailAdres;        // product support address, read at every activation
    std::string HomepaginaAdres;  // maker's homepage, read at every activation
};

// The one instance the desktop program hands its main window.
VensterGegevens& ProcesGegevens();

}  // namespace verwantis

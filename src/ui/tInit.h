// What every activation of the main window sets up again.
#pragma once

namespace verwantis {

class TStatusBalk;
struct Gegevens;

// The status bar's widths and default texts, the program directory and the surname prefixes.
void Initialiseer(TStatusBalk& balk, Gegevens& g);

}  // namespace verwantis

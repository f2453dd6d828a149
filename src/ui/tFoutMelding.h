// SPDX-License-Identifier: GPL-3.0-or-later
// The general error report as a Qt message box, for the window's handlers and the dialogs'
// own buttons.
#pragma once

#include <QString>

#include "venster/Scherm.h"

namespace verwantis {

// A message box with the text, the caption "Verwantis", an error symbol and an OK button. Puts
// back the normal cursor first: the interrupted command may have left the hourglass.
void ToonFoutMelding(const QString& tekst);

// The report as the window's behaviour asks for it, for the Qt layer's own commands too:
// VoerVeiligUit(FoutMelding(), opdracht).
FoutMelder& FoutMelding();

}  // namespace verwantis

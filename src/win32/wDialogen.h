// SPDX-License-Identifier: GPL-3.0-or-later
// The Help and Info dialogs as Windows windows, built from the window behaviour's tables, and
// the panel they and the main window draw their bevels with.
#pragma once

#include <windows.h>

#include <functional>

namespace verwantis {

// Called once a dialog is on screen and ready (the Info brand has arrived), inside its modal
// loop; a test reads the dialog there and closes it.
using NaTonen = std::function<void(HWND dialoog)>;

// Shows the dialog modally: `hoofd` takes no input until it is closed. Returns once closed.
void ToonHelpDialoog(HWND hoofd, const NaTonen& naTonen = {});
void ToonInfoDialoog(HWND hoofd, const NaTonen& naTonen = {});

// The pause between the brand's steps, in milliseconds.
extern int AnimatiePauze;

// A panel: a child window that paints its bevel, clips its children and hands their
// notifications to its own parent.
enum class PaneelRand { Geen, Verhoogd, VerlaagdVerhoogd };
HWND MaakPaneel(HWND ouder, const wchar_t* naam, PaneelRand rand);

// The program's window classes, registered once.
void RegistreerVensterKlassen(HINSTANCE instantie);

}  // namespace verwantis

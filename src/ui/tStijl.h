// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the program shares in look and keys: the fonts and their stand-ins,
// disabled text that stays readable, Enter on a focused button, and work after first showing.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <functional>

#include "venster/Kleuren.h"

class QPushButton;
class QWidget;

namespace verwantis {

// The window font and the stand-ins for fonts the system lacks; safe to call more than once.
void ZetLettertypen();
QFont VensterLettertype(int pixels, bool vet = false);

// Makes the application's disabled text colours dark enough to read (a contrast of at least
// 4.5:1 against every disabled background) while keeping them apart from enabled text. The
// style's own colours (Fusion draws #bebebe on #efefef, 1.6:1) are moved towards the enabled
// text colour only as far as needed, so a dark theme stays dark. Safe to call more than once.
// Selected rows likewise: the highlight behind them is moved away from their text until they
// meet the same contrast.
void ZetLeesbareKleuren();
QPalette LeesbaarPalet(QPalette palet);
// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double Contrast(const QColor& a, const QColor& b);

// Return and Enter click the button while it has the focus, as Space does, without making it
// a default button.
void LaatEnterKlikken(QPushButton* knop);

// Runs `opdracht` once the window is on screen, so that what it paints is seen; a window that
// never becomes exposed gets it after about a second all the same.
void NaVertoning(QWidget* venster, std::function<void()> opdracht, int pogingen = 100);

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Readable colours: the contrast of two colours as the accessibility guidelines measure it,
// and a disabled text colour moved towards the normal one until it reads on its background.
#pragma once

#include <span>

#include "venster/Dialogen.h"

namespace verwantis {

// The relative luminance (0 for black to 1 for white) and the contrast ratio of two colours
// (1 to 21).
double Luminantie(Kleur kleur);
double Contrast(Kleur a, Kleur b);
// `deel` (0 to 1) of the way from one colour to the other, channel by channel.
Kleur Meng(Kleur van, Kleur naar, double deel);
inline constexpr double MinimumContrast = 4.5;

// The system's colour for disabled text, mixed towards the normal text colour only as far as
// needed to reach the minimum contrast (with a small margin against rounding) on every
// background given. A colour that reads already is kept, so a theme keeps its look.
Kleur LeesbareKleur(Kleur uitgeschakeld, Kleur normaal, std::span<const Kleur> achtergronden);

}  // namespace verwantis

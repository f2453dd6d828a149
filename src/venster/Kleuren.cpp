// SPDX-License-Identifier: GPL-3.0-or-later
// The contrast measure and the readable disabled colour.
#include "venster/Kleuren.h"

#include <algorithm>
#include <cmath>

namespace verwantis {

double Luminantie(Kleur kleur) {
    // Undoes the sRGB curve, which runs straight near black, so that the channels can be weighted
    // as amounts of light.
    const auto kanaal = [](std::uint8_t waarde) {
        const double v = waarde / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanaal(kleur.Rood) + 0.7152 * kanaal(kleur.Groen) +
           0.0722 * kanaal(kleur.Blauw);
}

Kleur Meng(Kleur van, Kleur naar, double deel) {
    // The bytes are promoted to int, so b - a may be negative: from 200 to 100 with deel 0.25
    // gives 175.
    const auto kanaal = [deel](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * deel));
    };
    return {kanaal(van.Rood, naar.Rood), kanaal(van.Groen, naar.Groen),
            kanaal(van.Blauw, naar.Blauw)};
}

double Contrast(Kleur a, Kleur b) {
    const double la = Luminantie(a);
    const double lb = Luminantie(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Kleur LeesbareKleur(Kleur uitgeschakeld, Kleur normaal, std::span<const Kleur> achtergronden) {
    const auto zwakste = [achtergronden](Kleur tekst) {
        // 21 is black on white, 1.05 / 0.05, so an empty span leaves the colour unchanged.
        double minimum = 21.0;
        for (const Kleur achtergrond : achtergronden) {
            minimum = std::min(minimum, Contrast(tekst, achtergrond));
        }
        return minimum;
    };
    constexpr double Doel = MinimumContrast + 0.1;
    Kleur kleur = uitgeschakeld;
    // Each step mixes from the original colour again, so rounding does not add up. Step 40 gives
    // `normaal` itself, returned even if it misses Doel.
    for (int stap = 1; stap <= 40 && zwakste(kleur) < Doel; ++stap) {
        kleur = Meng(uitgeschakeld, normaal, stap / 40.0);
    }
    return kleur;
}

}  // namespace verwantis

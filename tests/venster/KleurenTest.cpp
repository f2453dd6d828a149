// SPDX-License-Identifier: GPL-3.0-or-later
// Readable disabled text: the contrast measure and the colour moved only as far as needed.
#include <gtest/gtest.h>

#include "venster/Kleuren.h"

namespace verwantis::test {
namespace {

TEST(Kleuren, ContrastAsTheGuidelinesMeasureIt) {
    // Each luminance gets 0.05 added before dividing: (1 + 0.05) / (0 + 0.05) = 21. The lighter
    // colour goes on top, so swapping the arguments changes nothing.
    EXPECT_NEAR(Contrast({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(Contrast({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(Contrast({128, 128, 128}, {128, 128, 128}), 1.0, 1e-9);
    // Grey 118 has a luminance of about 0.181, and 1.05 / 0.231 gives 4.54.
    EXPECT_NEAR(Contrast({118, 118, 118}, {255, 255, 255}), 4.54, 0.01);
}

TEST(Kleuren, ADisabledColourIsMovedOnlyAsFarAsNeeded) {
    struct Geval {
        const char* Naam;
        Kleur Uit, Normaal;
        std::vector<Kleur> Achtergronden;
        bool Ongewijzigd;
    };
    const Geval gevallen[] = {
        {"grey on light grey",
         {128, 128, 128},
         {0, 0, 0},
         {{240, 240, 240}, {255, 255, 255}},
         false},
        {"already readable", {80, 80, 80}, {0, 0, 0}, {{240, 240, 240}}, true},
        {"dark theme", {100, 100, 100}, {255, 255, 255}, {{30, 30, 30}}, false},
    };
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.Naam);
        const Kleur k = LeesbareKleur(geval.Uit, geval.Normaal, geval.Achtergronden);
        // One colour has to serve all backgrounds of the case. For dark text the darker background
        // decides: grey 128 reaches about 3.5 on 240 and 3.9 on white.
        for (const Kleur a : geval.Achtergronden) {
            EXPECT_GE(Contrast(k, a), MinimumContrast);
        }
        // Checked both ways: a readable colour comes back exactly as given, an unreadable one must
        // differ.
        EXPECT_EQ(k == geval.Uit, geval.Ongewijzigd);
        // Still told apart from enabled text.
        EXPECT_NE(k, geval.Normaal);
    }
}

}  // namespace
}  // namespace verwantis::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The layout as data and as arithmetic, against the designed sizes of the main window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "venster/Dialogen.h"
#include "venster/Indeling.h"
#include "venster/TekenRem.h"

namespace verwantis {
namespace {

TEST(Indeling, DesignedClientAreaPlacesEveryPanel) {
    const auto s = SchikHoofdvenster(OntwerpGrootte, OntwerpPersoonLijstHoogte);
    const struct {
        const char* naam;
        Rechthoek gekregen, verwacht;
    } gevallen[] = {
        {"pnlVerwantis", s.pnlVerwantis, {0, 0, 760, 536}},
        {"pnlGegevens", s.pnlGegevens, {0, 0, 241, 536}},
        {"pnlUitvoer", s.pnlUitvoer, {241, 0, 519, 536}},
        {"pnlGedComBestand", s.pnlGedComBestand, {0, 0, 519, 300}},
        {"splUitvoer", s.splUitvoer, {0, 300, 519, 3}},
        {"pnlTekstBestand", s.pnlTekstBestand, {0, 303, 519, 233}},
        {"pnlStatusbar", s.pnlStatusbar, {0, 536, 760, 30}},
        {"sbrVerwantis", s.sbrVerwantis, {0, 0, 760, 30}},
        // Inside the report panel's bevel: the report gives up one line to the named relation.
        {"lbxTekstBestand", s.lbxTekstBestand, {1, 1, 517, 210}},
        {"edtVerwantschap", s.edtVerwantschap, {1, 211, 517, 21}},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(g.gekregen, g.verwacht) << g.naam;
    }
    // The column as designed: "Afsluiten" 9 pixels above its bottom.
    for (const auto& c : KolomBesturingen()) {
        EXPECT_EQ(KolomPlaats(c, s.pnlGegevens.Hoogte, 25), c.Plaats) << c.Naam;
    }
}

TEST(Indeling, ResizingKeepsTheColumnAndAfsluitenAtTheBottom) {
    for (const Grootte maat : {Grootte{1000, 700}, Grootte{761, 566}, Grootte{640, 420}}) {
        SCOPED_TRACE(maat.Breedte);
        const auto s = SchikHoofdvenster(maat, 300);
        EXPECT_EQ(s.pnlGegevens.Breedte, 241);
        EXPECT_EQ(s.pnlGedComBestand.Hoogte, 300);
        EXPECT_EQ(s.pnlStatusbar, (Rechthoek{0, maat.Hoogte - 30, maat.Breedte, 30}));
        const auto afsluiten = KolomPlaats(KolomBesturingen().back(), s.pnlGegevens.Hoogte, 25);
        EXPECT_EQ(s.pnlGegevens.Hoogte - (afsluiten.Boven + 25), 9);
        EXPECT_EQ(s.pnlTekstBestand.Boven + s.pnlTekstBestand.Hoogte, maat.Hoogte - 30);
        // The line follows the window's size: under the report, as wide, at the panel's bottom.
        EXPECT_EQ(s.edtVerwantschap.Boven, s.lbxTekstBestand.Boven + s.lbxTekstBestand.Hoogte);
        EXPECT_EQ(s.edtVerwantschap.Boven + 21 + 1, s.pnlTekstBestand.Hoogte);
        EXPECT_EQ(s.edtVerwantschap.Breedte, s.pnlTekstBestand.Breedte - 2);
    }
    // The splitter's lowest place leaves the report panel 30 pixels: the line keeps its height.
    const auto laag = SchikHoofdvenster(OntwerpGrootte, 536 - 3 - 30);
    EXPECT_EQ(laag.edtVerwantschap, (Rechthoek{1, 8, 517, 21}));
    EXPECT_EQ(laag.lbxTekstBestand, (Rechthoek{1, 1, 517, 7}));
    // Smaller than the column and the bar: nothing gets a negative size.
    const auto s = SchikHoofdvenster({100, 20}, 300);
    EXPECT_EQ(s.pnlUitvoer.Breedte, 0);
    EXPECT_EQ(s.pnlVerwantis.Hoogte, 0);
    EXPECT_EQ(s.pnlTekstBestand.Hoogte, 0);
    EXPECT_EQ(s.lbxTekstBestand.Hoogte, 0);
    EXPECT_EQ(s.edtVerwantschap.Hoogte, 0);
}

// A short column keeps every button in reach: the wide gaps close first, then "Afsluiten"
// moves beside "Opslaan". No two controls ever overlap.
TEST(Indeling, AShortColumnKeepsEveryButtonInReach) {
    const struct {
        int kolom;
        int opslaanBoven;
        Rechthoek afsluiten;
    } gevallen[] = {
        {536, 312, {9, 502, 75, 25}},    // as designed
        {380, 312, {9, 346, 75, 25}},    // just fits as designed
        {350, 282, {9, 316, 75, 25}},    // one gap closing
        {316, 248, {9, 282, 75, 25}},    // both gaps closed
        {300, 248, {157, 248, 75, 25}},  // beside "Opslaan"
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.kolom);
        std::vector<Rechthoek> plaatsen;
        for (const auto& c : KolomBesturingen()) {
            Rechthoek p = KolomPlaats(c, g.kolom, 25);
            if (c.Id == Besturing::bbtnOpslaanInTekstbestand) {
                EXPECT_EQ(p.Boven, g.opslaanBoven);
            }
            if (c.Id == Besturing::bbtnAfsluiten) {
                EXPECT_EQ(p, g.afsluiten);
            }
            if (c.Soort != BesturingSoort::Label) {
                EXPECT_LE(p.Boven + p.Hoogte, std::max(g.kolom, 282)) << c.Naam;
                for (const Rechthoek& q : plaatsen) {
                    const bool apart =
                        p.Boven >= q.Boven + q.Hoogte || q.Boven >= p.Boven + p.Hoogte ||
                        p.Links >= q.Links + q.Breedte || q.Links >= p.Links + p.Breedte;
                    EXPECT_TRUE(apart) << c.Naam;
                }
                plaatsen.push_back(p);
            }
        }
    }
}

// A lower window moves the splitter up: the report keeps its thirty pixels above the status
// bar; a person list that fits keeps its height, a closed one stays closed.
TEST(Indeling, ALowerWindowKeepsTheReportItsThirtyPixels) {
    const struct {
        int hoogte, boven, persoonLijst;
    } gevallen[] = {
        {566, 300, 300}, {566, 503, 503}, {566, 530, 503}, {300, 300, 237}, {300, 0, 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.hoogte) + " " + std::to_string(g.boven));
        const HoofdvensterSchikking s = SchikHoofdvenster({760, g.hoogte}, g.boven);
        EXPECT_EQ(s.pnlGedComBestand.Hoogte, g.persoonLijst);
        EXPECT_EQ(s.splUitvoer.Boven, g.persoonLijst);
        EXPECT_EQ(s.pnlTekstBestand.Boven + s.pnlTekstBestand.Hoogte, g.hoogte - StatusBalkHoogte);
        EXPECT_GE(s.pnlTekstBestand.Hoogte, SplitterMinimum);
    }
}

// The windows shrink no further than the column at its tightest: there every control is whole
// with the margin below the lowest, one pixel less would take from it; and the lists keep a
// width of their own.
TEST(Indeling, TheSmallestWindowKeepsEveryControlWhole) {
    const Grootte minimum = MinimaleClientGrootte();
    EXPECT_EQ(minimum.Breedte, KolomBreedte + MinimaleLijstBreedte);
    const auto onderste = [](int kolom) {
        int onder = 0;
        for (const auto& c : KolomBesturingen()) {
            const Rechthoek p = KolomPlaats(c, kolom, 25);
            EXPECT_LE(p.Links + p.Breedte, KolomBreedte) << c.Naam;
            onder = std::max(onder, p.Boven + p.Hoogte);
        }
        return onder;
    };
    const int kolom = minimum.Hoogte - StatusBalkHoogte;
    EXPECT_LE(onderste(kolom) + AfsluitenMarge, kolom);
    EXPECT_GT(onderste(kolom - 1) + AfsluitenMarge, kolom - 1);
}

// The window fits the free area of any screen at any scale: as designed where it fits,
// smaller where it does not, centred.
TEST(Indeling, TheWindowStaysOnTheScreen) {
    const Grootte kader{8, 34};
    const struct {
        const char* naam;
        Rechthoek vrij;
        Rechthoek buiten;
        Grootte client;
    } gevallen[] = {
        {"1920x1080", {0, 0, 1920, 1040}, {576, 220, 768, 600}, {760, 566}},
        {"1024x768", {0, 0, 1024, 738}, {128, 69, 768, 600}, {760, 566}},
        {"1024x768 at scale 2", {0, 0, 512, 369}, {0, 0, 512, 369}, {504, 335}},
        {"1920x1080 at scale 2", {0, 0, 960, 520}, {96, 0, 768, 520}, {760, 486}},
        {"a second screen to the left", {-1280, 0, 1280, 1024}, {-1024, 212, 768, 600}, {760, 566}},
    };
    for (const auto& g : gevallen) {
        const VensterPlaats p = PlaatsVenster(g.vrij, kader);
        EXPECT_EQ(p.Buiten, g.buiten) << g.naam;
        EXPECT_EQ(p.Client, g.client) << g.naam;
        EXPECT_GE(p.Buiten.Links, g.vrij.Links) << g.naam;
        EXPECT_GE(p.Buiten.Boven, g.vrij.Boven) << g.naam;
        EXPECT_LE(p.Buiten.Links + p.Buiten.Breedte, g.vrij.Links + g.vrij.Breedte) << g.naam;
        EXPECT_LE(p.Buiten.Boven + p.Buiten.Hoogte, g.vrij.Boven + g.vrij.Hoogte) << g.naam;
    }
}

TEST(Indeling, ASmallWindowSharesItsListsAsDesigned) {
    EXPECT_EQ(BeginPersoonLijstHoogte(536), 300);
    EXPECT_EQ(BeginPersoonLijstHoogte(900), 300);
    EXPECT_EQ(BeginPersoonLijstHoogte(305), 170);
    EXPECT_EQ(BeginPersoonLijstHoogte(0), 0);
}

TEST(Indeling, SplitterKeepsThirtyPixelRules) {
    // The lists' part is 536 high: the report keeps at least 30 below the 3-pixel splitter.
    const struct {
        const char* naam;
        int van, naar, hoogte;
    } gevallen[] = {
        {"ordinary drag", 300, 200, 200},        {"just above the minimum", 300, 31, 31},
        {"at the minimum closes", 300, 30, 0},   {"beyond the top closes", 300, -50, 0},
        {"down from closed opens", 0, 120, 120}, {"the report keeps thirty", 300, 530, 503},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(SplitterNieuweHoogte(g.van, g.naar - g.van, 536, SplitterHoogte), g.hoogte)
            << g.naam;
    }
}

TEST(Indeling, StatusBarPanels) {
    EXPECT_EQ(PaneelBreedtes(760), (std::array<int, 2>{570, 190}));
    EXPECT_EQ(PaneelBreedtes(763), (std::array<int, 2>{572, 190}));
    EXPECT_EQ(PaneelBreedtes(761), (std::array<int, 2>{570, 190}));
}

TEST(Indeling, TablesOfTheColumnTabOrderAndMenu) {
    std::vector<std::string> knoppen;
    for (const auto& c : KolomBesturingen()) {
        if (c.Soort == BesturingSoort::Knop) {
            knoppen.push_back(std::string(c.Naam) + " " + c.Tekst);
        }
    }
    EXPECT_EQ(knoppen, (std::vector<std::string>{
                           "bbtnOpenGedCombestand Openen", "bbtnRelatieVanPersoon ...",
                           "bbtnMetPersoon ...", "bbtnUitvoeren Uitvoeren",
                           "bbtnOpslaanInTekstbestand Opslaan", "bbtnAfsluiten Afsluiten"}));
    using enum Besturing;
    EXPECT_EQ(
        std::vector(TabVolgorde().begin(), TabVolgorde().end()),
        (std::vector<Besturing>{lbxGedComBestand, lbxTekstBestand, bbtnUitvoeren, bbtnAfsluiten,
                                bbtnOpenGedCombestand, bbtnOpslaanInTekstbestand,
                                bbtnRelatieVanPersoon, bbtnMetPersoon}));
    std::vector<std::string> menu;
    for (const auto& item : MenuItems()) {
        menu.push_back(
            item.Tekst ? std::string(item.Tekst) + " F" + std::to_string(item.FunctieToets) : "-");
    }
    EXPECT_EQ(menu, (std::vector<std::string>{"Help F1", "-", "Schema F2", "-", "Email F10",
                                              "Homepagina F11", "-", "Info F12"}));
}

TEST(Dialogen, HelpHasTwentyLinesAndGrowsForAWiderFont) {
    ASSERT_EQ(HelpRegels().size(), 20u);
    EXPECT_STREQ(HelpRegels()[14],
                 "In het basis GedCombestand worden GEEN wijzigingen aangebracht.");
    EXPECT_EQ(HelpExtraBreedte(400, 2, 1), 0);
    EXPECT_EQ(HelpExtraBreedte(425, 2, 1), 0);  // 425 + 4 + 2 + 1 = 432: just fits
    EXPECT_EQ(HelpExtraBreedte(426, 2, 1), 1);
    // The widest line decides, wherever it stands; the box, the dialog and the button move by
    // what it needs, every height and the box's left edge stay.
    const struct {
        const char* naam;
        int perTeken;  // pixels per character of the measuring font
        int extra;
    } gevallen[] = {
        {"narrow font", 4, 0},
        {"wide font", 6, 109},  // the sixth line's 89 characters: 534 + 4 + 2 + 1 = 432 + 109
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const HelpSchikking s = SchikHelp(
            [&g](const char* regel) { return static_cast<int>(std::strlen(regel)) * g.perTeken; },
            2, 1);
        EXPECT_EQ(s.Extra, g.extra);
        EXPECT_EQ(s.Dialoog, (Grootte{457 + g.extra, 314}));
        EXPECT_EQ(s.Tekst, (Rechthoek{12, 30, 432 + g.extra, 268}));
        EXPECT_EQ(s.Sluiten, (Rechthoek{369 + g.extra, 3, 75, 25}));
    }
}

TEST(Dialogen, BrandAnimationEndsInsideItsPanel) {
    EXPECT_EQ(MerkAnimatie::Na(0), (Rechthoek{6, 127, 159, 33}));
    EXPECT_EQ(MerkAnimatie::Na(MerkAnimatie::Stappen), (Rechthoek{6, 82, 159, 33}));
    EXPECT_EQ(MerkAnimatie::Aangekomen, (Kleur{0, 0, 255}));
}

TEST(TekenRem, PaintsOncePerInterval) {
    std::uint32_t nu = 0xFFFFFFF0u;  // the tick counter wraps during the case
    TekenRem rem(20, [&nu] { return nu; });
    EXPECT_TRUE(rem.MagTekenen());
    rem.Getekend();
    const struct {
        std::uint32_t verder;
        bool mag;
    } stappen[] = {{0, false}, {19, false}, {1, true}};
    for (const auto& s : stappen) {
        nu += s.verder;
        EXPECT_EQ(rem.MagTekenen(), s.mag) << nu;
    }
    TekenRem altijd(0, [] { return 0u; });
    altijd.Getekend();
    EXPECT_TRUE(altijd.MagTekenen());
}

TEST(PaneelTekst, EmptyTextGivesTheDefault) {
    EXPECT_EQ(BerichtPaneelTekst(""), "  berichten");
    EXPECT_EQ(BerichtPaneelTekst("relatie gevonden"), "  relatie gevonden");
    EXPECT_EQ(TijdPaneelTekst(""), "  (dd:uu:mm:ss)");
    EXPECT_EQ(TijdPaneelTekst("00:00:01:01"), "  00:00:01:01");
}

}  // namespace
}  // namespace verwantis

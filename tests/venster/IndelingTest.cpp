// The layout as data and as arithmetic, against the designed sizes of the main window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "venster/Dialogen.h"
#include "venster/Indeling.h"
#include "venster/TekenRem.h"

namespace verwantis {
namespace {

TEST(Indeling, DesignedClientAreaPlacesEveryPanel) {
    const auto s = SchikHoofdvenster(OntwerpGrootte, OntwerpPersoonLijstHoogte, 25);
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
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(g.gekregen, g.verwacht) << g.naam;
    }
    EXPECT_EQ(s.AfsluitenBoven, 502);
}

TEST(Indeling, ResizingKeepsTheColumnAndAfsluitenAtTheBottom) {
    for (const Grootte maat : {Grootte{1000, 700}, Grootte{761, 566}, Grootte{640, 420}}) {
        SCOPED_TRACE(maat.Breedte);
        const auto s = SchikHoofdvenster(maat, 300, 25);
        EXPECT_EQ(s.pnlGegevens.Breedte, 241);
        EXPECT_EQ(s.pnlGedComBestand.Hoogte, 300);
        EXPECT_EQ(s.pnlStatusbar, (Rechthoek{0, maat.Hoogte - 30, maat.Breedte, 30}));
        EXPECT_EQ(s.pnlGegevens.Hoogte - (s.AfsluitenBoven + 25), 9);
        EXPECT_EQ(s.pnlTekstBestand.Boven + s.pnlTekstBestand.Hoogte, maat.Hoogte - 30);
    }
    // Smaller than the column and the bar: nothing gets a negative size.
    const auto s = SchikHoofdvenster({100, 20}, 300, 25);
    EXPECT_EQ(s.pnlUitvoer.Breedte, 0);
    EXPECT_EQ(s.pnlVerwantis.Hoogte, 0);
    EXPECT_EQ(s.pnlTekstBestand.Hoogte, 0);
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
    EXPECT_EQ(menu, (std::vector<std::string>{"Help F1", "-", "Email F10", "Homepagina F11", "-",
                                              "Info F12"}));
}

TEST(Dialogen, HelpHasTwentyLinesAndGrowsForAWiderFont) {
    ASSERT_EQ(HelpRegels().size(), 20u);
    EXPECT_STREQ(HelpRegels()[14],
                 "In het basis GedCombestand worden GEEN wijzigingen aangebracht.");
    EXPECT_EQ(HelpExtraBreedte(400, 2, 1), 0);
    EXPECT_EQ(HelpExtraBreedte(425, 2, 1), 0);  // 425 + 4 + 2 + 1 = 432: just fits
    EXPECT_EQ(HelpExtraBreedte(426, 2, 1), 1);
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

}  // namespace
}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The line under the report that names the relation: the whole table of named relations through
// the window's behaviour, and when the line is emptied and when it stays.
#include <gtest/gtest.h>

#include <filesystem>
#include "OpnameScherm.h"
#include "OpslagTestHulp.h"
#include "hulp/Fouten.h"
#include "search/uFamilie.h"
#include "testhulp/TestHulp.h"
#include "testhulp/VerwantschapGevallen.h"
#include "venster/SchemaOpslaan.h"

namespace verwantis::test {
namespace {

class VerwantschapVenster : public ::testing::Test {
  protected:
    VerwantschapVenster() : venster(scherm, gegevens) {
        venster.FormCreate();
        venster.FormActivate();
    }

    void Open(const std::string& gedcom) {
        SchrijfBestand(map / "boom.ged", gedcom);
        scherm.OpenAntwoorden.push_back(map / "boom.ged");
        venster.OpenenClick();
        LaadUit(scherm, venster);
    }
    // The row of the person list whose entry ends in " #nummer".
    std::size_t Rij(const std::string& nummer) const {
        const auto& regels = venster.Personen().Regels();
        for (std::size_t rij = 0; rij < regels.size(); ++rij) {
            if (regels[rij].ends_with(" #" + nummer)) {
                return rij;
            }
        }
        ADD_FAILURE() << "no entry of number " << nummer;
        return 0;
    }
    void Kies(const std::string& van, const std::string& met) {
        scherm.Gekozen[0] = Rij(van);
        venster.RelatieVanPersoonClick();
        scherm.Gekozen[0] = Rij(met);
        venster.MetPersoonClick();
    }
    // "Uitvoeren" and its search's end, as the window's event loop would run it.
    void Uitvoeren() {
        venster.UitvoerenClick();
        venster.WachtOpZoeken();
    }

    EigenOpslag opslag;
    TijdelijkeMap map;
    VensterGegevens gegevens;
    OpnameScherm scherm;
    Hoofdvenster venster;
};

// Shown after Uitvoeren without any other step, as the window shows its fields.
TEST_F(VerwantschapVenster, TheTableOfNamedRelations) {
    for (const VerwantschapBoom& boom : VerwantschapGevallen()) {
        Open(boom.Gedcom);
        for (const VerwantschapPaar& paar : boom.Paren) {
            Kies(paar.Van, paar.Met);
            Uitvoeren();
            EXPECT_EQ(venster.Verwantschap(), paar.Zin) << boom.Naam << ": " << paar.Van;
            EXPECT_EQ(scherm.Velden[4], paar.Zin) << boom.Naam << ": " << paar.Van;
        }
    }
    EXPECT_TRUE(scherm.Fouten.empty());
}

TEST_F(VerwantschapVenster, EmptyUntilSearchedAndAfterEveryLoad) {
    const VerwantschapBoom boom = Zijlijn("M", "MM", false, "de oom");
    Open(boom.Gedcom);
    EXPECT_EQ(scherm.Velden[4], "");
    Kies("101", "202");
    Uitvoeren();
    EXPECT_EQ(scherm.Velden[4], boom.Paren[0].Zin);
    // The report and the saved file are the report alone.
    EXPECT_EQ(venster.Verslag().Regels(),
              (std::vector<std::string>{"Aa, Sam", "child of Top, Klaas", "parent of onbekend",
                                        "parent of Bos, Kim"}));
    scherm.OpslaanAntwoorden.push_back(map / "verslag.txt");
    venster.OpslaanClick();
    EXPECT_EQ(LeesBestand(map / "verslag.txt"),
              "Aa, Sam\r\nchild of Top, Klaas\r\nparent of onbekend\r\nparent of Bos, Kim\r\n");

    // Uitvoeren with a field emptied by a load does nothing: the line stays empty too.
    Open(boom.Gedcom);
    EXPECT_EQ(scherm.Velden[4], "");
    Uitvoeren();
    EXPECT_EQ(scherm.Velden[4], "");

    // No relation: the report says so and the line is empty.
    Kies("101", "202");
    Uitvoeren();
    Open(GedcomOpbouw().Persoon(1, 'M', "Sam /Aa/").Persoon(2, 'F', "Kim /Bos/").Tekst());
    Kies("1", "2");
    Uitvoeren();
    EXPECT_EQ(venster.Verslag().Regels(), std::vector<std::string>{"Geen relatie gevonden."});
    EXPECT_EQ(scherm.Velden[4], "");
}

// The window's search keeps a view of the links of the tree it last searched: a new load must
// not leave it looking at the old one. The same numbers, linked otherwise in the second tree.
TEST_F(VerwantschapVenster, EachLoadedTreeSearchedAsItIs) {
    GedcomOpbouw lijn;
    lijn.Persoon(1, 'M', "Een /Aa/").Persoon(2, 'F', "Twee /Aa/").Persoon(3, 'M', "Drie /Aa/");
    lijn.Persoon(4, 'F', "Vier /Aa/").Gezin(1, 2, {}).Gezin(3, 2, {}).Gezin(3, 4, {});
    GedcomOpbouw kort;
    kort.Persoon(1, 'M', "Een /Aa/").Persoon(2, 'F', "Twee /Aa/").Persoon(3, 'M', "Drie /Aa/");
    kort.Persoon(4, 'F', "Vier /Aa/").Gezin(1, 4, {}).Gezin(3, 0, {2});
    Open(lijn.Tekst());
    Kies("4", "1");
    Uitvoeren();
    EXPECT_EQ(venster.Verslag().Regels(),
              (std::vector<std::string>{"Aa, Vier", "partner of Aa, Drie", "partner of Aa, Twee",
                                        "partner of Aa, Een"}));
    Open(kort.Tekst());
    Kies("4", "1");
    Uitvoeren();
    EXPECT_EQ(venster.Verslag().Regels(),
              (std::vector<std::string>{"Aa, Vier", "partner of Aa, Een"}));
    Kies("2", "1");
    Uitvoeren();
    EXPECT_EQ(venster.Verslag().Regels(), std::vector<std::string>{"Geen relatie gevonden."});
    Kies("2", "4");
    Uitvoeren();
    EXPECT_EQ(venster.Verslag().Regels(), std::vector<std::string>{"Geen relatie gevonden."});
    EXPECT_TRUE(scherm.Fouten.empty());
}

// The names in the line are shown as the report shows them: a Latin-1 byte as its character.
TEST_F(VerwantschapVenster, NamesShownAsTheReportShowsThem) {
    Open(
        "0 @I1@ INDI\n1 NAME Jos\xe9 /Aa/\n1 SEX M\n0 @I2@ INDI\n1 NAME Kim /Bos/\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n");
    Kies("1", "2");
    Uitvoeren();
    EXPECT_EQ(venster.Verwantschap(), "Jos\xe9 Aa is de partner van Kim Bos.");
    EXPECT_EQ(scherm.Velden[4], "Jos\xc3\xa9 Aa is de partner van Kim Bos.");
}

// The chart of the report: its persons, the way each stands to the next, the named relation
// above, names shown as the report shows them; nothing while the report is empty.
TEST_F(VerwantschapVenster, TheChartOfTheReport) {
    const VerwantschapBoom boom = Zijlijn("M", "MM", false, "de oom");
    Open(boom.Gedcom);
    venster.SchemaClick();
    EXPECT_TRUE(scherm.Schemas.empty());
    Kies("101", "202");
    Uitvoeren();
    venster.SchemaClick();
    ASSERT_EQ(scherm.Schemas.size(), 1u);
    const SchemaInvoer& schema = scherm.Schemas[0];
    std::vector<std::string> namen;
    for (const SchemaPersoon& p : schema.Personen) {
        namen.push_back(p.Naam + " #" + p.Nummer);
    }
    EXPECT_EQ(namen.front(), "Aa, Sam #101");
    EXPECT_EQ(namen.back(), "Bos, Kim #202");
    EXPECT_EQ(namen.size(), 4u);
    EXPECT_EQ(schema.Soorten, (std::vector<std::int32_t>{Kind, Ouder, Ouder}));
    EXPECT_EQ(schema.Bijschrift, boom.Paren[0].Zin);
    EXPECT_EQ(scherm.Met("ToonSchema"),
              std::vector<std::string>{"ToonSchema(" + (map / "boom.ged") + ")"});

    // A load empties the report, and the command does nothing again.
    Open("0 @I1@ INDI\n1 NAME Jos\xe9 /Aa/\n1 BIRT\n2 DATE 1901\n0 @I2@ INDI\n1 NAME Kim /Bos/\n");
    venster.SchemaClick();
    EXPECT_EQ(scherm.Schemas.size(), 1u);
    // No relation: the two persons side by side, and the report's words above.
    Kies("1", "2");
    Uitvoeren();
    venster.SchemaClick();
    ASSERT_EQ(scherm.Schemas.size(), 2u);
    const SchemaInvoer& los = scherm.Schemas[1];
    ASSERT_EQ(los.Personen.size(), 2u);
    EXPECT_EQ(los.Personen[0].Naam, "Aa, Jos\xc3\xa9");
    EXPECT_EQ(los.Personen[0].Geboorte, 1901);
    EXPECT_EQ(los.Personen[1].Naam, "Bos, Kim");
    EXPECT_EQ(los.Soorten, std::vector<std::int32_t>{0});
    EXPECT_EQ(los.Bijschrift, "Geen relatie gevonden.");
    EXPECT_TRUE(scherm.Fouten.empty());
}

// The chart is saved as its name says, never over the tree being read.
TEST_F(VerwantschapVenster, SavingTheChart) {
    EXPECT_EQ(SchemaBestandsNaam("schema"), "schema.svg");
    EXPECT_EQ(SchemaBestandsNaam("schema.PNG"), "schema.PNG");
    EXPECT_EQ(SchemaBestandsNaam("schema.Svg"), "schema.Svg");
    EXPECT_EQ(SchemaBestandsNaam("schema.txt"), "schema.txt.svg");
    Open(GedcomOpbouw().Persoon(1, 'M', "Sam /Aa/").Persoon(2, 'F', "Kim /Bos/").Tekst());
    SchemaInvoer invoer;
    invoer.Personen = {{"A & B", "1", 0, 0}};
    int pngs = 0;
    const auto png = [&pngs] {
        ++pngs;
        return std::string("\x89PNG");
    };
    std::vector<std::string> gevraagd;
    bool antwoord = true;
    const auto vraag = [&](const std::string& bestand) {
        gevraagd.push_back(bestand);
        return antwoord;
    };
    EXPECT_TRUE(SlaSchemaOp(map / "a.svg", map / "boom.ged", invoer, png, vraag));
    EXPECT_NE(LeesBestand(map / "a.svg").find("A &amp; B"), std::string::npos);
    EXPECT_TRUE(SlaSchemaOp(map / "a.png", map / "boom.ged", invoer, png, vraag));
    EXPECT_EQ(LeesBestand(map / "a.png"), "\x89PNG");
    EXPECT_EQ(pngs, 1);
    EXPECT_TRUE(gevraagd.empty());  // the dialog asked about these names itself
    const std::string boom = LeesBestand(map / "boom.ged");
    std::filesystem::copy_file(map / "boom.ged", map / "boom.png");
    EXPECT_THROW(SlaSchemaOp(map / "boom.png", map / "boom.png", invoer, png, vraag), BestandsFout);
    EXPECT_EQ(pngs, 1);  // refused before the picture is made
    EXPECT_EQ(LeesBestand(map / "boom.png"), boom);
}

// The dialog asked about the name as typed; where ".svg" is added to it, an existing file of
// the new name is replaced only when the question about that file was answered yes.
TEST_F(VerwantschapVenster, SavingTheChartUnderANameTheRuleMadeAsksFirst) {
    SchemaInvoer invoer;
    invoer.Personen = {{"Sam", "1", 0, 0}};
    const auto png = [] { return std::string("\x89PNG"); };
    const struct {
        const char* naam;
        std::string gekozen, bestaat;  // `bestaat`: a file there before, "" for none
        bool antwoord;
        std::string gevraagd;  // "" when nothing is asked
        bool geschreven;
    } gevallen[] = {
        {"rule's name exists, replace", "keep.v2", "keep.v2.svg", true, "keep.v2.svg", true},
        {"rule's name exists, keep", "keep.v2", "keep.v2.svg", false, "keep.v2.svg", false},
        {"rule's name new", "nieuw.v2", "", false, "", true},
        {"chosen name exists", "oud.svg", "oud.svg", false, "", true},
        {"chosen name without the rule's", "los", "los", false, "", true},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const std::string doel = map / SchemaBestandsNaam(g.gekozen);
        if (!g.bestaat.empty()) {
            SchrijfBestand(map / g.bestaat, "oud");
        }
        std::vector<std::string> gevraagd;
        const bool geschreven = SlaSchemaOp(map / g.gekozen, map / "boom.ged", invoer, png,
                                            [&](const std::string& bestand) {
                                                gevraagd.push_back(bestand);
                                                return g.antwoord;
                                            });
        EXPECT_EQ(geschreven, g.geschreven);
        EXPECT_EQ(gevraagd, g.gevraagd.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{map / g.gevraagd});
        const std::string inhoud = LeesBestand(doel);
        EXPECT_EQ(inhoud.find("<svg") != std::string::npos, g.geschreven) << inhoud;
        if (g.bestaat != "" && map / g.bestaat != doel) {
            EXPECT_EQ(LeesBestand(map / g.bestaat), "oud");  // the chosen name is left alone
        }
    }
}

}  // namespace
}  // namespace verwantis::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Names that would reorder the window's own words or push them out of sight: a name that sets
// a direction of its own is set off from the words and numbers around it in every list, field,
// line and caption, and a huge name is cut in the sentence under the report, never the words.
#include <gtest/gtest.h>

#include <filesystem>
#include "OpnameScherm.h"
#include "OpslagTestHulp.h"
#include "testhulp/TestHulp.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace verwantis::test {
namespace {

const std::string Rlo = "\u202E";  // RIGHT-TO-LEFT OVERRIDE, left open
const std::string Fsi = "\u2068", Pdi = "\u2069";

class VreemdeNamen : public ::testing::Test {
  protected:
    VreemdeNamen() : venster(scherm, gegevens) {
        venster.FormCreate();
        venster.FormActivate();
    }

    // A father (I1, named `vader`) and his son (I2): the father is the "vader" of the son.
    void Open(const std::string& voornaam, const std::string& achternaam,
              const std::string& bestand = "boom.ged") {
        SchrijfBestand(map / bestand, "0 @I1@ INDI\n1 NAME " + voornaam + " /" + achternaam +
                                          "/\n1 SEX M\n0 @I2@ INDI\n1 NAME Piet /Bos/\n1 SEX M\n"
                                          "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n");
        scherm.OpenAntwoorden.push_back(map / bestand);
        venster.OpenenClick();
        LaadUit(scherm, venster);
    }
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
    void Zoek() {
        scherm.Gekozen[0] = Rij("1");
        venster.RelatieVanPersoonClick();
        scherm.Gekozen[0] = Rij("2");
        venster.MetPersoonClick();
        venster.UitvoerenClick();
        venster.WachtOpZoeken();
    }

    EigenOpslag opslag;
    TijdelijkeMap map;
    VensterGegevens gegevens;
    OpnameScherm scherm;
    Hoofdvenster venster;
};

// The list's row, the field, the line under the report and the chart's caption: the name
// between FSI and PDI (and as many more as it leaves open), the number and words outside.
TEST_F(VreemdeNamen, ADirectionSettingNameIsSetOffEverywhere) {
    const struct {
        const char* waarom;
        std::string voornaam, achternaam;  // as in the file
        std::string rijNaam, zinNaam;      // the name as set off in a row and in the sentence
    } gevallen[] = {
        {"an override left open", "Jan", "Jansen" + Rlo, Fsi + "Jansen" + Rlo + ", Jan" + Pdi,
         Fsi + "Jan Jansen" + Rlo + Pdi},
        {"Hebrew letters", "\u05E9\u05E8\u05D4", "Bos", Fsi + "Bos, \u05E9\u05E8\u05D4" + Pdi,
         Fsi + "\u05E9\u05E8\u05D4 Bos" + Pdi},
        {"an isolate left open", "Jan", "\u2067X", Fsi + "\u2067X, Jan" + Pdi + Pdi,
         Fsi + "Jan \u2067X" + Pdi + Pdi},
        {"an isolate closed too often", "Jan", "X" + Pdi + Rlo,
         Fsi + Fsi + "X" + Pdi + Rlo + ", Jan" + Pdi, Fsi + Fsi + "Jan X" + Pdi + Rlo + Pdi},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.waarom);
        Open(g.voornaam, g.achternaam);
        const std::size_t rij = Rij("1");
        EXPECT_EQ(venster.Personen().Toon(rij), g.rijNaam + " #1");
        Zoek();
        EXPECT_EQ(scherm.Velden[1], g.rijNaam + " #1");
        EXPECT_EQ(scherm.Velden[4], g.zinNaam +
                                        " is de vader van Piet Bos: bloedverwant in de "
                                        "1e graad, rechte lijn.");
        venster.SchemaClick();
        ASSERT_FALSE(scherm.Schemas.empty());
        EXPECT_EQ(scherm.Schemas.back().Bijschrift, scherm.Velden[4]);
        // What is kept and saved stays the file's bytes.
        EXPECT_EQ(venster.Personen().Regel(rij), g.achternaam + ", " + g.voornaam + " #1");
        EXPECT_EQ(venster.Verslag().Regels().front(), g.achternaam + ", " + g.voornaam);
        EXPECT_EQ(venster.Verwantschap(), g.voornaam + " " + g.achternaam +
                                              " is de vader van Piet Bos: bloedverwant in de "
                                              "1e graad, rechte lijn.");
        // Typing finds the row by its letters, not by the isolate before them.
        EXPECT_EQ(RijMetBegin(venster.Personen(), g.achternaam.substr(0, 1), rij), rij);
    }
    EXPECT_TRUE(scherm.Fouten.empty());
}

// Latin names, accented or not, stay exactly as they were shown.
TEST_F(VreemdeNamen, PlainNamesStayAsTheyWere) {
    Open("Jos\xc3\xa9", "Aa");
    EXPECT_EQ(venster.Personen().Toon(Rij("1")), "Aa, Jos\xc3\xa9 #1");
    Zoek();
    EXPECT_EQ(scherm.Velden[1], "Aa, Jos\xc3\xa9 #1");
    EXPECT_EQ(scherm.Velden[4],
              "Jos\xc3\xa9 Aa is de vader van Piet Bos: bloedverwant in de 1e graad, rechte lijn.");
}

// A file's name in the title and in the question before a file is replaced.
TEST_F(VreemdeNamen, AFileNameIsSetOffInTheTitleAndTheQuestion) {
#ifdef _WIN32
    // File names cross as bytes of the ANSI code page, which the programs set to UTF-8 by
    // their manifests; a code page of another kind holds no right-to-left character at all.
    if (GetACP() != CP_UTF8) {
        GTEST_SKIP() << "the ANSI code page of this test program is not UTF-8";
    }
#endif
    const std::string bestand = "a" + Rlo + "b.ged";
    Open("Jan", "Aa", bestand);
    EXPECT_EQ(scherm.Titel, "Verwantis (" + Fsi + bestand + Pdi + ")");
    Zoek();
    // A name given without ".txt" is asked about when the name it makes exists.
    const std::string opslag = map / ("c" + Rlo);
    SchrijfBestand(opslag + ".txt", "oud");
    scherm.OpslaanAntwoorden.push_back(opslag);
    scherm.VervangAntwoord = false;
    venster.OpslaanClick();
    const auto vragen = scherm.Met("MagVervangen");
    ASSERT_EQ(vragen.size(), 1u);
    EXPECT_NE(vragen[0].find(Fsi + opslag + ".txt" + Pdi), std::string::npos) << vragen[0];
    Open("Jan", "Aa");
    EXPECT_EQ(scherm.Titel, "Verwantis (boom.ged)");
}

// A surname of 2,000 bytes: the sentence under the report and the chart's caption keep every
// word of the relation; the name is cut with an ellipsis, in the line short enough for the
// words to stay in sight, in the caption where a row would cut it.
TEST_F(VreemdeNamen, AHugeNameIsCutNotTheSentence) {
    const std::string lang(2000, 'L');
    Open("Jan", lang);
    Zoek();
    const std::string woorden =
        " is de vader van Piet Bos: bloedverwant in de 1e graad, rechte lijn.";
    const std::string& regel = scherm.Velden[4];
    ASSERT_TRUE(regel.ends_with(woorden)) << regel.substr(0, 80);
    EXPECT_EQ(regel, ("Jan " + lang).substr(0, ZinNaamGrens) + "\u2026" + woorden);
    venster.SchemaClick();
    ASSERT_FALSE(scherm.Schemas.empty());
    EXPECT_EQ(scherm.Schemas.back().Bijschrift,
              ("Jan " + lang).substr(0, WeergaveGrens) + "\u2026" + woorden);
    EXPECT_EQ(venster.Verwantschap(), "Jan " + lang + woorden);
}

}  // namespace
}  // namespace verwantis::test

// SPDX-License-Identifier: GPL-3.0-or-later
// Surname prefixes: the built-in table, the prefix file and the split of a surname.
#include <gtest/gtest.h>

#include "genealogy/uInlezenBestanden.h"
#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

using test::SchrijfBestand;
using test::TijdelijkeMap;

TEST(SplitsAchternaam, WithTheBuiltInTable) {
    // The rules behind the less obvious rows: a prefix matches whatever its case and comes back in
    // lower case. Without a comma it must stand at the very start, so " van Dam" loses its space
    // but keeps "van". A bare "van" is a surname, while "D'" is all prefix and leaves an empty
    // surname; only blank input becomes "onbekend". With a comma, what follows the first one is
    // the prefix, trimmed and in lower case, listed or not: "Berg, Van, Jr" gives "van, jr".
    const struct {
        const char *invoer, *achternaam, *tussenvoegsel;
    } gevallen[] = {
        {"van der Berg", "Berg", "van der"},
        {"de Vries", "Vries", "de"},
        {"den Haag", "Haag", "den"},
        {"ten Brink", "Brink", "ten"},
        {"van 't Hof", "Hof", "van 't"},
        {"d'Ancona", "Ancona", "d'"},
        {"'s Gravesande", "Gravesande", "'s"},
        {"St. Clair", "Clair", "st."},
        {"Van Der Berg", "Berg", "van der"},
        {"MacDonald", "MacDonald", ""},
        {"Vanderbilt", "Vanderbilt", ""},
        {"van", "van", ""},
        {"D'", "", "d'"},
        {"", "onbekend", ""},
        {"   ", "onbekend", ""},
        {"Berg,van den", "Berg", "van den"},
        {"Berg , Van Den ", "Berg", "van den"},
        {"Berg, Van, Jr", "Berg", "van, jr"},
        {" van Dam", "van Dam", ""},
        {"voor de Berg", "Berg", "voor de"},  // the table's last entry
    };
    VoorzetselLijst lijst;
    lijst.StandaardVoorzetsels();
    for (const auto& g : gevallen) {
        // The prefix starts as "oud" to prove that it is overwritten even where none is found, as
        // with "MacDonald".
        std::string achternaam = g.invoer, tussenvoegsel = "oud";
        lijst.SplitsAchternaam(achternaam, tussenvoegsel);
        EXPECT_EQ(achternaam, g.achternaam) << '"' << g.invoer << '"';
        EXPECT_EQ(tussenvoegsel, g.tussenvoegsel) << '"' << g.invoer << '"';
    }
}

TEST(LeesVoorzetsels, WithoutAFileTheBuiltInTableIsUsed) {
    TijdelijkeMap map;
    VoorzetselLijst lijst;
    // The list was not filled beforehand, so the 60 entries must come from LeesVoorzetsels itself.
    EXPECT_TRUE(lijst.LeesVoorzetsels(map.Pad().string()));
    ASSERT_EQ(lijst.AantalVoorzetsels, 60);
    // Entries count from 1. Most end in the space that separates them from the surname, but "d'"
    // and "van d'" do not, as the name follows the apostrophe directly. The slot after the last
    // entry is empty.
    EXPECT_EQ(lijst.Voorzetsels[1], "d'");
    EXPECT_EQ(lijst.Voorzetsels[40], "st. ");
    EXPECT_EQ(lijst.Voorzetsels[47], "van d'");
    EXPECT_EQ(lijst.Voorzetsels[60], "voor de ");
    EXPECT_EQ(lijst.Voorzetsels[61], "");
}

TEST(LeesVoorzetsels, FileRules) {
    const struct {
        const char* naam;
        std::string inhoud;
        std::vector<std::string> verwacht;
    } gevallen[] = {
        {"comments blanks and endings",
         "; commentaar\n\nVan Der\n  \nd'\nSt.\n",
         {"van der ", "d'", "st."}},
        {"semicolon only counts in the first column",
         "  ; x\nvan der ; oud\n",
         {"; x ", "van der ; oud "}},
        {"first apostrophe and period decide",
         "'t'\na.b.\nvan  der\n",
         {"'t' ", "a.b. ", "van  der "}},
        {"trailing blank lines and comment add nothing", "ter\r\n\r\n   \r\n;eind", {"ter "}},
        {"only comments", ";a\n;b\n", {}},
    };
    for (const auto& g : gevallen) {
        TijdelijkeMap map;
        SchrijfBestand(map / "Voorzetsels.txt", g.inhoud);
        VoorzetselLijst lijst;
        // Filling the built-in table first shows that the file replaces it instead of adding to
        // it.
        lijst.StandaardVoorzetsels();
        EXPECT_TRUE(lijst.LeesVoorzetsels(map.Pad().string())) << g.naam;
        ASSERT_EQ(lijst.AantalVoorzetsels, static_cast<int>(g.verwacht.size())) << g.naam;
        for (std::size_t i = 0; i < g.verwacht.size(); ++i) {
            EXPECT_EQ(lijst.Voorzetsels[i + 1], g.verwacht[i]) << g.naam;
        }
        // The built-in table had an entry in this slot, so this also checks that the old text does
        // not linger behind a shorter list.
        EXPECT_EQ(lijst.Voorzetsels[g.verwacht.size() + 1], "") << g.naam;
    }
}

TEST(LeesVoorzetsels, EmptyFileLeavesNoPrefixAtAll) {
    TijdelijkeMap map;
    SchrijfBestand(map / "Voorzetsels.txt", "");
    VoorzetselLijst lijst;
    lijst.LeesVoorzetsels(map.Pad().string());
    // A file that exists but is empty does not fall back on the built-in table, so the surname
    // below stays whole.
    EXPECT_EQ(lijst.AantalVoorzetsels, 0);
    std::string achternaam = "van Dam", tussenvoegsel;
    lijst.SplitsAchternaam(achternaam, tussenvoegsel);
    EXPECT_EQ(achternaam, "van Dam");
    EXPECT_EQ(tussenvoegsel, "");
}

TEST(LeesVoorzetsels, EntriesBeyondTheListSizeAreIgnored) {
    TijdelijkeMap map;
    std::string inhoud;
    for (int i = 1; i <= 300; ++i) {
        inhoud += "v" + std::to_string(i) + "\n";
    }
    SchrijfBestand(map / "Voorzetsels.txt", inhoud);
    VoorzetselLijst lijst;
    lijst.LeesVoorzetsels(map.Pad().string());
    EXPECT_EQ(lijst.AantalVoorzetsels, 250);
    // The first 250 entries are the ones kept; 251 to 300 are dropped without an error.
    EXPECT_EQ(lijst.Voorzetsels[250], "v250 ");
}

TEST(LeesVoorzetsels, ADirectoryIsNoFileAndAMissingNamedFileThrows) {
    TijdelijkeMap map;
    // A directory under the file's name exists but cannot be read as a file.
    std::filesystem::create_directory(map / "Voorzetsels.txt");
    VoorzetselLijst lijst;
    // A directory is no file, so the built-in table is used.
    EXPECT_TRUE(lijst.LeesVoorzetsels(map.Pad().string()));
    EXPECT_EQ(lijst.AantalVoorzetsels, 60);
    // Called directly, the file reader has no fallback: a missing file is an error here, where
    // LeesVoorzetsels would use the table.
    EXPECT_THROW(lijst.LeesVoorzetselBestand(map / "ontbreekt.txt"), std::exception);
}

TEST(LeesVoorzetsels, AUsersOwnListComesBeforeTheProgramsFolder) {
    // Which list is read for each combination of the two files: a user's own, the one in the
    // program's folder, or the built-in table; an empty own list is a list too.
    const struct {
        const char* naam;
        const char* eigen;  // nullptr: no file
        const char* programma;
        int aantal;
        const char* eerste;
    } gevallen[] = {
        {"both: the user's", "mijn\n", "van\nde\n", 1, "mijn "},
        {"only the program's folder", nullptr, "van\nde\n", 2, "van "},
        {"only the user's", "mijn\n", nullptr, 1, "mijn "},
        {"neither: built in", nullptr, nullptr, 60, "d'"},
        {"an empty own list wins", "", "van\n", 0, ""},
    };
    for (const auto& g : gevallen) {
        TijdelijkeMap eigen, programma;
        // A null pointer and an empty text differ here: null makes no file, "" makes an empty one.
        if (g.eigen != nullptr) {
            SchrijfBestand(eigen / "Voorzetsels.txt", g.eigen);
        }
        if (g.programma != nullptr) {
            SchrijfBestand(programma / "Voorzetsels.txt", g.programma);
        }
        VoorzetselLijst lijst;
        lijst.StandaardVoorzetsels();
        EXPECT_TRUE(lijst.LeesVoorzetsels(programma.Pad().string(), eigen.Pad().string()))
            << g.naam;
        EXPECT_EQ(lijst.AantalVoorzetsels, g.aantal) << g.naam;
        // For the empty list slot 1 must be blank, although StandaardVoorzetsels had put "d'"
        // there.
        EXPECT_EQ(lijst.Voorzetsels[1], g.eerste) << g.naam;
    }
}

}  // namespace
}  // namespace verwantis

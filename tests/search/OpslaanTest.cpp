// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the report: the ".txt" rule and the names it refuses, the bytes written and the progress
// texts. What a save does to every kind of target is in OpslaanOnderFoutenTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "search/Opslaan.h"
#include "search/TestStamboom.h"
#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

namespace fs = std::filesystem;

// Checks the steps of saving a report in two ways. The two name functions work on strings alone
// and are run over tables of input and expected outcome. The writer is run on real files through a
// fixture that holds a temporary folder: a test saves there, then compares the file's bytes, the
// recorded progress messages and the folder's listing with what it expects.
struct ExtensieGeval {
    const char* Naam;
    const char* Invoer;
    const char* Uitvoer;
};

TEST(MetTxtExtensie, VervangtOfVoegtToeAlleenInDeBestandsnaam) {
    // The last dot of the file name is where the extension starts, even when it is the name's
    // first character: "verslag.v2.doc" loses only ".doc", while "map/.verslag" loses its whole
    // name and becomes "map/.txt". A dot in a folder name does not count.
    const ExtensieGeval gevallen[] = {
        {"ZonderExtensie", "verslag", "verslag.txt"},
        {"AndereExtensie", "verslag.doc", "verslag.txt"},
        {"AlTxt", "verslag.txt", "verslag.txt"},
        {"TweePunten", "verslag.v2.doc", "verslag.v2.txt"},
        {"EindigtOpPunt", "verslag.", "verslag.txt"},
        {"PuntInMapnaam", "/tmp/map.d/verslag", "/tmp/map.d/verslag.txt"},
        {"PuntInMapEnNaam", "/tmp/map.d/verslag.doc", "/tmp/map.d/verslag.txt"},
        {"VerborgenBestand", "map/.verslag", "map/.txt"},
#ifdef _WIN32
        {"BackslashMap", "C:\\map.d\\verslag", "C:\\map.d\\verslag.txt"},
        {"Station", "C:verslag", "C:verslag.txt"},
        {"PuntVoorStation", "a.b:verslag", "a.b:verslag.txt"},
        {"StationEnMap", "C:\\Verslagen\\verslag", "C:\\Verslagen\\verslag.txt"},
        {"StationEnMapMetPunt", "C:\\map.v2\\verslag", "C:\\map.v2\\verslag.txt"},
        {"StationMetExtensie", "D:verslag.doc", "D:verslag.txt"},
#else
        // Only "/" separates folders here; a backslash is part of the name.
        {"BackslashIsGeenScheiding", "map.d\\verslag", "map.txt"},
#endif
    };
    for (const auto& geval : gevallen) {
        EXPECT_EQ(MetTxtExtensie(geval.Invoer), geval.Uitvoer) << geval.Naam;
    }
}

TEST(GeeftKaleTxt, AlleenEenNaamZonderIetsVoorDeExtensie) {
    // True where MetTxtExtensie would leave a file name of just ".txt": "map/" has no name to
    // extend and ".verborgen" is all extension. ".." is false because its last dot still has a dot
    // before it.
    const struct {
        const char* Invoer;
        bool Kaal;
    } gevallen[] = {
        {"", true},       {".", true},         {"map/", true},         {".verborgen", true},
        {"map/.v", true}, {".txt", true},      {"verslag", false},     {"a.", false},
        {"map/a", false}, {"..", false},       {"map.d/x.doc", false},
#ifdef _WIN32
        {"C:", true},     {"C:\\map\\", true}, {"C:\\map\\a", false},
#endif
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(GeeftKaleTxt(g.Invoer), g.Kaal) << "'" << g.Invoer << "'";
    }
}

class SchrijfVerslagTest : public ::testing::Test {
  protected:
    std::string Pad(const std::string& naam) const { return map_ / naam; }
    static std::string Inhoud(const std::string& pad) { return test::LeesBestand(pad); }
    static void Schrijf(const std::string& pad, const std::string& inhoud) {
        test::SchrijfBestand(pad, inhoud);
    }
    // Lists the whole folder, so that a test also notices a file the save left beside the report.
    std::vector<std::string> Bestanden() const {
        std::vector<std::string> namen;
        for (const auto& item : fs::directory_iterator(map_.Pad())) {
            namen.push_back(item.path().filename().string());
        }
        // directory_iterator gives entries in no specified order, so they are sorted before
        // comparing.
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    test::TijdelijkeMap map_;
};

TEST_F(SchrijfVerslagTest, SchrijftElkeRegelMetCrLfEnMeldtDeVoortgang) {
    struct Geval {
        const char* Naam;
        std::vector<std::string> Regels;
        std::string Inhoud;
    };
    // The cases share one path, so from the second case on the save replaces the previous report.
    // The byte \xfc cannot occur in valid UTF-8, so decoding the text on the way would show up
    // here.
    const Geval gevallen[] = {
        {"DrieRegels",
         {"Jansen, Jan", "child of Berg, Piet van den", "parent of Smit"},
         "Jansen, Jan\r\nchild of Berg, Piet van den\r\nparent of Smit\r\n"},
        {"GeenRelatie", {"Geen relatie gevonden."}, "Geen relatie gevonden.\r\n"},
        // Bytes as the file held them: no conversion, empty lines and CRs kept.
        {"BytesOngewijzigd",
         {"M\xfcller \xe9\x80", "", "a\rb"},
         "M\xfcller \xe9\x80\r\n\r\na\rb\r\n"},
    };
    for (const auto& geval : gevallen) {
        SCOPED_TRACE(geval.Naam);
        const std::string pad = Pad("verslag.txt");
        // A new recorder for each case, because Berichten only grows and the expected count starts
        // again at 1.
        test::StatusOpname status;
        SchrijfVerslag(pad, geval.Regels, status);
        EXPECT_EQ(Inhoud(pad), geval.Inhoud);
        std::vector<std::string> voortgang;
        // One message per line with the running total: three lines give the texts ending in 1, 2
        // and 3.
        for (std::size_t i = 1; i <= geval.Regels.size(); ++i) {
            voortgang.push_back("geschreven regels : " + std::to_string(i));
        }
        EXPECT_EQ(status.Berichten, voortgang);
        EXPECT_EQ(Bestanden(), std::vector<std::string>{"verslag.txt"});
    }
}

TEST_F(SchrijfVerslagTest, VervangtEenBestaandBestandGeheel) {
    const std::string pad = Pad("verslag.txt");
    // Much longer than the 6 bytes that replace it, so a write over the old content without
    // truncating would leave a tail of x's.
    Schrijf(pad, std::string(5000, 'x'));
    test::StatusOpname status;
    SchrijfVerslag(pad, {"kort"}, status);
    EXPECT_EQ(Inhoud(pad), "kort\r\n");
    EXPECT_EQ(Bestanden(), std::vector<std::string>{"verslag.txt"});
}

}  // namespace
}  // namespace verwantis

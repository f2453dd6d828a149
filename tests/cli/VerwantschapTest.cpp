// SPDX-License-Identifier: GPL-3.0-or-later
// verwantis-cli --verwantschap: the named relation after each report of relatie and relaties,
// the whole table of named relations through the tool, and the report itself unchanged.
#include <gtest/gtest.h>

#include <sstream>

#include "testhulp/TestHulp.h"
#include "testhulp/VerwantschapGevallen.h"

namespace verwantis {
namespace {

using test::LeesBestand;
using test::SchrijfBestand;
using test::TijdelijkeMap;
using test::VoerUit;

const std::string Cli = VERWANTIS_CLI;

std::string Q(const std::string& tekst) {
    return "'" + tekst + "'";
}

// The output of relaties, one block per pair (its lines without the closing empty line).
std::vector<std::string> Blokken(const std::string& tekst) {
    std::vector<std::string> blokken;
    std::size_t begin = 0, eind;
    while ((eind = tekst.find("\n\n", begin)) != std::string::npos) {
        blokken.push_back(tekst.substr(begin, eind + 1 - begin));
        begin = eind + 2;
    }
    return blokken;
}

std::string LaatsteRegel(const std::string& blok) {
    const std::size_t vorige = blok.rfind('\n', blok.size() - 2);
    return blok.substr(vorige == std::string::npos ? 0 : vorige + 1);
}

TEST(CliVerwantschap, TheTableOfNamedRelationsThroughRelaties) {
    TijdelijkeMap map;
    for (const test::VerwantschapBoom& boom : test::VerwantschapGevallen()) {
        SchrijfBestand(map / "boom.ged", boom.Gedcom);
        std::string paren;
        for (const test::VerwantschapPaar& paar : boom.Paren) {
            paren += paar.Van + " " + paar.Met + "\n";
        }
        SchrijfBestand(map / "paren.txt", paren);
        const auto uit = VoerUit(Q(Cli) + " relaties --verwantschap " + Q(map / "boom.ged") + " " +
                                 Q(map / "paren.txt"));
        const std::vector<std::string> blokken = Blokken(uit.tekst);
        ASSERT_EQ(blokken.size(), boom.Paren.size()) << boom.Naam;
        for (std::size_t i = 0; i < blokken.size(); ++i) {
            EXPECT_EQ(LaatsteRegel(blokken[i]), "Verwantschap: " + boom.Paren[i].Zin + "\n")
                << boom.Naam << ": " << boom.Paren[i].Van << " " << boom.Paren[i].Met;
        }
    }
}

// relatie gives what relaties gives for the pair; without the option the same report and no
// more.
TEST(CliVerwantschap, RelatieAddsOneLineToTheSameReport) {
    TijdelijkeMap map;
    for (const test::VerwantschapBoom& boom : test::VerwantschapGevallen()) {
        if (boom.Paren.size() > 2) {
            continue;  // the ancestor lines: relaties answered every pair of them above
        }
        SchrijfBestand(map / "boom.ged", boom.Gedcom);
        for (const test::VerwantschapPaar& paar : boom.Paren) {
            const std::string personen = " " + paar.Van + " " + paar.Met;
            const auto zonder = VoerUit(Q(Cli) + " relatie " + Q(map / "boom.ged") + personen);
            const auto met =
                VoerUit(Q(Cli) + " relatie " + Q(map / "boom.ged") + personen + " --verwantschap");
            EXPECT_EQ(met.code, zonder.code) << boom.Naam;
            EXPECT_EQ(met.tekst, zonder.tekst + "Verwantschap: " + paar.Zin + "\n") << boom.Naam;
        }
    }
}

TEST(CliVerwantschap, TheReportFileStaysTheReportAlone) {
    TijdelijkeMap map;
    const test::VerwantschapBoom boom = test::Zijlijn("M", "MM", false, "de oom");
    SchrijfBestand(map / "boom.ged", boom.Gedcom);
    const auto uit = VoerUit(Q(Cli) + " relatie --verwantschap -o " + Q(map / "verslag") + " " +
                                 Q(map / "boom.ged") + " 101 202",
                             map / "fout.txt");
    EXPECT_EQ(uit.code, 0);
    EXPECT_EQ(uit.tekst,
              "Aa, Sam\nchild of Top, Klaas\nparent of onbekend\nparent of Bos, Kim\n"
              "Verwantschap: " +
                  boom.Paren[0].Zin + "\n");
    EXPECT_EQ(LeesBestand(map / "verslag.txt"),
              "Aa, Sam\r\nchild of Top, Klaas\r\nparent of onbekend\r\nparent of Bos, Kim\r\n");
}

TEST(CliVerwantschap, OnlyRelatieAndRelatiesTakeTheOption) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", test::ZijlijnGedcom("M", "M", false));
    const auto personen =
        VoerUit(Q(Cli) + " personen --verwantschap " + Q(map / "boom.ged"), map / "fout.txt");
    EXPECT_EQ(personen.code, 2);
    EXPECT_NE(LeesBestand(map / "fout.txt").find("Onbekende optie: --verwantschap"),
              std::string::npos);
    // A person the file does not hold: the report says so and the line names nothing.
    const auto niemand = VoerUit("printf '101 999\\n' | " + Q(Cli) + " relaties " +
                                 Q(map / "boom.ged") + " --verwantschap");
    EXPECT_EQ(niemand.code, 1);
    EXPECT_EQ(niemand.tekst, "Geen relatie gevonden.\nVerwantschap: \n\n");
}

}  // namespace
}  // namespace verwantis

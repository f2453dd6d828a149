// verwantis-cli personen: output, prefixes and exit codes.
#include <gtest/gtest.h>

#include "TestHulp.h"

namespace verwantis {
namespace {

using test::LeesBestand;
using test::SchrijfBestand;
using test::TijdelijkeMap;
using test::VoerUit;

const std::string Cli = VERWANTIS_CLI;

TEST(CliPersonen, PrintsTheSortedEntriesWithTheirBytesAsRead) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged",
                   "0 HEAD\r\n0 @I2@ INDI\r\n1 NAME Jos\xe9 /van Dam/\r\n0 @I1@ INDI\r\n"
                   "1 NAME Anna /de Boer/\r\n0 TRLR\r\n");
    const auto uit = VoerUit("'" + Cli + "' personen '" + (map / "boom.ged") + "'");
    EXPECT_EQ(uit.code, 0);
    EXPECT_EQ(uit.tekst, "Boer, Anna de #1\nDam, Jos\xe9 van #2\n");
}

TEST(CliPersonen, PrefixFileFromTheOptionReplacesTheBuiltInTable) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", "0 @I1@ INDI\n1 NAME Anna /de Boer/\n1 NAME Piet /zu Berg/\n");
    SchrijfBestand(map / "vz.txt", "zu\n");
    const auto uit = VoerUit("'" + Cli + "' personen --voorzetsels '" + (map / "vz.txt") + "' '" +
                             (map / "boom.ged") + "'");
    EXPECT_EQ(uit.code, 0);
    EXPECT_EQ(uit.tekst, "Berg, Piet zu #1\nde Boer, Anna #1\n");
}

TEST(CliPersonen, ErrorsAndExitCodes) {
    TijdelijkeMap map;
    SchrijfBestand(map / "brief.ged", "Geen stamboom\n");
    const std::string fout = map / "fout.txt";
    const struct {
        const char* naam;
        std::string argumenten;
        int code;
        const char* melding;  // part of standard error
    } gevallen[] = {
        {"missing file", "personen '" + (map / "weg.ged") + "'", 2, "No such file"},
        {"directory", "personen '" + map.Pad().string() + "'", 2, ""},
        {"not gedcom", "personen '" + (map / "brief.ged") + "'", 3,
         "Het bestandsformaat is niet juist."},
        {"no file", "personen", 2, "Gebruik"},
        {"two files", "personen a.ged b.ged", 2, "Gebruik"},
        {"unknown option", "personen --snel a.ged", 2, "Onbekende optie"},
        {"option without value", "personen a.ged --voorzetsels", 2, "--voorzetsels"},
        {"unknown command", "zoek", 2, "Onbekende opdracht"},
        {"nothing", "", 2, "Gebruik"},
    };
    for (const auto& g : gevallen) {
        const auto uit = VoerUit("'" + Cli + "' " + g.argumenten, fout);
        EXPECT_EQ(uit.code, g.code) << g.naam;
        EXPECT_EQ(uit.tekst, "") << g.naam;
        EXPECT_NE(LeesBestand(fout).find(g.melding), std::string::npos)
            << g.naam << ": " << LeesBestand(fout);
    }
    const auto hulp = VoerUit("'" + Cli + "' --help");
    EXPECT_EQ(hulp.code, 0);
    EXPECT_NE(hulp.tekst.find("verwantis-cli personen"), std::string::npos);
}

}  // namespace
}  // namespace verwantis

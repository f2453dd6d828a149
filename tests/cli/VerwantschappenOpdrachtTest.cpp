// SPDX-License-Identifier: GPL-3.0-or-later
// verwantis-cli verwantschappen: the sentences of one pair, the JSON object of a pair, many
// pairs from one load, and the exit codes.
#include <gtest/gtest.h>

#include <string>

#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

using test::SchrijfBestand;
using test::TijdelijkeMap;
using test::VoerUit;

// Runs the command-line tool through a shell and compares its standard output and exit code with
// literal texts. The tests share one family file, so the person numbers and expected sentences all
// hang on that file's contents. Single pairs go through one helper that builds the command. The
// tests for many pairs call VoerUit themselves, to keep the error output in a file or to feed
// pairs through a pipe.
const std::string Cli = VERWANTIS_CLI;
const std::string Boom = std::string(VERWANTIS_TEST_DATA) + "/cli/verwantschappen.ged";

// Single quotes keep the shell from splitting a path at blanks or expanding it; the text itself
// must hold no single quote, as that would end the quoting.
std::string Q(const std::string& tekst) {
    return "'" + tekst + "'";
}

// The arguments enter the shell command as they stand, so the caller quotes paths and leaves pairs
// bare to be split into two arguments.
test::Uitvoer Verwantschappen(const std::string& argumenten) {
    return VoerUit(Q(Cli) + " verwantschappen " + argumenten);
}

// The percentages add (1/2)^steps over each line through a common ancestor. Cousins 5 and 6 are 2
// + 2 steps apart through two ancestors: 2 x 1/16 = 12,5 %. For 12 and 3 the direct line gives 1/4
// and the hidden relation through the grandfather's parents 2 x 1/16, together 37,5 %.
TEST(CliVerwantschappen, ZinnenVanEenPaar) {
    const struct {
        // A person may be given as a bare number, with the I, or as the full @I3@; the row "I12
        // @I3@" mixes the last two.
        const char* paar;
        const char* uitvoer;
        // 1 means that the pair was read well but no relation was found; a person paired with
        // himself counts as found and gives 0.
        int code;
    } gevallen[] = {
        // Through the couple, and their partnership.
        {"5 6",
         "Anna Jansen is de volle nicht van Kees Jansen: bloedverwant in de 4e graad, zijlijn; "
         "gemeenschappelijke voorouders Klaas Jansen (#1) en Griet Pieters (#2), 2 generaties "
         "boven Anna Jansen en 2 boven Kees Jansen.\n"
         "Anna Jansen is de partner van Kees Jansen.\n"
         "Overige bloedverwantschappen: 0; verwantschapscoëfficiënt 12,5 %.\n",
         0},
        // The child of the cousins: the direct line twice.
        {"12 1",
         "Sanne Jansen is de achterkleindochter van Klaas Jansen: bloedverwant in de 3e graad, "
         "rechte lijn; langs 2 lijnen.\n"
         "Overige bloedverwantschappen: 0; verwantschapscoëfficiënt 25 %.\n",
         0},
        // The direct line hides the relation through the grandfather's parents: counted.
        {"I12 @I3@",
         "Sanne Jansen is de kleindochter van Jan Jansen: bloedverwant in de 2e graad, rechte "
         "lijn.\n"
         "Overige bloedverwantschappen: 1; verwantschapscoëfficiënt 37,5 %.\n",
         0},
        {"3 11",
         "Jan Jansen is de halfbroer van Joop Jansen: bloedverwant in de 2e graad, zijlijn; "
         "gemeenschappelijke voorouder Klaas Jansen (#1), 1 generatie boven Jan Jansen en 1 "
         "boven Joop Jansen.\n"
         "Overige bloedverwantschappen: 0; verwantschapscoëfficiënt 25 %.\n",
         0},
        {"3 9",
         "Jan Jansen is de broer van Bart Jansen: bloedverwant in de 2e graad, zijlijn; "
         "gemeenschappelijke voorouder Klaas Jansen (#1), 1 generatie boven Jan Jansen en 1 "
         "boven Bart Jansen; de andere ouder ontbreekt in het bestand (niet als half geteld).\n"
         "Overige bloedverwantschappen: 0; verwantschapscoëfficiënt 25 %.\n",
         0},
        {"7 4",
         "Mien Bakker is de schoonzus van Piet Jansen: aanverwant in de 2e graad.\n"
         "Overige bloedverwantschappen: 0; verwantschapscoëfficiënt 0 %.\n",
         0},
        {"8 7",
         "Geen bloed- of aanverwantschap gevonden.\n"
         "Overige bloedverwantschappen: 0; verwantschapscoëfficiënt 0 %.\n",
         1},
        {"5 5",
         "Dezelfde persoon: Anna Jansen.\n"
         "Overige bloedverwantschappen: 0; verwantschapscoëfficiënt 100 %.\n",
         0},
    };
    for (const auto& geval : gevallen) {
        const auto uit = Verwantschappen(Q(Boom) + " " + geval.paar);
        EXPECT_EQ(uit.tekst, geval.uitvoer) << geval.paar;
        EXPECT_EQ(uit.code, geval.code) << geval.paar;
    }
}

TEST(CliVerwantschappen, JsonVanEenPaar) {
    const auto uit = Verwantschappen("--json " + Q(Boom) + " 12 3");
    EXPECT_EQ(uit.code, 0);
    // Here a and b are the steps up from each person to the ancestor and graad is their sum: 2 +
    // 0. In a direct line the ancestor is the second person himself. The coefficient is a fraction
    // with a point, where the sentences print 37,5 % with a comma.
    EXPECT_EQ(uit.tekst,
              "{\"van\":\"12\",\"met\":\"3\",\"verwantschappen\":[{\"soort\":\"bloed\",\"a\":2,"
              "\"b\":0,\"graad\":2,\"lijn\":\"rechte lijn\",\"half\":false,\"voorouders\":[\"3\"],"
              "\"lijnen\":1,\"zin\":\"Sanne Jansen is de kleindochter van Jan Jansen: "
              "bloedverwant in de 2e graad, rechte lijn.\",\"keten\":[\"12\",\"5\",\"3\"]}],"
              "\"overige\":1,\"coefficient\":0.375}\n");
    const auto aanverwant = Verwantschappen(Q(Boom) + " 7 4 --json");
    // The partner step counts in neither a nor b: from 3 and from 4 it is one step up to the
    // shared parents, so degree 2, although the chain 7, 3, 1, 4 has three steps. Both parents are
    // listed as ancestors, while the chain passes through one of them.
    EXPECT_NE(aanverwant.tekst.find("{\"soort\":\"aanverwant\",\"a\":1,\"b\":1,\"graad\":2,"
                                    "\"lijn\":\"zijlijn\",\"half\":false,\"voorouders\":[\"1\","
                                    "\"2\"],\"lijnen\":1,"),
              std::string::npos)
        << aanverwant.tekst;
    EXPECT_NE(aanverwant.tekst.find("\"keten\":[\"7\",\"3\",\"1\",\"4\"]"), std::string::npos)
        << aanverwant.tekst;
}

TEST(CliVerwantschappen, VeelParenUitEenLading) {
    TijdelijkeMap map;
    SchrijfBestand(map / "paren.txt", "# commentaar\n5 6\n\n8 7\nx y\n3 11\n");
    const std::string fouten = map / "fouten.txt";
    const auto tekst =
        VoerUit(Q(Cli) + " verwantschappen " + Q(Boom) + " " + Q(map / "paren.txt"), fouten);
    // Building the expected text from single runs ties both ways of asking together: each pair
    // gives the same block, closed by an empty line, the last one too. The bad line leaves no
    // block and does not stop the pair after it.
    const auto een = Verwantschappen(Q(Boom) + " 5 6").tekst + "\n" +
                     Verwantschappen(Q(Boom) + " 8 7").tekst + "\n" +
                     Verwantschappen(Q(Boom) + " 3 11").tekst + "\n";
    EXPECT_EQ(tekst.tekst, een);
    EXPECT_EQ(tekst.code, 2);  // the bad line outweighs the pair without a relation
    // Comment and empty lines count in the line number: "x y" is the third line with content but
    // the fifth of the file.
    EXPECT_NE(test::LeesBestand(fouten).find("regel 5:"), std::string::npos);

    // As JSON from standard input: one object a pair, one a line.
    const auto json =
        VoerUit("printf '5 6\\n8 7\\n' | " + Q(Cli) + " verwantschappen --json " + Q(Boom));
    // One pair without a relation is enough for 1, even though 5 6 alone gives 0.
    EXPECT_EQ(json.code, 1);
    EXPECT_EQ(json.tekst, Verwantschappen("--json " + Q(Boom) + " 5 6").tekst +
                              Verwantschappen("--json " + Q(Boom) + " 8 7").tekst);
}

// Wrong use and unusable input give 2, which keeps them apart from the 1 of a pair without a
// relation.
TEST(CliVerwantschappen, GebruikEnFouten) {
    EXPECT_EQ(Verwantschappen(Q(Boom) + " 1 2 3").code, 2);
    EXPECT_EQ(Verwantschappen(Q(Boom) + " 1 x").code, 2);
    EXPECT_EQ(Verwantschappen(Q(Boom) + " 1 99999999").code, 2);
    EXPECT_EQ(Verwantschappen("ontbreekt.ged 1 2").code, 2);
    const auto hulp = VoerUit(Q(Cli) + " --help");
    EXPECT_NE(hulp.tekst.find("verwantis-cli verwantschappen [--json]"), std::string::npos);
}

}  // namespace
}  // namespace verwantis

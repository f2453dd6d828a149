// SPDX-License-Identifier: GPL-3.0-or-later
// verwantis-cli relatie: the report on standard output, the report file, persons given as
// numbers or cross-references, and the exit codes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "search/Verslag.h"
#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

using test::LeesBestand;
using test::SchrijfBestand;
using test::TijdelijkeMap;
using test::VoerUit;

// The path of the tool under test, set by the build. The commands below pass it through Q before
// it reaches the shell.
const std::string Cli = VERWANTIS_CLI;

// Siblings 10 and 11 of father 20 and mother 15, and 30 who is nobody's relative; "zu" is no
// built-in prefix.
const std::string BroerEnZus =
    LeesBestand(std::string(VERWANTIS_TEST_DATA) + "/cli/broer-en-zus.ged");

// Makes one shell word of a path or argument, so spaces and "@" arrive as they are. The text
// itself must hold no single quote, which would end the word early.
std::string Q(const std::string& tekst) {
    return "'" + tekst + "'";
}

TEST(CliRelatie, PrintsTheReportForEveryWayOfNamingAPerson) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    // A line tells how the person above it is related to the person it names: Piet (11) is a child
    // of Marie (15), and she is a parent of Anna (10). The path runs through the mother, although
    // the two also share a father.
    const std::string broerEnZus =
        "Jansen, Piet\nchild of Berg, Marie van den\nparent of Jansen, Anna\n";
    // A person without a relation and a number that is not in the file both give exit code 1 with
    // a plain answer, as 40 lies within the range a person number may have. A person compared with
    // himself is a relation of one line and gives 0.
    const struct {
        const char* naam;
        std::string van, met;
        int code;
        std::string tekst;
    } gevallen[] = {
        {"numbers", "11", "10", 0, broerEnZus},
        {"cross-references", "@I11@", "@I10@", 0, broerEnZus},
        {"without at signs", "I11", "i10", 0, broerEnZus},
        {"leading zeros", "@I0011@", "010", 0, broerEnZus},
        {"same person", "30", "30", 0, "zu Dam, Jos\xe9\n"},
        {"not connected", "30", "10", 1, "Geen relatie gevonden.\n"},
        {"person not in the file", "40", "10", 1, "Geen relatie gevonden.\n"},
    };
    for (const auto& g : gevallen) {
        const auto uit =
            VoerUit(Q(Cli) + " relatie " + Q(map / "boom.ged") + " " + Q(g.van) + " " + Q(g.met));
        EXPECT_EQ(uit.code, g.code) << g.naam;
        EXPECT_EQ(uit.tekst, g.tekst) << g.naam;
    }
}

// Two records numbered 1 and one without a number: the tool takes each by its whole
// cross-reference, with or without at signs, and the number for the first of that number; the
// named relation and the chart show a person's cross-reference where its number is not its own.
TEST(CliRelatie, PersonsKnownByTheirCrossReference) {
    // A1 and B1 both carry the number 1 and KIND carries none. I2 has no record of its own and is
    // known just as the child in F2.
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged",
                   "0 @A1@ INDI\n1 NAME Anna /Aa/\n0 @B1@ INDI\n1 NAME Bert /Bee/\n"
                   "0 @KIND@ INDI\n0 @F1@ FAM\n1 HUSB @B1@\n1 CHIL @KIND@\n0 @F2@ FAM\n"
                   "1 WIFE @A1@\n1 CHIL @I2@\n");
    const std::string boom = Q(map / "boom.ged");
    // KIND has no NAME, so the report says "onbekend". The sentence has to tell such persons apart
    // and adds the cross-reference, because there is no number to show.
    const std::string bertKind =
        "Bee, Bert\nparent of onbekend\nVerwantschap: Bert Bee is de ouder van onbekende persoon "
        "#@KIND@: bloedverwant in de 1e graad, rechte lijn.\n";
    // "B1" must reach Bert by his whole cross-reference, since its number 1 would lead to Anna.
    // "C1" matches no record, so its number counts and gives Anna, the first with 1. "KINDJE" has
    // neither a match nor a number and is refused with 2.
    const struct {
        const char* naam;
        std::string van, met;
        int code;
        std::string tekst;
    } gevallen[] = {
        {"with at signs", "@B1@", "@KIND@", 0, bertKind},
        {"without", "B1", "KIND", 0, bertKind},
        {"the number is the first", "1", "2", 0,
         "Aa, Anna\nparent of onbekend\nVerwantschap: Anna Aa is de ouder van onbekende persoon "
         "#2: bloedverwant in de 1e graad, rechte lijn.\n"},
        {"another spelling of the number", "C1", "I2", 0,
         "Aa, Anna\nparent of onbekend\nVerwantschap: Anna Aa is de ouder van onbekende persoon "
         "#2: bloedverwant in de 1e graad, rechte lijn.\n"},
        {"no such cross-reference", "KINDJE", "1", 2, ""},
    };
    for (const auto& g : gevallen) {
        const auto uit =
            VoerUit(Q(Cli) + " relatie --verwantschap " + boom + " " + Q(g.van) + " " + Q(g.met));
        EXPECT_EQ(uit.code, g.code) << g.naam;
        EXPECT_EQ(uit.tekst, g.tekst) << g.naam;
    }
    const auto schema =
        VoerUit(Q(Cli) + " relatie --schema " + Q(map / "schema.svg") + " " + boom + " KIND 1");
    // KIND descends from Bert, and 1 is Anna, so there is no relation; the chart is still written
    // and shows both persons.
    EXPECT_EQ(schema.code, 1);
    const std::string svg = LeesBestand(map / "schema.svg");
    EXPECT_NE(svg.find(">#@KIND@<"), std::string::npos);
    // The brackets of the surrounding tags are part of the search, so the label must be exactly
    // "#1": Anna is the first with that number and is shown by it, while KIND needs the
    // cross-reference.
    EXPECT_NE(svg.find(">#1<"), std::string::npos);
    SchrijfBestand(map / "paren.txt", "B1 KIND\nNIEMAND 1\n");
    const auto paren = VoerUit(Q(Cli) + " relaties " + boom + " " + Q(map / "paren.txt"));
    // The second pair names someone unknown, which decides the exit code, yet the answer to the
    // first pair stays on standard output.
    EXPECT_EQ(paren.code, 2);
    EXPECT_EQ(paren.tekst, "Bee, Bert\nparent of onbekend\n\n");
}

TEST(CliRelatie, PrefixFileFromTheOption) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    SchrijfBestand(map / "vz.txt", "zu\n");
    const auto uit = VoerUit(Q(Cli) + " relatie --voorzetsels " + Q(map / "vz.txt") + " " +
                             Q(map / "boom.ged") + " 30 30");
    EXPECT_EQ(uit.code, 0);
    // With the built-in prefixes this person is "zu Dam, Jos\xe9"; with "zu" in the list the
    // prefix moves behind the first name. The 8-bit byte stays as it was read.
    EXPECT_EQ(uit.tekst, "Dam, Jos\xe9 zu\n");
}

// An existing file of the name the ".txt" rule makes is replaced only when asked.
TEST(CliRelatie, WritesTheReportFileAsSavingDoes) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    std::filesystem::create_directory(map / "map.d");
    // Longer than the reports that replace it, so a save that wrote over the start without
    // shortening the file would leave a tail and fail the comparison.
    SchrijfBestand(map / "map.d/verslag.txt", "eerder verslag, veel langer dan het nieuwe\r\n");
    // The rows share one folder and run in order: the second replaces the report the first has
    // just written. The last one shows that "no relation" is saved too, although it ends with 1.
    const struct {
        const char* naam;
        std::string personen, gevraagd, geschreven, inhoud;
        int code;
    } gevallen[] = {
        {"replaces extension", "11 10", "map.d/verslag.doc", "map.d/verslag.txt",
         "Jansen, Piet\r\nchild of Berg, Marie van den\r\nparent of Jansen, Anna\r\n", 0},
        {"adds extension", "30 30", "map.d/verslag", "map.d/verslag.txt", "zu Dam, Jos\xe9\r\n", 0},
        {"no relation", "30 10", "geen", "geen.txt", "Geen relatie gevonden.\r\n", 1},
    };
    for (const auto& g : gevallen) {
        const std::string fout = map / "fout.txt";
        const auto uit = VoerUit(Q(Cli) + " relatie --overschrijven -o " + Q(map / g.gevraagd) +
                                     " " + Q(map / "boom.ged") + " " + g.personen,
                                 fout);
        EXPECT_EQ(uit.code, g.code) << g.naam;
        // The saved report ends its lines with CR LF, where standard output has a bare line feed.
        EXPECT_EQ(LeesBestand(map / g.geschreven), g.inhoud) << g.naam;
        // Standard error holds the path that was really written and nothing else, so the user
        // learns what the extension rule made of the name: "verslag.doc" is announced as
        // "verslag.txt".
        EXPECT_EQ(LeesBestand(fout), (map / g.geschreven) + "\n") << g.naam;
    }
}

// The chart beside the report: standard output exactly as without it, the file replaced
// safely, and only an SVG name taken.
TEST(CliRelatie, WritesTheChartBesideTheReport) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    // The folder's name ends in ".svg", so it passes the check on the extension and reaches the
    // one that refuses folders.
    std::filesystem::create_directory(map / "map.svg");
    SchrijfBestand(map / "oud.svg", "ouder schema");
    // The chart is UTF-8, whatever the tree uses: the single byte \xe9 of the file is expected as
    // \xc3\xa9. The extension is compared without regard to case, and "SCHEMA2.SVG" keeps the
    // spelling given.
    const struct {
        const char* naam;
        std::string personen, schema;
        int code;
        std::vector<std::string> inhoud;  // parts of the chart, in order; none: nothing written
        const char* melding;              // part of standard error
    } gevallen[] = {
        {"a relation",
         "11 10",
         "schema.svg",
         0,
         {"<svg", "Jansen, Piet", "#11", "Berg, Marie van den", "#15", "Jansen, Anna", "#10"},
         "schema.svg"},
        {"the file's 8-bit name, replacing a chart",
         "30 30",
         "oud.svg",
         0,
         {"zu Dam, Jos\xc3\xa9", "#30"},
         "oud.svg"},
        {"upper case extension", "11 10", "SCHEMA2.SVG", 0, {"Jansen, Anna"}, "SCHEMA2.SVG"},
        {"no relation",
         "30 10",
         "geen.svg",
         1,
         {"Geen relatie gevonden.", "zu Dam, Jos\xc3\xa9", "Jansen, Anna"},
         "geen.svg"},
        {"a PNG name", "11 10", "schema.png", 2, {}, "alleen als SVG"},
        {"no extension", "11 10", "schema", 2, {}, "alleen als SVG"},
        {"a folder", "11 10", "map.svg", 2, {}, "dat is een map"},
    };
    for (const auto& g : gevallen) {
        const std::string fout = map / "fout.txt";
        const std::string personen = " " + Q(map / "boom.ged") + " " + g.personen;
        // The same question without the option gives the text to compare with, so the test does
        // not depend on the wording of the report.
        const auto zonder = VoerUit(Q(Cli) + " relatie" + personen);
        const auto uit =
            VoerUit(Q(Cli) + " relatie --schema " + Q(map / g.schema) + personen, fout);
        EXPECT_EQ(uit.code, g.code) << g.naam;
        EXPECT_NE(LeesBestand(fout).find(g.melding), std::string::npos)
            << g.naam << ": " << LeesBestand(fout);
        if (g.inhoud.empty()) {
            EXPECT_EQ(uit.tekst, "") << g.naam;
            // Asks for a regular file rather than for existence, because "map.svg" does exist, as
            // the folder made above.
            EXPECT_FALSE(std::filesystem::is_regular_file(map / g.schema)) << g.naam;
            continue;
        }
        EXPECT_EQ(uit.tekst, zonder.tekst) << g.naam;
        const std::string svg = LeesBestand(map / g.schema);
        // Searching goes on from the last match, so the parts must appear in this order: the
        // persons along the path with their numbers behind their names.
        std::size_t plaats = 0;
        for (const std::string& deel : g.inhoud) {
            plaats = svg.find(deel, plaats);
            // Ends the test at the first part that is missing; `plaats` would then be npos and the
            // parts after it would fail as well.
            ASSERT_NE(plaats, std::string::npos) << g.naam << ": " << deel;
        }
    }

    // A file that declares ANSEL: its names as the windows show them, each mark composed with
    // the letter after it, not read as Windows-1252.
    SchrijfBestand(map / "ansel.ged",
                   "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Hans /M\xe8uller/\n0 @I2@ INDI\n"
                   "1 NAME Eva /Bos/\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n");
    const auto ansel = VoerUit(Q(Cli) + " relatie --schema " + Q(map / "ansel.svg") + " " +
                               Q(map / "ansel.ged") + " 1 2");
    EXPECT_EQ(ansel.code, 0);
    // The file has the mark before its letter: \xe8 and "u" together become U+00FC, in UTF-8
    // \xc3\xbc. Read as Windows-1252, \xe8 would be a letter by itself and the "u" would follow
    // unchanged.
    EXPECT_NE(LeesBestand(map / "ansel.svg").find("M\xc3\xbcller, Hans"), std::string::npos)
        << LeesBestand(map / "ansel.svg");
}

// A name that sets a direction of its own is set off from the caption's words in the chart;
// the report and the sentence the tool prints keep the file's bytes.
TEST(CliRelatie, TheChartSetsOffANameThatSetsADirection) {
    TijdelijkeMap map;
    // RIGHT-TO-LEFT OVERRIDE, FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE. The first reverses
    // what follows it on the line; the other two enclose a piece of text so that such an effect
    // ends with it.
    const std::string rlo = "\u202E", fsi = "\u2068", pdi = "\u2069";
    SchrijfBestand(map / "rlo.ged", "0 @I1@ INDI\n1 NAME Jan /Aa" + rlo +
                                        "/\n1 SEX M\n0 @I2@ INDI\n1 NAME Eva /Bos/\n"
                                        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n");
    const auto uit = VoerUit(Q(Cli) + " relatie --verwantschap --schema " + Q(map / "rlo.svg") +
                             " " + Q(map / "rlo.ged") + " 1 2");
    EXPECT_EQ(uit.code, 0);
    // On standard output the name carries its override and nothing around it: a program that reads
    // the sentence gets the name as the file has it.
    EXPECT_NE(uit.tekst.find("Verwantschap: Jan Aa" + rlo + " is de partner van Eva Bos."),
              std::string::npos)
        << uit.tekst;
    const std::string svg = LeesBestand(map / "rlo.svg");
    // The closing isolate comes straight after the name, before " is de partner van", so those
    // words keep their own direction. The search ends there and says nothing about Eva's name.
    EXPECT_NE(svg.find(fsi + "Jan Aa" + rlo + pdi + " is de partner van"), std::string::npos)
        << svg;
}

TEST(CliRelatie, ErrorsAndExitCodes) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    SchrijfBestand(map / "brief.ged", "Geen stamboom\n");
    const std::string boom = Q(map / "boom.ged");
    const std::string fout = map / "fout.txt";
    // "99999999999999999999" does not fit in 64 bits, and must be reported as out of range rather
    // than wrap to some valid number. "-5" is taken as a person and not as an option, so its
    // message is about the person.
    const struct {
        const char* naam;
        std::string argumenten;
        int code;
        const char* melding;  // part of standard error
        // Empty for errors found before there is an answer. In the last row the report is already
        // printed when saving fails, so its text is there although the exit code is 2.
        const char* tekst;    // standard output
    } gevallen[] = {
        {"zero", "relatie " + boom + " 0 10", 2, "ligt niet tussen 1 en 75000", ""},
        {"above the range", "relatie " + boom + " 10 @I75001@", 2, "ligt niet tussen 1 en 75000",
         ""},
        {"huge", "relatie " + boom + " 99999999999999999999 10", 2, "ligt niet tussen", ""},
        {"negative", "relatie " + boom + " -5 10", 2, "Ongeldige persoon", ""},
        {"a name", "relatie " + boom + " Jan 10", 2, "Ongeldige persoon", ""},
        {"letters after digits", "relatie " + boom + " 10 I1x", 2, "Ongeldige persoon", ""},
        {"too few", "relatie " + boom + " 10", 2, "Gebruik", ""},
        {"too many", "relatie " + boom + " 10 11 12", 2, "Gebruik", ""},
        {"unknown option", "relatie --snel " + boom + " 10 11", 2, "Onbekende optie", ""},
        {"-o without value", "relatie " + boom + " 10 11 -o", 2, "-o verwacht", ""},
        {"missing file", "relatie " + Q(map / "weg.ged") + " 10 11", 2, "No such file", ""},
        {"not gedcom", "relatie " + Q(map / "brief.ged") + " 10 11", 3,
         "Het bestandsformaat is niet juist.", ""},
        {"report folder missing", "relatie -o " + Q(map / "weg/verslag") + " " + boom + " 30 30", 2,
         "No such file", "zu Dam, Jos\xe9\n"},
    };
    for (const auto& g : gevallen) {
        const auto uit = VoerUit(Q(Cli) + " " + g.argumenten, fout);
        EXPECT_EQ(uit.code, g.code) << g.naam;
        EXPECT_EQ(uit.tekst, g.tekst) << g.naam;
        EXPECT_NE(LeesBestand(fout).find(g.melding), std::string::npos)
            << g.naam << ": " << LeesBestand(fout);
    }
}

// A name of which the report's or the chart's rule leaves only the extension would give a hidden
// file no one asked for: both are refused the same way, before the tree is read, and nothing is
// written.
TEST(CliRelatie, ANameThatIsOnlyTheExtensionIsRefused) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    std::filesystem::create_directory(map / "sub");
    const std::string fout = map / "fout.txt";
    // ".doc" shows that the rule is applied before the check: its extension is replaced and just
    // ".txt" remains. The two rows without a message are ordinary names that must still be
    // accepted.
    const struct {
        const char* optie;
        const char* naam;
        const char* melding;  // empty: written
    } gevallen[] = {
        {"-o", ".txt", "Ongeldige naam voor het verslag: '.txt' wordt alleen \".txt\"."},
        {"-o", "sub/", "Ongeldige naam voor het verslag: 'sub/' wordt alleen \".txt\"."},
        {"-o", ".doc", "Ongeldige naam voor het verslag: '.doc' wordt alleen \".txt\"."},
        {"--schema", ".svg", "Ongeldige naam voor het schema: '.svg' wordt alleen \".svg\"."},
        {"--schema", "sub/.SVG",
         "Ongeldige naam voor het schema: 'sub/.SVG' wordt alleen \".svg\"."},
        {"--schema", "a.svg", ""},
        {"-o", "a", ""},
    };
    for (const auto& g : gevallen) {
        const std::string wat = std::string(g.optie) + " " + g.naam;
        // Runs inside the folder, so the names reach the tool exactly as in the table. They are
        // not quoted and must therefore hold nothing the shell would interpret.
        const auto uit = VoerUit("cd " + Q(map.Pad().string()) + " && " + Q(Cli) + " relatie " +
                                     g.optie + " " + g.naam + " boom.ged 11 10",
                                 fout);
        const std::string melding = LeesBestand(fout);
        if (*g.melding == '\0') {
            EXPECT_EQ(uit.code, 0) << wat << ": " << melding;
            continue;
        }
        EXPECT_EQ(uit.code, 2) << wat;
        EXPECT_EQ(uit.tekst, "") << wat;
        // The first line must match in full, as it quotes the name given and what would become of
        // it; the usage text follows on later lines.
        EXPECT_EQ(melding.substr(0, melding.find('\n')), g.melding) << wat;
        EXPECT_NE(melding.find("Gebruik:"), std::string::npos) << wat;
        // Looks for the hidden files of both rules after a refusal, not just for the one this row
        // could have made.
        for (const char* verborgen : {".txt", ".svg", "sub/.txt", "sub/.SVG"}) {
            EXPECT_FALSE(std::filesystem::exists(map / verborgen)) << wat << ": " << verborgen;
        }
    }
}

// A file numbered as a large online service numbers it: the tool takes the file's own numbers,
// and a number that names nobody is a person without names and links.
TEST(CliRelatie, TakesTheFilesOwnNumbersOfAnySize) {
    TijdelijkeMap map;
    // The wife in F1 has a number of 21 digits, too large for 64 bits, and no record of her own.
    // Person 7 shows that a small number still works among the large ones.
    SchrijfBestand(map / "online.ged",
                   "0 HEAD\n"
                   "0 @I152733931767@ INDI\n1 NAME Anna /Jansen/\n"
                   "0 @I152733931768@ INDI\n1 NAME Jan /Jansen/\n"
                   "0 @I7@ INDI\n1 NAME Kees /Klein/\n"
                   "0 @F1@ FAM\n1 HUSB @I152733931768@\n1 WIFE @I999999999999999999999@\n"
                   "1 CHIL @I152733931767@\n"
                   "0 TRLR\n");
    const std::string dochter = "Jansen, Anna\nchild of Jansen, Jan\n";
    // A number that names nobody is still a person here: 123 and 0123 are the same one and give a
    // relation of one line, while 123 and 124 are two persons without a relation. Even 0 is
    // accepted, where a file with ordinary numbers refuses it as out of range.
    const struct {
        const char* naam;
        std::string van, met;
        int code;
        std::string tekst;
    } gevallen[] = {
        {"cross-references", "@I152733931767@", "@I152733931768@", 0, dochter},
        {"digits and leading zeros", "152733931767", "I0152733931768", 0, dochter},
        {"a small number of the file", "7", "7", 0, "Klein, Kees\n"},
        {"a parent known only from the family", "@I152733931767@", "999999999999999999999", 0,
         "Jansen, Anna\nchild of onbekend\n"},
        {"a number that names nobody", "123", "@I152733931767@", 1, "Geen relatie gevonden.\n"},
        {"the same nobody twice", "123", "0123", 0, "onbekend\n"},
        {"two different nobodies", "123", "124", 1, "Geen relatie gevonden.\n"},
        {"zero names nobody here", "0", "0", 0, "onbekend\n"},
    };
    for (const auto& g : gevallen) {
        const auto uit =
            VoerUit(Q(Cli) + " relatie " + Q(map / "online.ged") + " " + Q(g.van) + " " + Q(g.met));
        EXPECT_EQ(uit.code, g.code) << g.naam;
        EXPECT_EQ(uit.tekst, g.tekst) << g.naam;
    }
}

// Family records read before the file turns out to be renumbered keep the numbers they name,
// in order; those beyond 32 bits are kept as text beside them, each standing for its own
// person even when it names nobody in the file.
TEST(CliRelatie, LongNumbersNamedBeforeTheRenumberingKeepTheirPersons) {
    TijdelijkeMap map;
    // Both families come before I100000, the first number above 75000. Of the numbers they name,
    // 3000000001 and 4000000002 lie below 2^32 = 4294967296 and 5000000003 above it, so both ways
    // of keeping a number are used.
    SchrijfBestand(map / "lang.ged",
                   "0 HEAD\n"
                   "0 @F1@ FAM\n1 HUSB @I3000000001@\n1 WIFE @I4000000002@\n1 CHIL @I1@\n"
                   "0 @F2@ FAM\n1 HUSB @I5000000003@\n1 CHIL @I3000000001@\n"
                   "0 @I1@ INDI\n1 NAME Kind /Klein/\n"
                   "0 @I100000@ INDI\n1 NAME Ver /Weg/\n"
                   "0 TRLR\n");
    // The first row passes from the long number through 3000000001 to person 1, which needs the
    // links of F2 and F1 to meet in the same person. The last one goes down to that person and
    // then to the partner, so a mix-up of the unnamed persons would change the answer.
    const struct {
        const char* van;
        const char* met;
        std::string tekst;
    } gevallen[] = {
        {"5000000003", "1", "onbekend\nparent of onbekend\nparent of Klein, Kind\n"},
        {"1", "4000000002", "Klein, Kind\nchild of onbekend\n"},
        {"4000000002", "3000000001", "onbekend\npartner of onbekend\n"},
        {"5000000003", "4000000002", "onbekend\nparent of onbekend\npartner of onbekend\n"},
    };
    for (const auto& g : gevallen) {
        const auto uit =
            VoerUit(Q(Cli) + " relatie " + Q(map / "lang.ged") + " " + g.van + " " + g.met);
        EXPECT_EQ(uit.code, 0) << g.van << " " << g.met;
        EXPECT_EQ(uit.tekst, g.tekst) << g.van << " " << g.met;
    }
}

// The range check needs the file: it comes after the file is read, so a file error wins.
TEST(CliRelatie, RangeIsCheckedAfterTheFileIsRead) {
    TijdelijkeMap map;
    const std::string fout = map / "fout.txt";
    EXPECT_EQ(VoerUit(Q(Cli) + " relatie " + Q(map / "weg.ged") + " 10 75001", fout).code, 2);
    // A number out of range would also give 2, so the exit code alone does not show which error
    // won; the message does.
    EXPECT_NE(LeesBestand(fout).find("No such file"), std::string::npos) << LeesBestand(fout);
    SchrijfBestand(map / "brief.ged", "Geen stamboom\n");
    // Here the code is enough: 3 is for a file that is no GEDCOM, where the 0 would have given 2.
    EXPECT_EQ(VoerUit(Q(Cli) + " relatie " + Q(map / "brief.ged") + " 0 1", fout).code, 3);
}

// The ".txt" rule may turn the name given into that of a file the user never named; the tree
// being read is never a target, under any name; a name that leaves only ".txt" is no name.
TEST(CliRelatie, ReportFileNeverReplacesAFileUnasked) {
    // The report as saved, with CR LF; it is what notities.txt must hold in the rows where
    // replacing is allowed.
    const std::string verslag =
        "Jansen, Piet\r\nchild of Berg, Marie van den\r\nparent of Jansen, Anna\r\n";
    const std::string ander = "een ander bestand\r\n";
    // A name typed in full, as "notities.txt", counts as asked for. "notities.ged" becomes the
    // same name through the rule and then needs --overschrijven. For the tree itself that option
    // changes the message, not the refusal.
    const struct {
        const char* naam;
        std::string argumenten;  // run in the folder, which holds boom.ged, stamboom.txt (the
                                 // tree again), notities.txt, link.txt -> stamboom.txt and
                                 // hard.txt, a hard link of stamboom.txt
        int code;
        const char* melding;
        std::string notities;  // notities.txt afterwards
    } gevallen[] = {
        {"rule made an existing name", "-o notities.ged boom.ged 11 10", 2, "--overschrijven",
         ander},
        {"rule made an existing name, --overschrijven",
         "-o notities.ged --overschrijven boom.ged 11 10", 0, "notities.txt", verslag},
        {"name as given is replaced", "-o notities.txt boom.ged 11 10", 0, "notities.txt", verslag},
        {"rule made the tree's name", "-o stamboom stamboom.txt 11 10", 2, "--overschrijven",
         ander},
        {"rule made the tree's name, --overschrijven",
         "--overschrijven -o stamboom stamboom.txt 11 10", 2, "geopende GedCombestand", ander},
        {"the tree by its own name", "-o stamboom.txt stamboom.txt 11 10", 2,
         "geopende GedCombestand", ander},
        {"the tree through a link", "-o link.txt stamboom.txt 11 10", 2, "geopende GedCombestand",
         ander},
        {"the tree through a hard link", "-o hard.txt stamboom.txt 11 10", 2,
         "geopende GedCombestand", ander},
        {"empty name", "-o '' boom.ged 11 10", 2, "Ongeldige naam", ander},
        {"dot", "-o . boom.ged 11 10", 2, "Ongeldige naam", ander},
        {"folder", "-o map/ boom.ged 11 10", 2, "Ongeldige naam", ander},
        {"hidden", "-o .verborgen boom.ged 11 10", 2, "Ongeldige naam", ander},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // A new folder for each row, because some rows replace notities.txt and the next one must
        // find it with its old text.
        TijdelijkeMap map;
        SchrijfBestand(map / "boom.ged", BroerEnZus);
        SchrijfBestand(map / "stamboom.txt", BroerEnZus);
        SchrijfBestand(map / "notities.txt", ander);
        std::filesystem::create_directory(map / "map");
        // The target is relative and is resolved from the folder of the link itself, not from the
        // working directory of the test.
        std::filesystem::create_symlink("stamboom.txt", map / "link.txt");
        std::filesystem::create_hard_link(map / "stamboom.txt", map / "hard.txt");
        const std::string fout = map / "fout.txt";
        const auto uit = VoerUit(
            "cd " + Q(map.Pad().string()) + " && " + Q(Cli) + " relatie " + g.argumenten, fout);
        EXPECT_EQ(uit.code, g.code);
        EXPECT_NE(LeesBestand(fout).find(g.melding), std::string::npos) << LeesBestand(fout);
        EXPECT_EQ(LeesBestand(map / "notities.txt"), g.notities);
        EXPECT_EQ(LeesBestand(map / "stamboom.txt"), BroerEnZus);
        // Comparing bytes would not notice a link that had been replaced by a separate file; this
        // checks that the name is still a link.
        EXPECT_TRUE(std::filesystem::is_symlink(map / "link.txt"));
        // stamboom.txt and hard.txt are two names of one file. Had a save put a new file in the
        // place of either, the count would drop to 1.
        EXPECT_EQ(std::filesystem::hard_link_count(map / "stamboom.txt"), 2u);
        for (const char* kaal : {".txt", "map/.txt"}) {
            EXPECT_FALSE(std::filesystem::exists(map / kaal)) << kaal;
        }
    }
}

#ifndef _WIN32
// Standard output that takes nothing: the system's reason, exit 2, and the report file still
// saved.
TEST(CliRelatie, FailedStandardOutputIsReported) {
    const struct {
        const char* naam;
        const char* omleiding;  // "" for a pipe whose reader is gone
        // The errno value whose text the message must contain.
        int reden;
    } gevallen[] = {
        {"full disk", ">/dev/full", ENOSPC},
        {"closed", ">&-", EBADF},
        {"broken pipe", "", EPIPE},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TijdelijkeMap map;
        SchrijfBestand(map / "boom.ged", BroerEnZus);
        const std::string fout = map / "fout.txt";
        // Standard output is what is put out of order here, so the command is run with std::system
        // and redirects its own errors, instead of through VoerUit, which would read that output.
        std::string opdracht = Q(Cli) + " relatie -o " + Q(map / "verslag") + " " +
                               Q(map / "boom.ged") + " 11 10 2>" + Q(fout);
        int pijp[2] = {-1, -1};
        if (*g.omleiding == '\0') {
            ASSERT_EQ(pipe(pijp), 0);
            // With the reading end closed before the tool starts, its output has nowhere to go and
            // the write fails with EPIPE. The shell inherits the writing end, and ">&" with its
            // number makes it the tool's standard output.
            close(pijp[0]);
            opdracht += " >&" + std::to_string(pijp[1]);
        } else {
            opdracht += std::string(" ") + g.omleiding;
        }
        const int status = std::system(opdracht.c_str());
        if (pijp[1] >= 0) {
            close(pijp[1]);
        }
        // Writing to a pipe without a reader raises SIGPIPE, which by default ends a process
        // before it can report anything. If the shell outlives such a tool it gives 128 + 13 = 141
        // instead, which the check on 2 catches.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_NE(LeesBestand(fout).find(std::strerror(g.reden)), std::string::npos)
            << LeesBestand(fout);
        // The report file must be complete although the same report could not be printed.
        EXPECT_EQ(LeesBestand(map / "verslag.txt"),
                  "Jansen, Piet\r\nchild of Berg, Marie van den\r\nparent of Jansen, Anna\r\n");
    }
}
#endif

// On every real-shaped tree the tool answers as the program's own search and report do.
TEST(CliRelatie, RealFilesAnswerAsTheProgramDoes) {
    for (const auto& bestand : test::Stambomen()) {
        const std::string pad = bestand.string();
        // The tables are made anew for each tree, so no names, families or numbers of the tree
        // before are left in them.
        NaamTabellen namen;
        FamilieList familie;
        VoorzetselLijst voorzetsels;
        voorzetsels.StandaardVoorzetsels();
        PersoonsNummers nummers;
        test::OpnameVolger venster;
        // Every real tree opens, whatever its encoding, line ends or numbers.
        ASSERT_TRUE(LeesGedcomBestand(pad, {namen, familie, voorzetsels, &nummers}, venster))
            << pad;
        SorteerPersoonRegels(venster.Regels);
        // Must stop the test: front() and back() below may not be called on an empty list.
        ASSERT_FALSE(venster.Regels.empty()) << pad;
        const auto& regels = venster.Regels;
        // The search works with slots, the places persons have in the tables, while the tool is
        // given the file's own numbers; `nummers` translates both ways.
        const auto slot = [&](const std::string& regel) { return nummers.SlotVanRegel(regel); };
        const std::int32_t eerste = slot(regels.front());
        // First, middle and last of the sorted list give three pairs spread over the tree. In a
        // list of one line, size() / 2 is 0 and all three are the same person.
        const std::int32_t midden = slot(regels[regels.size() / 2]);
        const std::int32_t laatste = slot(regels.back());
        auto tabel = std::make_unique<ZoekTabel>();
        for (const auto& [van, met] :
             {std::pair{eerste, laatste}, std::pair{midden, eerste}, std::pair{laatste, midden}}) {
            test::StilleStatus status;
            // One table serves the searches of a tree, so what the last one left has to go before
            // the next. The report is built from this table and must be taken before it is reset
            // again.
            tabel->Reset();
            const ZoekUitkomst uitkomst = ZoekRelatie(van, met, familie, *tabel, status);
            std::string verwacht;
            for (const std::string& regel : VerslagRegels(*tabel, namen, van, uitkomst)) {
                verwacht += regel + "\n";
            }
            // The tool takes the file's own numbers.
            const auto uit = VoerUit(Q(Cli) + " relatie " + Q(pad) + " @I" +
                                     nummers.NummerTekst(van) + "@ " + nummers.NummerTekst(met));
            // A relation that is not found gives 1, which is an answer and not an error. One
            // person was passed as "@I...@" and the other as a bare number, so both spellings are
            // tried on real files.
            EXPECT_EQ(uit.code, uitkomst.Gevonden ? 0 : 1) << pad << " " << van << " " << met;
            // Compared byte for byte, so the text for "no relation" and names in the encoding of
            // the file must agree with the program's report as well.
            EXPECT_EQ(uit.tekst, verwacht) << pad << " " << van << " " << met;
        }
    }
}

}  // namespace
}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// verwantis-cli personen: output, prefixes and exit codes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "Instellingen.h"
#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

using test::LeesBestand;
using test::SchrijfBestand;
using test::TijdelijkeMap;
using test::VoerUit;

// The path of the tool under test, set by the build. The commands below wrap it in single quotes
// for the shell, so it may hold spaces but no single quote.
const std::string Cli = VERWANTIS_CLI;

// The file lists person 2 first and the output starts with person 1, which shows the sorting: Boer
// comes before Dam because "de" and "van" move behind the first name. The byte \xe9 has to come
// out as that one byte, not as UTF-8.
TEST(CliPersonen, PrintsTheSortedEntriesWithTheirBytesAsRead) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged",
                   "0 HEAD\r\n0 @I2@ INDI\r\n1 NAME Jos\xe9 /van Dam/\r\n0 @I1@ INDI\r\n"
                   "1 NAME Anna /de Boer/\r\n0 TRLR\r\n");
    const auto uit = VoerUit("'" + Cli + "' personen '" + (map / "boom.ged") + "'");
    EXPECT_EQ(uit.code, 0);
    EXPECT_EQ(uit.tekst, "Boer, Anna de #1\nDam, Jos\xe9 van #2\n");
}

// One person with two names gives two lines, both with #1. With "zu" as the whole list, "zu Berg"
// becomes "Berg, Piet zu", while "de", which the built-in table knows, now stays in front of Boer.
// If the option added to the table, Boer would be split as well.
TEST(CliPersonen, PrefixFileFromTheOptionReplacesTheBuiltInTable) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", "0 @I1@ INDI\n1 NAME Anna /de Boer/\n1 NAME Piet /zu Berg/\n");
    SchrijfBestand(map / "vz.txt", "zu\n");
    const auto uit = VoerUit("'" + Cli + "' personen --voorzetsels '" + (map / "vz.txt") + "' '" +
                             (map / "boom.ged") + "'");
    EXPECT_EQ(uit.code, 0);
    EXPECT_EQ(uit.tekst, "Berg, Piet zu #1\nde Boer, Anna #1\n");
}

#ifndef _WIN32
// An installed tool's folder belongs to the system: a user's own list in their configuration
// folder comes first, and the option comes before that.
TEST(CliPersonen, AUsersOwnPrefixFileComesFirst) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", "0 @I1@ INDI\n1 NAME Anna /de Boer/\n1 NAME Piet /zu Berg/\n");
    std::filesystem::create_directory(map / "verwantis");
    SchrijfBestand(map / "verwantis/Voorzetsels.txt", "zu\n");
    SchrijfBestand(map / "vz.txt", "de\n");
    // The variable is set for this one command, so the tool looks in the temporary folder and the
    // configuration of whoever runs the tests has no influence.
    const std::string omgeving = "XDG_CONFIG_HOME='" + map.Pad().string() + "' '" + Cli + "' ";
    const std::string boom = " '" + (map / "boom.ged") + "'";
    EXPECT_EQ(VoerUit(omgeving + "personen" + boom).tekst, "Berg, Piet zu #1\nde Boer, Anna #1\n");
    // The folder's list holds "zu" and the option's list "de". Now Boer is split and "zu Berg" is
    // not, so the option's list replaces the user's list instead of being joined to it.
    EXPECT_EQ(VoerUit(omgeving + "personen --voorzetsels '" + (map / "vz.txt") + "'" + boom).tekst,
              "Boer, Anna de #1\nzu Berg, Piet #1\n");
}

// A renumbered tree is read in one pass, so a source that can be read only once lists what the
// file lists.
TEST(CliPersonen, ARenumberedTreeFromAPipeReadsAsFromAFile) {
    TijdelijkeMap map;
    // Both numbers are far above what 32 bits hold, and the family names them again after the
    // persons. The tool must print them in full without going back to the start of its input.
    SchrijfBestand(map / "boom.ged",
                   "0 @I152733931767@ INDI\n1 NAME Anna /Jansen/\n0 @I152733931768@ INDI\n"
                   "1 NAME Jan /Jansen/\n0 @F1@ FAM\n1 HUSB @I152733931768@\n"
                   "1 CHIL @I152733931767@\n");
    const std::string boom = "'" + (map / "boom.ged") + "'";
    const std::string fifo = map / "fifo";
    // Must succeed before the commands run: without the FIFO, the shell's ">" in the last command
    // would make a regular file of that name and the test would no longer read from a pipe.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string verwacht = "Jansen, Anna #152733931767\nJansen, Jan #152733931768\n";
    // The same tree by its path, through a pipe, as redirected standard input and through a named
    // pipe. In the last one cat runs in the background, because opening a FIFO for writing waits
    // until a reader opens it.
    for (const std::string& opdracht :
         {"'" + Cli + "' personen " + boom, "cat " + boom + " | '" + Cli + "' personen /dev/stdin",
          "'" + Cli + "' personen /dev/stdin < " + boom,
          "cat " + boom + " > '" + fifo + "' & '" + Cli + "' personen '" + fifo + "'"}) {
        const auto uit = VoerUit(opdracht);
        EXPECT_EQ(uit.code, 0) << opdracht;
        EXPECT_EQ(uit.tekst, verwacht) << opdracht;
    }
}

// The heap may reserve address space ahead for large trees, but never so much that a limit on
// it (ulimit -v) refuses a small tree the limit leaves ample room for.
TEST(CliPersonen, ASmallTreeLoadsUnderALimitOnAddressSpace) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any such limit";
#else
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", "0 @I1@ INDI\n1 NAME Anna /Jansen/\n");
    // ulimit -v counts in units of 1024 bytes, so this is a little under 200 MiB. The limit holds
    // for the shell that popen starts and for the tool it runs, not for the test itself; "&&"
    // keeps the tool from running when the limit could not be set.
    const auto uit =
        VoerUit("ulimit -v 200000 && '" + Cli + "' personen '" + (map / "boom.ged") + "'");
    EXPECT_EQ(uit.code, 0);
    EXPECT_EQ(uit.tekst, "Jansen, Anna #1\n");
#endif
}
#endif

TEST(CliPersonen, ErrorsAndExitCodes) {
    TijdelijkeMap map;
    SchrijfBestand(map / "brief.ged", "Geen stamboom\n");
    // The first line has a 0 as a GEDCOM record would, after spaces, but a full stop follows it. A
    // check that looked just for a leading 0 would take this text for a tree.
    SchrijfBestand(map / "licentie.txt", "  0. Definitions.\n\n  1. Source Code.\n");
    const std::string fout = map / "fout.txt";
    const struct {
        const char* naam;
        std::string argumenten;
        int code;
        // An empty text is found in whatever was written, so the directory case checks the exit
        // code and the empty standard output but not the wording.
        const char* melding;  // part of standard error
    } gevallen[] = {
        {"missing file", "personen '" + (map / "weg.ged") + "'", 2, "No such file"},
        {"directory", "personen '" + map.Pad().string() + "'", 2, ""},
        {"not gedcom", "personen '" + (map / "brief.ged") + "'", 3,
         "Het bestandsformaat is niet juist."},
        {"a text whose lines start with 0 but hold no record",
         "personen '" + (map / "licentie.txt") + "'", 3, "Het bestandsformaat is niet juist."},
        {"no file", "personen", 2, "Gebruik"},
        {"two files", "personen a.ged b.ged", 2, "Gebruik"},
        {"unknown option", "personen --snel a.ged", 2, "Onbekende optie"},
        {"option without value", "personen a.ged --voorzetsels", 2, "--voorzetsels"},
        {"unknown command", "zoek", 2, "Onbekende opdracht"},
        {"nothing", "", 2, "Gebruik"},
    };
    for (const auto& g : gevallen) {
        // The shell empties `fout` when it opens it for the redirection, so a case sees its own
        // message and not that of the case before.
        const auto uit = VoerUit("'" + Cli + "' " + g.argumenten, fout);
        EXPECT_EQ(uit.code, g.code) << g.naam;
        // Errors belong on standard error alone; a script that reads the list must not find a
        // message among the names.
        EXPECT_EQ(uit.tekst, "") << g.naam;
        EXPECT_NE(LeesBestand(fout).find(g.melding), std::string::npos)
            << g.naam << ": " << LeesBestand(fout);
    }
    // Help that was asked for goes to standard output with exit code 0, unlike the usage text
    // after a wrong call, which comes with 2 on standard error.
    const auto hulp = VoerUit("'" + Cli + "' --help");
    EXPECT_EQ(hulp.code, 0);
    EXPECT_NE(hulp.tekst.find("verwantis-cli personen"), std::string::npos);
    const auto versie = VoerUit("'" + Cli + "' --version");
    EXPECT_EQ(versie.code, 0);
    // rfind with position 0 can match at the start alone, so this tests for a prefix: the first
    // line must be exact and more lines may follow.
    EXPECT_EQ(
        versie.tekst.rfind(
            std::string("verwantis-cli (Verwantis) ") + instellingen::ProgrammaVersie + "\n", 0),
        0u)
        << versie.tekst;
}

// The real trees that opened before the reader learnt other encodings, line ends and numbers
// give the very same bytes: a fingerprint of each output, taken before that change.
TEST(CliUitvoer, TreesThatOpenedBeforeGiveTheSameBytes) {
    const std::filesystem::path map = VERWANTIS_GEDCOM_DIR;
    if (!std::filesystem::is_directory(map)) {
        GTEST_SKIP() << "no folder of real GEDCOM files at " << map;
    }
    const auto vingerafdruk = [](std::string_view tekst) {
        std::uint64_t h = 0xcbf29ce484222325u;  // FNV-1a
        for (const char c : tekst) {
            // The cast matters for bytes from 0x80 up: where char is signed they would be negative
            // and change the upper bits of the hash too. The product wraps modulo 2^64, as
            // unsigned arithmetic does.
            h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        }
        return h;
    };
    // Length and fingerprint belong together and hold for one exact version of a tree file. The
    // row with exit code 1 has 23 bytes, the length of "Geen relatie gevonden." with its line
    // feed.
    const struct {
        const char* bestand;
        const char* opdracht;
        int code;
        std::size_t lengte;
        std::uint64_t afdruk;
    } gevallen[] = {
        {"kennedy.ged", "personen", 0, 5370, 0xb4abe31c49eb2338u},
        {"kennedy.ged", "relatie 1 208", 0, 45, 0xbfd6c6dd27a30652u},
        {"kennedy.ged", "relatie 40 3", 0, 103, 0x5345f322b8a2f79fu},
        {"sample.ged", "personen", 0, 923, 0x1c6205ac93df4f62u},
        {"sample.ged", "relatie 40 21", 1, 23, 0xdf120692eb131c18u},
        {"washington.ged", "personen", 0, 11297, 0xb7981bc171c5fc39u},
        {"washington.ged", "relatie 159 40", 0, 142, 0x322c520540b56888u},
        {"washington.ged", "relatie 1 500", 0, 208, 0x946425091eb30d79u},
    };
    for (const auto& g : gevallen) {
        const std::string pad = (map / g.bestand).string();
        // A folder with some of the trees is enough: a tree that is not there is passed over
        // without a failure.
        if (!std::filesystem::exists(pad)) {
            continue;
        }
        std::string opdracht = g.opdracht;
        const auto spatie = opdracht.find(' ');
        // The path has to come straight after the command word. "relatie 1 208" becomes "relatie
        // '<path>' 1 208", while "personen" has no space and gets the path at its end.
        opdracht = spatie == std::string::npos
                       ? opdracht + " '" + pad + "'"
                       : opdracht.substr(0, spatie) + " '" + pad + "'" + opdracht.substr(spatie);
        const auto uit = VoerUit("'" + std::string(VERWANTIS_CLI) + "' " + opdracht);
        EXPECT_EQ(uit.code, g.code) << g.bestand << " " << g.opdracht;
        // Checked beside the fingerprint because a difference in length tells more about what
        // changed than two unequal hashes do.
        EXPECT_EQ(uit.tekst.size(), g.lengte) << g.bestand << " " << g.opdracht;
        EXPECT_EQ(vingerafdruk(uit.tekst), g.afdruk) << g.bestand << " " << g.opdracht;
    }
}

}  // namespace
}  // namespace verwantis

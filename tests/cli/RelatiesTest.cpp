// SPDX-License-Identifier: GPL-3.0-or-later
// verwantis-cli relaties: many pairs from one load, each report as `relatie` gives it, bad lines
// named by their number, and the exit codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

using test::LeesBestand;
using test::SchrijfBestand;
using test::TijdelijkeMap;
using test::VoerUit;

const std::string Cli = VERWANTIS_CLI;

// Siblings 10 and 11 of father 20 and mother 15, and 30 who is nobody's relative.
const std::string BroerEnZus =
    LeesBestand(std::string(VERWANTIS_TEST_DATA) + "/cli/broer-en-zus.ged");

const std::string BroerZus =
    "Jansen, Piet\nchild of Berg, Marie van den\nparent of Jansen, Anna\n\n";
const std::string Alleen30 = "zu Dam, Jos\xe9\n\n";
const std::string Geen = "Geen relatie gevonden.\n\n";

std::string Q(const std::string& tekst) {
    return "'" + tekst + "'";
}

TEST(CliRelaties, ReportsEveryPairAndGivesTheHighestExitCode) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    const struct {
        const char* naam;
        std::string paren;
        int code;
        std::string tekst;
        const char* melding;  // standard error, whole
    } gevallen[] = {
        {"two pairs", "11 10\n30 30\n", 0, BroerZus + Alleen30, ""},
        {"all forms, odd spacing, no last line end", " @I11@\t I10 \n030 i30", 0,
         BroerZus + Alleen30, ""},
        {"blank and comment lines", "# kop\r\n\r\n   \n#11 10\n11 10\r\n", 0, BroerZus, ""},
        {"no pairs at all", "", 0, "", ""},
        {"a pair without relation", "30 10\n11 10\n", 1, Geen + BroerZus, ""},
        {"a bad line outranks no relation", "11 10\nJan 10\n30 10\n", 2, BroerZus + Geen,
         "regel 2: Ongeldige persoon: 'Jan'. Geef een persoonsnummer (12) of een verwijzing "
         "(@I12@ of I12).\n"},
        {"reports come in input order whatever their origin", "10 20\n11 10\n30 10\n20 10\n11 10\n",
         1,
         "Jansen, Anna\nchild of Jansen, Jan\n\n" + BroerZus + Geen +
             "Jansen, Jan\nparent of Jansen, Anna\n\n" + BroerZus,
         ""},
        {"out of range", "0 10\n11 @I75001@\n", 2, "",
         "regel 1: Persoonsnummer 0 ligt niet tussen 1 en 75000.\n"
         "regel 2: Persoonsnummer @I75001@ ligt niet tussen 1 en 75000.\n"},
        {"one or three persons", "11\n\n11 10 30\n30 30\n", 2, Alleen30,
         "regel 1: verwacht twee personen: VAN MET.\nregel 3: verwacht twee personen: VAN MET.\n"},
        {"byte 26 is an ordinary byte",
         "11 10\n\x1a\n30\x1a"
         "30\n\x1a"
         "11 10\x1a\n",
         0, BroerZus + Alleen30 + BroerZus, ""},
        {"a long line is one bad line", "11 10 " + std::string(3000000, '7') + "\n30 30\n", 2,
         Alleen30, "regel 1: verwacht twee personen: VAN MET.\n"},
        {"a control character in a quoted word",
         "11 1\x7f"
         "0\n30 30\n",
         2, Alleen30,
         "regel 1: Ongeldige persoon: '1\\x7f0'. Geef een persoonsnummer (12) of een verwijzing "
         "(@I12@ of I12).\n"},
    };
    for (const auto& g : gevallen) {
        SchrijfBestand(map / "paren.txt", g.paren);
        const std::string fout = map / "fout.txt";
        const auto uit =
            VoerUit(Q(Cli) + " relaties " + Q(map / "boom.ged") + " " + Q(map / "paren.txt"), fout);
        EXPECT_EQ(uit.code, g.code) << g.naam;
        EXPECT_EQ(uit.tekst, g.tekst) << g.naam;
        EXPECT_EQ(LeesBestand(fout), g.melding) << g.naam;
        // The same pairs from standard input give the same.
        const auto invoer = VoerUit(
            Q(Cli) + " relaties " + Q(map / "boom.ged") + " < " + Q(map / "paren.txt"), fout);
        EXPECT_EQ(invoer.code, g.code) << g.naam;
        EXPECT_EQ(invoer.tekst, g.tekst) << g.naam;
    }
}

// Every pair of persons, connected or not, named or not, is reported byte for byte as `relatie`
// reports it, with the prefix file of the option; also in a file numbered beyond the tables,
// where a number that names nobody is a person without names or links.
TEST(CliRelaties, EachReportIsTheReportOfRelatie) {
    TijdelijkeMap map;
    SchrijfBestand(map / "vz.txt", "zu\n");
    std::string groot = BroerEnZus;
    for (std::size_t i = 0; (i = groot.find("@I", i)) != std::string::npos; i += 2) {
        groot.insert(i + 2, "9000000");
    }
    const struct {
        const char* naam;
        std::string boom;
        std::vector<std::string> personen;
    } bomen[] = {
        {"own numbers", BroerEnZus, {"10", "11", "15", "20", "30", "40"}},
        {"renumbered", groot, {"900000010", "I900000011", "900000015", "@I900000020@", "40", "41"}},
    };
    for (const auto& b : bomen) {
        SchrijfBestand(map / "boom.ged", b.boom);
        std::string paren, verwacht;
        for (const std::string& van : b.personen) {
            for (const std::string& met : b.personen) {
                paren += van + " " + met + "\n";
                verwacht += VoerUit(Q(Cli) + " relatie --voorzetsels " + Q(map / "vz.txt") + " " +
                                    Q(map / "boom.ged") + " " + van + " " + met)
                                .tekst +
                            "\n";
            }
        }
        SchrijfBestand(map / "paren.txt", paren);
        const auto uit = VoerUit(Q(Cli) + " relaties --voorzetsels " + Q(map / "vz.txt") + " " +
                                 Q(map / "boom.ged") + " " + Q(map / "paren.txt"));
        EXPECT_EQ(uit.code, 1) << b.naam;
        EXPECT_EQ(uit.tekst, verwacht) << b.naam;
    }
}

TEST(CliRelaties, ARunOfOneOriginIsTheReportsOfRelatieWhateverThePassesTheyNeed) {
    // A line of couples numbered downwards from 100: the passes reach person 100 - k in pass
    // k, so a run of pairs of origin 100 holds some the passes reach early, some late and,
    // with 200 and 201, some they never reach, interleaved; each report is still that of
    // `relatie`, in input order.
    std::string boom = "0 HEAD\n";
    for (int n = 60; n <= 100; ++n) {
        boom += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME P" + std::to_string(n) + " /Lijn/\n";
    }
    boom += "0 @I200@ INDI\n1 NAME Ver /Weg/\n0 @I201@ INDI\n1 NAME Nog /Verder/\n";
    for (int n = 100; n > 60; --n) {
        boom += "0 @F" + std::to_string(n) + "@ FAM\n1 HUSB @I" + std::to_string(n) +
                "@\n1 WIFE @I" + std::to_string(n - 1) + "@\n";
    }
    boom += "0 @F1@ FAM\n1 HUSB @I200@\n1 WIFE @I201@\n0 TRLR\n";
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", boom);
    std::vector<int> vannen = {200, 201, 100};
    for (int n = 99; n >= 60; --n) {
        vannen.push_back(n);
        for (int keer = 0; n > 90 && keer < 3; ++keer) {
            vannen.push_back(n);  // enough pairs reached early to share their passes
        }
        if (n % 9 == 0) {
            vannen.push_back(n % 2 == 0 ? 200 : 201);
        }
    }
    // Then the same targets from other origins, lower on the line and off it: runs of their own.
    std::string paren, verwacht;
    for (const int met : {100, 95, 200}) {
        for (const int van : vannen) {
            const std::string paar = std::to_string(van) + " " + std::to_string(met);
            paren += paar + "\n";
            verwacht +=
                VoerUit(Q(Cli) + " relatie " + Q(map / "boom.ged") + " " + paar).tekst + "\n";
        }
    }
    SchrijfBestand(map / "paren.txt", paren);
    const auto uit =
        VoerUit(Q(Cli) + " relaties " + Q(map / "boom.ged") + " " + Q(map / "paren.txt"));
    EXPECT_EQ(uit.code, 1);
    EXPECT_EQ(uit.tekst, verwacht);
}

// A number that names nobody is a person without names or links however many slots the file
// has, also where its slot lies beyond 75000, and never changes the answer of a pair that
// shares its origin.
TEST(CliRelaties, ANumberThatNamesNobodyAtEverySlotCount) {
    TijdelijkeMap map;
    for (const int slots : {3, 74998, 74999, 75000, 75001}) {
        std::string boom =
            "0 @I900000001@ INDI\n1 NAME Vader /Jansen/\n0 @I900000002@ INDI\n"
            "1 NAME Kind /Jansen/\n0 @F1@ FAM\n1 HUSB @I900000001@\n1 CHIL @I900000002@\n";
        for (int i = 3; i <= slots; ++i) {
            boom += "0 @I" + std::to_string(800000000 + i) + "@ INDI\n";
        }
        SchrijfBestand(map / "boom.ged", boom);
        const auto zelf = VoerUit(Q(Cli) + " relatie " + Q(map / "boom.ged") + " 123 123");
        EXPECT_EQ(zelf.code, 0) << slots;
        EXPECT_EQ(zelf.tekst, "onbekend\n") << slots;
        SchrijfBestand(map / "paren.txt", "123 900000001\n900000002 900000001\n124 123\n123 123\n");
        const auto paren =
            VoerUit(Q(Cli) + " relaties " + Q(map / "boom.ged") + " " + Q(map / "paren.txt"));
        EXPECT_EQ(paren.code, 1) << slots;
        EXPECT_EQ(paren.tekst,
                  Geen + "Jansen, Kind\nchild of Jansen, Vader\n\n" + Geen + "onbekend\n\n")
            << slots;
    }
}

// A renumbered file of seven slots with a person numbered 8 in it: a number that names
// nobody shows as itself in the named relation and the chart, never as the slot it was given,
// also where pairs of such numbers wait for their answers together.
TEST(CliRelaties, ANumberThatNamesNobodyShowsItsOwnNumber) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged",
                   "0 @I1@ INDI\n0 @I2@ INDI\n0 @I3@ INDI\n0 @I4@ INDI\n0 @I8@ INDI\n"
                   "1 NAME Acht /Jansen/\n0 @I80000@ INDI\n0 @F1@ FAM\n1 HUSB @I5@\n"
                   "1 CHIL @I8@\n");
    const auto relatie = VoerUit(Q(Cli) + " relatie --verwantschap --schema " +
                                 Q(map / "schema.svg") + " " + Q(map / "boom.ged") + " 99 99");
    EXPECT_EQ(relatie.code, 0);
    EXPECT_EQ(relatie.tekst, "onbekend\nVerwantschap: Dezelfde persoon: onbekende persoon #99.\n");
    const std::string schema = LeesBestand(map / "schema.svg");
    EXPECT_NE(schema.find(">#99<"), std::string::npos);
    EXPECT_EQ(schema.find(">#8<"), std::string::npos);
    std::string paren = "8 5\n";
    for (int i = 0; i < 40; ++i) {
        paren += std::to_string(90 + i) + " " + std::to_string(90 + i) + "\n";
    }
    SchrijfBestand(map / "paren.txt", paren);
    const auto relaties = VoerUit(Q(Cli) + " relaties --verwantschap " + Q(map / "boom.ged") + " " +
                                  Q(map / "paren.txt"));
    EXPECT_EQ(relaties.code, 0);
    std::string verwacht =
        "Jansen, Acht\nchild of onbekend\nVerwantschap: Acht Jansen is het kind van onbekende "
        "persoon #5: bloedverwant in de 1e graad, rechte lijn.\n\n";
    for (int i = 0; i < 40; ++i) {
        verwacht += "onbekend\nVerwantschap: Dezelfde persoon: onbekende persoon #" +
                    std::to_string(90 + i) + ".\n\n";
    }
    EXPECT_EQ(relaties.tekst, verwacht);
}

TEST(CliRelaties, UsageAndFileErrors) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    SchrijfBestand(map / "brief.ged", "Geen stamboom\n");
    SchrijfBestand(map / "paren.txt", "11 10\n");
    const std::string boom = Q(map / "boom.ged");
    const std::string paren = Q(map / "paren.txt");
    const std::string fout = map / "fout.txt";
    const struct {
        const char* naam;
        std::string argumenten;
        int code;
        const char* melding;  // part of standard error
    } gevallen[] = {
        {"no file", "relaties", 2, "Gebruik"},
        {"too many", "relaties " + boom + " " + paren + " " + paren, 2, "Gebruik"},
        {"unknown option", "relaties --snel " + boom + " " + paren, 2, "Onbekende optie"},
        {"prefixes without value", "relaties " + boom + " " + paren + " --voorzetsels", 2,
         "--voorzetsels verwacht"},
        {"missing pairs file", "relaties " + boom + " " + Q(map / "weg.txt"), 2, "No such file"},
        {"missing tree", "relaties " + Q(map / "weg.ged") + " " + paren, 2, "No such file"},
        {"not gedcom", "relaties " + Q(map / "brief.ged") + " " + paren, 3,
         "Het bestandsformaat is niet juist."},
    };
    for (const auto& g : gevallen) {
        const auto uit = VoerUit(Q(Cli) + " " + g.argumenten, fout);
        EXPECT_EQ(uit.code, g.code) << g.naam;
        EXPECT_EQ(uit.tekst, "") << g.naam;
        EXPECT_NE(LeesBestand(fout).find(g.melding), std::string::npos)
            << g.naam << ": " << LeesBestand(fout);
    }
}

// A pair's answer is its own: in a renumbered file whose 75,000 slots are all taken, a number
// that names nobody is a person without links; that pair has no relation, and the good pair of
// the same MET after it is answered as ever.
TEST(CliRelaties, APairNoTableHoldsSpoilsNoOtherPair) {
    TijdelijkeMap map;
    std::string boom = "0 HEAD\n";
    for (int i = 1; i <= 75000; ++i) {
        boom += "0 @I" + std::to_string(900000000 + i) + "@ INDI\n";
    }
    boom += "1 NAME Laatste /Persoon/\n0 @F1@ FAM\n1 HUSB @I900000001@\n1 CHIL @I900075000@\n";
    SchrijfBestand(map / "boom.ged", boom);
    SchrijfBestand(map / "paren.txt", "5 900000001\n900075000 900000001\n");
    const auto uit =
        VoerUit(Q(Cli) + " relaties " + Q(map / "boom.ged") + " " + Q(map / "paren.txt"));
    EXPECT_EQ(uit.code, 1);
    EXPECT_EQ(uit.tekst, Geen + "Persoon, Laatste\nchild of onbekend\n\n");
}

// A failure while the pairs are read is named on standard error with exit code 2; no pair is
// answered "Geen relatie gevonden." for it.
TEST(CliRelaties, AReadFailureIsReportedNotAnswered) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    std::filesystem::create_directory(map / "map");
    const std::string fout = map / "fout.txt";
    for (const std::string& paren : {" " + Q(map / "map"), " < " + Q(map / "map")}) {
        const auto uit = VoerUit(Q(Cli) + " relaties " + Q(map / "boom.ged") + paren, fout);
        EXPECT_EQ(uit.code, 2) << paren;
        EXPECT_EQ(uit.tekst, "") << paren;
        EXPECT_NE(LeesBestand(fout).find("Fout bij het lezen van"), std::string::npos)
            << LeesBestand(fout);
    }
}

#ifndef _WIN32
// A source that fails after some lines (here a line that outgrows the memory allowed) ends
// the reading, not the answers: the pairs read before it are answered, the last of them still
// gathered when the failure came, and then the failure is reported.
TEST(CliRelaties, PairsReadBeforeAFailureAreAnswered) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than any such limit";
#else
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    SchrijfBestand(map / "paren.txt", "11 10\n10 20\n");
    // A line of a gigabyte without a byte on disk.
    std::filesystem::resize_file(map / "paren.txt", std::uintmax_t{1} << 30);
    const std::string fout = map / "fout.txt";
    const auto uit = VoerUit("ulimit -v 400000 && " + Q(Cli) + " relaties " + Q(map / "boom.ged") +
                                 " " + Q(map / "paren.txt"),
                             fout);
    EXPECT_EQ(uit.code, 2);
    EXPECT_EQ(uit.tekst, BroerZus + "Jansen, Anna\nchild of Jansen, Jan\n\n");
    EXPECT_NE(LeesBestand(fout).find("Onvoldoende geheugen"), std::string::npos)
        << LeesBestand(fout);
#endif
}

// Every command says why standard output failed, with exit code 2, whether it is a full disk,
// closed, or a pipe whose reader has gone.
TEST(CliUitvoer, FailedStandardOutputIsReportedByEveryCommand) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    SchrijfBestand(map / "paren.txt", "11 10\n30 30\n");
    const struct {
        const char* naam;
        const char* omleiding;  // "" for a pipe whose reader is gone
        int reden;
    } uitvoer[] = {
        {"full disk", ">/dev/full", ENOSPC},
        {"closed", ">&-", EBADF},
        {"broken pipe", "", EPIPE},
    };
    const std::string opdrachten[] = {
        "personen " + Q(map / "boom.ged"),
        "relatie " + Q(map / "boom.ged") + " 11 10",
        "relaties " + Q(map / "boom.ged") + " " + Q(map / "paren.txt"),
    };
    for (const std::string& opdracht : opdrachten) {
        for (const auto& g : uitvoer) {
            SCOPED_TRACE(opdracht + ", " + g.naam);
            const std::string fout = map / "fout.txt";
            std::string regel = Q(Cli) + " " + opdracht + " 2>" + Q(fout);
            int pijp[2] = {-1, -1};
            if (*g.omleiding == '\0') {
                ASSERT_EQ(pipe(pijp), 0);
                close(pijp[0]);
                regel += " >&" + std::to_string(pijp[1]);
            } else {
                regel += std::string(" ") + g.omleiding;
            }
            const int status = std::system(regel.c_str());
            if (pijp[1] >= 0) {
                close(pijp[1]);
            }
            ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
            EXPECT_EQ(WEXITSTATUS(status), 2);
            const std::string melding = LeesBestand(fout);
            EXPECT_NE(melding.find("niet naar de standaarduitvoer schrijven: " +
                                   std::string(std::strerror(g.reden))),
                      std::string::npos)
                << melding;
        }
    }
}

// Names and words from outside are quoted with their control characters escaped.
TEST(CliUitvoer, QuotedInputShowsNoControlCharacters) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", BroerEnZus);
    const std::string fout = map / "fout.txt";
    const struct {
        std::string argumenten;
        const char* melding;
    } gevallen[] = {
        {"personen " + Q(map / "weg\x1b[2J.ged"), "weg\\x1b[2J.ged\""},
        {"relatie " + Q(map / "boom.ged") + " " + Q("\x1b]0;x\a") + " 10", "'\\x1b]0;x\\x07'"},
        {"relatie --voorzetsels " + Q(map / "vz\x1b.txt") + " " + Q(map / "boom.ged") + " 1 1",
         "vz\\x1b.txt"},
        {"personen " + Q("--\x1b[31m"), "Onbekende optie: --\\x1b[31m"},
        {Q("\x9b\x1b"), "Onbekende opdracht: \\x9b\\x1b"},
        // The three refusals of a save target quote the name given.
        {"relatie -o " + Q(map / "m\x1b[2J.txt") + " " + Q(map / "boom.ged") + " 10 11",
         "m\\x1b[2J.txt\": dat is een map."},
        {"relatie -o " + Q(map / "f\a\r.txt") + " " + Q(map / "boom.ged") + " 10 11",
         "f\\x07\\x0d.txt\": dat is geen gewoon bestand."},
        {"relatie -o " + Q(map / "b\x1b[1moom.txt") + " " + Q(map / "b\x1b[1moom.txt") + " 10 11",
         "b\\x1b[1moom.txt\": dat is het geopende GedCombestand."},
        // A name that would show as another: the order of its letters turned round.
        {"personen " + Q(map / "weg\xe2\x80\xae"
                               "deg.txt"),
         "weg\\xe2\\x80\\xae"
         "deg.txt"},
        // A pair word of any length is quoted by its start and its length.
        {"relaties " + Q(map / "boom.ged") + " " + Q(map / "lang.txt"),
         "\xe2\x80\xa6 (300000 bytes)"},
    };
    std::filesystem::create_directory(map / "m\x1b[2J.txt");
    ASSERT_EQ(mkfifo((map / "f\a\r.txt").c_str(), 0600), 0);
    SchrijfBestand(map / "b\x1b[1moom.txt", BroerEnZus);
    SchrijfBestand(map / "lang.txt", "10 I" + std::string(300000 - 1, 'x') + "\n");
    for (const auto& g : gevallen) {
        const auto uit = VoerUit(Q(Cli) + " " + g.argumenten, fout);
        const std::string melding = LeesBestand(fout);
        EXPECT_EQ(uit.code, 2) << g.argumenten;
        EXPECT_NE(melding.find(g.melding), std::string::npos) << melding.substr(0, 1000);
        for (std::size_t begin = 0; begin < melding.size();) {
            const std::size_t eind = std::min(melding.find('\n', begin), melding.size());
            EXPECT_LT(eind - begin, 400u) << "a line of the message is too long";
            begin = eind + 1;
        }
        EXPECT_EQ(melding.find("\xe2\x80\xae"), std::string::npos) << melding;
        EXPECT_EQ(std::count_if(melding.begin(), melding.end(),
                                [](char c) {
                                    return (static_cast<unsigned char>(c) < 32 && c != '\n') ||
                                           c == 127;
                                }),
                  0)
            << melding;
    }
}
#endif

}  // namespace
}  // namespace verwantis

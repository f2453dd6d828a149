// SPDX-License-Identifier: GPL-3.0-or-later
// verwantis-cli when memory runs out after the tree is loaded: every command and option answers
// with a message of what it could not do and exit code 2, never an abort, and a file it was
// to replace keeps its old bytes.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"
#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

using test::LeesBestand;
using test::SchrijfBestand;
using test::TijdelijkeMap;
using test::VoerUit;

const std::string Cli = VERWANTIS_CLI;

const std::string BroerEnZus =
    LeesBestand(std::string(VERWANTIS_TEST_DATA) + "/cli/broer-en-zus.ged");

[[maybe_unused]] std::string Q(const std::string& tekst) {
    return "'" + tekst + "'";
}

// The step at which memory runs out in the command run next.
std::string_view tekortBij;

void Tekort(std::string_view stap) {
    if (stap == tekortBij) {
        throw std::bad_alloc();
    }
}

struct InProces {
    int code = -1;
    bool ontsnapt = false;  // the shortage left the command
    std::string uit, fout;
};

// Runs a command in this process, as the tool's main does, with memory running out at `stap`.
InProces VoerUitMetTekort(std::vector<std::string> argumenten, std::string_view stap) {
    tekortBij = stap;
    cli::BijStap = Tekort;
    InProces r;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
        r.code = cli::VoerOpdrachtUit(std::move(argumenten));
    } catch (const std::bad_alloc&) {
        r.ontsnapt = true;
    }
    std::fflush(stdout);
    r.uit = testing::internal::GetCapturedStdout();
    r.fout = testing::internal::GetCapturedStderr();
    cli::BijStap = nullptr;
    return r;
}

// Through a seam, so that it runs under the sanitizers too: each step's own message, what was
// written before it stays written, and the report or chart file it was to replace keeps its
// old bytes.
TEST(CliGeheugen, EachStepNamesWhatMemoryWasShortFor) {
    TijdelijkeMap map;
    const std::string boom = map / "boom.ged";
    SchrijfBestand(boom, BroerEnZus);
    SchrijfBestand(map / "paren.txt", "11 10\n");
    const std::string verslag = map / "verslag.txt";
    const std::string schema = map / "schema.svg";
    SchrijfBestand(verslag, "oud verslag\r\n");
    SchrijfBestand(schema, "<svg>oud</svg>");
    const std::string rapport =
        "Jansen, Piet\nchild of Berg, Marie van den\nparent of Jansen, Anna\n";
    const struct {
        std::vector<std::string> argumenten;
        const char* stap;
        const char* melding;
        std::string uit;
    } gevallen[] = {
        {{"personen", boom}, "laden", "Onvoldoende geheugen om het GedCombestand te lezen.\n", ""},
        {{"relatie", boom, "11", "10"},
         "laden",
         "Onvoldoende geheugen om het GedCombestand te lezen.\n",
         ""},
        {{"personen", boom}, "opdracht", "Onvoldoende geheugen om de personen te tonen.\n", ""},
        {{"relatie", boom, "11", "10"},
         "opdracht",
         "Onvoldoende geheugen om de relatie te zoeken en te tonen.\n",
         ""},
        {{"relaties", boom, map / "paren.txt"},
         "opdracht",
         "Onvoldoende geheugen om de paren te beantwoorden.\n",
         ""},
        {{"relatie", "--verwantschap", boom, "11", "10"},
         "verwantschap",
         "Onvoldoende geheugen om de verwantschap te beschrijven.\n",
         rapport},
        {{"relatie", "--overschrijven", "-o", verslag, boom, "11", "10"},
         "verslag",
         "Onvoldoende geheugen om het verslag op te slaan.\n",
         rapport},
        {{"relatie", "--schema", schema, boom, "11", "10"},
         "schema",
         "Onvoldoende geheugen om het schema op te slaan.\n",
         rapport},
    };
    for (const auto& g : gevallen) {
        const std::string wat = g.argumenten.front() + " at " + g.stap;
        const InProces r = VoerUitMetTekort(g.argumenten, g.stap);
        EXPECT_FALSE(r.ontsnapt) << wat;
        EXPECT_EQ(r.code, cli::GebruiksFout) << wat;
        EXPECT_EQ(r.fout, g.melding) << wat;
        EXPECT_EQ(r.uit, g.uit) << wat;
        EXPECT_EQ(LeesBestand(verslag), "oud verslag\r\n") << wat;
        EXPECT_EQ(LeesBestand(schema), "<svg>oud</svg>") << wat;
    }
}

#ifndef _WIN32
// Memory that really runs out, under a limit on the address space: from a limit too small for
// the load up to one where the command gets past it, no run aborts, and the first one past the
// load says what it could not do. The name of ten million letters outgrows a limit in the report,
// the relation sentence and the chart, each of which copies it.
TEST(CliGeheugen, ARealShortageEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
    TijdelijkeMap map;
    const std::string boom = map / "lang.ged";
    SchrijfBestand(boom, "0 HEAD\n0 @I1@ INDI\n1 NAME " + std::string(10'000'000, 'a') +
                             " /Lang/\n0 @I2@ INDI\n1 NAME Kees /Dam/\n0 @F1@ FAM\n"
                             "1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n");
    SchrijfBestand(map / "paren.txt", "2 1\n");
    const std::string schema = map / "schema.svg";
    const std::string fout = map / "fout.txt";
    const struct {
        std::string argumenten;
        const char* melding;
    } gevallen[] = {
        {"relatie --verwantschap " + Q(boom) + " 2 1",
         "Onvoldoende geheugen om de verwantschap te beschrijven.\n"},
        {"relaties --verwantschap " + Q(boom) + " " + Q(map / "paren.txt"),
         "Onvoldoende geheugen om de paren te beantwoorden.\n"},
        {"relatie --schema " + Q(schema) + " " + Q(boom) + " 2 1",
         "Onvoldoende geheugen om het schema op te slaan.\n"},
    };
    for (const auto& g : gevallen) {
        SchrijfBestand(schema, "<svg>oud</svg>");
        bool voorbijLaden = false;
        for (int limiet = 20'000; limiet <= 400'000 && !voorbijLaden; limiet += 4'000) {
            const auto r = VoerUit("ulimit -v " + std::to_string(limiet) + " && " + Q(Cli) + " " +
                                       g.argumenten + " >/dev/null",
                                   fout);
            const std::string melding = LeesBestand(fout);
            const std::string wat = g.argumenten + " under " + std::to_string(limiet) + " kB";
            ASSERT_TRUE(r.code == 0 || r.code == 2) << wat << ": " << r.code << " " << melding;
            if (melding.find("te groot voor het geheugen") != std::string::npos) {
                continue;  // the load itself, which has its own message
            }
            voorbijLaden = true;
            EXPECT_EQ(r.code, 2) << wat;
            EXPECT_EQ(melding, g.melding) << wat;
        }
        EXPECT_TRUE(voorbijLaden) << g.argumenten;
        EXPECT_EQ(LeesBestand(schema), "<svg>oud</svg>") << g.argumenten;
    }
#endif
}
#endif

}  // namespace
}  // namespace verwantis

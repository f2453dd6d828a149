// SPDX-License-Identifier: GPL-3.0-or-later
// Display names, person list entries and reading a number back from an entry.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "genealogy/Namen.h"

namespace verwantis {
namespace {

TEST(WeergaveNaam, SurnameFirstAndPrefixBehindTheGivenNames) {
    const struct {
        const char *a, *v, *t, *naam;
    } gevallen[] = {
        {"Berg", "Jan", "van den", "Berg, Jan van den"},
        {"Berg", "Jan", "", "Berg, Jan"},
        {"Berg", "", "van den", "Berg, van den"},
        {"Berg", "", "", "Berg"},
        {"", "Jan", "van", "Jan van"},
        {"", "Jan", "", "Jan"},
        {"", "", "van", "van"},
        {"", "", "", "onbekend"},
    };
    NaamTabellen namen;
    namen.MaakTabellen();
    for (const auto& g : gevallen) {
        (*namen.Achternamen)[5] = g.a;
        (*namen.Voornamen)[5] = g.v;
        (*namen.Tussenvoegsels)[5] = g.t;
        EXPECT_EQ(namen.WeergaveNaam(5), g.naam);
    }
    EXPECT_EQ(namen.PersoonsRegel(5), "onbekend #5");
    (*namen.Achternamen)[75000] = "Jansen";
    EXPECT_EQ(namen.PersoonsRegel(75000), "Jansen #75000");
}

TEST(WeergaveNaam, OutsideTheTablesIsUnknown) {
    NaamTabellen namen;
    EXPECT_EQ(namen.WeergaveNaam(1), "onbekend");  // no tables yet
    namen.MaakTabellen();
    EXPECT_EQ(namen.WeergaveNaam(0), "onbekend");
    EXPECT_EQ(namen.WeergaveNaam(75001), "onbekend");
}

TEST(NaamTabellen, NewTablesForgetThePreviousLoad) {
    NaamTabellen namen;
    namen.MaakTabellen();
    EXPECT_TRUE(namen.BestandGeladen);
    (*namen.Achternamen)[3] = "Jansen";
    namen.MaakTabellen();
    EXPECT_EQ(namen.WeergaveNaam(3), "onbekend");
    namen.GeefTabellenVrij();
    EXPECT_FALSE(namen.Bestaan());
}

// One table of names held in one block: writes in any order, over page edges, longer and
// shorter texts over earlier ones, a text of the table itself, and emptying; every element
// reads back what was last written to it, and elements never written read empty.
TEST(Namen, EveryElementReadsBackItsLastText) {
    const struct {
        std::int32_t nummer;
        std::string tekst;
    } schrijven[] = {
        {1, "Jansen"},
        {256, "van den Berg"},                             // last of the first page
        {257, "Pietersen"},                                // first of the second page
        {75000, "Zeeman"},                                 // last element
        {1, "Jan"},                                        // shorter over longer, in place
        {256, "Bergh-Pietersen van Oosterhout"},           // longer: moves to the end
        {256, "Bergh-Pietersen van Oosterhout-de Vries"},  // longer again, at the end
        {257, ""},                                         // emptied
        {300, std::string("a\0b", 3)},
        {75000, "Zeeman"},  // the same text again
    };
    Namen namen;
    std::map<std::int32_t, std::string> verwacht;
    for (const auto& s : schrijven) {
        namen[s.nummer] = s.tekst;
        verwacht[s.nummer] = s.tekst;
        for (const std::int32_t n : {1, 2, 255, 256, 257, 258, 300, 512, 74999, 75000}) {
            const auto it = verwacht.find(n);
            EXPECT_EQ(std::as_const(namen)[n], it == verwacht.end() ? "" : it->second)
                << "after writing " << s.nummer << ", element " << n;
        }
    }
    // A text taken from the table itself.
    namen[2] = std::as_const(namen)[256];
    namen[256] = std::as_const(namen)[256].substr(6);
    EXPECT_EQ(std::as_const(namen)[2], "Bergh-Pietersen van Oosterhout-de Vries");
    EXPECT_EQ(std::as_const(namen)[256], "Pietersen van Oosterhout-de Vries");
    namen[2].clear();
    EXPECT_TRUE(namen[2].empty());
    EXPECT_FALSE(namen[256].empty());
}

// A table written over and over, as a long-lived one may be: the places that texts written over
// leave behind are taken back, so the block stays near the size of the texts themselves, and
// every element keeps its text through that.
TEST(Namen, WritingOverAndOverKeepsTheBlockNearItsTexts) {
    using Stap = std::function<void(int, Namen&, std::map<std::int32_t, std::string>&)>;
    const auto zet = [](Namen& namen, std::map<std::int32_t, std::string>& verwacht, std::int32_t n,
                        std::string tekst) {
        namen[n] = tekst;
        verwacht[n] = std::move(tekst);
    };
    std::mt19937 bron(7);
    const struct {
        const char* naam;
        Stap stap;
    } patronen[] = {
        {"each written longer, then emptied",
         [&](int i, Namen& namen, auto& verwacht) {
             const std::int32_t n = i % 1000 + 1;
             zet(namen, verwacht, n, std::string(static_cast<std::size_t>(i % 500 + 1), 'a'));
             zet(namen, verwacht, n, "");
         }},
        {"two in turn, each longer than before",
         [&](int i, Namen& namen, auto& verwacht) {
             zet(namen, verwacht, i % 2 == 0 ? 1 : 75000,
                 std::to_string(i) + std::string(static_cast<std::size_t>(i / 2 % 2000), 'b'));
         }},
        {"two thousand elements over every page, any length",
         [&](int i, Namen& namen, auto& verwacht) {
             const auto n = static_cast<std::int32_t>(bron() % 2000 * 37 + 1);
             std::string tekst;
             if (bron() % 10 != 0) {
                 tekst = std::to_string(i) + '/' + std::string(bron() % 300, 'c');
             }
             zet(namen, verwacht, n, std::move(tekst));
         }},
    };
    for (const auto& p : patronen) {
        Namen namen;
        std::map<std::int32_t, std::string> verwacht;
        for (int i = 0; i < 40000; ++i) {
            p.stap(i, namen, verwacht);
            std::size_t levend = 0;
            if (i % 1000 == 999) {
                for (const auto& [n, tekst] : verwacht) {
                    levend += tekst.size();
                }
                // Twice the texts, and a small fixed slack.
                ASSERT_LE(namen.BlokGrootte(), 2 * levend + 80000) << p.naam << ", step " << i;
            }
        }
        for (const auto& [n, tekst] : verwacht) {
            ASSERT_EQ(std::as_const(namen)[n], tekst) << p.naam << ", element " << n;
        }
    }
}

TEST(NummerUitRegel, ReadsTheDigitsAfterTheLastHash) {
    const struct {
        const char* regel;
        std::int32_t nummer;
    } gevallen[] = {
        {"Jansen #7", 7},
        {"Jansen", 0},
        {"Jansen #", 0},
        {"A#B, Jan #12", 12},
        {"Berg, Jan van den #75000", 75000},
        {"#x", 0},
        {"", 0},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(NummerUitRegel(g.regel), g.nummer) << g.regel;
    }
}

TEST(JaarUitDatum, TheFirstYearWrittenAsAWordOfItsOwn) {
    const struct {
        const char* datum;
        int jaar;
    } gevallen[] = {
        {"12 MAR 1890", 1890},
        {"1890", 1890},
        {"ABT 1890", 1890},
        {"BET 1890 AND 1900", 1890},
        {"FROM 1890 TO 1900", 1890},
        {"1699/00", 1699},
        {"@#DJULIAN@ 11 FEB 1731", 1731},
        {"AD 850", 850},
        {"12 MAR", 0},
        {"4TH MAR 1890", 1890},
        {"A1890", 0},
        {"(onbekend)", 0},
        {"18900", 0},
        {"0000", 0},
        {"", 0},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(JaarUitDatum(g.datum), g.jaar) << g.datum;
    }
}

TEST(JarenTabel, EachYearOnItsOwnAndNoneOutside) {
    JarenTabel jaren;
    jaren.ZetOverlijden(3, 1950);
    jaren.ZetGeboorte(3, 1890);
    jaren.ZetGeboorte(1000, 0);  // writes nothing and grows nothing
    EXPECT_EQ(jaren[3].Geboorte, 1890);
    EXPECT_EQ(jaren[3].Overlijden, 1950);
    EXPECT_EQ(jaren[2].Geboorte, 0);
    EXPECT_EQ(jaren[1000].Geboorte, 0);
    EXPECT_EQ(jaren[0].Overlijden, 0);
    EXPECT_EQ(jaren[-5].Overlijden, 0);
    EXPECT_THROW(jaren.ZetGeboorte(0, 1890), std::out_of_range);
}

}  // namespace
}  // namespace verwantis

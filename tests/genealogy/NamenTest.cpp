// Display names, person list entries and reading a number back from an entry.
#include <gtest/gtest.h>

#include <map>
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

}  // namespace
}  // namespace verwantis

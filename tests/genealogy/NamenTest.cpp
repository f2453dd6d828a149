// Display names, person list entries and reading a number back from an entry.
#include <gtest/gtest.h>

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

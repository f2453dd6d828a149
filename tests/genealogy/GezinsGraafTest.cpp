// SPDX-License-Identifier: GPL-3.0-or-later
// The family graph the reader fills beside the link list: every family of a person, in the
// file's own numbering and renumbered, and nothing of it when not asked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "genealogy/GedcomLezer.h"
#include "genealogy/GezinsGraaf.h"
#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

using test::OpnameVolger;
using test::SchrijfBestand;
using test::TijdelijkeMap;

std::vector<std::int32_t> Ouders(const GezinsGraaf& g, std::int32_t p) {
    std::vector<std::int32_t> o;
    g.Ouders(p, o);
    return o;
}
std::vector<std::int32_t> Partners(const GezinsGraaf& g, std::int32_t p) {
    std::vector<std::int32_t> o;
    g.Partners(p, o);
    return o;
}
using Nummers = std::vector<std::int32_t>;

// 3 is listed as a child of two families, once twice in one; 1 has two partners; a family
// names a number above the tables and one with no partner.
constexpr const char* Bestand =
    "0 HEAD\n0 @I1@ INDI\n0 @I2@ INDI\n0 @I3@ INDI\n0 @I4@ INDI\n0 @I5@ INDI\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I3@\n"
    "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I4@\n1 CHIL @I3@\n1 CHIL @I5@\n"
    "0 @F3@ FAM\n1 WIFE @I4@\n1 CHIL @I999999@\n"
    "0 @F4@ FAM\n1 CHIL @I2@\n0 TRLR\n";

TEST(GezinsGraaf, ElkGezinVanEenPersoon) {
    TijdelijkeMap map;
    SchrijfBestand(map / "t.ged", Bestand);
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    voorzetsels.StandaardVoorzetsels();
    OpnameVolger volger;
    GezinsGraaf graaf;
    GedcomDoel doel{namen, familie, voorzetsels};
    doel.Graaf = &graaf;
    ASSERT_TRUE(LeesGedcomBestand(map / "t.ged", doel, volger));
    EXPECT_EQ(graaf.Aantal(), 4u);
    EXPECT_EQ(Ouders(graaf, 3), (Nummers{1, 2, 4}));
    EXPECT_EQ(Ouders(graaf, 5), (Nummers{1, 4}));
    EXPECT_EQ(Ouders(graaf, 2), Nummers{});  // a family without partners gives none
    EXPECT_EQ(Partners(graaf, 1), (Nummers{2, 4}));
    EXPECT_EQ(graaf.AlsKind(3).size(), 2u);
    EXPECT_EQ(graaf.Kinderen(0).size(), 1u);  // named twice, one child
    EXPECT_EQ(graaf.Kinderen(2).size(), 0u);  // a number above the tables is no one
    // The link list is as it was: one father and mother, the last family's.
    EXPECT_EQ(familie.GeefMoeder(3), 4);

    // Without a graph asked for, the reader leaves it alone; asked again, it is made anew.
    GedcomDoel zonder{namen, familie, voorzetsels};
    ASSERT_TRUE(LeesGedcomBestand(map / "t.ged", zonder, volger));
    EXPECT_EQ(graaf.Aantal(), 4u);
    SchrijfBestand(map / "leeg.ged", "0 HEAD\n0 TRLR\n");
    ASSERT_TRUE(LeesGedcomBestand(map / "leeg.ged", doel, volger));
    EXPECT_EQ(graaf.Aantal(), 0u);
    EXPECT_TRUE(Ouders(graaf, 3).empty());
}

TEST(GezinsGraaf, HernummerdBestand) {
    TijdelijkeMap map;
    SchrijfBestand(map / "groot.ged",
                   "0 @I7@ INDI\n0 @I100000@ INDI\n0 @I100001@ INDI\n"
                   "0 @F1@ FAM\n1 HUSB @I100000@\n1 WIFE @I7@\n1 CHIL @I100001@\n"
                   "0 @F2@ FAM\n1 HUSB @I100001@\n1 CHIL @I500000@\n");
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    OpnameVolger volger;
    PersoonsNummers nummers;
    GezinsGraaf graaf;
    GedcomDoel doel{namen, familie, voorzetsels, &nummers};
    doel.Graaf = &graaf;
    ASSERT_TRUE(LeesGedcomBestand(map / "groot.ged", doel, volger));
    ASSERT_TRUE(nummers.Hernummerd());
    const auto slot = [&](const char* n) { return nummers.Slot(n); };
    EXPECT_EQ(Ouders(graaf, slot("100001")), (Nummers{slot("100000"), slot("7")}));
    EXPECT_EQ(Ouders(graaf, slot("500000")), (Nummers{slot("100001")}));
}

}  // namespace
}  // namespace verwantis

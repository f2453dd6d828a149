// SPDX-License-Identifier: GPL-3.0-or-later
// Trees at the old limit of 75000 persons and just beyond it: read renumbered with as many slots
// as they need, their links and marks, and a search that crosses slot 75001.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "genealogy/GedcomLezer.h"
#include "search/Verslag.h"
#include "search/uFamilie.h"
#include "testhulp/DriePassen.h"
#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

struct Boom {
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    PersoonsNummers nummers;
    PersoonLijst venster;

    bool Lees(const std::string& tekst) {
        const auto opener = [&tekst](const std::string&) {
            return std::unique_ptr<Bron>(std::make_unique<test::GeheugenBron>(tekst));
        };
        return LeesGedcomBestand("boom.ged", {namen, familie, voorzetsels, &nummers}, venster,
                                 opener);
    }
};

// Individual records numbered `eerste`, `eerste + 1`, ... (`aantal` of them), the last one
// named, then the given family records.
std::string Personen(long long eerste, int aantal, const std::string& gezinnen) {
    std::string tekst = "0 HEAD\n";
    for (int i = 0; i < aantal; ++i) {
        tekst += "0 @I" + std::to_string(eerste + i) + "@ INDI\n";
    }
    tekst += "1 NAME Laatste /Persoon/\n";
    return tekst + gezinnen + "0 TRLR\n";
}

TEST(GroteBomen, AroundTheOldLimit) {
    // In each tree the family links person `a` (as a father without a wife) to person `b` (his
    // child); both are given as the file's numbers and as the slots they should get.
    const struct {
        const char* naam;
        std::string tekst;
        bool hernummerd;
        std::int32_t slots;  // when renumbered
        std::string a, b;
        std::int32_t slotA, slotB;
        std::int32_t grens;
    } gevallen[] = {
        {"75000 persons numbered 1 to 75000",
         Personen(1, 75000, "0 @F1@ FAM\n1 HUSB @I75000@\n1 CHIL @I1@\n"), false, 0, "75000", "1",
         75000, 1, 75000},
        {"75001 persons numbered 1 to 75001",
         Personen(1, 75001, "0 @F1@ FAM\n1 HUSB @I75001@\n1 CHIL @I1@\n"), true, 75001, "75001",
         "1", 75001, 1, 75003},
        {"75000 records and one family-only reference",
         Personen(500001, 75000, "0 @F1@ FAM\n1 HUSB @I9999999@\n1 CHIL @I500001@\n"), true, 75001,
         "9999999", "500001", 75001, 1, 75003},
        {"75001 renumbered slots, the last referring back to the first",
         Personen(500001, 75001, "0 @F1@ FAM\n1 HUSB @I575001@\n1 CHIL @I500001@\n"), true, 75001,
         "575001", "500001", 75001, 1, 75003},
        {"a small renumbered tree keeps the old bounds",
         Personen(500001, 3, "0 @F1@ FAM\n1 HUSB @I500003@\n1 CHIL @I500001@\n"), true, 3, "500003",
         "500001", 3, 1, 75000},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Boom boom;
        ASSERT_TRUE(boom.Lees(g.tekst));
        ASSERT_EQ(boom.nummers.Hernummerd(), g.hernummerd);
        if (g.hernummerd) {
            EXPECT_EQ(boom.nummers.Aantal(), g.slots);
            EXPECT_EQ(boom.nummers.NummerTekst(g.slotA), g.a);
            EXPECT_EQ(boom.nummers.NummerTekst(g.slotB), g.b);
            EXPECT_EQ(boom.nummers.Slot(g.a), g.slotA);
        }
        EXPECT_EQ(test::GegevenSlots(boom.nummers), test::DriePassenSlots(g.tekst));
        EXPECT_EQ(boom.familie.Grens(), g.grens);
        // The missing wife is a mark that no person has.
        const std::int32_t geen = boom.familie.OntbrekendePartner();
        EXPECT_FALSE(boom.familie.IsPersoon(geen));
        EXPECT_EQ(geen, g.grens < GeenPartner ? GeenPartner : -1);
        EXPECT_EQ(boom.familie.GeefPartner(g.slotA, 1), geen);
        EXPECT_EQ(boom.familie.GeefKind(g.slotA, 1, 1), g.slotB);
        EXPECT_EQ(boom.familie.GeefVader(g.slotB), g.slotA);
        // The last header is named; its entry shows the file's own number.
        const std::int32_t koppen = g.hernummerd ? g.slots - (g.a == "9999999" ? 1 : 0) : g.slotA;
        ASSERT_EQ(boom.venster.Regels.size(), 1u);
        EXPECT_EQ(boom.venster.Regels[0],
                  "Persoon, Laatste #" +
                      (g.hernummerd ? boom.nummers.NummerTekst(koppen) : std::to_string(g.slotA)));

        // Both ways the search finds the one link, across any slot.
        auto tabel = std::make_unique<ZoekTabel>();
        test::StilleStatus status;
        const std::string naamA = koppen == g.slotA ? "Persoon, Laatste" : "onbekend";
        for (const auto& [van, met, tekst] :
             {std::tuple{g.slotB, g.slotA, "child of " + naamA},
              std::tuple{g.slotA, g.slotB, std::string("parent of onbekend")}}) {
            tabel->Reset();
            const ZoekUitkomst uitkomst = ZoekRelatie(van, met, boom.familie, *tabel, status);
            EXPECT_TRUE(uitkomst.Gevonden);
            EXPECT_EQ(uitkomst.AantalSchakels, 1);
            const auto regels = VerslagRegels(*tabel, boom.namen, van, uitkomst);
            ASSERT_EQ(regels.size(), 2u);
            EXPECT_EQ(regels[1], tekst);
        }
        // Beyond the slots of a renumbered tree lie persons without links: the places for
        // numbers that name nobody.
        if (g.hernummerd) {
            tabel->Reset();
            EXPECT_FALSE(ZoekRelatie(g.grens, g.slotA, boom.familie, *tabel, status).Gevonden);
            tabel->Reset();
            EXPECT_TRUE(ZoekRelatie(g.grens, g.grens, boom.familie, *tabel, status).Gevonden);
        }
    }
}

}  // namespace
}  // namespace verwantis

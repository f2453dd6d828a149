// SPDX-License-Identifier: GPL-3.0-or-later
// The relation named in Dutch: the words of the direct line, and the whole table of named
// relations through the reader, the search and the naming.
#include <gtest/gtest.h>

#include "genealogy/GedcomLezer.h"
#include "search/Verslag.h"
#include "search/Verwantschap.h"
#include "testhulp/TestHulp.h"
#include "testhulp/VerwantschapGevallen.h"

namespace verwantis {
namespace {

// Checks the Dutch naming of a relation, from single words to full sentences. The word functions
// are called directly with a number of generations and a sex. The table test takes the whole path:
// a GEDCOM text is written to a file, the reader fills the name, family and number tables, the
// search fills its own table, and the chain taken from that is turned into a sentence. The last
// two tests also read a file but write the chain by hand, so their result does not depend on the
// search.
TEST(Verwantschap, DirectLineWordsBeyondTheTable) {
    // Upwards, 64 generations still have a word of their own and 65 falls back on a count;
    // downwards the count is already used at 13. An unknown sex gives the neutral word, such as
    // "ouder" or "kind".
    const struct {
        int g;
        Geslacht geslacht;
        const char* voorouder;
        const char* afstammeling;
    } gevallen[] = {
        {1, Geslacht::Onbekend, "ouder", "kind"},
        {3, Geslacht::Vrouw, "overgrootmoeder", "achterkleindochter"},
        {4, Geslacht::Onbekend, "betovergrootouder", "achterachterkleinkind"},
        {13, Geslacht::Vrouw, "stamoudmoeder", "afstammeling in de 13e generatie"},
        {49, Geslacht::Man, "vooredelvader", "afstammeling in de 49e generatie"},
        {64, Geslacht::Man, "vooredelstamoudbetovergrootvader", "afstammeling in de 64e generatie"},
        {65, Geslacht::Vrouw, "voorouder in de 65e generatie", "afstammeling in de 65e generatie"},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(VoorouderWoord(g.g, g.geslacht), g.voorouder) << g.g;
        EXPECT_EQ(AfstammelingWoord(g.g, g.geslacht), g.afstammeling) << g.g;
    }
}

TEST(Verwantschap, TheTableOfNamedRelations) {
    test::TijdelijkeMap map;
    for (const test::VerwantschapBoom& boom : test::VerwantschapGevallen()) {
        // New tables for each tree, so that no persons or links of the previous one remain; the
        // file itself is overwritten.
        NaamTabellen namen;
        FamilieList familie;
        VoorzetselLijst voorzetsels;
        PersoonsNummers nummers;
        test::OpnameVolger venster;
        test::SchrijfBestand(map / "boom.ged", boom.Gedcom);
        ASSERT_TRUE(
            LeesGedcomBestand(map / "boom.ged", {namen, familie, voorzetsels, &nummers}, venster))
            << boom.Naam;
        for (const test::VerwantschapPaar& paar : boom.Paren) {
            // The file's numbers are used directly as person numbers, without nummers.Slot, so the
            // trees must have numbers that the reader keeps as they are.
            const std::int32_t van = std::stoi(paar.Van), met = std::stoi(paar.Met);
            // The search only replaces a record by a shorter distance, so distances left from an
            // earlier pair would spoil the next; each pair starts with a new table.
            ZoekTabel tabel;
            test::StilleStatus status;
            const ZoekUitkomst uitkomst = ZoekRelatie(van, met, familie, tabel, status);
            std::vector<Schakel> keten;
            VerslagKeten(tabel, van, uitkomst, keten);
            EXPECT_EQ(VerwantschapZin(namen, familie, nummers, van, uitkomst.Gevonden, keten),
                      paar.Zin)
                << boom.Naam << ": " << paar.Van << " " << paar.Met;
        }
    }
}

// Half only where the file gives the two branches different other parents: an unknown other
// parent leaves the usual reading.
TEST(Verwantschap, HalfNeedsTwoKnownOtherParents) {
    test::TijdelijkeMap map;
    // Klaas is the father in both families, but only Sam's family names a mother. Kim's other
    // parent is unknown, so the sentence says "broer" without half.
    const std::string gedcom =
        "0 @I1@ INDI\n1 NAME Klaas /Top/\n1 SEX M\n"
        "0 @I2@ INDI\n1 NAME Klara /Top/\n1 SEX F\n"
        "0 @I10@ INDI\n1 NAME Sam /Aa/\n1 SEX M\n"
        "0 @I20@ INDI\n1 NAME Kim /Bos/\n1 SEX F\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I10@\n"
        "0 @F2@ FAM\n1 HUSB @I1@\n1 CHIL @I20@\n";
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    PersoonsNummers nummers;
    test::OpnameVolger venster;
    test::SchrijfBestand(map / "boom.ged", gedcom);
    ASSERT_TRUE(
        LeesGedcomBestand(map / "boom.ged", {namen, familie, voorzetsels, &nummers}, venster));
    // Each link holds what the person before it is to the person it names: 10 is a child of 1, and
    // 1 is a parent of 20. The start, 10, is not in the chain but passed separately. One step up
    // and one down make the 2nd degree.
    const std::vector<Schakel> keten = {{Kind, 1}, {Ouder, 20}};
    EXPECT_EQ(VerwantschapZin(namen, familie, nummers, 10, true, keten),
              "Sam Aa is de broer van Kim Bos: bloedverwant in de 2e graad, zijlijn; "
              "gemeenschappelijke voorouder Klaas Top (#1), 1 generatie boven Sam Aa en 1 boven "
              "Kim Bos.");
    // With gevonden false the sentence is empty, even though the same chain is passed.
    EXPECT_EQ(VerwantschapZin(namen, familie, nummers, 10, false, keten), "");
}

// Names as said, numbers as the file writes them.
TEST(Verwantschap, NamesAndNumbersOfARenumberedFile) {
    test::TijdelijkeMap map;
    // The numbers lie above the table's limit of 75000, so they cannot serve as person numbers
    // themselves. The first person has no first name or sex, which gives "broer of zus", and the
    // father has no name, which gives "onbekende persoon".
    const std::string gedcom =
        "0 @I100001@ INDI\n1 NAME /de Vries/\n"
        "0 @I100002@ INDI\n1 NAME Kim /Bos/\n1 SEX F\n"
        "0 @I100003@ INDI\n1 SEX M\n"
        "0 @F1@ FAM\n1 HUSB @I100003@\n1 CHIL @I100001@\n1 CHIL @I100002@\n";
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    voorzetsels.StandaardVoorzetsels();
    PersoonsNummers nummers;
    test::OpnameVolger venster;
    test::SchrijfBestand(map / "boom.ged", gedcom);
    ASSERT_TRUE(
        LeesGedcomBestand(map / "boom.ged", {namen, familie, voorzetsels, &nummers}, venster));
    // Slot turns the number in the file, without its "I", into the person number the tables use;
    // the sentence shows the father by his file number again, as #100003.
    const std::int32_t van = nummers.Slot("100001"), met = nummers.Slot("100002"),
                       vader = nummers.Slot("100003");
    const std::vector<Schakel> keten = {{Kind, vader}, {Ouder, met}};
    EXPECT_EQ(VerwantschapZin(namen, familie, nummers, van, true, keten),
              "De Vries is de broer of zus van Kim Bos: bloedverwant in de 2e graad, zijlijn; "
              "gemeenschappelijke voorouder onbekende persoon #100003, 1 generatie boven De Vries "
              "en 1 boven Kim Bos.");
}

}  // namespace
}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The GEDCOM reader: records, names, family links, rejection, and the calls on the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "genealogy/GedcomLezer.h"
#include "hulp/Fouten.h"
#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

using test::OpnameVolger;
using test::SchrijfBestand;
using test::TijdelijkeMap;

// Holds the tables a load fills, the listener that records the reader's calls, and a temporary
// directory for the files. One object can go through several loads, and the tests that do so
// depend on the tables staying put between them: only the reader itself can have emptied them.
struct Stamboom {
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    OpnameVolger venster;
    TijdelijkeMap map;

    // The prefixes must be there before the first load: the cases expect "van den Berg" to be
    // listed under Berg, with "van den" after the given names.
    Stamboom() { voorzetsels.StandaardVoorzetsels(); }

    // Writes the text to a real file and reads it back by path, so the reader's own way of opening
    // files is used too. Passes no PersoonsNummers; a test that wants to look up slots calls
    // LeesGedcomBestand itself. The result is the reader's verdict: false for a file it rejects.
    bool Lees(const std::string& tekst, const std::string& naam = "stamboom.ged") {
        // The name may hold a directory, as "map.v2/boom.ged" does, and that directory must exist
        // before the file can be written. For a plain name this is the temporary directory itself,
        // which is no error.
        std::filesystem::create_directories(std::filesystem::path(map / naam).parent_path());
        SchrijfBestand(map / naam, tekst);
        // The verdict is kept until the entries are sorted. Only Regels is put in list order;
        // Oproepen keeps the order in which the calls came.
        const bool gelezen = LeesGedcomBestand(map / naam, {namen, familie, voorzetsels}, venster);
        // In the list's order, as the window shows them.
        SorteerPersoonRegels(venster.Regels);
        return gelezen;
    }
};

// The digits after the first @ are joined up to the end of the line, whatever stands between them:
// "@P1X2@" gives 12, and "@I3@ 4" gives 34 because the closing @ does not stop the reading. Digits
// before the first @ do not count, so "0 12 @I5@" gives 5. A line without @ is read from its
// start, no digits give 0, and a number too large for 32 bits stops at 2147483647.
TEST(HaalNummer, TakesEveryDigitFromTheFirstAt) {
    const struct {
        const char* regel;
        std::int32_t nummer;
    } gevallen[] = {
        {"0 @I12@ INDI", 12},
        {"0 @I0012@ INDI", 12},
        {"1 CHIL @P1X2@", 12},
        {"1 HUSB @I3@ 4", 34},
        {"0 12 @I5@ INDI", 5},
        {"0 @@ INDI", 0},
        {"0 HEAD", 0},
        {"12", 12},
        {"@I99999999999@", 2147483647},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(HaalNummer(g.regel), g.nummer) << g.regel;
    }
}

// An entry is made by a name line, not by the record: a person without one gives no entry, and a
// person with two gives two. The load must succeed in each case, also where the expected list is
// empty.
TEST(LeesGedcomBestand, IndividualRecordsAndNameLines) {
    using V = std::vector<std::string>;
    const struct {
        const char* naam;
        std::string gedcom;
        V regels;
    } gevallen[] = {
        {"record without sub-lines", "0 @I1@ INDI\n0 @I2@ INDI\n1 NAME Jan /Jansen/\n",
         V{"Jansen, Jan #2"}},
        {"last line without TRLR", "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Jansen/", V{"Jansen, Jan #1"}},
        {"no given names", "0 @I1@ INDI\n1 NAME /Jansen/\n", V{"Jansen #1"}},
        {"empty surname", "0 @I1@ INDI\n1 NAME Jan //\n", V{"onbekend, Jan #1"}},
        {"prefix split", "0 @I12@ INDI\n1 NAME Jan Pieter /van den Berg/\n",
         V{"Berg, Jan Pieter van den #12"}},
        {"header with leading blanks, crlf", "  0 @I5@ INDI\r\n1 NAME Piet /Bos/\r\n",
         V{"Bos, Piet #5"}},
        {"level-2 lines change nothing",
         "0 @I1@ INDI\n1 NAME Jan /Jansen/\n2 GIVN Kees\n2 SURN Pietersen\n", V{"Jansen, Jan #1"}},
        {"NAME without blank is no name line", "0 @I1@ INDI\n1 NAME\n1 NAMEX /A/\n", V{}},
        {"suffix after the surname", "0 @I1@ INDI\n1 NAME Jan /Jansen/ Jr.\n",
         V{"Jansen, Jan Jr. #1"}},
        {"no closing slash", "0 @I1@ INDI\n1 NAME Jan /Jansen\n", V{"Jansen, Jan #1"}},
        {"no slash at all", "0 @I1@ INDI\n1 NAME Jan Jansen\n", V{"onbekend, Jan Jansen #1"}},
        {"two name lines, two entries",
         "0 @I1@ INDI\n1 NAME Jan /Jansen/\n1 NAME Johannes /Janssen/\n",
         V{"Jansen, Jan #1", "Janssen, Johannes #1"}},
        {"number 0 or none: the cross-reference",
         "0 @I0@ INDI\n1 NAME Jan /Nul/\n0 @X@ INDI\n1 NAME A /B/\n",
         V{"B, A #@X@", "Nul, Jan #@I0@"}},
        {"no cross-reference is passed over", "0 @@ INDI\n1 NAME Jan /Nul/\n", V{}},
        {"highest number", "0 @I75000@ INDI\n1 NAME Jan /Laatste/\n", V{"Laatste, Jan #75000"}},
        {"names in other records are ignored", "0 HEAD\n0 @S1@ SUBM\n1 NAME Jan /Indiener/\n", V{}},
        {"sorted without regard to case, ties keep file order",
         "0 @I1@ INDI\n1 NAME /beek/\n0 @I2@ INDI\n1 NAME /Aa/\n0 @I3@ INDI\n1 NAME /Beek/\n",
         V{"Aa #2", "beek #1", "Beek #3"}},
        {"only HEAD and TRLR", "0 HEAD\n0 TRLR\n", V{}},
    };
    for (const auto& g : gevallen) {
        // A new object for each case, so no entry or name carries over. The expected entries stand
        // in list order, not file order: in the case of @I0@ and @X@ the file names Nul first, but
        // "B, A" comes out before it.
        Stamboom s;
        EXPECT_TRUE(s.Lees(g.gedcom)) << g.naam;
        EXPECT_EQ(s.venster.Regels, g.regels) << g.naam;
    }
}

// The list and the name table differ here: the list gets an entry for each name line, while the
// table has room for one name per person, so the later line replaces the earlier.
TEST(LeesGedcomBestand, TwoNameLinesLeaveTheLastNameInTheTables) {
    Stamboom s;
    s.Lees("0 @I1@ INDI\n1 NAME Jan /Jansen/\n1 NAME Johannes /van Dam/\n");
    EXPECT_EQ(s.namen.WeergaveNaam(1), "Dam, Johannes van");
}

// The sex beside the names: the entries and names stay as they were.
TEST(LeesGedcomBestand, SexLinesOfIndividualRecords) {
    // The value is taken without regard to case or surrounding blanks, and only from a level-1 SEX
    // line inside an individual record. A later line replaces an earlier one even when its value
    // is unknown: M followed by X ends as Onbekend, not as Man.
    const struct {
        const char* naam;
        std::string gedcom;
        Geslacht geslacht;
    } gevallen[] = {
        {"male", "0 @I1@ INDI\n1 NAME Jan /Jansen/\n1 SEX M\n", Geslacht::Man},
        {"female, before the name", "0 @I1@ INDI\n1 SEX F\n1 NAME An /Jansen/\n", Geslacht::Vrouw},
        {"lower case and blanks", "0 @I1@ INDI\n1 SEX  f \n", Geslacht::Vrouw},
        {"unknown value", "0 @I1@ INDI\n1 SEX U\n", Geslacht::Onbekend},
        {"no value", "0 @I1@ INDI\n1 SEX\n", Geslacht::Onbekend},
        {"another tag", "0 @I1@ INDI\n1 SEXE M\n", Geslacht::Onbekend},
        {"level 2 is no sex line", "0 @I1@ INDI\n2 SEX M\n", Geslacht::Onbekend},
        {"the last line counts", "0 @I1@ INDI\n1 SEX M\n1 SEX X\n", Geslacht::Onbekend},
        {"not in a family record", "0 @I1@ INDI\n0 @F1@ FAM\n1 SEX M\n", Geslacht::Onbekend},
        {"no line", "0 @I1@ INDI\n1 NAME Jan /Jansen/\n", Geslacht::Onbekend},
    };
    for (const auto& g : gevallen) {
        Stamboom s;
        EXPECT_TRUE(s.Lees(g.gedcom)) << g.naam;
        EXPECT_EQ(s.namen.GeslachtVan(1), g.geslacht) << g.naam;
        // No case gives person 2 a sex, so a value here would have been stored in the wrong place.
        EXPECT_EQ(s.namen.GeslachtVan(2), Geslacht::Onbekend) << g.naam;
    }

    // One object for both loads below, since a fresh one would start empty anyway and prove
    // nothing about the reader.
    Stamboom s;
    s.Lees("0 @I1@ INDI\n1 NAME Jan /Jansen/\n1 SEX M\n");
    EXPECT_EQ(s.venster.Regels, std::vector<std::string>{"Jansen, Jan #1"});
    // A second load starts from nobody's sex.
    s.Lees("0 @I2@ INDI\n1 SEX F\n");
    // Person 1 was a man in the first file and is absent from the second; his old value must not
    // remain.
    EXPECT_EQ(s.namen.GeslachtVan(1), Geslacht::Onbekend);
    EXPECT_EQ(s.namen.GeslachtVan(2), Geslacht::Vrouw);
}

// A file read renumbered keeps each person's sex in that person's slot, also for the persons
// read before the first number above the tables.
TEST(LeesGedcomBestand, SexMovesWithTheSlotsOfARenumberedFile) {
    // Lees passes no PersoonsNummers, so this test writes the file and calls the reader directly.
    // The numbers 7 and 9 fit the tables and are read before 100000 forces the renumbering, so
    // what was stored for them has to follow them to their slots.
    Stamboom s;
    PersoonsNummers nummers;
    SchrijfBestand(s.map / "groot.ged",
                   "0 @I7@ INDI\n1 SEX F\n0 @I9@ INDI\n0 @I100000@ INDI\n1 SEX M\n");
    ASSERT_TRUE(LeesGedcomBestand(s.map / "groot.ged",
                                  {s.namen, s.familie, s.voorzetsels, &nummers}, s.venster));
    // The lookups below say something about moved values only if the load really switched to
    // renumbering.
    ASSERT_TRUE(nummers.Hernummerd());
    EXPECT_EQ(s.namen.GeslachtVan(nummers.Slot("7")), Geslacht::Vrouw);
    // Person 9 has no SEX line and stands between two persons who do, so a value moved to the
    // wrong slot can show up here.
    EXPECT_EQ(s.namen.GeslachtVan(nummers.Slot("9")), Geslacht::Onbekend);
    EXPECT_EQ(s.namen.GeslachtVan(nummers.Slot("100000")), Geslacht::Man);
}

// The years of birth and death beside the names: the entries and names stay as they were.
TEST(LeesGedcomBestand, YearsOfBirthAndDeath) {
    // A year comes only from a level-2 DATE directly under a level-1 BIRT or DEAT; another level-1
    // line or a new record closes the event. The first year found stays, unlike the sex, where the
    // last line counts. A date without a year does not take the place: "12 MAR" followed by a
    // second birth of 1891 gives 1891. The year 0 means none known.
    const struct {
        const char* naam;
        std::string gedcom;
        int geboorte, overlijden;
    } gevallen[] = {
        {"both",
         "0 @I1@ INDI\n1 NAME Jan /Jansen/\n1 BIRT\n2 DATE 12 MAR 1890\n2 PLAC Ede\n"
         "1 DEAT\n2 PLAC Ede\n2 DATE ABT 1950\n",
         1890, 1950},
        {"birth only", "0 @I1@ INDI\n1 BIRT Y\n2 DATE 1890\n", 1890, 0},
        {"death only", "0 @I1@ INDI\n1 DEAT\n2 DATE 3 JAN 1701\n", 0, 1701},
        {"the first birth counts", "0 @I1@ INDI\n1 BIRT\n2 DATE 1890\n1 BIRT\n2 DATE 1891\n", 1890,
         0},
        {"a date without a year counts as none",
         "0 @I1@ INDI\n1 BIRT\n2 DATE 12 MAR\n1 BIRT\n2 DATE 1891\n", 1891, 0},
        {"a date of another event", "0 @I1@ INDI\n1 BAPM\n2 DATE 1890\n1 BURI\n2 DATE 1950\n", 0,
         0},
        {"another event ends the birth", "0 @I1@ INDI\n1 BIRT\n1 CHR\n2 DATE 1890\n", 0, 0},
        {"another tag", "0 @I1@ INDI\n1 BIRTH\n2 DATE 1890\n1 DEATH\n2 DATE 1950\n", 0, 0},
        {"a deeper date", "0 @I1@ INDI\n1 BIRT\n2 SOUR @S1@\n3 DATE 1890\n", 0, 0},
        {"not in a family record", "0 @I1@ INDI\n0 @F1@ FAM\n1 BIRT\n2 DATE 1890\n", 0, 0},
        {"a new record ends the birth", "0 @I1@ INDI\n1 BIRT\n0 @N1@ NOTE\n2 DATE 1890\n", 0, 0},
    };
    for (const auto& g : gevallen) {
        Stamboom s;
        EXPECT_TRUE(s.Lees(g.gedcom)) << g.naam;
        EXPECT_EQ(s.namen.JarenVan(1).Geboorte, g.geboorte) << g.naam;
        EXPECT_EQ(s.namen.JarenVan(1).Overlijden, g.overlijden) << g.naam;
        // No case gives person 2 an event, so a year here would belong to someone else.
        EXPECT_EQ(s.namen.JarenVan(2).Geboorte, 0) << g.naam;
    }

    // Again one object for two loads: person 1 has a birth year in the first file and does not
    // occur in the second.
    Stamboom s;
    s.Lees("0 @I1@ INDI\n1 NAME Jan /Jansen/\n1 BIRT\n2 DATE 1890\n");
    EXPECT_EQ(s.venster.Regels, std::vector<std::string>{"Jansen, Jan #1"});
    // A second load starts from nobody's years.
    s.Lees("0 @I2@ INDI\n1 DEAT\n2 DATE 1950\n");
    EXPECT_EQ(s.namen.JarenVan(1).Geboorte, 0);
    EXPECT_EQ(s.namen.JarenVan(2).Overlijden, 1950);
}

// A file read renumbered keeps each person's years in that person's slot, also for the persons
// read before the first number above the tables.
TEST(LeesGedcomBestand, YearsMoveWithTheSlotsOfARenumberedFile) {
    // The same course as for the sex: 7 and 9 are stored under their own numbers first, then
    // 100000 sets off the renumbering. Person 7 has both years, 9 has none and 100000 only a
    // death, so mixed-up slots or mixed-up fields give a wrong year.
    Stamboom s;
    PersoonsNummers nummers;
    SchrijfBestand(s.map / "groot.ged",
                   "0 @I7@ INDI\n1 BIRT\n2 DATE 1801\n1 DEAT\n2 DATE 1870\n0 @I9@ INDI\n"
                   "0 @I100000@ INDI\n1 DEAT\n2 DATE 1999\n");
    ASSERT_TRUE(LeesGedcomBestand(s.map / "groot.ged",
                                  {s.namen, s.familie, s.voorzetsels, &nummers}, s.venster));
    ASSERT_TRUE(nummers.Hernummerd());
    EXPECT_EQ(s.namen.JarenVan(nummers.Slot("7")).Geboorte, 1801);
    EXPECT_EQ(s.namen.JarenVan(nummers.Slot("7")).Overlijden, 1870);
    EXPECT_EQ(s.namen.JarenVan(nummers.Slot("9")).Geboorte, 0);
    EXPECT_EQ(s.namen.JarenVan(nummers.Slot("100000")).Overlijden, 1999);
}

// Family links as the link list holds them after a load.
TEST(LeesGedcomBestand, FamilyRecords) {
    // The families are read in file order into one link list, and later ones change what earlier
    // ones stored. Children and parents are kept apart: a new family replaces a child's parents,
    // but does not take the child out of the earlier parents' slots.
    Stamboom s;
    EXPECT_TRUE(
        s.Lees("0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n"
               "0 @F2@ FAM\n1 WIFE @I12@\n1 CHIL @I13@\n"             // one parent
               "0 @F3@ FAM\n1 CHIL @I23@\n"                           // only a child
               "0 @F4@ FAM\n1 HUSB @I5@\n1 WIFE @I6@\n1 CHIL @I3@\n"  // 3 again: last family wins
               "0 @F5@ FAM\n1 HUSB @I1@\n1 WIFE @I7@\n1 CHIL @I8@\n"  // second family of 1
               "0 @F6@ FAM\n"                                         // no sub-lines
               "0 @F8@ FAM\n1 WIFE @I23@\n1 CHIL @I8@\n"              // 8's father goes
               "0 @F7@ FAM\n1 HUSB\n1 WIFE @@\n1 CHIL @I9@"));        // no TRLR, no husband
    const FamilieList& f = s.familie;
    EXPECT_EQ(f.GeefPartner(1, 1), 2);
    EXPECT_EQ(f.GeefPartner(2, 1), 1);
    // Child 3 still stands with person 1, although the fourth family later gives it the parents 5
    // and 6.
    EXPECT_EQ(f.GeefKind(1, 1, 1), 3);
    EXPECT_EQ(f.GeefKind(1, 2, 1), 4);
    EXPECT_EQ(f.GeefKind(2, 2, 1), 4);
    EXPECT_EQ(f.GeefVader(4), 1);
    EXPECT_EQ(f.GeefMoeder(4), 2);
    // A family with one parent still takes a partner slot, marked GeenPartner, so that child 13
    // can be found with person 12.
    EXPECT_EQ(f.GeefPartner(12, 1), GeenPartner);
    EXPECT_EQ(f.GeefKind(12, 1, 1), 13);
    EXPECT_EQ(f.GeefVader(13), 0);
    EXPECT_EQ(f.GeefMoeder(13), 12);
    // The marker fills a slot but must not count as a person.
    EXPECT_FALSE(f.PersoonBestaat(GeenPartner));
    EXPECT_TRUE(f.PersoonBestaat(23));
    // The fourth family overrules the first, which had given 3 the parents 1 and 2.
    EXPECT_EQ(f.GeefVader(3), 5);
    EXPECT_EQ(f.GeefMoeder(3), 6);
    EXPECT_EQ(f.GeefKind(5, 1, 1), 3);
    // The second family of person 1 takes his second slot, with its own numbering of children: 8
    // is child 1 of slot 2.
    EXPECT_EQ(f.GeefPartner(1, 2), 7);
    EXPECT_EQ(f.GeefKind(1, 1, 2), 8);
    // Family F5 gave 8 the father 1 and the mother 7. F8 names only a wife, 23, and replaces both
    // parents, so the father becomes 0 instead of staying 1.
    EXPECT_EQ(f.GeefVader(8), 0);
    EXPECT_EQ(f.GeefMoeder(8), 23);
    // HUSB without a value and WIFE with an empty reference both yield no parent. Child 9 is
    // stored all the same and is part of the count below.
    EXPECT_EQ(f.GeefVader(9), 0);
    EXPECT_EQ(f.GeefMoeder(9), 0);
    EXPECT_EQ(f.Aantal(), 12u);  // 1 2 3 4 12 13 23 5 6 7 8 9
}

// Three limits in one file: six partner slots for a person, twenty children in a slot, and
// twenty-five children that keep their parents.
TEST(LeesGedcomBestand, PartnerAndChildLimits) {
    std::string gedcom;
    // Wives 101 to 107 for the same husband, one more than his six slots.
    for (int gezin = 1; gezin <= 7; ++gezin) {
        gedcom += "0 @F" + std::to_string(gezin) + "@ FAM\n1 HUSB @I1@\n1 WIFE @I" +
                  std::to_string(100 + gezin) + "@\n";
    }
    gedcom += "0 @F8@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n";
    // Children 201 to 230 cross both child limits: 220 is the last in the slots of the partners,
    // 225 the last with parents, and 226 the first to be dropped.
    for (int kind = 1; kind <= 30; ++kind) {
        gedcom += "1 CHIL @I" + std::to_string(200 + kind) + "@\n";
    }
    Stamboom s;
    s.Lees(gedcom);
    const FamilieList& f = s.familie;
    EXPECT_EQ(f.GeefPartner(1, 6), 106);
    EXPECT_EQ(f.GeefPartner(107, 1), 1);  // the seventh wife still has her slot
    EXPECT_EQ(f.GeefKind(2, 20, 1), 220);
    EXPECT_EQ(f.GeefVader(225), 2);       // children 21..25 keep their parents
    EXPECT_FALSE(f.PersoonBestaat(226));  // the 26th child onwards is dropped
}

// The whole list of calls is compared, so an extra call or another order fails as well. The
// numbers in the progress texts come from the cross-references, not from a count: there is one
// person and one family, yet the texts say 7 for @I7@ and 3 for @F3@.
TEST(LeesGedcomBestand, ProgressTextsAndTheExactCallsOnTheListener) {
    Stamboom s;
    ASSERT_TRUE(s.Lees("0 HEAD\n0 @I7@ INDI\n1 NAME Jan /Jansen/\n0 @F3@ FAM\n0 TRLR\n",
                       "map.v2/boom.ged"));
    const std::vector<std::string> verwacht = {"Geopend", "Persoon(Jansen, Jan #7)",
                                               "Voortgang(inlezen van persoonsgegevens : 7)",
                                               "Voortgang(inlezen van relatiegegevens : 3)"};
    EXPECT_EQ(s.venster.Oproepen, verwacht);
}

// The tables are emptied even though the new file cannot be opened, so the earlier tree is gone
// after the error; the listener hears nothing, not even "Geopend".
TEST(LeesGedcomBestand, UnopenableFileEmptiesTheTablesTellsNothingAndThrows) {
    Stamboom s;
    s.Lees("0 @I1@ INDI\n1 NAME Oud /Bestand/\n");
    // Forgets the calls of the first load; otherwise the check for no calls could not tell the two
    // loads apart.
    s.venster.Oproepen.clear();
    EXPECT_THROW(
        LeesGedcomBestand(s.map / "ontbreekt.ged", {s.namen, s.familie, s.voorzetsels}, s.venster),
        BestandsFout);
    EXPECT_TRUE(s.venster.Oproepen.empty());
    // The flag is true after the failed load too, so it does not show that the tables hold
    // anything.
    EXPECT_TRUE(s.namen.BestandGeladen);
    EXPECT_EQ(s.namen.WeergaveNaam(1), "onbekend");  // new, empty tables
}

// A read error differs from running out of memory: here the persons read before the failure stay
// in the list and the tables, and the caller learns of the error by the exception. The text breaks
// off in the middle of a WIFE line.
TEST(LeesGedcomBestand, ReadErrorKeepsWhatWasReadAndThrows) {
    Stamboom s;
    // An opener takes the place of the file system, so "boom.ged" need not exist. It hands the
    // source over in a unique_ptr.
    const auto opener = [](const std::string&) -> std::unique_ptr<Bron> {
        // Gives the data, then fails, as a disk might in the middle of a file.
        const std::string data =
            "0 @I2@ INDI\n1 NAME /B/\n0 @I1@ INDI\n1 NAME /A/\n0 @N1@ NOTE\n1 CONC " +
            std::string(5000, 'x') + "\n0 @F1@ FAM\n1 HUSB @I1@\n1 WI";
        return std::make_unique<test::GeheugenBron>(data, data.size(), data.size());
    };
    EXPECT_THROW(
        LeesGedcomBestand("boom.ged", {s.namen, s.familie, s.voorzetsels}, s.venster, opener),
        BestandsFout);
    // B comes before A because the reader is called directly, without the sorting in
    // Stamboom::Lees: this is the order of the file.
    EXPECT_EQ(s.venster.Regels, (std::vector<std::string>{"B #2", "A #1"}));
    EXPECT_EQ(s.venster.Oproepen.front(), "Geopend");
    EXPECT_EQ(s.namen.WeergaveNaam(1), "A");
}

// A source that gives its bytes and then finds no memory for more, as a load of a tree too
// large for the computer would.
class GeheugenOpBron : public Bron {
  public:
    explicit GeheugenOpBron(std::string data) : data_(std::move(data)) {}
    // The first call hands out the text, at most one buffer of it, and the next one throws. It
    // never returns 0 for the end, so the reader always has text in hand when the memory fails.
    // Text beyond the first buffer would be lost; the trees used here are a few lines long.
    std::size_t Lees(char* buffer, std::size_t grootte) override {
        if (gegeven_) {
            throw std::bad_alloc();
        }
        gegeven_ = true;
        const std::size_t n = std::min(grootte, data_.size());
        std::memcpy(buffer, data_.data(), n);
        return n;
    }

  private:
    std::string data_;
    bool gegeven_ = false;
};

// A tree too large for the memory, or with more persons than the reader may number, ends the
// load with its own message after the end steps, and leaves nothing of the file behind.
TEST(LeesGedcomBestand, TooLargeForTheMemoryEndsTheLoadAndKeepsNothing) {
    const std::string eigen = "0 @I1@ INDI\n1 NAME /A/\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n";
    // The first number already lies above the tables, so this tree is read renumbered. It needs
    // three slots: two for the headers 900001 and 900002, and one for 900003, who occurs only as a
    // child.
    const std::string hernummerd =
        "0 @I900001@ INDI\n1 NAME /A/\n0 @I900002@ INDI\n0 @F1@ FAM\n1 HUSB @I900001@\n"
        "1 CHIL @I900003@\n";
    // The slot limits follow from those three persons: with 1 the second header finds no slot,
    // with 2 the headers fit but the child does not, and with 3 the load succeeds, which shows
    // that the limit itself is still allowed.
    const struct {
        const char* naam;
        std::string tekst;
        std::int32_t maxSlots;
        bool geheugenOp;
        bool teGroot;
    } gevallen[] = {
        {"memory runs out, own numbers", eigen, INT32_MAX - 2, true, true},
        {"memory runs out, renumbered", hernummerd, INT32_MAX - 2, true, true},
        {"a header beyond the slots", hernummerd, 1, false, true},
        {"a family reference beyond the slots", hernummerd, 2, false, true},
        {"exactly as many slots as allowed", hernummerd, 3, false, false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Stamboom s;
        PersoonsNummers nummers;
        const auto opener = [&g](const std::string&) -> std::unique_ptr<Bron> {
            if (g.geheugenOp) {
                return std::make_unique<GeheugenOpBron>(g.tekst);
            }
            return std::make_unique<test::GeheugenBron>(g.tekst);
        };
        GedcomDoel doel{s.namen, s.familie, s.voorzetsels, &nummers};
        // Set apart from the braces above, which fill only the first four members.
        doel.MaxSlots = g.maxSlots;
        if (!g.teGroot) {
            EXPECT_TRUE(LeesGedcomBestand("boom.ged", doel, s.venster, opener));
            EXPECT_EQ(nummers.Aantal(), 3);
            // The checks below describe a load that failed, so the case that fits stops here.
            continue;
        }
        // A try block instead of EXPECT_THROW, because the text of the message is compared too.
        try {
            LeesGedcomBestand("boom.ged", doel, s.venster, opener);
            // Records the failure without ending the test, so the state left behind is still
            // checked.
            ADD_FAILURE() << "no error";
        } catch (const BestandsFout& fout) {
            EXPECT_STREQ(fout.what(),
                         "Het bestand \"boom.ged\" is te groot voor het geheugen van deze "
                         "computer.");
        }
        // The wiping must be the last thing the listener hears; a later call could put entries
        // back in an emptied list.
        EXPECT_EQ(s.venster.Oproepen.back(), "Gewist");
        EXPECT_TRUE(s.venster.Regels.empty());
        EXPECT_EQ(s.namen.WeergaveNaam(1), "onbekend");
        EXPECT_EQ(s.familie.Aantal(), 0u);
        // The numbering is put back as well, also for the tree that had been renumbered before the
        // error.
        EXPECT_FALSE(nummers.Hernummerd());
    }
}

TEST(LeesGedcomBestand, RejectsWhatIsPlainlyNotGedcom) {
    // The lengths are written out because a string made from a plain literal would end at its
    // first NUL: "0 HEAD", a newline, three NULs and a newline make 11 bytes. Some literals are
    // split after a byte order mark because a following "0" would be read as part of the
    // hexadecimal escape. An empty file is accepted, while text without a record header is not.
    const struct {
        const char* naam;
        std::string inhoud;
        bool gelezen;
        std::vector<std::string> regels;
    } gevallen[] = {
        {"utf-16 holding nul characters",
         std::string("\xff\xfe"
                     "0\0 \0\0\0H\0",
                     10),
         false,
         {}},
        {"utf-16 without any record header", std::string("\xfe\xff\0x\0y", 6), false, {}},
        {"nul bytes early", std::string("0 HEAD\n\0\0\0\n", 11), false, {}},
        {"no record header", "Dit is een brief.\nGeen stamboom.\n", false, {}},
        {"utf-8 bom is skipped",
         "\xef\xbb\xbf"
         "0 @I1@ INDI\n1 NAME Jan /Jansen/\n",
         true,
         {"Jansen, Jan #1"}},
        {"empty file", "", true, {}},
        {"person above the table: read renumbered",
         "0 @I1@ INDI\n1 NAME /A/\n0 @I75001@ INDI\n1 NAME /B/\n0 @I2@ INDI\n1 NAME /C/\n",
         true,
         {"A #1", "B #75001", "C #2"}},
    };
    for (const auto& g : gevallen) {
        Stamboom s;
        EXPECT_EQ(s.Lees(g.inhoud), g.gelezen) << g.naam;
        // A rejected file leaves no entries. In the renumbered case the entries keep the numbers
        // of the file: B is shown as #75001, not by a slot.
        EXPECT_EQ(s.venster.Regels, g.regels) << g.naam;
        // Opening is reported before the content is judged, so a rejected file has this call too.
        EXPECT_EQ(s.venster.Oproepen.front(), "Geopend") << g.naam;
    }
}

TEST(LeesGedcomBestand, SecondLoadStartsFromNothing) {
    Stamboom s;
    const std::string gedcom =
        "0 @I1@ INDI\n1 NAME Jan /Jansen/\n0 @I2@ INDI\n1 NAME Piet /Bos/\n"
        "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n";
    s.Lees(gedcom);
    // A copy, because the next load changes Regels.
    const auto eerste = s.venster.Regels;
    s.Lees(gedcom);
    EXPECT_EQ(s.venster.Regels, eerste);
    // Still the three persons 1, 2 and 3, and below no second partner slot for person 1: a family
    // added on top of the old links would have taken one.
    EXPECT_EQ(s.familie.Aantal(), 3u);
    EXPECT_EQ(s.familie.GeefPartner(1, 2), 0);
    // A smaller file after a larger one: person 1 and the family occur only in the earlier loads,
    // so any trace of them is left over.
    s.Lees("0 @I2@ INDI\n1 NAME Kees /Smit/\n");
    EXPECT_EQ(s.namen.WeergaveNaam(1), "onbekend");
    EXPECT_FALSE(s.familie.PersoonBestaat(1));
}

// The carriage returns matter here: a file written back with other line ends would no longer
// compare equal.
TEST(LeesGedcomBestand, LeavesTheFileAsItWas) {
    Stamboom s;
    const std::string gedcom = "0 @I1@ INDI\r\n1 NAME Jan /Jansen/\r\n0 TRLR\r\n";
    s.Lees(gedcom);
    EXPECT_EQ(test::LeesBestand(s.map / "stamboom.ged"), gedcom);
}

// Every real-shaped tree loads without a crash: a person list or a rejection.
TEST(LeesGedcomBestand, RealFiles) {
    for (const auto& pad : test::Stambomen()) {
        Stamboom s;
        // Read before the load, for the comparison afterwards. The reader gets the tree's own
        // path, not a copy made by Stamboom::Lees, so it is that file which must stay the same,
        // also when it is rejected.
        const std::string voor = test::LeesBestand(pad.string());
        const bool gelezen =
            LeesGedcomBestand(pad.string(), {s.namen, s.familie, s.voorzetsels}, s.venster);
        EXPECT_EQ(test::LeesBestand(pad.string()), voor) << pad;
        if (gelezen) {
            // An accepted tree must give at least one entry; a rejected one has nothing more to
            // prove.
            EXPECT_FALSE(s.venster.Regels.empty()) << pad;
        }
    }
}

}  // namespace
}  // namespace verwantis

namespace verwantis {
namespace {

// The person list's order, held against a plain stable sort of the strings themselves, on
// entries that meet every edge of the sort's keys: ties within and beyond the first 16 bytes,
// entries shorter than a key, NUL and 8-bit bytes, capitals against small letters (which keep
// their order), and the empty entry.
TEST(SorteerPersoonRegels, OrdersAsAPlainStableSortOfTheEntries) {
    // "Jansen, Pieter H" is exactly 16 bytes, so the entries that begin with it are told apart
    // only by what follows. The entries with a NUL need their length written out, and they test
    // padding: a short key filled up with zero bytes would make "ab" and "ab" plus NUL look the
    // same, though the shorter must come first.
    const std::vector<std::string> regels = {
        "Jansen, Pieter Hendrik #12",
        "jansen, pieter hendrik #12",
        "Jansen, Pieter Hendrik #1",
        "Jansen, Pieter Hendrik",
        "JANSEN, PIETER HENDRIK #12",
        "Jansen, Pieter #7",
        "Jansen, Piet",
        "jansen",
        "Jansen",
        "",
        "a",
        "A",
        "ab",
        std::string("ab\0", 3),
        std::string("ab\0c", 4),
        "abc",
        "\xe9mile #3",
        "\xc9mile #3",
        "Zeeman #9",
        "[x] #1",
        "_ #2",
        "Jansen, Pieter Hendrik #12",
        "Aaaaaaaaaaaaaaaaa #1",
        "aaaaaaaaaaaaaaaa #2",
        "Aaaaaaaaaaaaaaaa",
        "aaaaaaaaaaaaaaaab",
    };
    // The order that counts as right: byte by byte in small letters, and when one entry is the
    // beginning of another, the shorter first.
    const auto kleiner = [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) {
                                                // Where char is signed, a byte such as 0xE9 is
                                                // negative and would sort before the letters; as
                                                // unsigned char it comes after them.
                                                return static_cast<unsigned char>(KleineLetter(x)) <
                                                       static_cast<unsigned char>(KleineLetter(y));
                                            });
    };
    // Every order of the input: equal entries must come out in their input order each time.
    for (int draai = 0; draai < static_cast<int>(regels.size()); ++draai) {
        std::vector<std::string> invoer = regels;
        // Moves the first draai entries to the back. Over the whole loop, each pair of entries is
        // met in both orders: starting at "Jansen" puts it before the "jansen" that precedes it in
        // the table. A sort that settled ties by anything but the input order would differ in one
        // of the two.
        std::rotate(invoer.begin(), invoer.begin() + draai, invoer.end());
        std::vector<std::string> referentie = invoer;
        // Sorts the same rotated input, not the original table, since the right place of equal
        // entries depends on the order they came in.
        std::stable_sort(referentie.begin(), referentie.end(), kleiner);
        SorteerPersoonRegels(invoer);
        EXPECT_EQ(invoer, referentie) << "rotation " << draai;
    }
}

}  // namespace
}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Files written by other programs: UTF-16 and UTF-32 text, classic Mac line ends, numbers far
// beyond the tables (read renumbered), and the ANSEL declaration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "genealogy/Ansel.h"
#include "genealogy/GedcomLezer.h"
#include "genealogy/TekstDecoder.h"
#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

using test::SchrijfBestand;
using test::TijdelijkeMap;

class AnselVenster : public test::OpnameVolger {
  public:
    int Ansel = 0;  // 1 once told
    void AnselNamen() override { Ansel = 1; }
};

struct Stamboom {
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    PersoonsNummers nummers;
    AnselVenster venster;
    TijdelijkeMap map;

    Stamboom() { voorzetsels.StandaardVoorzetsels(); }

    bool Lees(const std::string& tekst) {
        SchrijfBestand(map / "stamboom.ged", tekst);
        const bool gelezen = LeesGedcomBestand(map / "stamboom.ged",
                                               {namen, familie, voorzetsels, &nummers}, venster);
        // In the list's order, as the window shows them.
        SorteerPersoonRegels(venster.Regels);
        return gelezen;
    }
    std::size_t Aantal(const std::string& oproep) const {
        return static_cast<std::size_t>(
            std::count(venster.Oproepen.begin(), venster.Oproepen.end(), oproep));
    }
};

// The text in UTF-16 or UTF-32, either byte order, with or without a mark.
std::string Codeer(const std::u32string& tekst, int breedte, bool le, bool merk) {
    std::string uit;
    const auto eenheid = [&](std::uint32_t e) {
        for (int i = 0; i < breedte; ++i) {
            const int schuif = 8 * (le ? i : breedte - 1 - i);
            uit.push_back(static_cast<char>((e >> schuif) & 0xFF));
        }
    };
    if (merk) {
        eenheid(0xFEFF);
    }
    for (const char32_t c : tekst) {
        if (breedte == 2 && c >= 0x10000) {
            eenheid(0xD800 + ((c - 0x10000) >> 10));
            eenheid(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            eenheid(c);
        }
    }
    return uit;
}

TEST(BestandsVormen, EveryEncodingAndLineEndGivesTheSameTree) {
    const std::u32string boom =
        U"0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME Jos\u00e9 /M\u00fcller/\r\n"
        U"0 @I2@ INDI\r\n1 NAME Anna /\U0001F333Boom/\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n"
        U"1 WIFE @I2@\r\n1 CHIL @I3@\r\n0 TRLR\r\n";
    const std::vector<std::string> personen = {"M\xc3\xbcller, Jos\xc3\xa9 #1",
                                               "\xf0\x9f\x8c\xb3"
                                               "Boom, Anna #2"};
    const struct {
        const char* naam;
        std::string inhoud;
    } gevallen[] = {
        {"utf-16le with mark", Codeer(boom, 2, true, true)},
        {"utf-16le without mark", Codeer(boom, 2, true, false)},
        {"utf-16be with mark", Codeer(boom, 2, false, true)},
        {"utf-16be without mark", Codeer(boom, 2, false, false)},
        {"utf-32le with mark", Codeer(boom, 4, true, true)},
        {"utf-32be with mark", Codeer(boom, 4, false, true)},
        {"utf-32le without mark", Codeer(boom, 4, true, false)},
        {"utf-32be without mark", Codeer(boom, 4, false, false)},
        {"utf-16 with lf only", Codeer(U"0 @I1@ INDI\n1 NAME Jos\u00e9 /M\u00fcller/\n"
                                       U"0 @I2@ INDI\n1 NAME Anna /\U0001F333Boom/\n0 @F1@ FAM\n"
                                       U"1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n",
                                       2, true, true)},
        {"classic mac line ends",
         "0 @I1@ INDI\r1 NAME Jos\xc3\xa9 /M\xc3\xbcller/\r0 @I2@ INDI\r1 NAME Anna "
         "/\xf0\x9f\x8c\xb3"
         "Boom/\r0 @F1@ FAM\r1 HUSB @I1@\r1 WIFE @I2@\r1 CHIL @I3@"},
        {"classic mac in utf-16", Codeer(U"0 @I1@ INDI\r1 NAME Jos\u00e9 /M\u00fcller/\r"
                                         U"0 @I2@ INDI\r1 NAME Anna /\U0001F333Boom/\r0 @F1@ FAM"
                                         U"\r1 HUSB @I1@\r1 WIFE @I2@\r1 CHIL @I3@\r",
                                         2, false, true)},
    };
    for (const auto& g : gevallen) {
        Stamboom s;
        ASSERT_TRUE(s.Lees(g.inhoud)) << g.naam;
        EXPECT_EQ(s.venster.Regels, personen) << g.naam;
        EXPECT_EQ(s.familie.GeefPartner(1, 1), 2) << g.naam;
        EXPECT_EQ(s.familie.GeefKind(2, 1, 1), 3) << g.naam;
        EXPECT_FALSE(s.nummers.Hernummerd()) << g.naam;
    }
}

// Two exports joined into one file: the second one's byte order mark stands before a record's
// header in the middle of the text, in whatever encoding the file has; the line is read as if
// the mark were not there.
TEST(BestandsVormen, AByteOrderMarkBeforeAnyLineIsDropped) {
    const std::u32string boom =
        U"0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Een/\n0 TRLR\n"
        U"\uFEFF0 HEAD\n\uFEFF\uFEFF0 @I2@ INDI\n1 NAME Piet /Twee/\n"
        U" \uFEFF0 @F1@ FAM\n\uFEFF1 HUSB @I1@\n1 CHIL @I2@\n";
    const std::vector<std::string> personen = {"Een, Jan #1", "Twee, Piet #2"};
    std::string utf8;
    for (const char32_t c : boom) {
        VoegUtf8Toe(utf8, c);
    }
    const struct {
        const char* naam;
        std::string inhoud;
    } gevallen[] = {
        {"utf-8", utf8},
        {"utf-8 with a mark at the start", "\xEF\xBB\xBF" + utf8},
        {"utf-16le", Codeer(boom, 2, true, true)},
        {"utf-16be", Codeer(boom, 2, false, true)},
        {"utf-32le", Codeer(boom, 4, true, true)},
        {"utf-32be", Codeer(boom, 4, false, false)},
    };
    for (const auto& g : gevallen) {
        Stamboom s;
        ASSERT_TRUE(s.Lees(g.inhoud)) << g.naam;
        EXPECT_EQ(s.venster.Regels, personen) << g.naam;
        EXPECT_EQ(s.familie.GeefKind(1, 1, 1), 2) << g.naam;
    }
}

// The first line end decides: a CR alone makes every CR, LF and CR LF a line end, so one LF
// in a classic Mac file loses nothing; a first LF or CR LF keeps the rule files have always been
// read by (CRs dropped, the lines they ended running together).
TEST(BestandsVormen, TheFirstLineEndDecides) {
    const std::vector<std::string> beide = {"Bos, Piet #2", "Jansen, Jan #1"};
    const struct {
        const char* naam;
        std::string inhoud;
        std::vector<std::string> personen;
    } gevallen[] = {
        {"classic mac, one lf early",
         "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jan /Jansen/\r\n1 NOTE a\r0 @I2@ INDI\r1 NAME Piet "
         "/Bos/\r",
         {"Jansen, Jan #1"}},
        {"classic mac, one lf late",
         "0 HEAD\r0 @I1@ INDI\r1 NAME Jan /Jansen/\r0 @I2@ INDI\r1 NAME Piet /Bos/\n", beide},
        {"classic mac, one lf in a note",
         "0 HEAD\r0 @I1@ INDI\r1 NAME Jan /Jansen/\r1 NOTE een\ntwee\r0 @I2@ INDI\r"
         "1 NAME Piet /Bos/\r0 TRLR\r",
         beide},
        {"classic mac with cr lf further on",
         "0 HEAD\r0 @I1@ INDI\r\n1 NAME Jan /Jansen/\r\n0 @I2@ INDI\r1 NAME Piet /Bos/\r\n", beide},
        {"lf with lone crs",
         "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Jan\rsen/\n0 @I2@ INDI\r1 NAME Piet /Bos/\n",
         {"Jansen, Jan #1"}},
        {"crlf",
         "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jan /Jansen/\r\n0 @I2@ INDI\r\n"
         "1 NAME Piet /Bos/\r\n",
         beide},
        {"crlf with a lone cr",
         "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Jan /Jansen/\r0 @I2@ INDI\r\n"
         "1 NAME Piet /Bos/\r\n",
         {"Bos, Piet #1", "Jansen, Jan 0 @I2@ INDI #1"}},
    };
    for (const auto& g : gevallen) {
        Stamboom s;
        EXPECT_TRUE(s.Lees(g.inhoud)) << g.naam;
        EXPECT_EQ(s.venster.Regels, g.personen) << g.naam;
    }
}

// A source of zeros, or one that never ends, is refused after its first block: no waiting for
// a line end that never comes, no memory growing with it.
TEST(BestandsVormen, ZerosAreRefusedAtOnce) {
    class Nullen : public Bron {
      public:
        explicit Nullen(std::size_t& gelezen) : gelezen_(gelezen) {}
        std::size_t Lees(char* buffer, std::size_t grootte) override {
            std::memset(buffer, 0, grootte);
            gelezen_ += grootte;
            return grootte;
        }

      private:
        std::size_t& gelezen_;
    };
    std::size_t gelezen = 0;
    Stamboom s;
    EXPECT_FALSE(LeesGedcomBestand("nullen", {s.namen, s.familie, s.voorzetsels, &s.nummers},
                                   s.venster, [&gelezen](const std::string&) {
                                       return std::unique_ptr<Bron>(
                                           std::make_unique<Nullen>(gelezen));
                                   }));
    EXPECT_GT(gelezen, std::size_t{0});
    EXPECT_LE(gelezen, std::size_t{1} << 20);
    EXPECT_TRUE(s.venster.Regels.empty());
}

// A text with no record a tree is made of (a letter, a licence whose numbered lines start with
// "0") is no GEDCOM file, and the window gets no list; a header, or an individual or a family
// record alone, is enough for a file to open, and so is an empty file.
TEST(BestandsVormen, ATextWithoutARecordIsNoTree) {
    const struct {
        const char* wat;
        std::string tekst;
        bool gelezen;
    } gevallen[] = {
        {"a letter", "Beste Jan,\n\nHierbij de stamboom.\n", false},
        {"a licence with numbered lines",
         "GNU GENERAL PUBLIC LICENSE\n\n  0. Definitions.\n\n  1. Source Code.\n", false},
        {"a trailer alone", "0 TRLR\n", false},
        {"a note record alone", "0 @N1@ NOTE tekst\n1 CONT meer\n", false},
        {"a header word run on", "0 HEADER\n", false},
        {"a header alone", "0 HEAD\n1 CHAR UTF-8\n0 TRLR\n", true},
        {"a header with tabs", "0\tHEAD\t\n", true},
        {"an individual record alone", "0 @I1@ INDI\n1 NAME Jan /Jansen/\n", true},
        {"a family record alone", "0 @F1@ FAM\n1 HUSB @I1@\n", true},
        {"an empty file", "", true},
    };
    for (const auto& g : gevallen) {
        Stamboom s;
        EXPECT_EQ(s.Lees(g.tekst), g.gelezen) << g.wat;
        if (!g.gelezen) {
            EXPECT_TRUE(s.venster.Regels.empty()) << g.wat;
        }
    }
}

// Numbers chosen so that a fixed multiply-and-shift hash puts every one of them in the same
// place: the open addressing must not crowd them together. The places depend on a key each
// process draws, so no file can aim at one, and the places looked at stay few per number.
TEST(BestandsVormen, NumbersMadeToCollideStayFewProbesEach) {
    constexpr std::uint64_t Vermenigvuldiger = 0x9E3779B97F4A7C15ULL;
    // Its inverse modulo 2^64, by Newton's steps.
    std::uint64_t inverse = Vermenigvuldiger;
    for (int i = 0; i < 6; ++i) {
        inverse *= 2 - Vermenigvuldiger * inverse;
    }
    ASSERT_EQ(inverse * Vermenigvuldiger, 1u);
    // k * m = a * (2^32 + 1) makes (k * m) ^ ((k * m) >> 32) end in 32 zero bits.
    constexpr std::size_t Aantal = 20000;
    std::string tekst = "0 HEAD\n";
    std::size_t aantal = 0;
    for (std::uint64_t a = 1; aantal < Aantal; ++a) {
        const std::uint64_t k = a * ((std::uint64_t{1} << 32) + 1) * inverse;
        if (k > 100000 && k < 1000000000000000000ULL) {
            tekst +=
                "0 @I" + std::to_string(k) + "@ INDI\n1 NAME P /" + std::to_string(aantal) + "/\n";
            ++aantal;
        }
    }
    Stamboom s;
    ASSERT_TRUE(s.Lees(tekst));
    ASSERT_TRUE(s.nummers.Hernummerd());
    EXPECT_EQ(s.nummers.Aantal(), static_cast<std::int32_t>(Aantal));
    EXPECT_LT(s.nummers.Proeven(), 8 * Aantal);
}

// Numbers of an online service, a family before the records it names, a duplicate header
// with leading zeros, a header without a number, and references without records.
const char* const GroteNummers =
    "0 HEAD\n"
    "0 @F9@ FAM\n1 HUSB @I500000@\n1 WIFE @I77@\n1 WIFE @I88@\n1 CHIL @I300000@\n"
    "0 @I300000@ INDI\n1 NAME Kind /Groot/\n"
    "0 @I152733931767@ INDI\n1 NAME Vader /Groot/\n"
    "0 @I000300000@ INDI\n1 NAME Kind2 /Groot/\n"
    "0 @I@ INDI\n1 NAME Niemand /X/\n"
    "0 @I5@ INDI\n1 NAME Klein /Nummer/\n"
    "0 @F10@ FAM\n1 HUSB @I152733931767@\n1 CHIL @I5@\n"
    "0 TRLR\n";

TEST(BestandsVormen, RenumberedSlotsInFileOrder) {
    Stamboom s;
    ASSERT_TRUE(s.Lees(GroteNummers));
    ASSERT_TRUE(s.nummers.Hernummerd());
    // Headers first (300000, 152733931767, then @I000300000@ and @I@, known by their
    // cross-references, then 5), then the family references without a record in order of first
    // mention, the replaced WIFE 77 included.
    const std::vector<std::string> slots = {"300000", "152733931767", "@I000300000@", "@I@",
                                            "5",      "500000",       "77",           "88"};
    ASSERT_EQ(s.nummers.Aantal(), 8);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(s.nummers.NummerTekst(static_cast<std::int32_t>(i) + 1), slots[i]);
        EXPECT_EQ(
            slots[i][0] == '@' ? s.nummers.SlotOpVerwijzing(slots[i]) : s.nummers.Slot(slots[i]),
            static_cast<std::int32_t>(i) + 1);
    }
    EXPECT_EQ(s.venster.Regels,
              (std::vector<std::string>{"Groot, Kind #300000", "Groot, Kind2 #@I000300000@",
                                        "Groot, Vader #152733931767", "Nummer, Klein #5",
                                        "X, Niemand #@I@"}));
    EXPECT_EQ(s.namen.WeergaveNaam(1), "Groot, Kind");
    // Family 9: husband 500000 (slot 6) and wife 88 (slot 8); 77 has no node.
    EXPECT_EQ(s.familie.GeefPartner(6, 1), 8);
    EXPECT_EQ(s.familie.GeefKind(8, 1, 1), 1);
    EXPECT_EQ(s.familie.GeefVader(1), 6);
    EXPECT_EQ(s.familie.GeefMoeder(1), 8);
    EXPECT_FALSE(s.familie.PersoonBestaat(7));
    // Family 10: a one-parent family still stores GeenPartner.
    EXPECT_EQ(s.familie.GeefPartner(2, 1), GeenPartner);
    EXPECT_EQ(s.familie.GeefVader(5), 2);
    // Progress texts show the file's numbers.
    EXPECT_EQ(s.Aantal("Voortgang(inlezen van persoonsgegevens : 152733931767)"), 1u);
    EXPECT_EQ(s.Aantal("Voortgang(inlezen van relatiegegevens : 10)"), 1u);
}

// The first pass stops at the first header beyond the tables and the file is read again; the
// window must see one load, every line's calls once, in file order.
TEST(BestandsVormen, RenumberingIsOneLoadForTheWindow) {
    const std::string eerst =
        "0 @I1@ INDI\n1 NAME Jan /Eerst/\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I80000@\n";
    const std::string daarna = "0 @I80000@ INDI\n1 NAME Piet /Daarna/\n0 @F2@ FAM\n";
    Stamboom eigen, hernummerd;
    ASSERT_TRUE(eigen.Lees(eerst + "0 @I2@ INDI\n1 NAME Piet /Daarna/\n0 @F2@ FAM\n"));
    ASSERT_TRUE(hernummerd.Lees(eerst + daarna));
    ASSERT_TRUE(hernummerd.nummers.Hernummerd());
    auto verwacht = eigen.venster.Oproepen;
    for (auto& oproep : verwacht) {
        if (oproep == "Persoon(Daarna, Piet #2)") {
            oproep = "Persoon(Daarna, Piet #80000)";
        } else if (oproep == "Voortgang(inlezen van persoonsgegevens : 2)") {
            oproep = "Voortgang(inlezen van persoonsgegevens : 80000)";
        }
    }
    EXPECT_EQ(hernummerd.venster.Oproepen, verwacht);
    // Person 80000 is slot 2, the child of slot 1.
    EXPECT_EQ(hernummerd.familie.GeefKind(1, 1, 1), 2);
    EXPECT_EQ(hernummerd.familie.GeefVader(2), 1);
}

// Slots are given to as many persons as the file has, from headers and family references
// alike: the headers in file order, then the references.
TEST(BestandsVormen, SlotsForEveryPersonBeyondTheOldLimit) {
    const auto maak = [](int koppen, int verwijzingen) {
        std::string tekst;
        for (int i = 0; i < koppen; ++i) {
            tekst += "0 @I" + std::to_string(100001 + i) + "@ INDI\n";
        }
        tekst += "0 @F1@ FAM\n";
        for (int i = 0; i < verwijzingen; ++i) {
            tekst += "1 CHIL @I" + std::to_string(900001 + i) + "@\n";
        }
        return tekst + "1 NAME /niet van een persoon/\n0 @I5000000@ INDI\n1 NAME Laatste /Kop/\n";
    };
    const struct {
        const char* naam;
        int koppen, verwijzingen;
    } gevallen[] = {
        {"75000 headers", 74999, 0},
        {"75001 headers", 75000, 0},
        {"75000 with references", 74000, 999},
        {"75001 with references", 74000, 1000},
        {"references alone beyond the old limit", 0, 75001},
    };
    for (const auto& g : gevallen) {
        Stamboom s;
        ASSERT_TRUE(s.Lees(maak(g.koppen, g.verwijzingen))) << g.naam;
        ASSERT_EQ(s.nummers.Aantal(), g.koppen + 1 + g.verwijzingen) << g.naam;
        EXPECT_EQ(s.nummers.NummerTekst(g.koppen + 1), "5000000") << g.naam;
        if (g.verwijzingen > 0) {
            EXPECT_EQ(s.nummers.NummerTekst(s.nummers.Aantal()),
                      std::to_string(900000 + g.verwijzingen))
                << g.naam;
        }
        EXPECT_EQ(s.venster.Regels, (std::vector<std::string>{"Kop, Laatste #5000000"})) << g.naam;
        EXPECT_EQ(s.familie.GeefVader(s.nummers.Aantal()), 0) << g.naam;
    }
}

// Records whose cross-references give one number (@A1@ and @B1@, @I2@ and @I02@), and records
// without a number (@KIND@): each is a person of its own, the first of a number keeping it and
// every other known by its whole cross-reference, before the headers or after, whether the
// file was read in its own numbers until then or renumbered from the start. A reference names
// the person it spells; one that spells none of a number's persons names the first.
TEST(BestandsVormen, PersonsWithOneNumberStayApart) {
    const std::string personen =
        "0 @A1@ INDI\n1 NAME Anna /Aa/\n0 @B1@ INDI\n1 NAME Bert /Bee/\n"
        "0 @KIND@ INDI\n1 NAME Kim /Kind/\n0 @I2@ INDI\n1 NAME Twee /Twee/\n"
        "0 @I02@ INDI\n1 NAME Nul /Twee/\n0 @B1@ INDI\n1 SEX M\n";
    const std::string gezinnen =
        "0 @F1@ FAM\n1 HUSB @B1@\n1 WIFE @KIND@\n1 CHIL @I02@\n0 @F2@ FAM\n1 HUSB @A1@\n"
        "1 CHIL @I2@\n0 @F3@ FAM\n1 HUSB @C1@\n1 WIFE @NIEMAND@\n1 CHIL @X3@\n";
    const std::vector<std::string> lijst = {"Aa, Anna #1", "Bee, Bert #@B1@", "Kind, Kim #@KIND@",
                                            "Twee, Nul #@I02@", "Twee, Twee #2"};
    const struct {
        const char* naam;
        std::string tekst;
        std::vector<std::string> lijst;
    } gevallen[] = {
        {"families first", gezinnen + personen, lijst},
        {"families last", personen + gezinnen, lijst},
        {"renumbered from the start",
         "0 @I80000@ INDI\n1 NAME Groot /Nummer/\n" + gezinnen + personen,
         {"Aa, Anna #1", "Bee, Bert #@B1@", "Kind, Kim #@KIND@", "Nummer, Groot #80000",
          "Twee, Nul #@I02@", "Twee, Twee #2"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        Stamboom s;
        ASSERT_TRUE(s.Lees(g.tekst));
        EXPECT_EQ(s.venster.Regels, g.lijst);
        const auto slot = [&s](const char* verwijzing) {
            return s.nummers.SlotOpVerwijzing(verwijzing);
        };
        const std::int32_t a1 = s.nummers.Slot("1"), b1 = slot("@B1@"), kind = slot("@KIND@"),
                           i2 = s.nummers.Slot("2"), i02 = slot("@I02@");
        ASSERT_NE(b1, 0);
        ASSERT_NE(kind, 0);
        ASSERT_NE(i02, 0);
        EXPECT_EQ(s.nummers.NummerTekst(b1), "@B1@");
        EXPECT_EQ(s.nummers.SlotVanRegel("Bee, Bert #@B1@"), b1);
        EXPECT_EQ(s.nummers.SlotVanRegel("Kind, Kim #@KIND@"), kind);
        EXPECT_EQ(s.nummers.SlotVanRegel("Aa, Anna #1"), a1);
        EXPECT_EQ(s.namen.WeergaveNaam(b1), "Bee, Bert");
        EXPECT_EQ(s.namen.GeslachtVan(b1), Geslacht::Man);
        EXPECT_EQ(s.familie.GeefPartner(b1, 1), kind);
        EXPECT_EQ(s.familie.GeefVader(i02), b1);
        EXPECT_EQ(s.familie.GeefMoeder(i02), kind);
        EXPECT_EQ(s.familie.GeefVader(i2), a1);
        // @C1@ spells neither person numbered 1; @NIEMAND@ and @X3@ spell nobody.
        EXPECT_EQ(s.familie.GeefPartner(a1, 2), s.familie.OntbrekendePartner());
        EXPECT_EQ(s.familie.GeefVader(s.nummers.Slot("3")), a1);
    }
}

// Where no two records share a number, a reference keeps naming the person of its number,
// however it is written: these files read as they always have.
TEST(BestandsVormen, ReferencesWrittenOtherwiseNameTheirNumber) {
    Stamboom s;
    ASSERT_TRUE(
        s.Lees("0 @I1@ INDI\n1 NAME Jan /Een/\n0 @I2@ INDI\n0 @I2@ INDI\n1 NAME Piet /Twee/\n"
               "0 @F1@ FAM\n1 HUSB @P1@\n1 CHIL @I002@\n"));
    EXPECT_FALSE(s.nummers.Hernummerd());
    EXPECT_EQ(s.venster.Regels, (std::vector<std::string>{"Een, Jan #1", "Twee, Piet #2"}));
    EXPECT_EQ(s.familie.GeefVader(2), 1);
}

// A file with its own numbers keeps them; references beyond the tables are stored as values
// but get no node of their own, however many there are.
TEST(BestandsVormen, ReferencesBeyondTheTablesGetNoNode) {
    Stamboom s;
    std::string tekst = "0 @I1@ INDI\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I99999@\n1 CHIL @I2@\n";
    tekst += "1 CHIL @I88888@\n";
    for (int i = 0; i < 2000; ++i) {
        tekst += "0 @F" + std::to_string(i + 2) + "@ FAM\n1 HUSB @I" + std::to_string(80000 + i) +
                 "@\n1 CHIL @I" + std::to_string(90000 + i) + "@\n";
    }
    ASSERT_TRUE(s.Lees(tekst));
    EXPECT_FALSE(s.nummers.Hernummerd());
    EXPECT_EQ(s.familie.Aantal(), 2u);
    EXPECT_EQ(s.familie.GeefPartner(1, 1), 99999);
    EXPECT_EQ(s.familie.GeefKind(1, 1, 1), 2);
    EXPECT_EQ(s.familie.GeefKind(1, 2, 1), 88888);
    EXPECT_EQ(s.familie.GeefVader(2), 1);
    EXPECT_EQ(s.familie.GeefMoeder(2), 99999);
}

TEST(BestandsVormen, AnEntryReadsBackToItsSlot) {
    Stamboom s;
    ASSERT_TRUE(s.Lees(GroteNummers));
    for (const std::string& regel : s.venster.Regels) {
        const std::int32_t slot = s.nummers.SlotVanRegel(regel);
        EXPECT_EQ(regel.substr(regel.rfind('#') + 1), s.nummers.NummerTekst(slot)) << regel;
        EXPECT_EQ(s.nummers.SlotVanRegel(s.nummers.NummerTekst(slot)), 0);  // no "#": no slot
    }
    EXPECT_EQ(s.nummers.SlotVanRegel("Groot, Vader #152733931767"), 2);
    EXPECT_EQ(s.nummers.SlotVanRegel("Onbekend #123"), 0);
    // With the file's own numbers the entry's number is its slot.
    Stamboom eigen;
    ASSERT_TRUE(eigen.Lees("0 @I7@ INDI\n1 NAME Jan /Jansen/\n"));
    EXPECT_EQ(eigen.nummers.SlotVanRegel("Jansen, Jan #7"), 7);
}

// Numbers near those seen so far are looked up directly, in a window that may start anywhere
// and grow either way, others by their hash, and a number may move from one to the other as the
// file goes on; the slots must not notice. A long random mix of headers and references against
// a plain model: numbers in order of their first header, then the rest in order of first
// mention. Numbered from 1 as most files are, from where a large online service's numbers
// stand, and with a first person numbered far from the rest.
TEST(BestandsVormen, EveryNumberKeepsItsSlotWhereverItIsKept) {
    const struct {
        std::uint64_t begin;
        const char* eerste;  // the first header's number, before the others
    } gevallen[] = {{0, ""}, {152733931767, ""}, {0, "99999999999"}, {0, "9000000000000000000001"}};
    for (const auto& geval : gevallen) {
        const std::uint64_t begin = geval.begin;
        SCOPED_TRACE("numbered from " + std::to_string(begin) + " after '" + geval.eerste + "'");
        std::mt19937_64 bron(23);
        PersoonsNummers nummers;
        std::vector<std::string> gezien;  // in order of first mention
        std::vector<std::string> koppen;  // in order of first header
        std::map<std::string, bool> isKop;
        std::uint64_t volgende = 0;
        if (*geval.eerste != '\0') {
            nummers.Kop(std::string("0 @I") + geval.eerste + "@");
            gezien.push_back(geval.eerste);
            koppen.push_back(geval.eerste);
            isKop[geval.eerste] = true;
        }
        for (int i = 0; i < 60000; ++i) {
            std::string cijfers;
            switch (i == 0 ? 0 : bron() % 6) {
                case 0:  // counting up, as most files number
                case 1:
                    cijfers = std::to_string(begin + ++volgende * (i < 30000 ? 1 : 3));
                    break;
                case 2:  // far ahead, soon within reach of the direct part
                    cijfers = std::to_string(begin + volgende + 1 + bron() % 20000);
                    break;
                case 3:  // below the first numbers, where the window must grow down to
                    cijfers = std::to_string(begin > 0 ? begin - 1 - bron() % 20000
                                                       : 100000 + bron() % 20000);
                    break;
                case 4:  // as a large online service numbers
                    cijfers = std::to_string(152733931767ULL + bron() % 100000);
                    break;
                default:  // too long for a value, or one seen before
                    cijfers = bron() % 2 == 0 || gezien.empty()
                                  ? "9" + std::string(19, '0') + std::to_string(bron() % 50)
                                  : gezien[bron() % gezien.size()];
            }
            const bool kop = bron() % 2 == 0;
            const std::string regel = std::string(kop ? "0 @I" : "1 CHIL @I") + cijfers + "@";
            if (isKop.emplace(cijfers, false).second) {
                gezien.push_back(cijfers);
            }
            if (kop) {
                nummers.Kop(regel);
                if (!isKop[cijfers]) {
                    koppen.push_back(cijfers);
                }
                isKop[cijfers] = true;
            } else {
                nummers.Verwijzing(regel);
            }
        }
        std::vector<std::int32_t> slots;
        nummers.Sluit(slots);
        std::vector<std::string> verwacht = koppen;
        for (const std::string& c : gezien) {
            if (!isKop[c]) {
                verwacht.push_back(c);
            }
        }
        ASSERT_EQ(nummers.Aantal(), static_cast<std::int32_t>(verwacht.size()));
        for (std::size_t i = 0; i < verwacht.size(); ++i) {
            const auto slot = static_cast<std::int32_t>(i) + 1;
            ASSERT_EQ(nummers.NummerTekst(slot), verwacht[i]);
            ASSERT_EQ(nummers.Slot(verwacht[i]), slot) << verwacht[i];
        }
        EXPECT_EQ(nummers.Slot(std::to_string(begin + 1000000000)), 0);
    }
}

TEST(BestandsVormen, HaalCijfersKeepsEveryDigit) {
    const struct {
        const char* regel;
        const char* cijfers;
    } gevallen[] = {
        {"0 @I152733931767@ INDI", "152733931767"},
        {"1 CHIL @I000123@", "123"},
        {"0 @I0@ INDI", ""},
        {"0 @I@ INDI", ""},
        {"1 HUSB @P1X2@ 3", "123"},
        {"0 12 @I5@ INDI", "5"},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(HaalCijfers(g.regel), g.cijfers) << g.regel;
    }
}

TEST(BestandsVormen, TheAnselDeclarationReachesTheWindow) {
    const struct {
        const char* naam;
        std::string inhoud;
        int ansel;
    } gevallen[] = {
        {"declared",
         "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Jos\xe2"
         "e /X/\n",
         1},
        {"classic mac", "0 HEAD\r1 SOUR X\r1 CHAR  ansel \r0 TRLR\r", 1},
        {"utf-8", "0 HEAD\n1 CHAR UTF-8\n0 TRLR\n", 0},
        {"outside the header", "0 HEAD\n0 @N1@ NOTE\n1 CHAR ANSEL\n", 0},
        {"decoded text is unicode whatever it says",
         Codeer(U"0 HEAD\n1 CHAR ANSEL\n0 TRLR\n", 2, true, true), 0},
    };
    for (const auto& g : gevallen) {
        Stamboom s;
        ASSERT_TRUE(s.Lees(g.inhoud)) << g.naam;
        EXPECT_EQ(s.venster.Ansel, g.ansel) << g.naam;
    }
    // The bytes of the entry stay as read.
    Stamboom s;
    s.Lees(gevallen[0].inhoud);
    EXPECT_EQ(s.venster.Regels, (std::vector<std::string>{"X, Jos\xe2"
                                                          "e #1"}));
}

TEST(AnselNaarUtf8, LettersSignsAndMarksAfterTheirLetter) {
    const struct {
        const char* naam;
        std::string ansel;
        std::string utf8;
    } gevallen[] = {
        {"ascii", "Jansen, Jan", "Jansen, Jan"},
        {"acute before its letter",
         "Jos\xe2"
         "e",
         "Jose\xcc\x81"},
        {"umlaut in the middle", "M\xe8uller", "Mu\xcc\x88ller"},
        {"two marks on one letter", "\xe3\xe2o", "o\xcc\x82\xcc\x81"},
        {"special letters", "\xa5\xb2\xa1\xb1\xc7", "\xc3\x86\xc3\xb8\xc5\x81\xc5\x82\xc3\x9f"},
        {"mark with no letter after it", "a\xe8", "a\xcc\x88"},
        {"cedilla below",
         "Fran\xf0"
         "cois",
         "Franc\xcc\xa7ois"},
        {"unassigned byte",
         "a\x80"
         "b",
         "a\xef\xbf\xbd"
         "b"},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(AnselNaarUtf8(g.ansel), g.utf8) << g.naam;
    }
}

}  // namespace
}  // namespace verwantis

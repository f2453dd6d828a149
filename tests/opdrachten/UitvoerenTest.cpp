// SPDX-License-Identifier: GPL-3.0-or-later
// The relation report and the "Uitvoeren" command: the lines, the status texts, the cursor and
// the elapsed time, through a window that records every call.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "hulp/uFuncties.h"
#include "opdrachten/Relatie.h"
#include "search/TestStamboom.h"

namespace verwantis {
namespace {

using test::Gezin;
using Regels = std::vector<std::string>;

// Keeps all calls in one list, each with a prefix for its kind, so a test can check the order
// between messages, cursor, time and report lines. The report texts are kept apart in Verslag; in
// Oproepen a line shows only as "regel".
class VensterOpname : public UitvoerenVenster {
  public:
    void ToonBericht(std::string_view tekst) override { Log("bericht:" + std::string(tekst)); }
    void ToonTijd(std::string_view tekst) override { Log("tijd:" + std::string(tekst)); }
    void LeegVerslagLijst() override {
        Log("leeg");
        Verslag.clear();
    }
    void ZetZandloper(bool aan) override { Log(aan ? "zandloper:aan" : "zandloper:uit"); }
    void VoegVerslagRegelToe(std::string regel) override {
        // Counts from 1, so the default 0 never matches. With 2, the first line passes (0 + 1) and
        // the second throws (1 + 1) before anything is recorded, leaving no trace of the failed
        // line.
        if (FaalBijRegel == static_cast<int>(Verslag.size()) + 1) {
            throw std::runtime_error("regel mislukt");
        }
        Log("regel");
        Verslag.push_back(std::move(regel));
    }

    std::vector<std::string> Oproepen;
    Regels Verslag;
    int FaalBijRegel = 0;

  private:
    void Log(std::string oproep) { Oproepen.push_back(std::move(oproep)); }
};

// Persons 1..200 are named after their number ("P12"), so each report line shows whom it
// names; higher numbers have no name.
struct Boom {
    NaamTabellen Namen;
    FamilieList Familie;
    // Lives as long as the Boom, so successive calls of Uitvoeren search with the same table.
    std::unique_ptr<ZoekTabel> Tabel = std::make_unique<ZoekTabel>();

    explicit Boom(const std::vector<Gezin>& gezinnen) {
        test::VoegGezinnenToe(Familie, gezinnen);
        Namen.MaakTabellen();
        for (std::int32_t n = 1; n <= 200; ++n) {
            char naam[16];
            std::snprintf(naam, sizeof naam, "P%d", static_cast<int>(n));
            (*Namen.Achternamen)[n] = std::string(naam);
        }
    }
    // The fields' entries as the "..." buttons leave them: the slot an entry names, nothing
    // for an empty field.
    void Uitvoeren(std::string_view van, std::string_view met, VensterOpname& venster,
                   const TikTeller& klok = GetTickCount) {
        VoerUitvoerenUit(Gekozen(van), Gekozen(met), Namen, Familie, *Tabel, venster, klok);
    }
    static std::optional<std::int32_t> Gekozen(std::string_view veld) {
        // A field with nothing left after trimming counts as not chosen; any other text goes
        // untrimmed to NummerUitRegel.
        if (Trim(veld).empty()) {
            return std::nullopt;
        }
        return NummerUitRegel(veld);
    }
};

// Builds the field text for a person, as in "P12 #12" for 12; the number is read back from it.
std::string Regel(std::int32_t n) {
    return std::string("P") + std::to_string(n) + " #" + std::to_string(n);
}

// After a search that stopped on its budget: 200 hangs at 110 by 11 links, but 108 was since
// reached from 150 in 6, so the walk reaches 100 after 9 steps and stops at its Vorige 0.
std::vector<Gezin> KortereKetenNaBudget() {
    std::vector<Gezin> gezinnen = test::PartnerKetting(100, 110);
    gezinnen.push_back({110, 200, {}});
    // These six links join 100 to 108 by way of 50, 40, 30, 20 and 150, where the chain itself
    // needs eight. From 108 it is three more, over 109 and 110 to 200, so 6 + 3 = 9 steps and a
    // report of ten lines.
    for (const Gezin& g : std::vector<Gezin>{{100, 50, {}},
                                             {50, 40, {}},
                                             {40, 30, {}},
                                             {30, 20, {}},
                                             {20, 150, {}},
                                             {150, 108, {}}}) {
        gezinnen.push_back(g);
    }
    return gezinnen;
}

struct VerslagGeval {
    const char* Naam;
    std::vector<Gezin> Gezinnen;
    std::string Van, Met;
    Regels Verslag;
    std::string Uitkomst;
};

// GoogleTest finds this by argument lookup and prints the name of a failing case instead of its
// raw bytes.
void PrintTo(const VerslagGeval& geval, std::ostream* uit) {
    *uit << geval.Naam;
}

const std::vector<VerslagGeval>& VerslagGevallen() {
    // A report starts with the name of Van, and each next line says what the person before it is
    // to the person it names. For BroerEnZus, 11 is a child of 15 and 15 is a parent of 10, so
    // brother and sister are two steps apart.
    static const std::vector<VerslagGeval> gevallen = {
        {"ZelfdePersoon", {{1, 2, {3}}}, Regel(3), Regel(3), {"P3"}, "relatie gevonden"},
        {"KindVan", {{1, 2, {3}}}, Regel(3), Regel(1), {"P3", "child of P1"}, "relatie gevonden"},
        {"VaderVan", {{1, 2, {3}}}, Regel(1), Regel(3), {"P1", "parent of P3"}, "relatie gevonden"},
        {"PartnerVan",
         {{1, 2, {3}}},
         Regel(2),
         Regel(1),
         {"P2", "partner of P1"},
         "relatie gevonden"},
        {"BroerEnZus",
         {{20, 15, {10, 11}}},
         Regel(11),
         Regel(10),
         {"P11", "child of P15", "parent of P10"},
         "relatie gevonden"},
        {"PersoonZonderNaam",
         {{1, 2, {201}}},
         "onbekend #201",
         Regel(1),
         {"onbekend", "child of P1"},
         "relatie gevonden"},
        {"NietVerbonden",
         {{1, 2, {3}}, {10, 11, {}}},
         Regel(11),
         Regel(3),
         {"Geen relatie gevonden."},
         "geen relatie gevonden"},
        {"KetenKorterDanAantalSchakels",
         KortereKetenNaBudget(),
         Regel(200),
         Regel(100),
         {"P200", "partner of P110", "partner of P109", "partner of P108", "partner of P150",
          "partner of P20", "partner of P30", "partner of P40", "partner of P50",
          "partner of P100"},
         "relatie gevonden"},
    };
    return gevallen;
}

class UitvoerenGeval : public ::testing::TestWithParam<VerslagGeval> {};

TEST_P(UitvoerenGeval, VultHetVerslagEnMeldtDeUitkomst) {
    const VerslagGeval& geval = GetParam();
    Boom boom(geval.Gezinnen);
    VensterOpname venster;
    boom.Uitvoeren(geval.Van, geval.Met, venster);
    EXPECT_EQ(venster.Verslag, geval.Verslag);
    // Guards the index below: size() is unsigned, so subtracting 2 from a smaller size would wrap
    // round.
    ASSERT_GE(venster.Oproepen.size(), 2u);
    EXPECT_EQ(venster.Oproepen[venster.Oproepen.size() - 2], "bericht:" + geval.Uitkomst);
    // Uses the real clock, so this holds as long as the run takes less than a second.
    EXPECT_EQ(venster.Oproepen.back(), "tijd:00:00:00:00");
}

INSTANTIATE_TEST_SUITE_P(Verslag, UitvoerenGeval, ::testing::ValuesIn(VerslagGevallen()),
                         [](const auto& info) { return std::string(info.param.Naam); });

TEST(Uitvoeren, DoetDeStappenInDeVasteVolgorde) {
    Boom boom({{1, 2, {3}}});
    VensterOpname venster;
    boom.Uitvoeren(Regel(3), Regel(1), venster);
    // The old message, time and report are wiped before the cursor changes, and the outcome is
    // shown only after the cursor is back.
    const std::vector<std::string> verwacht = {"bericht:",
                                               "tijd:",
                                               "leeg",
                                               "zandloper:aan",
                                               "bericht:bezig met zoeken naar een relatie",
                                               "regel",
                                               "regel",
                                               "zandloper:uit",
                                               "bericht:relatie gevonden",
                                               "tijd:00:00:00:00"};
    EXPECT_EQ(venster.Oproepen, verwacht);
}

TEST(Uitvoeren, EenMislukteZoektochtGeeftGeenRelatie) {
    // "#0" reads back as person 0: the search refuses it and says so, the command goes on.
    Boom boom({{1, 2, {3}}});
    VensterOpname venster;
    boom.Uitvoeren("P3 #0", Regel(1), venster);
    EXPECT_EQ(venster.Verslag, Regels{"Geen relatie gevonden."});
    // Entries 0 to 3 are the wiping and the cursor, 4 the start of the search and 5 its error. The
    // single report line is 6 and the cursor going back is 7, which puts the outcome at 8.
    const std::vector<std::string> berichten = {venster.Oproepen[4], venster.Oproepen[5],
                                                venster.Oproepen[8]};
    EXPECT_EQ(berichten, (std::vector<std::string>{
                             "bericht:bezig met zoeken naar een relatie",
                             "bericht:Er is iets fout gegaan bij het zoeken naar een relatie",
                             "bericht:geen relatie gevonden"}));
}

TEST(Uitvoeren, EenLeegVeldDoetNiets) {
    Boom boom({{1, 2, {3}}});
    // An empty field on either side stops the command before its first call, so even an old report
    // is left alone. The nul case gives its length because a "\0" literal would arrive as an empty
    // text.
    for (const auto& [van, met] :
         std::vector<std::pair<std::string, std::string>>{{"", Regel(1)},
                                                          {Regel(1), ""},
                                                          {" \t\r\n", Regel(1)},
                                                          {Regel(1), std::string(1, '\0')}}) {
        VensterOpname venster;
        boom.Uitvoeren(van, met, venster);
        EXPECT_TRUE(venster.Oproepen.empty());
    }
}

TEST(Uitvoeren, WistDeZoektabelVoorHetZoeken) {
    // Two families without a link between them, searched one after the other with the same table:
    // anything left from the first search could join them wrongly.
    Boom boom({{1, 2, {3}}, {10, 11, {}}});
    VensterOpname eerste, tweede;
    boom.Uitvoeren(Regel(3), Regel(1), eerste);
    boom.Uitvoeren(Regel(11), Regel(3), tweede);
    EXPECT_EQ(tweede.Verslag, Regels{"Geen relatie gevonden."});
    // The search runs from Met back to Van, so in the second call it starts at 3, and its parent 1
    // is one step away.
    EXPECT_EQ((*boom.Tabel)[1].Afstand, 1);  // now measured from 3
}

TEST(Uitvoeren, MeetDeTijdOokOverDeOmslagVanDeTeller) {
    // The differences are 999, 61500 and again 61500 milliseconds, with part seconds dropped. In
    // the last row the counter starts 500 before its wrap at 2^32 and ends at 61000, and unsigned
    // subtraction gives 500 + 61000.
    for (const auto& [begin, eind, tekst] :
         std::vector<std::tuple<std::uint32_t, std::uint32_t, std::string>>{
             {1000, 1999, "00:00:00:00"},
             {5, 61505, "00:00:01:01"},
             {4294967295u - 499, 61000, "00:00:01:01"}}) {
        Boom boom({{1, 2, {3}}});
        VensterOpname venster;
        int lezingen = 0;
        boom.Uitvoeren(Regel(3), Regel(1), venster,
                       [&, b = begin, e = eind] { return lezingen++ == 0 ? b : e; });
        // The clock gives the begin value once and the end value after that, so exactly two
        // readings are allowed.
        EXPECT_EQ(lezingen, 2);
        EXPECT_EQ(venster.Oproepen.back(), "tijd:" + tekst);
    }
}

TEST(Uitvoeren, HerstelDeCursorBijEenFoutEnLaatDeToegevoegdeRegelsStaan) {
    Boom boom({{20, 15, {10, 11}}});
    VensterOpname venster;
    venster.FaalBijRegel = 2;
    EXPECT_THROW(boom.Uitvoeren(Regel(11), Regel(10), venster), std::runtime_error);
    EXPECT_EQ(venster.Verslag, Regels{"P11"});
    // The exception passes through, yet the cursor is put back, and no outcome or time follows it.
    EXPECT_EQ(venster.Oproepen.back(), "zandloper:uit");
    // The last three calls are the search message, the one "regel" that succeeded and the cursor,
    // so no error message came between.
    EXPECT_EQ(venster.Oproepen[venster.Oproepen.size() - 3],
              "bericht:bezig met zoeken naar een relatie");
}

}  // namespace
}  // namespace verwantis

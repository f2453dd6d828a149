// SPDX-License-Identifier: GPL-3.0-or-later
// The relationship search: the chain it leaves in the table, its passes and its budgets, on
// small trees; and the fast search held against the plain one on random trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <utility>

#include "search/TestStamboom.h"

namespace verwantis {
namespace {

using test::Gezin;
using test::MaakWillekeurigeBoom;
using test::PartnerKetting;

struct Record {
    std::int32_t Nummer, Afstand, Soort, Vorige;
};

struct ZoekGeval {
    const char* Naam;
    std::vector<Gezin> Gezinnen;
    std::int32_t Van, Met;
    bool Gevonden;
    std::int32_t Schakels;
    int Rondes;
    std::vector<Record> Records;
    bool Foutmelding = false;
};

std::vector<Gezin> Samen(std::vector<Gezin> a, const std::vector<Gezin>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::int32_t NB = NietBereikt;

const std::vector<ZoekGeval>& ZoekGevallen() {
    // Columns: name; families (husband, wife, children); Van, Met; Gevonden, AantalSchakels,
    // passes; records expected afterwards (number, Afstand, Soort, Vorige); failure message.
    // clang-format off
    static const std::vector<ZoekGeval> gevallen = {
        {"ZelfdePersoon", {{1, 2, {3}}},
         3, 3, true, 0, 2, {{3, 0, 0, 0}, {1, 1, Ouder, 3}}},
        {"ZelfdePersoonZonderLinks", {},
         7, 7, true, 0, 1, {{7, 0, 0, 0}}},
        {"KindVan", {{1, 2, {3}}},
         3, 1, true, 1, 2, {{3, 1, Kind, 1}, {2, 1, Partner, 1}}},
        {"VaderVan", {{1, 2, {3}}},
         1, 3, true, 1, 2, {{1, 1, Ouder, 3}}},
        {"MoederVan", {{1, 2, {3}}},
         2, 3, true, 1, 2, {{2, 1, Ouder, 3}}},
        {"PartnerVan", {{1, 2, {3}}},
         2, 1, true, 1, 2, {{2, 1, Partner, 1}}},
        {"VrouwMetNummer1", {{2, 1, {3}}},
         2, 1, true, 1, 2, {{2, 1, Partner, 1}, {3, 1, Kind, 1}}},
        // The mother 15 is expanded before the father 20, so the chain runs through her.
        {"BroerEnZus", {{20, 15, {10, 11}}},
         11, 10, true, 2, 2, {{11, 2, Kind, 15}, {15, 1, Ouder, 10}, {20, 1, Ouder, 10}}},
        {"BroerEnZusOudersVerwisseld", {{15, 20, {10, 11}}},
         11, 10, true, 2, 2, {{11, 2, Kind, 15}, {15, 1, Ouder, 10}, {20, 1, Ouder, 10}}},
        // Without a husband the slot holds GeenPartner, which is skipped; its children count.
        {"EenoudergezinVanafOuder", {{0, 2, {3, 4}}},
         4, 2, true, 1, 2, {{4, 1, Kind, 2}}},
        {"EenoudergezinVanafKind", {{0, 2, {3, 4}}},
         4, 3, true, 2, 3, {{2, 1, Ouder, 3}, {4, 2, Kind, 2}}},
        // A later one-parent family takes the child's other parent away: 3 no longer leads to 1.
        {"EenoudergezinWistDeAndereOuder", {{1, 2, {3}}, {0, 4, {3}}},
         1, 3, false, 0, 2, {{1, NB, 0, 0}, {4, 1, Ouder, 3}}},
        // Numbers outside 1..75000 are skipped; the slot's later children are still read.
        {"NummersBuitenBereik", {{1, 75002, {90000, -4, 4}}, {1, INT_MAX, {5}}, {6, 0, {1}}},
         4, 5, true, 2, 3, {{1, 1, Ouder, 5}, {4, 2, Kind, 1}, {6, 2, Ouder, 1}}},
        {"NietVerbonden", {{1, 2, {3}}, {10, 11, {12}}},
         12, 3, false, 0, 2, {{12, NB, 0, 0}}},
        {"LegeLijst", {},
         6, 5, false, 0, 1, {{5, 0, 0, 0}, {6, NB, 0, 0}}},
        // Links to higher numbers are followed in the same pass, each to a lower one a pass later.
        {"KetenOmhoogEenRonde", PartnerKetting(1, 4),
         4, 1, true, 3, 2, {{4, 3, Partner, 3}}},
        {"KetenOmlaagRondePerSchakel", PartnerKetting(4, 1),
         1, 4, true, 3, 4, {{1, 3, Partner, 2}}},
        // Within one expander: partner of slot 1, its children, slot 2, ..., father, mother.
        {"PartnerVoorKindInHetzelfdeSlot", {{1, 5, {5}}},
         5, 1, true, 1, 2, {{5, 1, Partner, 1}}},
        {"KindVanSlot1VoorPartnerVanSlot2", {{1, 2, {5}}, {1, 5, {}}},
         5, 1, true, 1, 2, {{5, 1, Kind, 1}}},
        {"KindVoorVader", {{1, 2, {5}}, {5, 6, {1}}},
         5, 1, true, 1, 2, {{5, 1, Kind, 1}}},
        // Target first reached by 8 links ascending in pass 1; the 6-link chain would need one
        // pass per link, and the budget ends the search after pass 5.
        {"AchtSchakelsBinnenVoorZesBuitenBudget",
         Samen(Samen(PartnerKetting(100, 107), {{107, 200, {}}}),
               {{100, 50, {}}, {50, 40, {}}, {40, 30, {}}, {30, 20, {}}, {20, 10, {}}, {10, 200, {}}}),
         200, 100, true, 8, 5, {{200, 8, Partner, 107}, {10, 5, Partner, 20}, {20, 4, Partner, 30}}},
        {"RondeBudget", PartnerKetting(2100, 1),
         1, 2100, false, 0, 2000, {{100, 2000, Partner, 101}, {99, NB, 0, 0}}},
        {"VanBuitenBereik", {{1, 2, {3}}},
         0, 1, false, 0, 0, {{1, NB, 0, 0}}, true},
        {"MetBuitenBereik", {{1, 2, {3}}},
         1, 75001, false, 0, 0, {{1, NB, 0, 0}}, true},
        {"VanNegatief", {{1, 2, {3}}},
         -3, 1, false, 0, 0, {{1, NB, 0, 0}}, true},
        {"MetNul", {{1, 2, {3}}},
         1, 0, false, 0, 0, {{1, NB, 0, 0}}, true},
    };
    // clang-format on
    return gevallen;
}

void PrintTo(const ZoekGeval& geval, std::ostream* uit) {
    *uit << geval.Naam;
}

class ZoekRelatieGeval : public ::testing::TestWithParam<ZoekGeval> {};

TEST_P(ZoekRelatieGeval, GeeftDeKetenDeRondesEnDeUitkomst) {
    const ZoekGeval& geval = GetParam();
    FamilieList familie;
    test::VoegGezinnenToe(familie, geval.Gezinnen);
    auto tabel = std::make_unique<ZoekTabel>();
    test::StatusOpname status;

    const ZoekUitkomst uitkomst = ZoekRelatie(geval.Van, geval.Met, familie, *tabel, status);

    EXPECT_EQ(uitkomst.Gevonden, geval.Gevonden);
    if (geval.Gevonden) {
        EXPECT_EQ(uitkomst.AantalSchakels, geval.Schakels);
    }
    EXPECT_EQ(uitkomst.Rondes, geval.Rondes);
    for (const Record& r : geval.Records) {
        const ZoekRecord& record = (*tabel)[r.Nummer];
        EXPECT_EQ(record.Afstand, r.Afstand) << "persoon " << r.Nummer;
        EXPECT_EQ(record.Soort, r.Soort) << "persoon " << r.Nummer;
        EXPECT_EQ(record.Vorige, r.Vorige) << "persoon " << r.Nummer;
    }
    // The failure travels in the outcome too, so that nobody reads it off the status bar.
    EXPECT_EQ(uitkomst.Fout, geval.Foutmelding);
    if (geval.Foutmelding) {
        EXPECT_EQ(status.Berichten, std::vector<std::string>{
                                        "Er is iets fout gegaan bij het zoeken naar een relatie"});
    } else {
        EXPECT_TRUE(status.Berichten.empty());
    }

    // The plain search leaves exactly the same table.
    if (geval.Rondes <= 10) {
        auto referentie = std::make_unique<ZoekTabel>();
        const ZoekUitkomst verwacht =
            test::ReferentieZoek(geval.Van, geval.Met, familie, *referentie);
        EXPECT_EQ(uitkomst.Rondes, verwacht.Rondes);
        std::string verschil;
        EXPECT_TRUE(test::ZelfdeTabel(*tabel, *referentie, verschil)) << verschil;
    }
}

INSTANTIATE_TEST_SUITE_P(Zoeken, ZoekRelatieGeval, ::testing::ValuesIn(ZoekGevallen()),
                         [](const auto& info) { return std::string(info.param.Naam); });

TEST(ZoekTabel, ResetZetElkRecordInDeBeginstand) {
    FamilieList familie;
    test::VoegGezinnenToe(familie, {{1, 2, {3}}});
    auto tabel = std::make_unique<ZoekTabel>();
    test::StatusOpname status;
    ZoekRelatie(3, 1, familie, *tabel, status);
    tabel->Reset();
    for (std::int32_t n : {1, 2, 3, 75000}) {
        EXPECT_EQ((*tabel)[n].Afstand, NietBereikt);
        EXPECT_EQ((*tabel)[n].Soort, 0);
        EXPECT_EQ((*tabel)[n].Vorige, 0);
    }
}

TEST(ZoekRelatie, GelijkAanDeEenvoudigeZoektochtOpWillekeurigeBomen) {
    std::mt19937 bron(20240611);
    auto tabel = std::make_unique<ZoekTabel>();
    auto referentie = std::make_unique<ZoekTabel>();
    int gevonden = 0, meerRondes = 0;
    for (int zaad = 0; zaad < 160; ++zaad) {
        const bool geschud = zaad % 2 == 1;
        const test::WillekeurigeBoom boom = MaakWillekeurigeBoom(bron, geschud);
        FamilieList familie;
        test::VoegGezinnenToe(familie, boom.Gezinnen);
        const auto& n = boom.Nummers;
        auto kies = [&] {
            return n[std::uniform_int_distribution<std::size_t>(0, n.size() - 1)(bron)];
        };
        for (int paar = 0; paar < 3; ++paar) {
            const std::int32_t van = kies();
            const std::int32_t met = paar == 2 ? van : kies();
            SCOPED_TRACE("zaad " + std::to_string(zaad) + ", van " + std::to_string(van) +
                         ", met " + std::to_string(met));
            tabel->Reset();
            referentie->Reset();
            test::StatusOpname status;
            const ZoekUitkomst snel = ZoekRelatie(van, met, familie, *tabel, status);
            const ZoekUitkomst plain = test::ReferentieZoek(van, met, familie, *referentie);
            ASSERT_EQ(snel.Gevonden, plain.Gevonden);
            ASSERT_EQ(snel.AantalSchakels, plain.AantalSchakels);
            ASSERT_EQ(snel.Rondes, plain.Rondes);
            std::string verschil;
            ASSERT_TRUE(test::ZelfdeTabel(*tabel, *referentie, verschil)) << verschil;
            gevonden += snel.Gevonden && van != met;
            meerRondes += snel.Rondes > 3;
        }
    }
    // The trees must actually exercise chains and repeated passes.
    EXPECT_GT(gevonden, 100);
    EXPECT_GT(meerRondes, 40);
}

// Many targets from one origin in one run: each target gets what its own search gives, with
// the table as that search leaves it on the tree's persons; the reset after such a run leaves
// nothing behind, also where a record was written from outside the search. Gives the number of
// different passes the targets stopped after.
std::size_t VergelijkMetEigenZoektochten(const FamilieList& familie,
                                         const std::vector<std::int32_t>& personen,
                                         std::vector<std::int32_t> doelen, std::int32_t met) {
    auto tabel = std::make_unique<ZoekTabel>();
    auto referentie = std::make_unique<ZoekTabel>();
    doelen.push_back(doelen.front());  // a target twice
    doelen.push_back(74999);           // a person without links
    test::StatusOpname status;
    std::vector<int> gezien(doelen.size(), 0);
    std::set<int> rondes;
    (*tabel)[75000].Afstand = 4;  // written from outside the search
    tabel->Reset();
    ZoekRelaties(doelen, met, familie, *tabel, status,
                 [&](std::size_t i, const ZoekTabel& t, const ZoekUitkomst& uitkomst) {
                     const std::int32_t van = doelen[i];
                     SCOPED_TRACE("van " + std::to_string(van) + ", met " + std::to_string(met));
                     ++gezien[i];
                     referentie->Reset();
                     const ZoekUitkomst eigen =
                         test::ReferentieZoek(van, met, familie, *referentie);
                     EXPECT_EQ(uitkomst.Gevonden, eigen.Gevonden);
                     EXPECT_EQ(uitkomst.AantalSchakels, eigen.AantalSchakels);
                     EXPECT_EQ(uitkomst.Rondes, eigen.Rondes);
                     rondes.insert(uitkomst.Rondes);
                     for (const std::int32_t n : personen) {
                         if (IsPersoonsNummer(n)) {
                             ASSERT_EQ(t[n].Afstand, (*referentie)[n].Afstand) << n;
                             ASSERT_EQ(t[n].Soort, (*referentie)[n].Soort) << n;
                             ASSERT_EQ(t[n].Vorige, (*referentie)[n].Vorige) << n;
                         }
                     }
                 });
    EXPECT_EQ(gezien, std::vector<int>(doelen.size(), 1));
    EXPECT_TRUE(status.Berichten.empty());
    tabel->Reset();
    for (std::int32_t n = 1; n <= MaxPersonen; ++n) {
        EXPECT_EQ(std::as_const(*tabel)[n].Afstand, NietBereikt) << n;
        EXPECT_EQ(std::as_const(*tabel)[n].Vorige, 0) << n;
    }
    return rondes.size();
}

TEST(ZoekRelaties, ElkDoelAlsZijnEigenZoektocht) {
    // A line of couples numbered downwards: each link costs a pass, so the targets stop after
    // many different passes.
    FamilieList ketting;
    test::VoegGezinnenToe(ketting, test::PartnerKetting(30, 1));
    std::vector<std::int32_t> lijn(30);
    std::iota(lijn.begin(), lijn.end(), 1);
    EXPECT_GT(VergelijkMetEigenZoektochten(ketting, lijn, lijn, 30), 20u);

    std::mt19937 bron(1867);
    for (int zaad = 0; zaad < 40; ++zaad) {
        SCOPED_TRACE("zaad " + std::to_string(zaad));
        const test::WillekeurigeBoom boom = MaakWillekeurigeBoom(bron, zaad % 2 == 1);
        FamilieList familie;
        test::VoegGezinnenToe(familie, boom.Gezinnen);
        const auto& n = boom.Nummers;
        const std::int32_t met =
            n[std::uniform_int_distribution<std::size_t>(0, n.size() - 1)(bron)];
        VergelijkMetEigenZoektochten(
            familie, n,
            {n.begin(),
             n.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(n.size(), 40))},
            met);
    }
}

TEST(ZoekRelaties, EenNummerBuitenDeTabelLaatElkDoelMislukken) {
    FamilieList familie;
    test::VoegGezinnenToe(familie, {{1, 2, {3}}});
    auto tabel = std::make_unique<ZoekTabel>();
    for (const auto& [doelen, met] : {std::pair{std::vector<std::int32_t>{3, 0}, 1},
                                      std::pair{std::vector<std::int32_t>{3}, 75001}}) {
        test::StatusOpname status;
        std::vector<bool> gevonden, mislukt;
        tabel->Reset();
        ZoekRelaties(doelen, met, familie, *tabel, status,
                     [&](std::size_t, const ZoekTabel&, const ZoekUitkomst& uitkomst) {
                         gevonden.push_back(uitkomst.Gevonden);
                         mislukt.push_back(uitkomst.Fout);
                     });
        EXPECT_EQ(gevonden, std::vector<bool>(doelen.size(), false));
        EXPECT_EQ(mislukt, std::vector<bool>(doelen.size(), true));
        EXPECT_EQ(status.Berichten, std::vector<std::string>{
                                        "Er is iets fout gegaan bij het zoeken naar een relatie"});
        EXPECT_EQ(std::as_const(*tabel)[1].Afstand, NietBereikt);
    }
}

}  // namespace
}  // namespace verwantis

namespace verwantis {
namespace {

// One search table serves every search of a run; what it keeps between searches must follow
// the links as they are now, also after they changed or when another list is searched.
TEST(ZoekRelatie, FollowsTheLinksAsTheyAreAtEachSearch) {
    auto tabel = std::make_unique<ZoekTabel>();
    test::StatusOpname status;
    FamilieList familie;
    test::VoegGezinnenToe(familie, {{1, 2, {3}}});
    tabel->Reset();
    EXPECT_FALSE(ZoekRelatie(5, 3, familie, *tabel, status).Gevonden);

    test::VoegGezinnenToe(familie, {{3, 4, {5}}});
    tabel->Reset();
    const ZoekUitkomst na = ZoekRelatie(5, 1, familie, *tabel, status);
    EXPECT_TRUE(na.Gevonden);
    EXPECT_EQ(na.AantalSchakels, 2);

    FamilieList ander;
    test::VoegGezinnenToe(ander, {{7, 8, {}}});
    tabel->Reset();
    EXPECT_FALSE(ZoekRelatie(5, 1, ander, *tabel, status).Gevonden);
    tabel->Reset();
    EXPECT_TRUE(ZoekRelatie(8, 7, ander, *tabel, status).Gevonden);

    familie.WisFamilieList();
    tabel->Reset();
    EXPECT_FALSE(ZoekRelatie(5, 1, familie, *tabel, status).Gevonden);
}

}  // namespace
}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The family link list: order, limits, equal numbers and emptying.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "genealogy/FamilieList.h"

namespace verwantis {
namespace {

std::vector<std::int32_t> Vooruit(const FamilieList& lijst) {
    std::vector<std::int32_t> nummers;
    for (const FamilieRecord* k : lijst.Volgorde()) {
        nummers.push_back(k->Nummer);
    }
    return nummers;
}

std::vector<std::int32_t> Achteruit(const FamilieList& lijst) {
    std::vector<std::int32_t> nummers = Vooruit(lijst);
    std::reverse(nummers.begin(), nummers.end());
    return nummers;
}

TEST(FamilieList, KeepsNodesInNumberOrderBothWays) {
    FamilieList lijst;
    for (std::int32_t n : {5, 3, 9, 7, -2, 100000}) {
        lijst.VoegPersoonToe(n);
    }
    EXPECT_EQ(Vooruit(lijst), (std::vector<std::int32_t>{-2, 3, 5, 7, 9, 100000}));
    EXPECT_EQ(Achteruit(lijst), (std::vector<std::int32_t>{100000, 9, 7, 5, 3, -2}));
    EXPECT_TRUE(lijst.PersoonBestaat(100000));
    EXPECT_FALSE(lijst.PersoonBestaat(4));
}

TEST(FamilieList, MissingNodeChangesNothingAndGivesZero) {
    FamilieList lijst;
    EXPECT_EQ(lijst.GeefVader(4), 0);  // empty list
    lijst.VoegPersoonToe(3);
    lijst.VoegPersoonToe(5);
    lijst.ZetVader(4, 1);
    lijst.ZetMoeder(4, 1);
    lijst.VoegKindToe(4, 1, 1);
    EXPECT_EQ(lijst.VoegPartnerToe(4, 1), 0);
    EXPECT_FALSE(lijst.PersoonBestaat(4));
    EXPECT_EQ(lijst.GeefVader(4), 0);
    EXPECT_EQ(lijst.GeefMoeder(4), 0);
    EXPECT_EQ(lijst.GeefPartner(4, 1), 0);
    EXPECT_EQ(lijst.GeefKind(4, 1, 1), 0);
}

TEST(FamilieList, SixPartnerSlotsAndTwentyChildrenPerSlot) {
    FamilieList lijst;
    lijst.VoegPersoonToe(1);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(lijst.VoegPartnerToe(1, 100 + i), i);
    }
    EXPECT_EQ(lijst.VoegPartnerToe(1, 107), 0);
    EXPECT_EQ(lijst.GeefPartner(1, 6), 106);
    for (int k = 1; k <= 21; ++k) {
        lijst.VoegKindToe(1, 200 + k, 2);
    }
    EXPECT_EQ(lijst.GeefKind(1, 1, 2), 201);
    EXPECT_EQ(lijst.GeefKind(1, 20, 2), 220);
    EXPECT_EQ(lijst.GeefKind(1, 21, 2), 0);
    EXPECT_EQ(lijst.GeefKind(1, 1, 1), 0);
    EXPECT_EQ(lijst.GeefKind(1, 1, 3), 0);
    EXPECT_EQ(lijst.GeefKind(1, 1, 0), 0);
    EXPECT_EQ(lijst.GeefKind(1, 0, 2), 0);
    EXPECT_EQ(lijst.GeefPartner(1, 0), 0);
    EXPECT_EQ(lijst.GeefPartner(1, 7), 0);
    lijst.VoegKindToe(1, 300, 7);  // no such slot: nothing changes
    lijst.VoegKindToe(1, 300, 0);
    EXPECT_EQ(lijst.GeefKind(1, 1, 1), 0);
}

TEST(FamilieList, EqualNumbersFollowTheInsertionRules) {
    FamilieList lijst;
    lijst.VoegPersoonToe(5);
    lijst.VoegPersoonToe(8);
    lijst.ZetVader(5, 50);
    lijst.ZetVader(8, 80);
    // Equal to the head: the new node goes in front and is the one found from now on.
    lijst.VoegPersoonToe(5);
    EXPECT_EQ(lijst.GeefVader(5), 0);
    lijst.ZetVader(5, 51);
    // Equal to a later node: goes behind it; the earlier node stays the one found.
    lijst.VoegPersoonToe(8);
    EXPECT_EQ(lijst.GeefVader(8), 80);

    std::vector<std::int32_t> vaders;
    for (const FamilieRecord* k : lijst.Volgorde()) {
        vaders.push_back(k->Vader);
    }
    EXPECT_EQ(vaders, (std::vector<std::int32_t>{51, 50, 80, 0}));
}

TEST(FamilieList, EmptyingForgetsEverything) {
    FamilieList lijst;
    lijst.VoegPersoonToe(2);
    lijst.VoegPersoonToe(-7);
    lijst.VoegPartnerToe(2, GeenPartner);
    lijst.WisFamilieList();
    EXPECT_TRUE(lijst.Volgorde().empty());
    EXPECT_FALSE(lijst.PersoonBestaat(2));
    EXPECT_FALSE(lijst.PersoonBestaat(-7));
    EXPECT_EQ(lijst.GeefPartner(2, 1), 0);
    lijst.VoegPersoonToe(2);
    EXPECT_EQ(lijst.GeefPartner(2, 1), 0);
    EXPECT_EQ(Vooruit(lijst), (std::vector<std::int32_t>{2}));
}

// Children live in runs of a shared pool that grow (4, 8, 16, 20) in place at the pool's end
// or move there when another run follows them. Whatever the order in which slots and persons
// receive their children, each slot reads back exactly what it was given, up to 20.
TEST(FamilieList, ChildRunsKeepEverySlotApartWhateverTheOrder) {
    const struct {
        const char* naam;
        std::vector<std::pair<int, int>> volgorde;  // (person, slot) per child added
    } gevallen[] = {
        {"one slot to the limit and past it", {{1, 1}}},
        {"two slots taking turns", {{1, 1}, {1, 2}}},
        {"two persons taking turns", {{1, 1}, {2, 1}}},
        {"last slot before the first", {{1, 6}, {1, 1}}},
        {"three persons and slots mixed", {{1, 1}, {2, 3}, {1, 1}, {3, 6}, {2, 3}}},
    };
    for (const auto& g : gevallen) {
        FamilieList lijst;
        for (std::int32_t n : {1, 2, 3}) {
            lijst.VoegPersoonToe(n);
        }
        std::map<std::pair<int, int>, std::vector<std::int32_t>> verwacht;
        std::int32_t volgendKind = 100;
        // Each step of the order adds one child; 25 rounds push every slot past 20.
        for (int ronde = 0; ronde < 25; ++ronde) {
            for (const auto& [persoon, slot] : g.volgorde) {
                lijst.VoegKindToe(persoon, volgendKind, slot);
                auto& kinderen = verwacht[{persoon, slot}];
                if (kinderen.size() < MaxKinderen) {
                    kinderen.push_back(volgendKind);
                }
                ++volgendKind;
            }
        }
        for (int persoon = 1; persoon <= 3; ++persoon) {
            for (int slot = 1; slot <= MaxGezinnen; ++slot) {
                const auto& kinderen = verwacht[{persoon, slot}];
                for (int k = 1; k <= MaxKinderen + 1; ++k) {
                    const auto index = static_cast<std::size_t>(k - 1);
                    EXPECT_EQ(lijst.GeefKind(persoon, k, slot),
                              index < kinderen.size() ? kinderen[index] : 0)
                        << g.naam << ": person " << persoon << " slot " << slot << " child " << k;
                }
            }
        }
    }
}

// A child 0 is what a free entry holds: storing it changes nothing, as it always did.
TEST(FamilieList, ChildZeroTakesNoEntry) {
    FamilieList lijst;
    lijst.VoegPersoonToe(1);
    lijst.VoegKindToe(1, 0, 1);
    lijst.VoegKindToe(1, 5, 1);
    EXPECT_EQ(lijst.GeefKind(1, 1, 1), 5);
    EXPECT_EQ(lijst.GeefKind(1, 2, 1), 0);
}

// The links of one person as the search reads them: (number, kind) in order.
std::vector<std::pair<std::int32_t, BurenOverzicht::Band>> Buren(const FamilieList& lijst,
                                                                 std::int32_t nummer) {
    std::vector<std::pair<std::int32_t, BurenOverzicht::Band>> buren;
    const auto van = lijst.Buren().Van(nummer);
    for (std::size_t i = 0; i < van.size(); ++i) {
        buren.emplace_back(van[i], lijst.Buren().Soort(nummer, i));
    }
    return buren;
}

// The view the search reads holds exactly the links of the node the list finds, in the order
// partner and children per slot, then father and mother, leaving out every number that is no
// person; and it follows every change of the list.
TEST(BurenOverzicht, HoldsTheFoundNodesPersonLinksInSearchOrder) {
    constexpr auto O = BurenOverzicht::Ouder;
    constexpr auto P = BurenOverzicht::Partner;
    constexpr auto K = BurenOverzicht::Kind;
    const struct {
        const char* naam;
        std::function<void(FamilieList&)> maak;
        std::int32_t persoon;
        std::vector<std::pair<std::int32_t, BurenOverzicht::Band>> verwacht;
    } gevallen[] = {
        {"no node", [](FamilieList& l) { l.VoegPersoonToe(3); }, 4, {}},
        {"node without links", [](FamilieList& l) { l.VoegPersoonToe(3); }, 3, {}},
        {"slots in order, parents last",
         [](FamilieList& l) {
             l.VoegPersoonToe(10);
             const int eerste = l.VoegPartnerToe(10, 20);
             const int tweede = l.VoegPartnerToe(10, 21);
             l.VoegKindToe(10, 32, tweede);
             l.VoegKindToe(10, 30, eerste);
             l.VoegKindToe(10, 31, eerste);
             l.ZetVader(10, 5);
             l.ZetMoeder(10, 6);
         },
         10,
         {{20, P}, {30, K}, {31, K}, {21, P}, {32, K}, {5, O}, {6, O}}},
        {"an empty slot before a used one",
         [](FamilieList& l) {
             l.VoegPersoonToe(10);
             l.VoegKindToe(10, 40, 3);
         },
         10,
         {{40, K}}},
        {"numbers that are no person left out",
         [](FamilieList& l) {
             l.VoegPersoonToe(1);
             const int slot = l.VoegPartnerToe(1, GeenPartner);
             l.VoegKindToe(1, 80000, slot);
             l.VoegKindToe(1, MaxPersonen, slot);
             l.VoegKindToe(1, -4, slot);
             l.ZetVader(1, 75001);
             l.ZetMoeder(1, 0);
         },
         1,
         {{MaxPersonen, K}}},
        {"the last person number",
         [](FamilieList& l) {
             l.VoegPersoonToe(MaxPersonen);
             l.ZetMoeder(MaxPersonen, 1);
         },
         MaxPersonen,
         {{1, O}}},
        {"of equal numbers only the node found",
         [](FamilieList& l) {
             l.VoegPersoonToe(5);
             l.ZetVader(5, 50);
             l.VoegPersoonToe(5);  // in front: found from now on
             l.ZetMoeder(5, 51);
         },
         5,
         {{51, O}}},
        {"a node outside the person numbers stays out",
         [](FamilieList& l) {
             l.VoegPersoonToe(MaxPersonen + 1);
             l.ZetVader(MaxPersonen + 1, 7);
             l.VoegPersoonToe(7);
         },
         7,
         {}},
    };
    for (const auto& g : gevallen) {
        FamilieList lijst;
        g.maak(lijst);
        EXPECT_EQ(Buren(lijst, g.persoon), g.verwacht) << g.naam;
        // Every other person stays without links.
        EXPECT_EQ(lijst.Buren().Aantal(), g.verwacht.size()) << g.naam;
    }
}

TEST(BurenOverzicht, FollowsEveryChangeOfTheList) {
    FamilieList lijst;
    lijst.VoegPersoonToe(2);
    EXPECT_TRUE(Buren(lijst, 2).empty());
    const std::vector<std::pair<std::string, std::function<void()>>> stappen = {
        {"partner", [&] { lijst.VoegPartnerToe(2, 3); }},
        {"child", [&] { lijst.VoegKindToe(2, 4, 1); }},
        {"father", [&] { lijst.ZetVader(2, 5); }},
        {"mother", [&] { lijst.ZetMoeder(2, 6); }},
        {"equal node in front", [&] { lijst.VoegPersoonToe(2); }},
        {"emptied", [&] { lijst.WisFamilieList(); }},
    };
    const std::vector<std::vector<std::pair<std::int32_t, BurenOverzicht::Band>>> verwacht = {
        {{3, BurenOverzicht::Partner}},
        {{3, BurenOverzicht::Partner}, {4, BurenOverzicht::Kind}},
        {{3, BurenOverzicht::Partner}, {4, BurenOverzicht::Kind}, {5, BurenOverzicht::Ouder}},
        {{3, BurenOverzicht::Partner},
         {4, BurenOverzicht::Kind},
         {5, BurenOverzicht::Ouder},
         {6, BurenOverzicht::Ouder}},
        {},
        {},
    };
    for (std::size_t i = 0; i < stappen.size(); ++i) {
        stappen[i].second();
        EXPECT_EQ(Buren(lijst, 2), verwacht[i]) << "after: " << stappen[i].first;
    }
}

}  // namespace
}  // namespace verwantis

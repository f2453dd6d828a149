// SPDX-License-Identifier: GPL-3.0-or-later
// The chain search held against the passes of ZoekRelatie, which it must match link for link:
// on every tree the tests read, the fuzz seeds, random trees full of ties, trees built around
// the two pass limits and small versions of the shapes that made single pairs slow, for many
// pairs, the same person twice and pairs with no chain.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "genealogy/GedcomLezer.h"
#include "search/KetenZoeker.h"
#include "search/TestStamboom.h"
#include "search/Verslag.h"
#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

namespace fs = std::filesystem;
using test::Gezin;

// Compares pairs between the two searches and counts what they met.
class Vergelijker {
  public:
    explicit Vergelijker(const FamilieList& familie) : familie_(familie), zoeker_(familie) {}

    void Paar(std::int32_t van, std::int32_t met) {
        SCOPED_TRACE("van " + std::to_string(van) + ", met " + std::to_string(met));
        test::StatusOpname oudStatus, nieuwStatus;
        tabel_->Reset();
        const ZoekUitkomst oud = ZoekRelatie(van, met, familie_, *tabel_, oudStatus);
        VerslagKeten(*tabel_, van, oud, oudeKeten_);
        const ZoekUitkomst nieuw = zoeker_.Zoek(van, met, *werkTabel_, nieuwStatus, keten_);
        ASSERT_EQ(nieuw.Gevonden, oud.Gevonden);
        ASSERT_EQ(nieuw.AantalSchakels, oud.AantalSchakels);
        ASSERT_EQ(nieuwStatus.Berichten, oudStatus.Berichten);
        ASSERT_EQ(keten_.size(), oudeKeten_.size());
        for (std::size_t i = 0; i < keten_.size(); ++i) {
            ASSERT_EQ(keten_[i].Vorige, oudeKeten_[i].Vorige) << "schakel " << i;
            ASSERT_EQ(keten_[i].Soort, oudeKeten_[i].Soort) << "schakel " << i;
        }
        // The passes over part of the tree, which answer where the shortcut gives up, for
        // every pair and not only those.
        if (van != met && familie_.IsPersoon(van) && familie_.IsPersoon(met)) {
            const ZoekUitkomst deel = zoeker_.ZoekBeperkt(van, met, keten_);
            ASSERT_EQ(deel.Gevonden, oud.Gevonden) << "deel";
            ASSERT_EQ(deel.AantalSchakels, oud.AantalSchakels) << "deel";
            ASSERT_EQ(keten_.size(), oudeKeten_.size()) << "deel";
            for (std::size_t i = 0; i < keten_.size(); ++i) {
                ASSERT_EQ(keten_[i].Vorige, oudeKeten_[i].Vorige) << "deel, schakel " << i;
                ASSERT_EQ(keten_[i].Soort, oudeKeten_[i].Soort) << "deel, schakel " << i;
            }
        }
        ++paren;
        gevonden += oud.Gevonden && van != met;
        metPasGrens +=
            oud.Gevonden && oudeKeten_.size() < static_cast<std::size_t>(oud.AantalSchakels);
    }
    long Snel() const { return zoeker_.Snel(); }
    long Volledig() const { return zoeker_.Volledig(); }

    long paren = 0, gevonden = 0, metPasGrens = 0;

  private:
    const FamilieList& familie_;
    KetenZoeker zoeker_;
    std::unique_ptr<ZoekTabel> tabel_ = std::make_unique<ZoekTabel>();
    std::unique_ptr<ZoekTabel> werkTabel_ = std::make_unique<ZoekTabel>();
    std::vector<Schakel> keten_, oudeKeten_;
};

// Random pairs among `personen`, each also with itself, and a few numbers no table holds.
void WillekeurigeParen(Vergelijker& v, const std::vector<std::int32_t>& personen, int aantal,
                       std::mt19937& bron) {
    if (personen.empty()) {
        return;
    }
    auto kies = [&] {
        return personen[std::uniform_int_distribution<std::size_t>(0, personen.size() - 1)(bron)];
    };
    for (int i = 0; i < aantal && !::testing::Test::HasFatalFailure(); ++i) {
        const std::int32_t van = kies();
        v.Paar(van, i % 17 == 0 ? van : kies());
    }
    v.Paar(personen.front(), 0);
    v.Paar(-1, personen.front());
}

// Every number that has a link, and so may lie on a chain.
std::vector<std::int32_t> MetLinks(const FamilieList& familie) {
    std::vector<std::int32_t> personen;
    const BurenOverzicht& buren = familie.Buren();
    for (std::int32_t n = 1; n <= familie.Grens(); ++n) {
        if (!buren.Van(n).empty()) {
            personen.push_back(n);
        }
    }
    return personen;
}

TEST(KetenZoeker, GelijkAanDePassenOpDeTestbomenEnFuzzzaden) {
    std::vector<fs::path> bestanden = test::Stambomen();
    const fs::path zaden =
        fs::path(VERWANTIS_TEST_DATA) / ".." / ".." / "fuzz" / "corpus" / "gedcom";
    for (const auto& item : fs::directory_iterator(zaden)) {
        bestanden.push_back(item.path());
    }
    ASSERT_GT(bestanden.size(), 20u);
    std::mt19937 bron(23);
    long paren = 0;
    for (const fs::path& pad : bestanden) {
        SCOPED_TRACE(pad.string());
        NaamTabellen namen;
        FamilieList familie;
        VoorzetselLijst voorzetsels;
        voorzetsels.StandaardVoorzetsels();
        PersoonsNummers nummers;
        PersoonLijst venster;
        if (!LeesGedcomBestand(pad.string(), {namen, familie, voorzetsels, &nummers}, venster)) {
            continue;  // a seed the reader refuses has no tree to search
        }
        Vergelijker v(familie);
        WillekeurigeParen(v, MetLinks(familie), 300, bron);
        ASSERT_FALSE(HasFatalFailure());
        paren += v.paren;
    }
    EXPECT_GT(paren, 3000);
}

TEST(KetenZoeker, GelijkAanDePassenOpWillekeurigeBomen) {
    // Small trees, shuffled numbers and many families per person: ties on every side, and
    // chains whose steps down outrun the passes.
    std::mt19937 bron(1958);
    long snel = 0, gevonden = 0;
    for (int zaad = 0; zaad < 300; ++zaad) {
        SCOPED_TRACE("zaad " + std::to_string(zaad));
        test::WillekeurigeBoom boom = test::MaakWillekeurigeBoom(bron, zaad % 3 == 1);
        if (zaad % 3 == 2) {
            // Numbered the other way round, children below their parents: most chains lead
            // down, a pass per link.
            const auto om = [](std::int32_t& n) {
                if (n >= 1 && n <= 250) {
                    n = 251 - n;
                }
            };
            for (Gezin& gezin : boom.Gezinnen) {
                om(gezin.Man);
                om(gezin.Vrouw);
                for (std::int32_t& kind : gezin.Kinderen) {
                    om(kind);
                }
            }
            for (std::int32_t& n : boom.Nummers) {
                om(n);
            }
        }
        FamilieList familie;
        test::VoegGezinnenToe(familie, boom.Gezinnen);
        Vergelijker v(familie);
        WillekeurigeParen(v, boom.Nummers, 120, bron);
        ASSERT_FALSE(HasFatalFailure());
        snel += v.Snel();
        gevonden += v.gevonden;
    }
    EXPECT_GT(snel, 10000);
    EXPECT_GT(gevonden, 10000);
}

TEST(KetenZoeker, RondDeGrensNaHetBereiken) {
    // Two chains from `met` to `van`: a longer one whose links all lead up, found in the first
    // pass, and a shorter one whose links all lead down, one pass per link. Around four steps
    // down more than the longer chain needs, the passes stop before the shorter one is done.
    long snel = 0, volledig = 0, pasGrens = 0;
    for (std::int32_t kort = 1; kort <= 9; ++kort) {
        for (std::int32_t lang = kort; lang <= kort + 8; ++lang) {
            SCOPED_TRACE("kort " + std::to_string(kort) + ", lang " + std::to_string(lang));
            // met = 500; the short chain 499, 498, ... down to van = 100; the long one up
            // from 1000.
            std::vector<Gezin> gezinnen;
            const std::int32_t met = 500, van = 100;
            std::int32_t vorige = met;
            for (std::int32_t i = 1; i < kort; ++i) {
                gezinnen.push_back({vorige, met - i, {}});
                vorige = met - i;
            }
            gezinnen.push_back({vorige, van, {}});
            vorige = met;
            for (std::int32_t i = 1; i < lang; ++i) {
                gezinnen.push_back({vorige, 1000 + i, {}});
                vorige = 1000 + i;
            }
            gezinnen.push_back({vorige, van, {}});
            FamilieList familie;
            test::VoegGezinnenToe(familie, gezinnen);
            Vergelijker v(familie);
            v.Paar(van, met);
            v.Paar(met, van);
            v.Paar(van, met - 1);
            ASSERT_FALSE(HasFatalFailure());
            snel += v.Snel();
            volledig += v.Volledig();
        }
    }
    // The same two chains meeting in person 300 before the target 400: when the short chain
    // reaches 300 in the last pass, from above, the target keeps its longer Afstand while its
    // Vorige already lies closer, and the report is shorter than AantalSchakels.
    for (std::int32_t kort = 1; kort <= 9; ++kort) {
        for (std::int32_t lang = 1; lang <= 12; ++lang) {
            SCOPED_TRACE("via 300: kort " + std::to_string(kort) + ", lang " +
                         std::to_string(lang));
            std::vector<Gezin> gezinnen;
            const std::int32_t met = 500, midden = 300, van = 400;
            std::int32_t vorige = met;
            for (std::int32_t i = 1; i < kort; ++i) {
                gezinnen.push_back({vorige, met - i, {}});
                vorige = met - i;
            }
            gezinnen.push_back({vorige, midden, {}});
            vorige = met;
            for (std::int32_t i = 1; i < lang; ++i) {
                gezinnen.push_back({vorige, 1000 + i, {}});
                vorige = 1000 + i;
            }
            gezinnen.push_back({vorige, midden, {}});
            gezinnen.push_back({midden, van, {}});
            FamilieList familie;
            test::VoegGezinnenToe(familie, gezinnen);
            Vergelijker v(familie);
            v.Paar(van, met);
            v.Paar(met, van);
            ASSERT_FALSE(HasFatalFailure());
            snel += v.Snel();
            volledig += v.Volledig();
            pasGrens += v.metPasGrens;
        }
    }
    // Both ways of answering are met, and chains the passes cut short.
    EXPECT_GT(snel, 0);
    EXPECT_GT(volledig, 0);
    EXPECT_GT(pasGrens, 0);
}

TEST(KetenZoeker, RondDeGrensVanTweeduizendPassen) {
    // A line of couples numbered downwards: each link costs a pass, so the far end of the line
    // lies beyond the 2000 passes; a link from the top to a person in the middle gives the
    // passes a short way there.
    for (const bool snelkoppeling : {false, true}) {
        std::vector<Gezin> gezinnen = test::PartnerKetting(2200, 1);
        if (snelkoppeling) {
            gezinnen.push_back({2200, 1500, {}});
        }
        FamilieList familie;
        test::VoegGezinnenToe(familie, gezinnen);
        Vergelijker v(familie);
        for (const std::int32_t van : {1, 199, 200, 201, 202, 1000, 1500, 2199}) {
            v.Paar(van, 2200);
            v.Paar(2200, van);
            ASSERT_FALSE(HasFatalFailure());
        }
    }
}

TEST(KetenZoeker, GelijkAanDePassenOpLaddervormen) {
    // A falling line from the top number down to the far end, beside a long line in the low
    // numbers whose persons are partners of the falling line's first part: each pass that takes
    // the falling line a step further shortens the way to the rest of the long line, and the far
    // end is first reached many passes in, so the passes stop before the shortest chain is done
    // and the report runs through persons whose own Afstand came from a shorter way. Small
    // versions of the trees on which one pair cost seconds, in every direction of numbering,
    // with and without children hanging from the long line.
    struct Vorm {
        bool stijgend;      // the long line numbered upwards, away from the top
        bool dubbel;        // long line's 2i with falling line's i, else the reverse
        std::int32_t deel;  // how many of the falling line's persons have a partner
        std::int32_t kinderen;
        std::int32_t lengte = 60;  // links of the falling line
        // A ring above the top numbered downwards both ways from it: far from every short chain
        // in steps down, so the partial passes must take in more and more of the tree before
        // they cover the whole report.
        bool ring = false;
        // Each child of the long line with a child of its own, and every fifth of those with
        // two: branches of more than one link that hang from the way.
        bool kleinkinderen = false;
    };
    const Vorm vormen[] = {
        {true, true, 30, 0},
        {true, true, 30, 3},
        {true, true, 55, 0},
        {true, false, 30, 0},
        {false, true, 30, 0},
        {false, false, 30, 2},
        {true, true, 61, 1},
        {true, true, 10, 0},
        {true, true, 100, 0, 200},
        {true, true, 100, 2, 200},
        {false, true, 60, 0, 200},
        {true, true, 100, 0, 200, true},
        {true, true, 100, 2, 200, true},
        {true, true, 100, 3, 200, false, true},
        {true, false, 100, 2, 200, true, true},
        {false, true, 60, 2, 200, false, true},
    };
    const std::int32_t aantal = 1000;
    std::mt19937 bron(35);
    long deelGrens = 0;
    for (const Vorm& vorm : vormen) {
        SCOPED_TRACE("vorm " + std::to_string(&vorm - vormen));
        const std::int32_t lengte = vorm.lengte;
        const std::int32_t lang = (aantal - lengte - 1) / (1 + vorm.kinderen);
        const auto f = [&](std::int32_t i) { return aantal - i; };
        const auto r = [&](std::int32_t j) { return vorm.stijgend ? j + 1 : lang - j; };
        std::vector<Gezin> gezinnen;
        for (std::int32_t i = 0; i < lengte; ++i) {
            gezinnen.push_back({f(i), 0, {f(i + 1)}});
        }
        for (std::int32_t j = 0; j + 1 < lang; ++j) {
            gezinnen.push_back({r(j), 0, {r(j + 1)}});
        }
        for (std::int32_t i = 0; i < vorm.deel; ++i) {
            const std::int32_t a = vorm.dubbel ? i : 2 * i, b = vorm.dubbel ? 2 * i : i;
            if (a <= lengte && b < lang) {
                gezinnen.push_back({f(a), r(b), {}});
            }
        }
        std::int32_t kind = lang + 1;
        for (std::int32_t j = 0; j < lang; ++j) {
            Gezin gezin{r(j), 0, {}};
            for (std::int32_t k = 0; k < vorm.kinderen; ++k) {
                gezin.Kinderen.push_back(kind++);
            }
            if (!gezin.Kinderen.empty()) {
                gezinnen.push_back(gezin);
            }
        }
        // A child of the long line's top and one of its middle person: targets beside the way.
        const auto kindVan = [&](std::int32_t j) { return lang + 1 + j * vorm.kinderen; };
        std::vector<std::int32_t> vannen = {f(lengte), f(lengte - 1), f(lengte / 2), r(lang - 1)};
        if (vorm.kinderen > 0) {
            vannen.push_back(kindVan(lang - 1));
            vannen.push_back(kindVan(lang / 2));
        }
        if (vorm.kleinkinderen) {
            // Above every other number, each a child of one child of the long line.
            std::int32_t klein = aantal + 1000;
            for (std::int32_t c = lang + 1; c < kind; ++c) {
                Gezin gezin{c, 0, {klein++}};
                if (c % 5 == 0) {
                    gezin.Kinderen.push_back(klein++);
                }
                gezinnen.push_back(gezin);
            }
            vannen.push_back(aantal + 1000);
            vannen.push_back(klein - 1);
        }
        if (vorm.ring) {
            // Two arms numbered downwards from the top, even and odd, joined at their ends.
            for (const std::int32_t arm : {0, 1}) {
                std::int32_t vorige = f(0);
                for (std::int32_t t = 1; t <= 300; ++t) {
                    const std::int32_t n = aantal + 2 * (301 - t) - arm;
                    gezinnen.push_back({vorige, n, {}});
                    vorige = n;
                }
            }
            gezinnen.push_back({aantal + 2, aantal + 1, {}});
        }
        FamilieList familie;
        test::VoegGezinnenToe(familie, gezinnen);
        Vergelijker v(familie);
        for (const std::int32_t van : vannen) {
            v.Paar(van, f(0));
            v.Paar(f(0), van);
        }
        WillekeurigeParen(v, MetLinks(familie), 200, bron);
        ASSERT_FALSE(HasFatalFailure());
        deelGrens += v.metPasGrens;
    }
    // Reports that the pass limits cut short, where the partial passes must follow the table.
    EXPECT_GT(deelGrens, 0);
}

// A stop asked from another thread ends a search that meets many persons, in the shortcut and
// in the partial passes alike; one never asked changes no answer.
TEST(KetenZoeker, StoptAlsDatGevraagdIs) {
    const struct {
        const char* naam;
        std::vector<Gezin> gezinnen;
        std::int32_t van, met;
    } gevallen[] = {
        {"a line of partners numbered upwards", test::PartnerKetting(1, 3000), 1, 3000},
        {"a line of partners numbered downwards", test::PartnerKetting(2200, 1), 1, 2200},
        {"the far end first", test::PartnerKetting(2200, 1), 2200, 1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        FamilieList familie;
        test::VoegGezinnenToe(familie, g.gezinnen);
        ZoekTabel tabel;
        test::StatusOpname status;
        std::vector<Schakel> verwacht, keten;
        KetenZoeker zonder(familie);
        const ZoekUitkomst uitkomst = zonder.Zoek(g.van, g.met, tabel, status, verwacht);

        ZoekStop stop;
        KetenZoeker met(familie);
        met.ZetStop(&stop);
        const ZoekUitkomst nietGevraagd = met.Zoek(g.van, g.met, tabel, status, keten);
        EXPECT_EQ(nietGevraagd.Gevonden, uitkomst.Gevonden);
        EXPECT_EQ(nietGevraagd.AantalSchakels, uitkomst.AantalSchakels);
        EXPECT_EQ(keten.size(), verwacht.size());

        stop.Vraag();
        KetenZoeker nieuw(familie);  // one whose view of the links is still to be made
        nieuw.ZetStop(&stop);
        EXPECT_THROW(nieuw.Zoek(g.van, g.met, tabel, status, keten), ZoekenGestopt);
        EXPECT_THROW(met.Zoek(g.van, g.met, tabel, status, keten), ZoekenGestopt);
        // The partial passes, with the view of the links made and nothing kept for this origin.
        KetenZoeker deel(familie);
        deel.ZoekBeperkt(g.met, g.van, keten);
        deel.ZetStop(&stop);
        EXPECT_THROW(deel.ZoekBeperkt(g.van, g.met, keten), ZoekenGestopt);
        // And the lines of a long report.
        NaamTabellen namen;
        EXPECT_EQ(VerslagRegels(namen, g.van, uitkomst.Gevonden, verwacht).size(),
                  uitkomst.Gevonden ? verwacht.size() + 1 : 1);
        if (verwacht.size() > 1024) {
            EXPECT_THROW(VerslagRegels(namen, g.van, true, verwacht, &stop), ZoekenGestopt);
        }
    }
}

}  // namespace
}  // namespace verwantis

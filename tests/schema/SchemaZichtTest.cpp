// SPDX-License-Identifier: GPL-3.0-or-later
// What a window shows of a chart: the parts in an area found through the index, as a look at
// every part finds them, without looking at every part; and scroll bars that reach the far end
// of a chart larger than a toolkit's coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "schema/Schema.h"
#include "schema/SchemaZicht.h"
#include "search/uFamilie.h"

namespace verwantis {
namespace {

SchemaInvoer Keten(std::size_t schakels, const std::vector<std::int32_t>& patroon) {
    SchemaInvoer invoer;
    for (std::size_t i = 0; i <= schakels; ++i) {
        invoer.Personen.push_back({"Persoon " + std::to_string(i), std::to_string(i + 1),
                                   static_cast<std::int16_t>(i % 3 ? 1900 : 0), 0});
        if (i > 0) {
            invoer.Soorten.push_back(patroon[i % patroon.size()]);
        }
    }
    invoer.Bijschrift = "Persoon 0 is een verre verwant van de laatste.";
    return invoer;
}

bool Raakt(double x1, double y1, double x2, double y2, const SchemaGebied& g) {
    return x1 <= g.X + g.Breedte && g.X <= x2 && y1 <= g.Y + g.Hoogte && g.Y <= y2;
}

// Every part that the area shows something of, by looking at each: its own extent, the pens
// and the letters' height included.
SchemaDelen AllesBekeken(const SchemaTekening& t, const SchemaGebied& g) {
    SchemaDelen uit;
    for (std::size_t i = 0; i < t.Lijnen.size(); ++i) {
        for (const SchemaPunt& p : t.Lijnen[i].Punten) {
            if (Raakt(p.X - 3, p.Y - 3, p.X + 3, p.Y + 3, g)) {
                uit.Lijnen.push_back(i);
                break;
            }
        }
        // A piece that crosses the area with both ends outside.
        for (std::size_t k = 0; k + 1 < t.Lijnen[i].Punten.size(); ++k) {
            const SchemaPunt& a = t.Lijnen[i].Punten[k];
            const SchemaPunt& b = t.Lijnen[i].Punten[k + 1];
            if (Raakt(std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X),
                      std::max(a.Y, b.Y), g) &&
                (uit.Lijnen.empty() || uit.Lijnen.back() != i)) {
                uit.Lijnen.push_back(i);
            }
        }
    }
    for (std::size_t i = 0; i < t.Vakken.size(); ++i) {
        const SchemaVak& v = t.Vakken[i];
        if (Raakt(v.X, v.Y, v.X + v.Breedte, v.Y + v.Hoogte, g)) {
            uit.Vakken.push_back(i);
        }
    }
    for (std::size_t i = 0; i < t.Teksten.size(); ++i) {
        const SchemaTekst& s = t.Teksten[i];
        const double em = StijlGrootte(s.Stijl);
        if (Raakt(s.X - s.Breedte / 2, s.Y - em, s.X + s.Breedte / 2, s.Y + em / 4, g)) {
            uit.Teksten.push_back(i);
        }
    }
    return uit;
}

// Each found list holds every part the area shows, in order; what it holds beyond them lies
// within a few units of the area (the generous extent of pens and letters).
void VergelijkMetAlles(const SchemaTekening& t, const SchemaIndex& index, const SchemaGebied& g) {
    SchemaDelen gevonden;
    index.Zoek(g, gevonden);
    const SchemaDelen alles = AllesBekeken(t, g);
    const SchemaGebied ruimer{g.X - 30, g.Y - 30, g.Breedte + 60, g.Hoogte + 60};
    const SchemaDelen ruim = AllesBekeken(t, ruimer);
    const auto deelVan = [](const std::vector<std::size_t>& a, const std::vector<std::size_t>& b) {
        return std::includes(b.begin(), b.end(), a.begin(), a.end());
    };
    for (const auto& [naam, lijst, minste, meeste] :
         {std::tuple{"lines", &gevonden.Lijnen, &alles.Lijnen, &ruim.Lijnen},
          std::tuple{"boxes", &gevonden.Vakken, &alles.Vakken, &ruim.Vakken},
          std::tuple{"texts", &gevonden.Teksten, &alles.Teksten, &ruim.Teksten}}) {
        EXPECT_TRUE(std::is_sorted(lijst->begin(), lijst->end())) << naam;
        EXPECT_TRUE(deelVan(*minste, *lijst)) << naam << " at " << g.X << "," << g.Y;
        EXPECT_TRUE(deelVan(*lijst, *meeste)) << naam << " at " << g.X << "," << g.Y;
    }
}

TEST(SchemaIndex, FindsWhatAnAreaShowsOnEveryShape) {
    const GeschatteMaat maat;
    const struct {
        const char* naam;
        std::vector<std::int32_t> patroon;
    } vormen[] = {
        {"zigzag", {Partner, Ouder}},
        {"partners in one row", {Partner}},
        {"straight down", {Ouder}},
        {"climbs and turns", {Kind, Kind, Kind, Partner, Ouder, Ouder, Kind, Ouder}},
    };
    for (const auto& vorm : vormen) {
        SCOPED_TRACE(vorm.naam);
        const SchemaTekening t = MaakSchema(Keten(400, vorm.patroon), maat);
        const SchemaIndex index(t);
        // Windows of several sizes over the chart, the edges, its corners and beyond it.
        for (const double breedte : {1.0, 300.0, 1200.0}) {
            for (int i = -1; i <= 12; ++i) {
                for (int j = -1; j <= 12; ++j) {
                    VergelijkMetAlles(t, index,
                                      {t.Breedte * i / 11 - breedte / 2,
                                       t.Hoogte * j / 11 - breedte / 3, breedte, breedte * 0.7});
                }
            }
        }
        VergelijkMetAlles(t, index, {0, 0, t.Breedte, t.Hoogte});  // everything
    }
    // An empty chart has nothing to find.
    SchemaDelen leeg;
    EXPECT_EQ(SchemaIndex(SchemaTekening{}).Zoek({0, 0, 100, 100}, leeg), 0u);
    EXPECT_TRUE(leeg.Vakken.empty() && leeg.Lijnen.empty() && leeg.Teksten.empty());
}

// A window's worth of a chain of 75,000 links is found by looking at a few hundred rectangles,
// wherever the window is: a paint costs what it shows, not the chart's size.
TEST(SchemaIndex, AWindowLooksAtAFewHundredRectanglesOfALongChain) {
    const SchemaTekening t = MaakSchema(Keten(75000, {Partner, Ouder}), GeschatteMaat());
    const SchemaIndex index(t);
    SchemaDelen delen;
    for (int i = 0; i <= 10; ++i) {
        // On the staircase, where there is most to draw, and beside it, where there is none.
        const SchemaVak& vak = t.Vakken[t.Vakken.size() * static_cast<std::size_t>(i) / 11];
        for (const double naast : {0.0, 50000.0}) {
            const std::size_t vergeleken =
                index.Zoek({vak.X - 500 + naast, vak.Y - 300, 1000, 700}, delen);
            EXPECT_LT(vergeleken, 800u) << i << " " << naast;
            if (naast == 0) {
                EXPECT_FALSE(delen.Vakken.empty());
            }
        }
    }
}

// Of a text in pieces, the pieces a view shows: those that reach into it, edges included.
TEST(ZichtbareStukken, ThePiecesAViewShows) {
    const std::vector<double> randen = {0, 100, 250, 300, 500};
    const struct {
        double van, tot;
        std::size_t eerste, voorbij;
    } gevallen[] = {
        {-50, -10, 0, 0}, {-50, 0, 0, 1},   {10, 20, 0, 1},    {90, 110, 0, 2},
        {100, 100, 0, 2}, {120, 260, 1, 3}, {260, 290, 2, 3},  {0, 500, 0, 4},
        {499, 900, 3, 4}, {501, 900, 0, 0}, {-1e9, 1e9, 0, 4},
    };
    for (const auto& g : gevallen) {
        const auto [eerste, voorbij] = ZichtbareStukken(randen, g.van, g.tot);
        EXPECT_EQ(eerste, g.eerste) << g.van << " " << g.tot;
        EXPECT_EQ(voorbij, g.voorbij) << g.van << " " << g.tot;
    }
    EXPECT_EQ(ZichtbareStukken({}, 0, 10), (std::pair<std::size_t, std::size_t>{0, 0}));
}

// A chart taller than the toolkit's coordinates: the bar stays within them, every position
// shows a part of the chart, the last one its far end, and a place maps back to its position.
TEST(MaakSchuif, ReachesTheFarEndOfAnySize) {
    const int grens = 16777215;
    const struct {
        double inhoud, zichtbaar;
        double eenheid;
        int maximum;
    } gevallen[] = {
        {500, 800, 1, 0},            // fits
        {1000.5, 800, 1, 201},       // a part of a pixel beyond
        {2e6, 800, 1, 1999200},      // large, still one pixel a position
        {6.6e7, 900, 4, 16499775},   // beyond the toolkit's reach
        {1e10, 900, 597, 16750418},  // far beyond it
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.inhoud);
        const SchemaSchuif s = MaakSchuif(g.inhoud, g.zichtbaar, grens);
        EXPECT_EQ(s.Eenheid, g.eenheid);
        EXPECT_EQ(s.Maximum, g.maximum);
        EXPECT_LE(s.Maximum, grens);
        EXPECT_GE(s.Pagina, 1);
        EXPECT_EQ(s.Oorsprong(0), 0);
        EXPECT_EQ(s.Oorsprong(s.Maximum), std::max(0.0, g.inhoud - g.zichtbaar));
        EXPECT_EQ(s.Oorsprong(s.Maximum + 5), s.Oorsprong(s.Maximum));
        // Neighbouring positions leave no part unshown: a step is never more than a view.
        if (s.Maximum > 1) {
            EXPECT_LE(s.Oorsprong(s.Maximum - 1) - s.Oorsprong(s.Maximum - 2), g.zichtbaar);
            EXPECT_LE(s.Oorsprong(s.Maximum) - s.Oorsprong(s.Maximum - 1), g.zichtbaar);
        }
        for (const int p : {0, 1, s.Maximum / 3, s.Maximum - 1, s.Maximum}) {
            EXPECT_EQ(s.Positie(s.Oorsprong(p)), std::max(0, std::min(p, s.Maximum)));
        }
    }
}

}  // namespace
}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// What a window shows of a chart: the parts that reach into the part on screen, found without
// looking at every part, and how a chart of any size maps to a toolkit's scroll bars.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "schema/Schema.h"

namespace verwantis {

struct SchemaGebied {
    double X, Y, Breedte, Hoogte;  // top-left corner and size, in design units
};

// The indices of the lines, boxes and texts to draw, each list in the drawing's order.
struct SchemaDelen {
    std::vector<std::size_t> Lijnen, Vakken, Teksten;
};

// A chart's parts by position: for each list a tree of bounding rectangles over runs of a few
// parts, then runs of a few runs, and so on. The chain's parts come in its order, which walks
// across the chart, so a run covers one stretch of it and a search looks at the runs near the
// area and a few larger ones above them, not at every part.
class SchemaIndex {
  public:
    explicit SchemaIndex(const SchemaTekening& tekening);
    // The parts whose extent (pens and letters included) meets `gebied`, in the drawing's order.
    // Returns how many rectangles the search compared, for the tests and benchmarks.
    std::size_t Zoek(const SchemaGebied& gebied, SchemaDelen& uit) const;

  private:
    struct Vak {
        double x1, y1, x2, y2;
    };
    // Level 0 holds the parts, each level above one rectangle per run of Tak below it.
    struct Boom {
        std::vector<std::vector<Vak>> niveaus;
        void Bouw(std::vector<Vak> delen);
        std::size_t Zoek(const Vak& gebied, std::vector<std::size_t>& uit) const;
    };
    Boom lijnen_, vakken_, teksten_;
};

// A text far wider than a view is drawn in pieces, only those the view shows: `randen` holds
// the left edge of each piece from the text's start and, last, the text's end. Gives the first
// piece and one past the last that reach into [van, tot] (measured from the text's start alike).
std::pair<std::size_t, std::size_t> ZichtbareStukken(const std::vector<double>& randen, double van,
                                                     double tot);

// The scroll bar of one direction of a chart that may be larger than the toolkit's coordinates
// reach: the bar runs from 0 to Maximum in steps of Eenheid device pixels, so that it never
// passes `grens`, and its last position shows the chart's far end.
struct SchemaSchuif {
    int Maximum = 0;     // the last position; 0 when the chart fits
    int Pagina = 0;      // a page, in positions
    double Eenheid = 1;  // device pixels a position stands for
    double Inhoud = 0, Zichtbaar = 0;

    // The device pixel of the chart at the view's edge for a scroll position: never beyond
    // the chart's end, which the last position reaches exactly.
    double Oorsprong(int positie) const;
    // The position nearest a device pixel of the chart at the view's edge.
    int Positie(double oorsprong) const;
};
// `inhoud` the chart's extent and `zichtbaar` the view's, in device pixels; `grens` the largest
// value the toolkit's scroll bar takes.
SchemaSchuif MaakSchuif(double inhoud, double zichtbaar, int grens);

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Chart benchmark: the layout of a long chain and its SVG, in milliseconds, for chains of
// every shape the layout meets (climbing, descending, partners, turns), with the text measured
// by the estimating measure the tool uses.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "schema/Schema.h"
#include "schema/SchemaSvg.h"
#include "search/uFamilie.h"

using namespace verwantis;

namespace {

using Klok = std::chrono::steady_clock;

double Ms(Klok::time_point van, Klok::time_point tot) {
    return std::chrono::duration<double, std::milli>(tot - van).count();
}

double Mediaan(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A chain of `schakels` links that climbs a few generations, takes a partner, descends, and so
// on: many columns and turns, names of ordinary length, years on most persons.
SchemaInvoer LangeKeten(int schakels) {
    SchemaInvoer invoer;
    static const std::int32_t patroon[] = {Kind, Kind, Kind, Partner, Ouder, Ouder, Kind, Ouder};
    for (int i = 0; i <= schakels; ++i) {
        invoer.Personen.push_back({"Achternaam" + std::to_string(i % 97) + ", Voornaam Tweede",
                                   std::to_string(i + 1),
                                   static_cast<std::int16_t>(i % 5 ? 1800 + i % 200 : 0),
                                   static_cast<std::int16_t>(i % 3 ? 1850 + i % 200 : 0)});
        if (i > 0) {
            invoer.Soorten.push_back(patroon[i % std::size(patroon)]);
        }
    }
    invoer.Bijschrift = "Achternaam0, Voornaam Tweede is een verre verwant van de laatste.";
    return invoer;
}

}  // namespace

int main(int argc, char** argv) {
    const int rondes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const int schakels = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    const SchemaInvoer invoer = LangeKeten(schakels);
    const GeschatteMaat maat;
    std::vector<double> indeling, svg, samen;
    std::size_t bytes = 0;
    SchemaTekening tekening;
    for (int r = 0; r < rondes; ++r) {
        const auto begin = Klok::now();
        tekening = MaakSchema(invoer, maat);
        const auto tussen = Klok::now();
        const std::string document = SchemaAlsSvg(tekening);
        const auto eind = Klok::now();
        bytes = document.size();
        indeling.push_back(Ms(begin, tussen));
        svg.push_back(Ms(tussen, eind));
        samen.push_back(Ms(begin, eind));
    }
    std::printf("chart of %d links (%zu boxes, %zu lines, %.0f x %.0f units), %d rounds\n",
                schakels, tekening.Vakken.size(), tekening.Lijnen.size(), tekening.Breedte,
                tekening.Hoogte, rondes);
    std::printf("  layout          %8.2f ms (median)\n", Mediaan(indeling));
    std::printf("  SVG             %8.2f ms (median), %zu bytes\n", Mediaan(svg), bytes);
    std::printf("  layout and SVG  %8.2f ms (median)\n", Mediaan(samen));
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Chart benchmark: the layout of a long chain and its SVG, in milliseconds, for chains of
// every shape the layout meets (climbing, descending, partners, turns), with the text measured
// by the estimating measure the tool uses; then, as whole processes, `verwantis-cli relatie
// --schema` beside the same `relatie` without the chart on what made charts slow: a name of
// 200 KB and of 1 MB (words, so the caption wraps), and a chain of 75,000 links that takes a
// partner and a child in turn.
//
// Usage: bench_schema [ROUNDS] [LINKS] [PROCESS_ROUNDS] (21, 2000, 5); VERWANTIS_CLI names the
// tool (default: verwantis-cli beside this program's build folder).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Vormen.h"
#include "schema/Schema.h"
#include "schema/SchemaSvg.h"
#include "search/uFamilie.h"

using namespace verwantis;

namespace {

namespace fs = std::filesystem;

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

// Wall-clock milliseconds of one run of the command through the shell.
double Draai(const std::string& opdracht) {
    const auto begin = Klok::now();
    const pid_t kind = fork();
    if (kind == 0) {
        execl("/bin/sh", "sh", "-c", opdracht.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    if (kind < 0 || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "failed: %s\n", opdracht.c_str());
    }
    return Ms(begin, Klok::now());
}

// A father whose name is `lengte` bytes of words, his wife and their child.
std::string LangeNaamBoom(std::size_t lengte) {
    std::string naam;
    naam.reserve(lengte + 8);
    for (int i = 0; naam.size() < lengte; ++i) {
        naam += (i % 3 ? "Willem" : "Jan") + std::to_string(i % 10) + ' ';
    }
    naam.resize(lengte);
    return "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME " + naam +
           " /Lang/\r\n0 @I2@ INDI\r\n1 NAME Kind /Lang/\r\n0 @I3@ INDI\r\n1 NAME Moeder "
           "/Kort/\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I3@\r\n1 CHIL @I2@\r\n0 TRLR\r\n";
}

// A chain of `schakels` links from the last person to the first, partner and child in turn: a
// staircase of as many columns as rows, with a caption of a few words a link.
vormen::Vorm Zigzag(std::int32_t schakels) {
    vormen::Vorm vorm;
    vorm.aantal = schakels + 1;
    for (std::int32_t i = 1; i <= schakels; ++i) {
        if (i % 2 == 1) {
            vorm.Paar(i, i + 1);
        } else {
            vorm.Ouder(i, i + 1);
        }
    }
    vorm.van = schakels + 1;
    vorm.met = 1;
    return vorm;
}

// `relatie` with and without `--schema`, in turns, `keer` times each.
void MeetProcessen(const std::string& cli, const std::string& naam, const std::string& gedcom,
                   std::int32_t van, std::int32_t met, int keer) {
    const fs::path map = fs::temp_directory_path();
    const fs::path bestand = map / ("bench-schema-" + std::to_string(getpid()) + ".ged");
    const fs::path svg = map / ("bench-schema-" + std::to_string(getpid()) + ".svg");
    std::ofstream(bestand, std::ios::binary) << gedcom;
    const std::string basis = "'" + cli + "' relatie '" + bestand.string() + "' " +
                              std::to_string(van) + " " + std::to_string(met) + " >/dev/null";
    const std::string metSchema = "'" + cli + "' relatie --schema '" + svg.string() + "' '" +
                                  bestand.string() + "' " + std::to_string(van) + " " +
                                  std::to_string(met) + " >/dev/null 2>&1";
    std::vector<double> zonder, met_;
    for (int r = 0; r < keer; ++r) {
        zonder.push_back(Draai(basis));
        met_.push_back(Draai(metSchema));
    }
    std::error_code fout;
    const auto bytes = fs::file_size(svg, fout);
    const double a = Mediaan(zonder), b = Mediaan(met_);
    std::printf("  %-26s %10.0f %12.0f %8.2fx %12ju\n", naam.c_str(), a, b, a > 0 ? b / a : 0,
                static_cast<std::uintmax_t>(fout ? 0 : bytes));
    fs::remove(bestand, fout);
    fs::remove(svg, fout);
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

    const int procesRondes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const char* cliEnv = std::getenv("VERWANTIS_CLI");
    const std::string cli = cliEnv != nullptr
                                ? cliEnv
                                : (fs::canonical("/proc/self/exe").parent_path().parent_path() /
                                   "src" / "cli" / "verwantis-cli")
                                      .string();
    std::printf("\nverwantis-cli relatie as whole processes, %d rounds each, medians in ms\n",
                procesRondes);
    std::printf("  %-26s %10s %12s %9s %12s\n", "case", "relatie", "--schema", "ratio",
                "SVG bytes");
    MeetProcessen(cli, "name of 200 KB", LangeNaamBoom(200 * 1024), 2, 1, procesRondes);
    MeetProcessen(cli, "name of 1 MB", LangeNaamBoom(1024 * 1024), 2, 1, procesRondes);
    const vormen::Vorm zigzag = Zigzag(75000);
    MeetProcessen(cli, "zigzag of 75,000 links", zigzag.Gedcom(), zigzag.van, zigzag.met,
                  procesRondes);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Pathological inputs for the reader: one enormous line, a million empty family records, and
// 75,000 NAME lines for one person. Each is loaded at two sizes; the time per MB (or per
// record) must stay about the same, or the reader is worse than linear in that dimension.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "genealogy/GedcomLezer.h"

using namespace verwantis;

namespace {

struct Meting {
    double ms = 0;
    std::size_t bytes = 0;
    std::size_t regels = 0;
    std::size_t knopen = 0;
};

// The best of a few loads of the file, so a busy machine disturbs the figure less.
Meting Laad(const std::string& gedcom, int rondes) {
    const auto pad = std::filesystem::temp_directory_path() / "verwantis-bench-grenzen.ged";
    std::ofstream(pad, std::ios::binary)
        .write(gedcom.data(), static_cast<std::streamsize>(gedcom.size()));
    Meting meting;
    meting.bytes = gedcom.size();
    for (int i = 0; i < rondes; ++i) {
        NaamTabellen namen;
        FamilieList familie;
        VoorzetselLijst voorzetsels;
        voorzetsels.StandaardVoorzetsels();
        PersoonLijst venster;
        const auto start = std::chrono::steady_clock::now();
        LeesGedcomBestand(pad.string(), {namen, familie, voorzetsels}, venster);
        SorteerPersoonRegels(venster.Regels);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (i == 0 || ms < meting.ms) {
            meting.ms = ms;
        }
        meting.regels = venster.Regels.size();
        meting.knopen = familie.Aantal();
    }
    std::filesystem::remove(pad);
    return meting;
}

std::string LangeRegel(std::size_t mb) {
    std::string gedcom = "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /";
    gedcom.append(mb * 1000000, 'k');
    gedcom += "/\n0 TRLR\n";
    return gedcom;
}

std::string LegeGezinnen(std::size_t aantal) {
    std::string gedcom = "0 HEAD\n";
    for (std::size_t i = 1; i <= aantal; ++i) {
        gedcom += "0 @F" + std::to_string(i) + "@ FAM\n";
    }
    return gedcom + "0 TRLR\n";
}

std::string NaamRegels(std::size_t aantal) {
    std::string gedcom = "0 HEAD\n0 @I1@ INDI\n";
    for (std::size_t i = 1; i <= aantal; ++i) {
        gedcom += "1 NAME Jan" + std::to_string(i % 997) + " /van der Berg/\n";
    }
    return gedcom + "0 TRLR\n";
}

struct Geval {
    const char* naam;
    std::function<std::string(std::size_t)> maak;
    std::size_t klein, groot;
    const char* eenheid;  // what one counted item is
    bool perMb;
};

}  // namespace

int main(int argc, char** argv) {
    const int rondes = argc > 1 ? std::atoi(argv[1]) : 3;
    const Geval gevallen[] = {
        {"one NAME line", LangeRegel, 50, 100, "MB line", true},
        {"empty family records", LegeGezinnen, 1000000, 4000000, "record", false},
        {"NAME lines of one person", NaamRegels, 75000, 300000, "NAME line", false},
    };
    // Every load makes the name tables anew, whatever the file: a fixed part that the larger
    // sizes make small beside the rest.
    const double vast = Laad("0 HEAD\n0 TRLR\n", rondes).ms;
    std::printf(
        "best of %d loads per size; an empty file loads in %.1f ms;\n"
        "the ratio large/small per unit should be near 1\n",
        rondes, vast);
    for (const Geval& g : gevallen) {
        double perEenheid[2] = {};
        int i = 0;
        for (const std::size_t n : {g.klein, g.groot}) {
            const Meting m = Laad(g.maak(n), rondes);
            perEenheid[i] = m.ms / static_cast<double>(n);
            if (g.perMb) {
                std::printf("%-26s %9zu %s: %8.1f ms, %7.1f MB/s (%zu entries)\n", g.naam, n,
                            g.eenheid, m.ms, static_cast<double>(m.bytes) / 1e3 / m.ms, m.regels);
            } else {
                std::printf("%-26s %9zu %ss: %8.1f ms, %7.3f us per %s (%zu entries, %zu nodes)\n",
                            g.naam, n, g.eenheid, m.ms, 1e3 * perEenheid[i], g.eenheid, m.regels,
                            m.knopen);
            }
            ++i;
        }
        std::printf("%-26s ratio per unit large/small: %.2f\n", g.naam,
                    perEenheid[1] / perEenheid[0]);
    }
    return 0;
}

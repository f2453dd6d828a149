// SPDX-License-Identifier: GPL-3.0-or-later
// A deterministic synthetic family tree in GEDCOM, the size of a large real one, for the
// benchmarks.
#pragma once

#include <cstdint>
#include <string>

namespace verwantis::bench {

struct StamboomOpties {
    int personen = 75000;
    // Numbers in creation order give parents lower numbers than their children; shuffled
    // numbers make many links lead to lower numbers.
    bool geschud = false;
    std::uint32_t zaad = 20060910;
};

struct SynthetischeStamboom {
    std::string gedcom;  // CR LF line ends
    int personen = 0;
    int gezinnen = 0;
    int eenoudergezinnen = 0;
    int hertrouwd = 0;  // persons with more than one family
};

SynthetischeStamboom MaakSynthetischeStamboom(const StamboomOpties& opties = {});

}  // namespace verwantis::bench

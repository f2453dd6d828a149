// verwantis-cli relatie: not yet available.
#include <cstdio>

#include "cli/Cli.h"

namespace verwantis::cli {

int Relatie(const std::vector<std::string>&) {
    std::fputs("De opdracht relatie is nog niet beschikbaar.\n", stderr);
    return GebruiksFout;
}

}  // namespace verwantis::cli

// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool: the program's results for scripts.
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "platform/Geheugen.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <csignal>
#endif

int main(int argc, char** argv) {
    using namespace verwantis::cli;
    verwantis::BereidGeheugenVoor();
#ifdef _WIN32
    // The names' bytes and LF line ends go out exactly as on every other platform.
    _setmode(_fileno(stdout), _O_BINARY);
#else
    // A reader that went away is a write error each command reports, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    return VoerOpdrachtUit(std::vector<std::string>(argv + 1, argv + argc));
}

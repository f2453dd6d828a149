// SPDX-License-Identifier: GPL-3.0-or-later
// What the tool's reports do to a terminal: on one, a name's control characters are shown as
// the error messages quote them, so that no name steers it; to a file or a pipe every byte goes
// out as it is.
#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

#ifndef _WIN32

using test::SchrijfBestand;
using test::TijdelijkeMap;
using test::VoerUit;

const std::string Cli = VERWANTIS_CLI;

std::string Q(const std::string& tekst) {
    return "'" + tekst + "'";
}

struct TerminalUitvoer {
    std::string tekst;
    int code = -1;
};

// Runs a shell command with standard output on a pseudo-terminal that passes every byte as it
// is (no CR added before LF); gives what the terminal received and the exit code.
TerminalUitvoer OpTerminal(const std::string& opdracht) {
    TerminalUitvoer uit;
    termios modus{};
    cfmakeraw(&modus);
    int terminal = -1;
    const pid_t kind = forkpty(&terminal, nullptr, &modus, nullptr);
    if (kind < 0) {
        return uit;
    }
    if (kind == 0) {
        execl("/bin/sh", "sh", "-c", opdracht.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n > 0) {
            uit.tekst.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // EIO once the child's side is closed
        }
    }
    close(terminal);
    int status = 0;
    waitpid(kind, &status, 0);
    uit.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return uit;
}

// Names with an escape sequence that colours the terminal (ESC [ 31 m), one that sets its title
// (ESC ] 0 ; ... BEL) and a C1 control in UTF-8 (U+009B, a CSI of its own).
const std::string Stuurtekens =
    "0 HEAD\n0 @I1@ INDI\n1 NAME A\x1b]0;pwn\x07"
    "b /X\x1b[31m\xc2\x9b/\n0 @I2@ INDI\n1 NAME C /D/\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
    "0 TRLR\n";

TEST(CliTerminal, ControlCharactersAreEscapedOnATerminalOnly) {
    TijdelijkeMap map;
    SchrijfBestand(map / "boom.ged", Stuurtekens);
    SchrijfBestand(map / "paren.txt", "2 1\n");
    const std::string boom = Q(map / "boom.ged");
    const std::string ouder =
        "X\x1b[31m\xc2\x9b, A\x1b]0;pwn\x07"
        "b";
    const std::string ouderZichtbaar = "X\\x1b[31m\\xc2\\x9b, A\\x1b]0;pwn\\x07b";
    const std::string zin =
        "Verwantschap: C D is het kind van A\x1b]0;pwn\x07"
        "b X\x1b[31m\xc2\x9b: bloedverwant in de 1e graad, rechte lijn.\n";
    const std::string zinZichtbaar =
        "Verwantschap: C D is het kind van A\\x1b]0;pwn\\x07b X\\x1b[31m\\xc2\\x9b: bloedverwant "
        "in de 1e graad, rechte lijn.\n";
    const struct {
        std::string argumenten;
        int code;
        std::string pijp, terminal;
    } gevallen[] = {
        {"personen " + boom, 0, "D, C #2\n" + ouder + " #1\n",
         "D, C #2\n" + ouderZichtbaar + " #1\n"},
        {"relatie --verwantschap " + boom + " 2 1", 0, "D, C\nchild of " + ouder + "\n" + zin,
         "D, C\nchild of " + ouderZichtbaar + "\n" + zinZichtbaar},
        {"relaties --verwantschap " + boom + " " + Q(map / "paren.txt"), 0,
         "D, C\nchild of " + ouder + "\n" + zin + "\n",
         "D, C\nchild of " + ouderZichtbaar + "\n" + zinZichtbaar + "\n"},
    };
    for (const auto& g : gevallen) {
        const auto pijp = VoerUit(Q(Cli) + " " + g.argumenten);
        EXPECT_EQ(pijp.code, g.code) << g.argumenten;
        EXPECT_EQ(pijp.tekst, g.pijp) << g.argumenten;
        const auto terminal = OpTerminal(Q(Cli) + " " + g.argumenten + " 2>/dev/null");
        EXPECT_EQ(terminal.code, g.code) << g.argumenten;
        EXPECT_EQ(terminal.tekst, g.terminal) << g.argumenten;
    }
    // The relations' sentences name the same persons, a line each.
    const std::string verwantschappen = "verwantschappen " + boom + " 2 1";
    const auto pijp = VoerUit(Q(Cli) + " " + verwantschappen);
    EXPECT_EQ(pijp.code, 0);
    EXPECT_NE(pijp.tekst.find("A\x1b]0;pwn\x07"), std::string::npos) << pijp.tekst;
    const auto terminal = OpTerminal(Q(Cli) + " " + verwantschappen + " 2>/dev/null");
    EXPECT_EQ(terminal.code, 0);
    EXPECT_EQ(terminal.tekst.find('\x1b'), std::string::npos) << terminal.tekst;
    EXPECT_NE(terminal.tekst.find("A\\x1b]0;pwn\\x07b X\\x1b[31m"), std::string::npos)
        << terminal.tekst;
}

#endif

}  // namespace
}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a whole file without harming what stands at its name: what a name really is, whether
// two names are one file, and the two ways to give a file new contents. One implementation per
// platform (_posix.cpp, _win.cpp); the caller decides which way fits and words the errors.
#pragma once

#include <string>
#include <string_view>

namespace verwantis {

// The system's answer to one step: Code 0 when it went well, else its error and its own text.
struct SysteemFout {
    int Code = 0;
    std::string Tekst;
    explicit operator bool() const { return Code != 0; }
};

// What a name stands for once every link on the way is followed.
struct SchrijfDoel {
    enum class Soort {
        Nieuw,      // nothing there yet: writing creates a regular file
        Gewoon,     // an existing regular file
        Map,        // a directory
        Bijzonder,  // anything else: a pipe, a device, a socket
    };
    Soort Soort = Soort::Nieuw;
    // The name that is really written: the end of a chain of links, or the name itself.
    std::string Pad;
    // An existing file may be written (its rights, its read-only attribute).
    SysteemFout Schrijfbaar;
    // A new file beside it, renamed over it, would be the same file to everyone else: its owner,
    // group, hard links, extended attributes and access lists survive, and the folder takes a
    // new name. False where any of that would change.
    bool VervangenBehoudtIdentiteit = true;
};

// Follows the links of `pad`, in its folder parts as in its last, only where the system itself
// would: a link in a sticky folder that everyone may write to is followed only when it belongs
// to the user or to the folder's owner (the rule some systems switch on as protected links),
// whatever this machine's setting. Such a link (named in the error), a loop or an unreachable
// folder gives an error. `doel.Pad` then holds no link on POSIX systems, and the writing
// functions below refuse one that has taken a part's place since.
SysteemFout BekijkSchrijfDoel(const std::string& pad, SchrijfDoel& doel);

// True when both names reach the same existing file (device and file number), whatever the
// links or other names on the way.
bool IsZelfdeBestand(const std::string& a, const std::string& b);

// Writes `inhoud` to a fresh file beside `pad`, makes it durable and renames it over `pad`; the
// new file takes the rights of the file it replaces. On failure nothing is left beside and an
// existing file is untouched. `MapWeigert` tells that the folder refused the new file.
SysteemFout SchrijfViaNieuwBestand(const std::string& pad, std::string_view inhoud,
                                   bool& mapWeigert);

// Rewrites the existing regular file `pad` in place, so it stays the same file. First its old
// bytes go to a backup file, made durable: beside it ("NAME.verwantis-XXXXXXXXXXXX.bak", NAME
// shortened where the folder's limit on names asks it), or, when its folder takes no new file,
// in the user's own state folder, which survives a restart ($XDG_STATE_HOME/verwantis or
// ~/.local/state/verwantis, %LOCALAPPDATA%\Verwantis on Windows; made for the user alone). Then the
// room for the new length is taken, the file rewritten and made durable, and the backup removed. If
// a step fails the old bytes and length are put back from the backup; if the process dies in
// between, the backup holds them. Memory does not grow with the file.
SysteemFout SchrijfOpDezelfdePlaats(const std::string& pad, std::string_view inhoud);

// For tests of a save that dies or throws in the middle: when set, called once the first block
// of new bytes is down, with the backup's name in a rewrite in place, with the new file's name
// when a new file is to replace the old one.
extern void (*NaEersteNieuweBlok)(const std::string& reservekopie);

}  // namespace verwantis

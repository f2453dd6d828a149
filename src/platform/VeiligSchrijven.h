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

// Follows the links of `pad`; a loop or an unreachable folder gives the system's error.
SysteemFout BekijkSchrijfDoel(const std::string& pad, SchrijfDoel& doel);

// True when both names reach the same existing file (device and file number), whatever the
// links or other names on the way.
bool IsZelfdeBestand(const std::string& a, const std::string& b);

// Writes `inhoud` to a fresh file beside `pad`, makes it durable and renames it over `pad`; the
// new file takes the rights of the file it replaces. On failure nothing is left beside and an
// existing file is untouched. `MapWeigert` tells that the folder refused the new file.
SysteemFout SchrijfViaNieuwBestand(const std::string& pad, std::string_view inhoud,
                                   bool& mapWeigert);

// Rewrites the existing regular file `pad` in place, so it stays the same file: the room for the
// new length is taken before the first old byte is touched, and if a later step fails the old
// bytes and length are put back.
SysteemFout SchrijfOpDezelfdePlaats(const std::string& pad, std::string_view inhoud);

}  // namespace verwantis

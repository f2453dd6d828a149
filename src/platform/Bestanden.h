// SPDX-License-Identifier: GPL-3.0-or-later
// The few file-system questions the program asks, and how a path splits into folder and name
// on this platform.
#pragma once

#include <string>
#include <string_view>

namespace verwantis {

// The separator the platform writes, and every character that ends a folder part of a path
// (on Windows also "/" and a drive's colon).
#ifdef _WIN32
inline constexpr char MapScheiding = '\\';
inline constexpr std::string_view MapScheidingen = "\\/:";
#else
inline constexpr char MapScheiding = '/';
inline constexpr std::string_view MapScheidingen = "/";
#endif

// True when a regular file (not a directory) exists at the path.
bool BestandBestaat(const std::string& pad);

// The running executable's full path; empty when it cannot be found.
std::string ProgrammaPad();

// The folder of a user's own copies of the program's files (such as Voorzetsels.txt), without
// a trailing separator: on Linux $XDG_CONFIG_HOME/verwantis, else ~/.config/verwantis, which
// need not exist; empty on Windows, where the program's folder is the user's own.
std::string GebruikersMap();

#ifdef _WIN32
// For a path the ANSI file functions cannot take (its full form MAX_PATH characters or
// longer): that full form, wide, behind the "\\?\" prefix that lifts the limit; empty for
// every other path, which the ANSI functions go on opening as before. The bytes are read as
// the ANSI functions read them (the code page: UTF-8 in the programs, by their manifests).
std::wstring LangPad(const std::string& pad);
#endif

// The position of the path's last separator (or drive colon); npos for a bare name.
std::size_t LaatsteScheiding(std::string_view pad);

// The folder part of a path up to and including its last separator (or drive colon); empty
// for a bare name.
std::string MapVanPad(std::string_view pad);

// What follows the path's last separator (or drive colon): the whole path for a bare name.
std::string NaamVanPad(std::string_view pad);

// True when the path's last part is one of the names Windows keeps for its devices (CON, PRN,
// AUX, NUL, COM1 to COM9, LPT1 to LPT9, with the superscript digits too, CONIN$, CONOUT$), in
// any case, with any extension and trailing blanks: writing to such a name reaches the device,
// not a file. Only Windows asks; elsewhere they are ordinary names.
bool IsApparaatNaam(std::string_view pad);

// Twelve random hexadecimal digits: what makes a temporary file's name unique beside others.
std::string WillekeurigeNaam();

// A fresh name for the backup of the file `naam`: "NAME.verwantis-XXXXXXXXXXXX.bak", the NAME
// cut (at a character's start) so that the whole stays within `maxLengte` bytes.
std::string ReservekopieNaam(std::string_view naam, std::size_t maxLengte);

}  // namespace verwantis

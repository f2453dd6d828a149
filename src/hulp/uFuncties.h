// SPDX-License-Identifier: GPL-3.0-or-later
// The small text helpers shared by the reader, the search and the window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace verwantis {

// The number in decimal, made exactly `breedte` characters long: zeros in front, or only the
// last `breedte` characters of a longer text (123 with width 2 gives "23").
std::string VoorloopNullen(std::int32_t getal, int breedte);

// Elapsed milliseconds as "dd:uu:mm:ss"; remaining milliseconds are dropped.
std::string TijdTekst(std::uint32_t milliseconden);

// The path without any trailing `scheiding` characters (backslash by default).
std::string ZonderAfsluitendeBackslash(std::string pad, char scheiding = '\\');

// Removes the characters with codes 0 to 32 from both ends.
std::string_view Trim(std::string_view tekst);

// A-Z to a-z; every other byte unchanged.
std::string KleineLetters(std::string_view tekst);
inline char KleineLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The one error type that leaves the core: an input/output failure of a file, carrying the
// system's reason. The window's general error report shows what() as it stands.
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace verwantis {

// Text from outside (a file name, a word of input) as a message quotes it, so that no quoted
// byte can steer a terminal or make the line show something else: control characters (C0, DEL,
// C1), the marks that reorder a line (U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069), the
// line and paragraph separators (U+2028, U+2029) and every byte that is no part of well-formed
// UTF-8 appear as \xNN, byte by byte. A word longer than 200 bytes is quoted by its first 200,
// "…" and its length ("… (314572800 bytes)").
std::string Zichtbaar(std::string_view tekst);
// The same, cut only beyond `maxLengte` bytes: for a name the user must be able to find again.
std::string ZichtbaarHeel(std::string_view tekst, std::size_t maxLengte = SIZE_MAX);

// Memory that ran out, with what it was too short for ("Onvoldoende geheugen om de relatie te
// zoeken."): a std::bad_alloc whose what() is the message to show. It holds the text by pointer,
// so that making one needs no memory.
class GeheugenTekort : public std::bad_alloc {
  public:
    explicit GeheugenTekort(const char* melding) noexcept : melding_(melding) {}
    const char* what() const noexcept override { return melding_; }

  private:
    const char* melding_;
};

// What the general error report says when memory ran out and nothing said for what.
inline constexpr const char* GeheugenTekortTekst =
    "Onvoldoende geheugen om de opdracht uit te voeren.";

class BestandsFout : public std::runtime_error {
  public:
    // `handeling` says what was attempted, e.g. "Kan bestand niet openen"; `foutCode` is errno.
    BestandsFout(const std::string& handeling, const std::string& bestand, int foutCode);
    // The same with the reason as the system worded it, for systems whose codes are not errno.
    BestandsFout(const std::string& handeling, const std::string& bestand, int foutCode,
                 const std::string& reden);
    explicit BestandsFout(const std::string& bericht) : std::runtime_error(bericht) {}

    int FoutCode() const { return foutCode_; }

  private:
    int foutCode_ = 0;
};

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// How the program's 8-bit texts are shown: the bytes of a GEDCOM file, a file name or a store
// value turned into UTF-8 text for the screen. Only for the eye; the bytes stay as they are.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "genealogy/TekstWeergave.h"

namespace verwantis {

// A file name as the program shows it in a field or a question: by the same rule as a name.
inline std::string BestandsNaamWeergave(std::string_view bytes) {
    return WeergaveUtf8(bytes);
}

// The screen form of an entry: its display of at most its first WeergaveGrens bytes (never
// splitting a character), followed by an ellipsis when it was cut. No window is that wide,
// and showing a name of megabytes would take seconds on every repaint; the entry itself keeps
// every byte.
// With `nummerHouden` an entry's last " #number" is kept after the ellipsis, as a field shows
// it. `grens` cuts shorter where a text shares its line with others.
inline constexpr std::size_t WeergaveGrens = 1000;
std::string KorteWeergaveUtf8(std::string_view bytes, bool ansel = false, bool nummerHouden = false,
                              std::size_t grens = WeergaveGrens);

// A name in the sentence under the report is cut beyond this many bytes, so that the
// relation's words stay in sight in a field one line high; the report shows the whole name.
inline constexpr std::size_t ZinNaamGrens = 60;

// An entry as shown (UTF-8), its name set off (Isoleer) from the " #number" after it and from
// the line it stands in, where it sets a direction of its own.
std::string IsoleerNaam(std::string getoond);

// An entry (as bytes or as shown) split before its last " #number": the number tells two
// persons of one name apart, so a text too wide for its list or field is shortened in the
// name and never in the number. Nummer is empty when the text ends in no number.
struct NaamEnNummer {
    std::string_view Naam;
    std::string_view Nummer;
};
NaamEnNummer SplitsNummer(std::string_view tekst);

}  // namespace verwantis

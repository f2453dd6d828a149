// SPDX-License-Identifier: GPL-3.0-or-later
// How the 8-bit texts of a GEDCOM file are shown: their bytes turned into UTF-8 text for a
// screen or a document. Only for the eye; the bytes stay as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace verwantis {

// Texts from a GEDCOM file carry no reliable character set: bytes that form valid UTF-8 are
// shown as UTF-8, anything else as Windows-1252.
std::string WeergaveUtf8(std::string_view bytes);

// Names from a file that declares ANSEL, shown as the letters they stand for, composed where
// Unicode has the letter with its mark (fonts show those best).
std::string AnselWeergaveUtf8(std::string_view bytes);

// Whether shown text (UTF-8) sets a direction of its own: it holds a right-to-left letter or a
// mark that embeds, overrides, isolates or marks a direction. Text among the program's words
// that does would reorder them.
bool StuurtRichting(std::string_view utf8);

// Shown text set apart from the words around it, where it sets a direction of its own: between
// FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE, with as many isolates opened before and
// closed after as the text leaves unmatched, so that no override it starts reaches past it.
// Any other text stays as it is, byte for byte.
std::string Isoleer(std::string utf8);

// Each line of a text cut into lines is laid out on its own: the isolates a line leaves open
// are closed at its end and opened again at the next one's start. Lines without isolates stay
// as they are.
void SluitIsolatiesPerRegel(std::vector<std::string>& regels);

}  // namespace verwantis

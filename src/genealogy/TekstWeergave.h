// SPDX-License-Identifier: GPL-3.0-or-later
// How the 8-bit texts of a GEDCOM file are shown: their bytes turned into UTF-8 text for a
// screen or a document. Only for the eye; the bytes stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace verwantis {

// Texts from a GEDCOM file carry no reliable character set: bytes that form valid UTF-8 are
// shown as UTF-8, anything else as Windows-1252.
std::string WeergaveUtf8(std::string_view bytes);

// Names from a file that declares ANSEL, shown as the letters they stand for, composed where
// Unicode has the letter with its mark (fonts show those best).
std::string AnselWeergaveUtf8(std::string_view bytes);

}  // namespace verwantis

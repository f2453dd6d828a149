// SPDX-License-Identifier: GPL-3.0-or-later
// The chart as an SVG 1.1 document: text as text, no scripts, nothing referred to outside it.
#pragma once

#include <string>
#include <string_view>

#include "schema/Schema.h"

namespace verwantis {

// The whole document, UTF-8. Texts are escaped for XML; a text that is no UTF-8 is a file's
// 8-bit text and read as Windows-1252 (as the window shows it), and control characters and
// other code points XML does not allow each become U+FFFD, so any name gives a well-formed
// document. Fonts are named, not embedded; the layout should be made with
// GeschatteMaat, as the reader's fonts are unknown.
std::string SchemaAlsSvg(const SchemaTekening& tekening);

// `tekst` as XML character data or an attribute's value, as SchemaAlsSvg writes it.
std::string XmlTekst(std::string_view tekst);

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// ANSEL (MARC-8 Latin), the character set older GEDCOM files declare with "1 CHAR ANSEL",
// turned into UTF-8 for showing names. The program keeps and writes the bytes as read.
#pragma once

#include <string>
#include <string_view>

namespace verwantis {

// ASCII stays; the special letters and signs become their Unicode characters; combining
// diacritics, which ANSEL puts before their letter, follow it (a mark with no letter after it
// stays where it is). Bytes ANSEL leaves unassigned become U+FFFD.
std::string AnselNaarUtf8(std::string_view ansel);

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The cut of huge entries for the screen, and the number kept apart.
#include "venster/Weergave.h"

#include <algorithm>

namespace verwantis {

NaamEnNummer SplitsNummer(std::string_view tekst) {
    const auto hekje = tekst.rfind(" #");
    if (hekje == std::string_view::npos || hekje + 2 == tekst.size() ||
        !std::all_of(tekst.begin() + static_cast<std::ptrdiff_t>(hekje + 2), tekst.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return {tekst, {}};
    }
    return {tekst.substr(0, hekje), tekst.substr(hekje)};
}

std::string KorteWeergaveUtf8(std::string_view bytes, bool ansel, bool nummerHouden,
                              std::size_t grens) {
    if (bytes.size() <= grens) {
        return ansel ? AnselWeergaveUtf8(bytes) : WeergaveUtf8(bytes);
    }
    std::string_view nummer = nummerHouden ? SplitsNummer(bytes).Nummer : std::string_view();
    if (nummer.size() > grens / 2) {
        nummer = {};  // a "number" of that length is no person's
    }
    std::size_t lengte = grens - nummer.size();
    if (ansel) {
        // ANSEL puts a letter's marks before it: a cut never parts them.
        while (lengte > 0 && static_cast<unsigned char>(bytes[lengte - 1]) >= 0xE0 &&
               static_cast<unsigned char>(bytes[lengte - 1]) <= 0xFE) {
            --lengte;
        }
    } else {
        // Back to the start of a character: UTF-8 continuation bytes are 10xxxxxx, at most
        // three.
        for (int stap = 0; stap < 3 && (static_cast<unsigned char>(bytes[lengte]) & 0xC0) == 0x80;
             ++stap) {
            --lengte;
        }
    }
    const std::string_view begin = bytes.substr(0, lengte);
    return (ansel ? AnselWeergaveUtf8(begin) : WeergaveUtf8(begin)) + "\u2026" +
           std::string(nummer);
}

std::string IsoleerNaam(std::string getoond) {
    if (!StuurtRichting(getoond)) {
        return getoond;
    }
    const NaamEnNummer delen = SplitsNummer(getoond);
    return Isoleer(std::string(delen.Naam)) + std::string(delen.Nummer);
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Small text helpers.
#include "hulp/uFuncties.h"

namespace verwantis {

// A text that already has the asked width passes both branches unchanged; width 0 cuts every
// character away.
std::string VoorloopNullen(std::int32_t getal, int breedte) {
    std::string tekst = std::to_string(getal);
    // A negative width would turn into a huge unsigned value in the cast below, and the padding
    // would ask for that many zeros.
    if (breedte < 0) {
        breedte = 0;
    }
    const auto b = static_cast<std::size_t>(breedte);
    if (tekst.size() < b) {
        tekst.insert(0, b - tekst.size(), '0');
    } else if (tekst.size() > b) {
        tekst.erase(0, tekst.size() - b);
    }
    return tekst;
}

// Each remainder feeds the next division: 90061000 is 1 day with 3661000 left, then 1 hour, 1
// minute and 1 second, so "01:01:01:01".
std::string TijdTekst(std::uint32_t milliseconden) {
    const std::uint32_t dag = 86400000u, uur = 3600000u, minuut = 60000u, seconde = 1000u;
    const std::uint32_t dagen = milliseconden / dag;
    const std::uint32_t rest = milliseconden % dag;
    const std::uint32_t uren = rest / uur;
    const std::uint32_t minuten = (rest % uur) / minuut;
    const std::uint32_t seconden = ((rest % uur) % minuut) / seconde;
    // All four fit easily in a signed 32-bit value (days never exceed 49).
    return VoorloopNullen(static_cast<std::int32_t>(dagen), 2) + ":" +
           VoorloopNullen(static_cast<std::int32_t>(uren), 2) + ":" +
           VoorloopNullen(static_cast<std::int32_t>(minuten), 2) + ":" +
           VoorloopNullen(static_cast<std::int32_t>(seconden), 2);
}

// A path of nothing but separators comes out empty.
std::string ZonderAfsluitendeBackslash(std::string pad, char scheiding) {
    while (!pad.empty() && pad.back() == scheiding) {
        pad.pop_back();
    }
    return pad;
}

// The result is a view into the caller's text and is valid only as long as that text; blanks alone
// give an empty view.
std::string_view Trim(std::string_view tekst) {
    std::size_t begin = 0, eind = tekst.size();
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
    // trimmed as blanks.
    while (begin < eind && static_cast<unsigned char>(tekst[begin]) <= 32) {
        ++begin;
    }
    while (eind > begin && static_cast<unsigned char>(tekst[eind - 1]) <= 32) {
        --eind;
    }
    return tekst.substr(begin, eind - begin);
}

std::string KleineLetters(std::string_view tekst) {
    std::string uit(tekst);
    for (char& c : uit) {
        c = KleineLetter(c);
    }
    return uit;
}

}  // namespace verwantis

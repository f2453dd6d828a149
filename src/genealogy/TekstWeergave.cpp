// SPDX-License-Identifier: GPL-3.0-or-later
// Display decoding of 8-bit texts: UTF-8, Windows-1252 and ANSEL.
#include "genealogy/TekstWeergave.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "genealogy/Ansel.h"
#include "genealogy/TekstDecoder.h"

namespace verwantis {

namespace {

#include "Samenstellingen.inc"

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned codes keep their
// Latin-1 control meaning, as the system's own conversion does.
constexpr char16_t Cp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The code points of valid UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF);
// false for anything else.
bool LeesUtf8(std::string_view bytes, std::vector<char32_t>* tekens) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int volg = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            volg = 1, c = b & 0x1F, minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            volg = 2, c = b & 0x0F, minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            volg = 3, c = b & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i <= static_cast<std::size_t>(volg)) {
            return false;
        }
        for (int k = 1; k <= volg; ++k) {
            const auto v = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((v & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (v & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return false;
        }
        if (tekens) {
            tekens->push_back(c);
        }
        i += static_cast<std::size_t>(volg) + 1;
    }
    return true;
}

int Klasse(char32_t teken) {
    for (const auto& k : TekenKlassen) {
        if (k.Teken == teken) {
            return k.Klasse;
        }
    }
    return 0;
}

char32_t Samen(char32_t letter, char32_t teken) {
    const auto* einde = std::end(Samenstellingen);
    const auto* plek = std::lower_bound(
        std::begin(Samenstellingen), einde, letter, [teken](const Samenstelling& s, char32_t l) {
            return s.Letter < l || (s.Letter == l && s.Teken < teken);
        });
    return (plek != einde && plek->Letter == letter && plek->Teken == teken) ? plek->Samen : 0;
}

// Canonical composition of a text whose marks are all ANSEL's: each run of marks is put in
// canonical order, then every mark that Unicode composes with the letter before it (and that
// no mark of the same class stands in front of) is taken into that letter.
std::string Samengesteld(const std::vector<char32_t>& tekens) {
    std::string uit;
    uit.reserve(tekens.size() + tekens.size() / 2);
    std::size_t i = 0;
    while (i < tekens.size()) {
        char32_t letter = tekens[i++];
        std::vector<char32_t> tekentjes;
        while (i < tekens.size() && Klasse(tekens[i]) != 0) {
            tekentjes.push_back(tekens[i++]);
        }
        std::stable_sort(tekentjes.begin(), tekentjes.end(),
                         [](char32_t a, char32_t b) { return Klasse(a) < Klasse(b); });
        std::vector<char32_t> over;
        int laatsteKlasse = -1;
        for (const char32_t teken : tekentjes) {
            const int klasse = Klasse(teken);
            const char32_t samen = laatsteKlasse < klasse ? Samen(letter, teken) : 0;
            if (samen != 0) {
                letter = samen;
            } else {
                over.push_back(teken);
                laatsteKlasse = klasse;
            }
        }
        VoegUtf8Toe(uit, letter);
        for (const char32_t teken : over) {
            VoegUtf8Toe(uit, teken);
        }
    }
    return uit;
}

}  // namespace

std::string WeergaveUtf8(std::string_view bytes) {
    if (IsAscii(bytes) || LeesUtf8(bytes, nullptr)) {
        return std::string(bytes);
    }
    std::string uit;
    uit.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        VoegUtf8Toe(uit, (b >= 0x80 && b < 0xA0) ? Cp1252[b - 0x80] : b);
    }
    return uit;
}

std::string AnselWeergaveUtf8(std::string_view bytes) {
    if (IsAscii(bytes)) {
        return std::string(bytes);
    }
    // ANSEL puts marks before their letter. Marks with no letter before the end of their word
    // or name field (a blank, the ", " between surname and given names, the end) would land
    // on that blank or comma, in the next field: they are shown on a no-break space of their
    // own instead, where they stand.
    const auto isTeken = [](char c) {
        return static_cast<unsigned char>(c) >= 0xE0 && static_cast<unsigned char>(c) <= 0xFE;
    };
    std::string utf8;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        if (!isTeken(bytes[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < bytes.size() && isTeken(bytes[j])) {
            ++j;
        }
        if (j == bytes.size() || bytes[j] == ' ' || bytes[j] == ',') {
            utf8 += AnselNaarUtf8(bytes.substr(begin, i - begin));
            utf8 += "\u00A0";
            utf8 += AnselNaarUtf8(bytes.substr(i, j - i));
            begin = j;
        }
        i = j;
    }
    utf8 += AnselNaarUtf8(bytes.substr(begin));
    std::vector<char32_t> tekens;
    LeesUtf8(utf8, &tekens);
    return Samengesteld(tekens);
}

namespace {

constexpr char32_t Fsi = 0x2068, Pdi = 0x2069;

// The code points of UTF-8 text one by one; a byte that starts no well-formed character counts
// as a character of its own that sets nothing.
template <typename Doe>
void VoorElkTeken(std::string_view utf8, Doe doe) {
    std::vector<char32_t> teken;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t lengte = 1;
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b >= 0xC2 && b <= 0xF4) {
            lengte = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            teken.clear();
            if (i + lengte > utf8.size() || !LeesUtf8(utf8.substr(i, lengte), &teken)) {
                lengte = 1;
                teken.assign(1, 0xFFFD);
            }
        } else {
            teken.assign(1, b < 0x80 ? b : 0xFFFD);
        }
        doe(teken.empty() ? char32_t{0xFFFD} : teken[0]);
        i += lengte;
    }
}

bool IsolatieBegin(char32_t c) {
    return c >= 0x2066 && c <= 0x2068;  // LRI, RLI, FSI
}

void VoegTekensToe(std::string& uit, char32_t teken, std::size_t aantal) {
    for (std::size_t i = 0; i < aantal; ++i) {
        VoegUtf8Toe(uit, teken);
    }
}

}  // namespace

bool StuurtRichting(std::string_view utf8) {
    bool stuurt = false;
    VoorElkTeken(utf8, [&stuurt](char32_t c) {
        stuurt = stuurt || c == 0x200E || c == 0x200F || c == 0x061C ||
                 (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
                 // Hebrew, Arabic, Syriac, Thaana, NKo, Samaritan, Mandaic and their
                 // presentation forms; the right-to-left scripts beyond the first plane.
                 (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
                 (c >= 0xFE70 && c <= 0xFEFE) || (c >= 0x10800 && c <= 0x10FFF) ||
                 (c >= 0x1E800 && c <= 0x1EFFF);
    });
    return stuurt;
}

std::string Isoleer(std::string utf8) {
    if (!StuurtRichting(utf8)) {
        return utf8;
    }
    // Isolates match by nesting alone: a closing one the text has too many would end ours,
    // and an opening one it leaves open would hold the words after it.
    std::size_t open = 0, teVeel = 0;
    VoorElkTeken(utf8, [&](char32_t c) {
        if (IsolatieBegin(c)) {
            ++open;
        } else if (c == Pdi) {
            open > 0 ? --open : ++teVeel;
        }
    });
    std::string uit;
    uit.reserve(utf8.size() + 3 * (teVeel + open + 2));
    VoegTekensToe(uit, Fsi, teVeel + 1);
    uit += utf8;
    VoegTekensToe(uit, Pdi, open + 1);
    return uit;
}

void SluitIsolatiesPerRegel(std::vector<std::string>& regels) {
    std::size_t open = 0;
    for (std::string& regel : regels) {
        const std::size_t begin = open;
        bool isolaties = begin > 0;
        VoorElkTeken(regel, [&](char32_t c) {
            if (IsolatieBegin(c)) {
                ++open;
                isolaties = true;
            } else if (c == Pdi) {
                open -= open > 0 ? 1 : 0;
                isolaties = true;
            }
        });
        if (!isolaties) {
            continue;
        }
        std::string heel;
        VoegTekensToe(heel, Fsi, begin);
        heel += regel;
        VoegTekensToe(heel, Pdi, open);
        regel = std::move(heel);
    }
}

}  // namespace verwantis

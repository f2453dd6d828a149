// SPDX-License-Identifier: GPL-3.0-or-later
// The ANSEL table: 0xA1..0xCF special characters, 0xE0..0xFE combining diacritics.
#include "genealogy/Ansel.h"

#include <cstdint>

namespace verwantis {

namespace {

// Also fills the gaps in both tables, so that an index within their range gives a character to
// write.
constexpr char16_t Onbekend = 0xFFFD;

// 0xA0..0xCF; GEDCOM adds 0xBE, 0xBF and 0xCF to the MARC-8 set.
constexpr char16_t Tekens[48] = {
    Onbekend, 0x0141,   0x00D8,   0x0110,   0x00DE,   0x00C6,   0x0152,   0x02B9,    // A0..A7
    0x00B7,   0x266D,   0x00AE,   0x00B1,   0x01A0,   0x01AF,   0x02BC,   Onbekend,  // A8..AF
    0x02BB,   0x0142,   0x00F8,   0x0111,   0x00FE,   0x00E6,   0x0153,   0x02BA,    // B0..B7
    0x0131,   0x00A3,   0x00F0,   Onbekend, 0x01A1,   0x01B0,   0x25A1,   0x25A0,    // B8..BF
    0x00B0,   0x2113,   0x2117,   0x00A9,   0x266F,   0x00BF,   0x00A1,   0x00DF,    // C0..C7
    0x20AC,   Onbekend, Onbekend, Onbekend, Onbekend, Onbekend, Onbekend, 0x00DF,    // C8..CF
};

// 0xE0..0xFE.
constexpr char16_t Tekentjes[31] = {
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303,   0x0304,   0x0306, 0x0307,  // E0..E7
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21,   0x0315,   0x030B, 0x0310,  // E8..EF
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325,   0x0333,   0x0332, 0x0326,  // F0..F7
    0x031C, 0x032E, 0xFE22, 0xFE23, Onbekend, Onbekend, 0x0313,          // F8..FE
};

// Three bytes are enough, since the table entries are 16 bits wide: 0x0141 becomes C5 81 and
// 0x20AC becomes E2 82 AC.
void VoegToe(std::string& uit, std::uint32_t c) {
    if (c < 0x80) {
        uit.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        uit.push_back(static_cast<char>(0xC0 | (c >> 6)));
        uit.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        uit.push_back(static_cast<char>(0xE0 | (c >> 12)));
        uit.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        uit.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace

// Marks wait in their own string until the next character is written and then follow it: E2 65
// becomes 65 CC 81, an e with an acute accent.
std::string AnselNaarUtf8(std::string_view ansel) {
    std::string uit;
    // Half as much again is an estimate; a longer result makes the string grow.
    uit.reserve(ansel.size() + ansel.size() / 2);
    std::string tekentjes;  // marks waiting for their letter, already UTF-8
    for (const char c : ansel) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xE0 && b <= 0xFE) {
            // Several marks before one letter are added up and keep their order.
            VoegToe(tekentjes, Tekentjes[b - 0xE0]);
            continue;
        }
        if (b < 0x80) {
            VoegToe(uit, b);
        } else if (b >= 0xA0 && b <= 0xCF) {
            VoegToe(uit, Tekens[b - 0xA0]);
        } else {
            // What is left is 0x80 to 0x9F, 0xD0 to 0xDF and 0xFF. Marks that were waiting follow
            // the replacement character too.
            VoegToe(uit, Onbekend);
        }
        uit += tekentjes;
        tekentjes.clear();
    }
    // Marks at the very end had no letter to follow and would be lost without this.
    uit += tekentjes;
    return uit;
}

}  // namespace verwantis

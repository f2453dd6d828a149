// SPDX-License-Identifier: GPL-3.0-or-later
// Error texts for file failures.
#include "hulp/Fouten.h"

#include <cstring>

namespace verwantis {

namespace {

// A word this long is quoted by its start and its length: a message stays a line.
constexpr std::size_t MaxGeciteerd = 200;

// The length of the well-formed UTF-8 character at the start of `t` and its code point; 0 when
// the bytes there are no such character (overlong, a surrogate, beyond U+10FFFF, cut off).
std::size_t Utf8Teken(std::string_view t, char32_t& teken) {
    const auto b = static_cast<unsigned char>(t[0]);
    std::size_t lengte = 0;
    char32_t minimum = 0;
    if (b < 0x80) {
        teken = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        lengte = 2, teken = b & 0x1Fu, minimum = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        lengte = 3, teken = b & 0x0Fu, minimum = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        lengte = 4, teken = b & 0x07u, minimum = 0x10000;
    } else {
        return 0;
    }
    if (t.size() < lengte) {
        return 0;
    }
    for (std::size_t i = 1; i < lengte; ++i) {
        const auto v = static_cast<unsigned char>(t[i]);
        if ((v & 0xC0) != 0x80) {
            return 0;
        }
        teken = (teken << 6) | (v & 0x3Fu);
    }
    if (teken < minimum || teken > 0x10FFFF || (teken >= 0xD800 && teken <= 0xDFFF)) {
        return 0;
    }
    return lengte;
}

// Characters that steer a terminal, or reorder or break the line it shows.
bool Stuurteken(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x2028 ||
           c == 0x2029;
}

}  // namespace

std::string Zichtbaar(std::string_view tekst) {
    return ZichtbaarHeel(tekst, MaxGeciteerd);
}

std::string ZichtbaarHeel(std::string_view tekst, std::size_t maxLengte) {
    static const char Cijfers[] = "0123456789abcdef";
    std::string_view deel = tekst;
    if (deel.size() > maxLengte) {
        std::size_t eind = maxLengte;
        // A character is not cut in two.
        for (int stap = 0;
             stap < 3 && eind > 0 && (static_cast<unsigned char>(tekst[eind]) & 0xC0) == 0x80;
             ++stap) {
            --eind;
        }
        deel = tekst.substr(0, eind);
    }
    std::string uit;
    uit.reserve(deel.size() + 32);
    const auto hex = [&uit](std::string_view bytes) {
        for (const char c : bytes) {
            const auto b = static_cast<unsigned char>(c);
            uit += "\\x";
            uit += Cijfers[b >> 4];
            uit += Cijfers[b & 15];
        }
    };
    for (std::size_t i = 0; i < deel.size();) {
        char32_t teken = 0;
        const std::size_t lengte = Utf8Teken(deel.substr(i), teken);
        if (lengte == 0) {
            hex(deel.substr(i, 1));
            ++i;
            continue;
        }
        if (Stuurteken(teken)) {
            hex(deel.substr(i, lengte));
        } else {
            uit.append(deel.substr(i, lengte));
        }
        i += lengte;
    }
    if (deel.size() < tekst.size()) {
        uit += "\xE2\x80\xA6 (";
        uit += std::to_string(tekst.size());
        uit += " bytes)";
    }
    return uit;
}

namespace {
std::string Bericht(const std::string& handeling, const std::string& bestand,
                    const std::string& reden) {
    std::string tekst = handeling + " \"" + Zichtbaar(bestand) + "\"";
    if (!reden.empty()) {
        tekst += ": ";
        tekst += reden;
    }
    return tekst;
}
}  // namespace

BestandsFout::BestandsFout(const std::string& handeling, const std::string& bestand, int foutCode)
    : std::runtime_error(
          Bericht(handeling, bestand, foutCode != 0 ? std::strerror(foutCode) : std::string())),
      foutCode_(foutCode) {}

BestandsFout::BestandsFout(const std::string& handeling, const std::string& bestand, int foutCode,
                           const std::string& reden)
    : std::runtime_error(Bericht(handeling, bestand, reden)), foutCode_(foutCode) {}

}  // namespace verwantis

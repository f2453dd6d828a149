// SPDX-License-Identifier: GPL-3.0-or-later
// The mail and web address rules.
#include "venster/Adressen.h"

#include <algorithm>

#include "hulp/uFuncties.h"
#include "venster/Weergave.h"

namespace verwantis {

std::string MailOpdracht(std::string_view mailAdres) {
    return "Mailto:" + WeergaveUtf8(mailAdres);
}

std::optional<std::string> HomepaginaOpdracht(std::string_view homepaginaAdres) {
    const std::string adres = WeergaveUtf8(homepaginaAdres);
    const auto schemaEinde = adres.find("://");
    if (schemaEinde == std::string::npos) {
        return std::nullopt;
    }
    const std::string schema = KleineLetters(std::string_view(adres).substr(0, schemaEinde));
    if (schema != "http" && schema != "https") {
        return std::nullopt;
    }
    // No blanks, control characters or text outside ASCII anywhere: such an address is no
    // plain one, whatever a browser would make of it.
    const bool gewoon = std::all_of(adres.begin(), adres.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b > 0x20 && b < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' &&
               c != '`' && c != '{' && c != '|' && c != '}';
    });
    const std::string_view rest = std::string_view(adres).substr(schemaEinde + 3);
    std::string_view gastheer = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = gastheer.rfind('@'); at != std::string_view::npos) {
        gastheer.remove_prefix(at + 1);
    }
    if (!gewoon || gastheer.empty() || gastheer.front() == ':') {
        return std::nullopt;
    }
    return adres;
}

}  // namespace verwantis

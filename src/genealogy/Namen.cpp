// Person name tables and display names.
#include "genealogy/Namen.h"

#include <charconv>

namespace verwantis {

const std::string& Namen::Leeg() {
    static const std::string leeg;
    return leeg;
}

void NaamTabellen::MaakTabellen() {
    if (BestandGeladen) {
        GeefTabellenVrij();
    }
    BestandGeladen = true;
    Achternamen = std::make_unique<Namen>();
    Voornamen = std::make_unique<Namen>();
    Tussenvoegsels = std::make_unique<Namen>();
}

void NaamTabellen::GeefTabellenVrij() {
    if (!BestandGeladen) {
        return;
    }
    Voornamen.reset();
    Tussenvoegsels.reset();
    Achternamen.reset();
}

std::string NaamTabellen::WeergaveNaam(std::int32_t nummer) const {
    if (!Bestaan() || !IsPersoonsNummer(nummer)) {
        return "onbekend";
    }
    const std::string& a = (*Achternamen)[nummer];
    const std::string& v = (*Voornamen)[nummer];
    const std::string& t = (*Tussenvoegsels)[nummer];
    if (a.empty() && v.empty() && t.empty()) {
        return "onbekend";
    }
    std::string naam;
    naam.reserve(a.size() + v.size() + t.size() + 3);
    naam += a;
    if (!a.empty() && (!v.empty() || !t.empty())) {
        naam += ", ";
    }
    naam += v;
    if (!v.empty() && !t.empty()) {
        naam += ' ';
    }
    naam += t;
    return naam;
}

std::string NaamTabellen::PersoonsRegel(std::int32_t nummer) const {
    std::string regel = WeergaveNaam(nummer);
    regel += " #";
    regel += std::to_string(nummer);
    return regel;
}

std::int32_t NummerUitRegel(std::string_view regel) {
    const auto hekje = regel.rfind('#');
    if (hekje == std::string_view::npos) {
        return 0;
    }
    const std::string_view cijfers = regel.substr(hekje + 1);
    std::int32_t nummer = 0;
    const auto [eind, fout] =
        std::from_chars(cijfers.data(), cijfers.data() + cijfers.size(), nummer);
    if (fout != std::errc() || eind != cijfers.data() + cijfers.size()) {
        return 0;
    }
    return nummer;
}

}  // namespace verwantis

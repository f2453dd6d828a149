// verwantis-cli relatie: the report of the "Uitvoeren" command for two persons of a file, and
// optionally the report file of "Opslaan".
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/Cli.h"
#include "hulp/Fouten.h"
#include "search/KetenZoeker.h"
#include "search/Opslaan.h"
#include "search/Verslag.h"
#include "search/Verwantschap.h"
#include "search/uFamilie.h"

namespace verwantis::cli {

namespace {

bool IsCijfer(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// A person as the user names it: 12, I12 or @I12@. Gives the number's digits without leading
// zeros (empty for 0), however many, or nothing when the text is not of that form.
std::optional<std::string> LeesPersoon(std::string_view tekst) {
    if (tekst.size() >= 2 && tekst.front() == '@' && tekst.back() == '@') {
        tekst = tekst.substr(1, tekst.size() - 2);
    }
    std::size_t i = 0;
    while (i < tekst.size() && IsLetter(tekst[i])) {
        ++i;
    }
    if (i == tekst.size()) {
        return std::nullopt;
    }
    std::string cijfers;
    for (; i < tekst.size(); ++i) {
        if (!IsCijfer(tekst[i])) {
            return std::nullopt;
        }
        if (tekst[i] != '0' || !cijfers.empty()) {
            cijfers.push_back(tekst[i]);
        }
    }
    return cijfers;
}

int Fout(const char* bericht) {
    std::fprintf(stderr, "%s\n", bericht);
    ToonGebruik(stderr);
    return GebruiksFout;
}

bool IsNegatiefGetal(const std::string& tekst) {
    return tekst.size() > 1 && tekst[0] == '-' && IsCijfer(tekst[1]);
}

}  // namespace

int Relatie(const std::vector<std::string>& argumenten) {
    std::optional<std::string> voorzetsels;
    std::optional<std::string> verslag;
    bool overschrijven = false;
    bool verwantschap = false;
    std::vector<std::string> posities;
    for (std::size_t i = 0; i < argumenten.size(); ++i) {
        const std::string& argument = argumenten[i];
        if (argument == "--help" || argument == "-h") {
            ToonGebruik(stdout);
            return Gelukt;
        }
        if (argument == "--overschrijven") {
            overschrijven = true;
            continue;
        }
        if (argument == "--verwantschap") {
            verwantschap = true;
            continue;
        }
        if (argument == "--voorzetsels" || argument == "-o") {
            if (i + 1 >= argumenten.size()) {
                std::fprintf(stderr, "%s verwacht een bestandsnaam.\n", argument.c_str());
                ToonGebruik(stderr);
                return GebruiksFout;
            }
            (argument == "-o" ? verslag : voorzetsels) = argumenten[++i];
        } else if (argument.size() > 1 && argument[0] == '-' && !IsNegatiefGetal(argument)) {
            std::fprintf(stderr, "Onbekende optie: %s\n", Zichtbaar(argument).c_str());
            ToonGebruik(stderr);
            return GebruiksFout;
        } else {
            posities.push_back(argument);
        }
    }
    if (posities.size() != 3) {
        return Fout("Geef een GedCombestand en twee personen op: GEDCOM VAN MET.");
    }

    std::string cijfers[2];
    for (std::size_t p = 0; p < 2; ++p) {
        std::string melding;
        const auto gelezen = PersoonsCijfers(posities[p + 1], melding);
        if (!gelezen) {
            std::fprintf(stderr, "%s\n", melding.c_str());
            return GebruiksFout;
        }
        cijfers[p] = *gelezen;
    }

    std::string verslagBestand;
    if (verslag) {
        if (GeeftKaleTxt(*verslag)) {
            std::fprintf(stderr, "Ongeldige naam voor het verslag: '%s' wordt alleen \".txt\".\n",
                         Zichtbaar(*verslag).c_str());
            ToonGebruik(stderr);
            return GebruiksFout;
        }
        verslagBestand = MetTxtExtensie(*verslag);
        std::error_code fout;
        // Only the name asked for may be replaced unasked, as in the window.
        if (verslagBestand != *verslag && !overschrijven &&
            std::filesystem::symlink_status(verslagBestand, fout).type() !=
                std::filesystem::file_type::not_found &&
            !fout) {
            std::fprintf(stderr,
                         "Het verslag '%s' wordt opgeslagen als '%s', en dat bestand bestaat al. "
                         "Geef --overschrijven om het te vervangen.\n",
                         Zichtbaar(*verslag).c_str(), Zichtbaar(verslagBestand).c_str());
            return GebruiksFout;
        }
        try {
            ControleerOpslagDoel(verslagBestand, posities[0]);
        } catch (const std::exception& fout) {
            std::fprintf(stderr, "%s\n", fout.what());
            return GebruiksFout;
        }
    }

    Gegevens gegevens;
    if (const int code = LaadStamboom(voorzetsels, posities[0], gegevens, nullptr, true);
        code != Gelukt) {
        return code;
    }

    std::int32_t personen[2] = {};
    if (std::string melding;
        !PaarSlots(gegevens.Nummers, cijfers, {posities[1], posities[2]}, personen, melding)) {
        std::fprintf(stderr, "%s\n", melding.c_str());
        return GebruiksFout;
    }
    const std::int32_t vanPersoon = personen[0], metPersoon = personen[1];

    StilleStatus status;
    std::vector<Schakel> keten;
    const ZoekUitkomst uitkomst =
        KetenZoeker(gegevens.Familie).Zoek(vanPersoon, metPersoon, gegevens.Zoeken, status, keten);
    const std::vector<std::string> regels =
        VerslagRegels(gegevens.Namen, vanPersoon, uitkomst.Gevonden, keten);
    int uitvoerFout = 0;
    const auto schrijf = [&uitvoerFout](const std::string& regel) {
        if ((std::fwrite(regel.data(), 1, regel.size(), stdout) != regel.size() ||
             std::fputc('\n', stdout) == EOF) &&
            uitvoerFout == 0) {
            uitvoerFout = errno != 0 ? errno : EIO;
        }
    };
    for (const std::string& regel : regels) {
        schrijf(regel);
    }
    // Beside the report, never in the report file.
    if (verwantschap) {
        schrijf(VerwantschapRegel(gegevens, vanPersoon, uitkomst.Gevonden, keten));
    }
    if (std::fflush(stdout) != 0 && uitvoerFout == 0) {
        uitvoerFout = errno != 0 ? errno : EIO;
    }

    // The report file does not depend on standard output: it is saved even when that failed.
    int code = uitkomst.Gevonden ? Gelukt : GeenRelatie;
    if (verslag) {
        try {
            SchrijfVerslag(verslagBestand, regels, status, posities[0]);
            std::fprintf(stderr, "%s\n", Zichtbaar(verslagBestand).c_str());
        } catch (const std::exception& fout) {
            std::fprintf(stderr, "%s\n", fout.what());
            code = GebruiksFout;
        }
    }
    if (uitvoerFout != 0) {
        std::fprintf(stderr, "Kan het verslag niet naar de standaarduitvoer schrijven: %s\n",
                     std::strerror(uitvoerFout));
        code = GebruiksFout;
    }
    return code;
}

std::optional<std::string> PersoonsCijfers(std::string_view tekst, std::string& melding) {
    auto cijfers = LeesPersoon(tekst);
    if (!cijfers) {
        melding = "Ongeldige persoon: '" + Zichtbaar(tekst) +
                  "'. Geef een persoonsnummer (12) of een verwijzing (@I12@ of I12).";
    }
    return cijfers;
}

std::string VerwantschapRegel(const Gegevens& gegevens, std::int32_t vanPersoon, bool gevonden,
                              const std::vector<Schakel>& keten) {
    return "Verwantschap: " + VerwantschapZin(gegevens.Namen, gegevens.Familie, gegevens.Nummers,
                                              vanPersoon, gevonden, keten);
}

bool PaarSlots(const PersoonsNummers& nummers, const std::string (&cijfers)[2],
               const std::string_view (&teksten)[2], std::int32_t (&slots)[2],
               std::string& melding) {
    // The file's own numbers: in a renumbered file every number is allowed, one that names no
    // person of the file being a person without names and links (a slot nobody holds).
    std::int32_t vrij = nummers.Aantal();
    for (std::size_t p = 0; p < 2; ++p) {
        if (!nummers.Hernummerd()) {
            slots[p] = nummers.Slot(cijfers[p]);
            if (slots[p] == 0) {
                melding = "Persoonsnummer " + Zichtbaar(teksten[p]) + " ligt niet tussen 1 en " +
                          std::to_string(MaxPersonen) + ".";
                return false;
            }
        } else if ((slots[p] = nummers.Slot(cijfers[p])) == 0) {
            slots[p] = p == 1 && cijfers[1] == cijfers[0] ? slots[0] : ++vrij;
        }
    }
    return true;
}

}  // namespace verwantis::cli

// SPDX-License-Identifier: GPL-3.0-or-later
// verwantis-cli relatie: the report of the "Uitvoeren" command for two persons of a file, and
// optionally the report file of "Opslaan".
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/Cli.h"
#include "genealogy/TekstWeergave.h"
#include "hulp/Fouten.h"
#include "opdrachten/Relatie.h"
#include "opdrachten/VerslagOpslaan.h"
#include "platform/Bestanden.h"
#include "schema/Schema.h"
#include "schema/SchemaSvg.h"
#include "search/KetenZoeker.h"
#include "search/Opslaan.h"
#include "search/Verwantschap.h"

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

bool EindigtOpSvg(std::string_view naam) {
    if (naam.size() < 4) {
        return false;
    }
    std::string extensie(naam.substr(naam.size() - 4));
    for (char& c : extensie) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return extensie == ".svg";
}

// True when the file name is nothing but ".svg" (".svg", "map/.SVG"): a hidden file no one
// asked for, refused as "-o" refuses a name that leaves only ".txt".
bool IsKaleSvg(std::string_view pad) {
    const std::string naam = NaamVanPad(pad);
    return naam.size() == 4 && EindigtOpSvg(naam);
}

// The chart of the relation as SVG, the named relation as its caption.
std::string SchemaSvg(const Gegevens& gegevens, const std::int32_t (&personen)[2],
                      const RelatieVerslag& verslag) {
    const bool gevonden = verslag.Uitkomst.Gevonden;
    const Zin zin = VerwantschapDelen(gegevens.Namen, gegevens.Familie, gegevens.Nummers,
                                      personen[0], gevonden, verslag.Keten);
    // The names as the windows show them, ANSEL included.
    const SchemaWeergave weergave =
        gegevens.AnselNamen ? SchemaWeergave(AnselWeergaveUtf8) : SchemaWeergave(WeergaveUtf8);
    SchemaInvoer invoer = MaakSchemaInvoer(
        gegevens.Namen, gegevens.Nummers, personen[0], personen[1], gevonden, verslag.Keten,
        gevonden ? zin.Tekst() : "Geen relatie gevonden.", weergave);
    // A name that sets a direction of its own is set off from the caption's words.
    if (gevonden && zin.StuurtRichting(weergave)) {
        invoer.Bijschrift = zin.Toon(weergave);
    }
    return SchemaAlsSvg(MaakSchema(invoer, GeschatteMaat()));
}

int Fout(const char* bericht) {
    std::fprintf(stderr, "%s\n", bericht);
    ToonGebruik(stderr);
    return GebruiksFout;
}

}  // namespace

int Relatie(const std::vector<std::string>& argumenten) {
    Opties opties;
    if (const auto code = LeesOpties(argumenten, true, true, opties)) {
        return *code;
    }
    const std::vector<std::string>& posities = opties.Posities;
    if (posities.size() != 3) {
        return Fout("Geef een GedCombestand en twee personen op: GEDCOM VAN MET.");
    }

    std::optional<std::string> cijfers[2];
    for (std::size_t p = 0; p < 2; ++p) {
        std::string melding;
        cijfers[p] = PersoonsCijfers(posities[p + 1], melding);
        // A cross-reference without a number is looked up once the tree is read.
        if (!cijfers[p] && !KanVerwijzingZijn(posities[p + 1])) {
            std::fprintf(stderr, "%s\n", melding.c_str());
            return GebruiksFout;
        }
    }

    VerslagNaam verslagNaam;
    if (const auto& verslag = opties.Verslag) {
        if (GeeftKaleTxt(*verslag)) {
            std::fprintf(stderr, "Ongeldige naam voor het verslag: '%s' wordt alleen \".txt\".\n",
                         Zichtbaar(*verslag).c_str());
            ToonGebruik(stderr);
            return GebruiksFout;
        }
        verslagNaam = KiesVerslagNaam(*verslag);
        std::error_code fout;
        // No one to ask here: without --overschrijven anything at a name the rule made, a link
        // included, is reason to stop before the tree is read.
        if (verslagNaam.DoorRegel && !opties.Overschrijven &&
            std::filesystem::symlink_status(verslagNaam.Bestand, fout).type() !=
                std::filesystem::file_type::not_found &&
            !fout) {
            std::fprintf(stderr,
                         "Het verslag '%s' wordt opgeslagen als '%s', en dat bestand bestaat al. "
                         "Geef --overschrijven om het te vervangen.\n",
                         Zichtbaar(*verslag).c_str(), Zichtbaar(verslagNaam.Bestand).c_str());
            return GebruiksFout;
        }
        if (const int code =
                VangFout([&] { ControleerOpslagDoel(verslagNaam.Bestand, posities[0]); });
            code != Gelukt) {
            return code;
        }
    }

    if (const auto& schema = opties.Schema) {
        // Only an SVG writer here: a name that promises anything else is refused, not written
        // as SVG under a misleading name.
        if (IsKaleSvg(*schema)) {
            std::fprintf(stderr, "Ongeldige naam voor het schema: '%s' wordt alleen \".svg\".\n",
                         Zichtbaar(*schema).c_str());
            ToonGebruik(stderr);
            return GebruiksFout;
        }
        if (!EindigtOpSvg(*schema)) {
            std::fprintf(stderr,
                         "Het schema '%s' wordt alleen als SVG geschreven: geef een naam die op "
                         "\".svg\" eindigt.\n",
                         Zichtbaar(*schema).c_str());
            return GebruiksFout;
        }
        if (const int code = VangFout([&] { ControleerOpslagDoel(*schema, posities[0]); });
            code != Gelukt) {
            return code;
        }
    }

    Gegevens gegevens;
    if (const int code = LaadMetMeldingen(opties, gegevens); code != Gelukt) {
        return code;
    }

    std::int32_t personen[2] = {};
    if (std::string melding;
        !PaarSlots(gegevens.Nummers, cijfers, {posities[1], posities[2]}, personen, melding)) {
        std::fprintf(stderr, "%s\n", melding.c_str());
        return GebruiksFout;
    }

    Stap("opdracht");
    StilleStatus status;
    KetenZoeker zoeker(gegevens.Familie);
    const RelatieVerslag verslag =
        ZoekRelatieVerslag(personen[0], personen[1], gegevens.Namen, gegevens.Familie,
                           gegevens.Zoeken, status, &zoeker);
    StandaardUitvoer uit;
    for (const std::string& regel : verslag.Regels) {
        if (!uit.SchrijfRegel(regel)) {
            break;
        }
    }
    int code = verslag.Uitkomst.Gevonden ? Gelukt : GeenRelatie;
    // Beside the report, never in the report file.
    if (opties.Verwantschap) {
        try {
            Stap("verwantschap");
            uit.SchrijfRegel(
                VerwantschapRegel(gegevens, personen[0], verslag.Uitkomst.Gevonden, verslag.Keten));
        } catch (const std::bad_alloc&) {
            uit.Sluit();  // the report first, then why the line after it is missing
            std::fputs("Onvoldoende geheugen om de verwantschap te beschrijven.\n", stderr);
            code = GebruiksFout;
        }
    }
    uit.Sluit();

    // The report file does not depend on standard output: it is saved even when that failed.
    // Each file names what memory was too short for; the writing leaves an old file whole.
    if (opties.Verslag) {
        try {
            Stap("verslag");
            SchrijfVerslag(verslagNaam.Bestand, verslag.Regels, status, posities[0]);
            std::fprintf(stderr, "%s\n", Zichtbaar(verslagNaam.Bestand).c_str());
        } catch (const std::bad_alloc&) {
            std::fputs("Onvoldoende geheugen om het verslag op te slaan.\n", stderr);
            code = GebruiksFout;
        } catch (const std::exception& fout) {
            std::fprintf(stderr, "%s\n", fout.what());
            code = GebruiksFout;
        }
    }
    if (const auto& schema = opties.Schema) {
        try {
            Stap("schema");
            SchrijfBestandVeilig(*schema, SchemaSvg(gegevens, personen, verslag), posities[0]);
            std::fprintf(stderr, "%s\n", Zichtbaar(*schema).c_str());
        } catch (const std::bad_alloc&) {
            std::fputs("Onvoldoende geheugen om het schema op te slaan.\n", stderr);
            code = GebruiksFout;
        } catch (const std::exception& fout) {
            std::fprintf(stderr, "%s\n", fout.what());
            code = GebruiksFout;
        }
    }
    if (uit.Fout() != 0) {
        uit.MeldFout("het verslag");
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

bool KanVerwijzingZijn(std::string_view tekst) {
    if (tekst.size() >= 2 && tekst.front() == '@' && tekst.back() == '@') {
        tekst = tekst.substr(1, tekst.size() - 2);
    }
    return !tekst.empty() && !std::all_of(tekst.begin(), tekst.end(), IsCijfer) &&
           std::all_of(tekst.begin(), tekst.end(),
                       [](char c) { return IsLetter(c) || IsCijfer(c); });
}

std::int32_t PersoonSlot(const PersoonsNummers& nummers, const std::optional<std::string>& cijfers,
                         std::string_view tekst) {
    if (nummers.OpVerwijzing() && KanVerwijzingZijn(tekst)) {
        const bool metApenstaarten = tekst.front() == '@';
        const std::int32_t slot = nummers.SlotOpVerwijzing(
            metApenstaarten ? std::string(tekst) : "@" + std::string(tekst) + "@");
        if (slot != 0) {
            return slot;
        }
    }
    return cijfers ? nummers.Slot(*cijfers) : 0;
}

bool PaarSlots(PersoonsNummers& nummers, const std::optional<std::string> (&cijfers)[2],
               const std::string_view (&teksten)[2], std::int32_t (&slots)[2],
               std::string& melding) {
    // The file's own numbers: in a renumbered file every number is allowed, one that names no
    // person of the file being a person without names and links (a slot nobody holds).
    std::int32_t vrij = nummers.Aantal();
    for (std::size_t p = 0; p < 2; ++p) {
        slots[p] = PersoonSlot(nummers, cijfers[p], teksten[p]);
        if (slots[p] != 0) {
            continue;
        }
        if (!cijfers[p]) {
            PersoonsCijfers(teksten[p], melding);
            return false;
        }
        if (!nummers.Hernummerd()) {
            melding = "Persoonsnummer " + Zichtbaar(teksten[p]) + " ligt niet tussen 1 en " +
                      std::to_string(MaxPersonen) + ".";
            return false;
        }
        slots[p] = p == 1 && cijfers[1] == cijfers[0] ? slots[0] : ++vrij;
        nummers.NoemVrij(slots[p], *cijfers[p]);
    }
    return true;
}

}  // namespace verwantis::cli

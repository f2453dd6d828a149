// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the report: which targets are refused and which way of writing keeps an existing file
// whole and the same file. The file system's part lives in platform/VeiligSchrijven.
#include "search/Opslaan.h"

#include <cstdint>

#include "hulp/Fouten.h"
#include "platform/Bestanden.h"
#include "platform/VeiligSchrijven.h"

namespace verwantis {

namespace {

[[noreturn]] void Weiger(const std::string& pad, const char* reden) {
    throw BestandsFout("Kan niet opslaan in \"" + Zichtbaar(pad) + "\": " + reden);
}

// The system refused: before writing (the file cannot be made) or while writing.
enum class Stap : std::uint8_t { Aanmaken, Opslaan };
[[noreturn]] void Faal(Stap stap, const std::string& pad, const SysteemFout& fout) {
    throw BestandsFout(
        stap == Stap::Aanmaken ? "Kan bestand niet aanmaken" : "Kan bestand niet opslaan", pad,
        fout.Code, fout.Tekst);
}

SchrijfDoel BekijkDoel(const std::string& pad, const std::string& gedcom) {
    SchrijfDoel doel;
    if (const SysteemFout fout = BekijkSchrijfDoel(pad, doel)) {
        Faal(Stap::Aanmaken, pad, fout);
    }
    switch (doel.Soort) {
        case SchrijfDoel::Soort::Map:
            Weiger(pad, "dat is een map.");
        case SchrijfDoel::Soort::Bijzonder:
            Weiger(pad, "dat is geen gewoon bestand.");
        case SchrijfDoel::Soort::Gewoon:
            if (!gedcom.empty() && IsZelfdeBestand(doel.Pad, gedcom)) {
                Weiger(pad, "dat is het geopende GedCombestand.");
            }
            if (doel.Schrijfbaar) {
                Faal(Stap::Aanmaken, pad, doel.Schrijfbaar);
            }
            break;
        case SchrijfDoel::Soort::Nieuw:
            break;
    }
    return doel;
}

// Gives the checked target `doel` of `pad` its new contents.
void SchrijfNaarDoel(const std::string& pad, const SchrijfDoel& doel, std::string_view inhoud) {
    // A rename is atomic and leaves the old file whole until the new one is complete, so it is
    // the first choice wherever the file would stay the same file to everyone else. Where it
    // would not (another owner or group, other names, extended attributes, a folder that takes
    // no new names) the file is rewritten in place, which keeps all of that.
    const bool bestaat = doel.Soort == SchrijfDoel::Soort::Gewoon;
    if (!bestaat || doel.VervangenBehoudtIdentiteit) {
        bool mapWeigert = false;
        const SysteemFout fout = SchrijfViaNieuwBestand(doel.Pad, inhoud, mapWeigert);
        if (!fout) {
            return;
        }
        if (!bestaat || !mapWeigert) {
            Faal(Stap::Opslaan, pad, fout);
        }
    }
    if (const SysteemFout fout = SchrijfOpDezelfdePlaats(doel.Pad, inhoud)) {
        Faal(Stap::Opslaan, pad, fout);
    }
}

}  // namespace

std::string MetTxtExtensie(std::string_view naam) {
    const auto punt = naam.rfind('.');
    const auto scheiding = LaatsteScheiding(naam);
    if (punt != std::string_view::npos &&
        (scheiding == std::string_view::npos || punt > scheiding)) {
        naam = naam.substr(0, punt);
    }
    std::string uit(naam);
    uit += ".txt";
    return uit;
}

bool GeeftKaleTxt(std::string_view naam) {
    const std::string bestand = MetTxtExtensie(naam);
    return NaamVanPad(bestand) == ".txt";
}

void ControleerOpslagDoel(const std::string& pad, const std::string& gedcom) {
    BekijkDoel(pad, gedcom);
}

void SchrijfVerslag(const std::string& pad, const std::vector<std::string>& regels,
                    StatusBalk& status, const std::string& gedcom) {
    const SchrijfDoel doel = BekijkDoel(pad, gedcom);
    std::string inhoud;
    std::size_t nummer = 0;
    for (const std::string& regel : regels) {
        status.ToonBericht("geschreven regels : " + std::to_string(++nummer));
        inhoud += regel;
        inhoud += "\r\n";
    }
    SchrijfNaarDoel(pad, doel, inhoud);
}

void SchrijfBestandVeilig(const std::string& pad, std::string_view inhoud,
                          const std::string& gedcom) {
    SchrijfNaarDoel(pad, BekijkDoel(pad, gedcom), inhoud);
}

}  // namespace verwantis

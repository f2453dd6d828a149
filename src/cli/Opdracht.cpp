// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's usage text and the choice of command, with the one answer every command gives when
// memory runs out.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "Instellingen.h"
#include "cli/Cli.h"
#include "hulp/Fouten.h"

namespace verwantis::cli {

// The caller picks the stream: standard output when the user asked for help, standard error when
// the text accompanies a usage error, so that a pipe reading results never receives it. The exit
// codes told at the end mirror the constants in Cli.h and the command names mirror the table in
// VoerOpdrachtUit; a change in one needs the same change here.
void ToonGebruik(std::FILE* uit) {
    // The adjacent literals join into one string. fputs reads no format in it and adds no line
    // end, so each line carries its own.
    std::fputs(
        "Gebruik:\n"
        "  verwantis-cli personen [--voorzetsels BESTAND] GEDCOM\n"
        "      Toont de personen van het GedCombestand, gesorteerd, een per regel.\n"
        "  verwantis-cli relatie [--voorzetsels BESTAND] [-o VERSLAG [--overschrijven]]\n"
        "                        [--verwantschap] [--schema SCHEMA.svg] GEDCOM VAN MET\n"
        "      Zoekt de relatie van persoon VAN met persoon MET (nummer, @I12@ of I12)\n"
        "      en toont het verslag; met -o wordt het ook als tekstbestand opgeslagen.\n"
        "      VERSLAG krijgt de extensie .txt. Bestaat het bestand met die nieuwe naam al,\n"
        "      dan wordt het alleen met --overschrijven vervangen; VERSLAG zelf wordt altijd\n"
        "      vervangen. Het geopende GedCombestand, een map of een ander dan een gewoon\n"
        "      bestand wordt nooit overschreven. Lukt het schrijven naar de standaard-\n"
        "      uitvoer niet, dan wordt het verslagbestand toch opgeslagen en is de\n"
        "      afsluitcode 2.\n"
        "      Met --verwantschap volgt op het verslag de regel \"Verwantschap: \" met in\n"
        "      een zin wat VAN van MET is (term, graad en gemeenschappelijke voorouder);\n"
        "      het verslagbestand blijft alleen het verslag.\n"
        "      Met --schema wordt de relatie ook getekend: generaties als rijen, partners\n"
        "      naast elkaar, met de verwantschap erboven. Alleen SVG: de naam moet\n"
        "      op .svg eindigen en meer zijn dan alleen .svg (PNG en afdrukken kan het\n"
        "      venster). SCHEMA wordt vervangen als het al bestaat, met dezelfde\n"
        "      voorzorgen als VERSLAG.\n"
        "  verwantis-cli relaties [--voorzetsels BESTAND] [--verwantschap] GEDCOM\n"
        "                         [PARENBESTAND]\n"
        "      Leest paren \"VAN MET\", een paar per regel, uit PARENBESTAND of van de\n"
        "      standaardinvoer (lege regels en regels die met # beginnen tellen niet mee),\n"
        "      leest het GedCombestand een keer en toont per paar het verslag, gevolgd\n"
        "      door een lege regel, in de volgorde van de paren. Een foute regel wordt met\n"
        "      zijn regelnummer gemeld. Met --verwantschap volgt op elk verslag, voor de\n"
        "      lege regel, de regel \"Verwantschap: \" zoals bij relatie.\n"
        "  verwantis-cli verwantschappen [--json] [--voorzetsels BESTAND] GEDCOM VAN MET\n"
        "  verwantis-cli verwantschappen [--json] [--voorzetsels BESTAND] GEDCOM\n"
        "                                [PARENBESTAND]\n"
        "      Toont elke manier waarop VAN en MET verwant zijn. Eerst per naaste\n"
        "      bloedverwantschap (langs lijnen zonder een nadere gemeenschappelijke\n"
        "      voorouder) een zin: term, graad, rechte lijn of zijlijn, de gemeenschappelijke\n"
        "      voorouder of het voorouderpaar, half of niet, en langs hoeveel lijnen. Dan\n"
        "      het partnerschap en de aanverwantschappen via een partner van VAN of van MET.\n"
        "      Dan een regel met het aantal overige bloedverwantschappen (langs een nadere\n"
        "      gemeenschappelijke voorouder) en de verwantschapscoefficient.\n"
        "      Zonder VAN MET worden paren gelezen zoals bij relaties, elk antwoord gevolgd\n"
        "      door een lege regel. Met --json per paar een JSON-object op een regel, met\n"
        "      van, met, verwantschappen (per verwantschap soort, a, b, graad, lijn, half,\n"
        "      voorouders, lijnen, zin en keten), overige en coefficient.\n"
        "  verwantis-cli --help\n"
        "  verwantis-cli --version\n"
        "Op een terminal worden stuurtekens in namen getoond als \\xNN; naar een bestand\n"
        "of pijp gaat elke byte zoals hij is.\n"
        "Afsluitcodes: 0 gelukt, 1 geen relatie gevonden, 2 gebruiks- of bestandsfout\n"
        "(ook onvoldoende geheugen), 3 bestandsformaat niet juist. Bij relaties: 1 als\n"
        "een paar geen relatie heeft, 2 als een regel fout was (de hoogste geldt). Bij\n"
        "verwantschappen net zo.\n",
        uit);
}

// Starts as null, which makes Stap do nothing. A std::bad_alloc thrown through it that a command
// lets pass ends in the handler of VoerOpdrachtUit, just as a real one would.
void (*BijStap)(std::string_view stap) = nullptr;

// Takes the arguments by value because it removes the command's name before passing on the rest:
// from {"relatie", "boom.ged", "12", "15"} Relatie gets {"boom.ged", "12", "15"}. Exceptions other
// than std::bad_alloc pass through to the caller.
int VoerOpdrachtUit(std::vector<std::string> argumenten) {
    // Must come first, since front() and begin() below need at least one element.
    if (argumenten.empty()) {
        ToonGebruik(stderr);
        return GebruiksFout;
    }
    // A copy, not a reference: the erase below shifts the remaining arguments forward, and a
    // reference would then no longer hold the command's name.
    const std::string opdracht = argumenten.front();
    argumenten.erase(argumenten.begin());
    // Counts only in first place, and whatever follows is ignored. After a command's name,
    // "--help" stays among the arguments and is left to that command.
    if (opdracht == "--help" || opdracht == "-h") {
        ToonGebruik(stdout);
        return Gelukt;
    }
    if (opdracht == "--version") {
        std::printf("verwantis-cli (Verwantis) %s\n%s", verwantis::instellingen::ProgrammaVersie,
                    verwantis::instellingen::LicentieTekst);
        return Gelukt;
    }
    // One row per command, so a new one needs its function declared in Cli.h, a row here and its
    // usage text above.
    static constexpr struct {
        const char* naam;
        int (*uitvoeren)(const std::vector<std::string>&);
        // Complete literals, so that telling about exhausted memory does not require building a
        // string.
        const char* zonderGeheugen;
    } Opdrachten[] = {
        {"personen", Personen, "Onvoldoende geheugen om de personen te tonen."},
        {"relatie", Relatie, "Onvoldoende geheugen om de relatie te zoeken en te tonen."},
        {"relaties", Relaties, "Onvoldoende geheugen om de paren te beantwoorden."},
        {"verwantschappen", Verwantschappen,
         "Onvoldoende geheugen om de verwantschappen te zoeken."},
    };
    for (const auto& o : Opdrachten) {
        // Compares the whole text, case included: "relatie" does not select "relaties", so the
        // order of the rows does not matter.
        if (opdracht != o.naam) {
            continue;
        }
        // Stands inside the loop so that the handler still has the row and its message. The
        // command's own exit code goes back unchanged.
        try {
            return o.uitvoeren(argumenten);
        } catch (const std::bad_alloc&) {
            // What the command held is free again here. What it wrote stays: a report whose
            // lines were out before memory ran out is no less true for it.
            std::fflush(stdout);
            // Comes after the flush, so that on a terminal showing both streams the buffered
            // report lines appear before this message.
            std::fprintf(stderr, "%s\n", o.zonderGeheugen);
            return GebruiksFout;
        }
    }
    // Reached only when no row matched. The name is the user's own text, so its control characters
    // are made visible before it goes to the terminal.
    std::fprintf(stderr, "Onbekende opdracht: %s\n", verwantis::Zichtbaar(opdracht).c_str());
    ToonGebruik(stderr);
    return GebruiksFout;
}

}  // namespace verwantis::cli

// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool: the program's results for scripts.
#include <cstdio>
#include <string>
#include <vector>

#include "Instellingen.h"
#include "cli/Cli.h"
#include "platform/Geheugen.h"

#include "hulp/Fouten.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <csignal>
#endif

namespace verwantis::cli {

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake. The text is one literal of joined pieces, written with fputs so that it is not read as
// a format. It also states the options and exit codes of the commands, so a change in those must
// be made here too. It keeps to ASCII, which is why accents are missing.
void ToonGebruik(std::FILE* uit) {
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
        "      op .svg eindigen (PNG en afdrukken kan het venster). SCHEMA wordt vervangen\n"
        "      als het al bestaat, met dezelfde voorzorgen als VERSLAG.\n"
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
        "Afsluitcodes: 0 gelukt, 1 geen relatie gevonden, 2 gebruiks- of bestandsfout,\n"
        "3 bestandsformaat niet juist. Bij relaties: 1 als een paar geen relatie heeft,\n"
        "2 als een regel fout was (de hoogste geldt). Bij verwantschappen net zo.\n",
        uit);
}

}  // namespace verwantis::cli

// Takes the first argument as the command, hands the others to that command's function and returns
// its result as the exit code of the process. Options before the command are not accepted, apart
// from the help and version words, which stand in its place.
int main(int argc, char** argv) {
    using namespace verwantis::cli;
    // Runs before the argument strings are built, which is the first memory that main itself asks
    // for.
    verwantis::BereidGeheugenVoor();
#ifdef _WIN32
    // The names' bytes and LF line ends go out exactly as on every other platform.
    _setmode(_fileno(stdout), _O_BINARY);
#else
    // A reader that went away is a write error each command reports, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    // The program's own name in argv[0] is left out, so the first element is the command.
    std::vector<std::string> argumenten(argv + 1, argv + argc);
    // A call without a command counts as a mistake, so a script sees a failure, whereas --help
    // shows the same text and succeeds.
    if (argumenten.empty()) {
        ToonGebruik(stderr);
        return GebruiksFout;
    }
    // A copy, not a reference: the erase below moves the elements up, and a reference would then
    // name the next argument or nothing at all.
    const std::string opdracht = argumenten.front();
    // The command gets only what follows it: "relatie a.ged 1 2" passes on "a.ged", "1" and "2".
    argumenten.erase(argumenten.begin());
    // Only the first word is compared, so a --help further on goes to the command like its other
    // arguments.
    if (opdracht == "--help" || opdracht == "-h") {
        ToonGebruik(stdout);
        return Gelukt;
    }
    if (opdracht == "--version") {
        // The licence text is passed as an argument and not joined to the format, so a percent
        // sign in it would be printed as it is.
        std::printf("verwantis-cli (Verwantis) %s\n%s", verwantis::instellingen::ProgrammaVersie,
                    verwantis::instellingen::LicentieTekst);
        return Gelukt;
    }
    // Commands match as whole words and in exact case, so "relatie" and "relaties" stay apart
    // whatever the order of the tests.
    if (opdracht == "personen") {
        return Personen(argumenten);
    }
    if (opdracht == "relatie") {
        return Relatie(argumenten);
    }
    if (opdracht == "relaties") {
        return Relaties(argumenten);
    }
    if (opdracht == "verwantschappen") {
        return Verwantschappen(argumenten);
    }
    // The word comes from the user, so it passes through Zichtbaar before it is shown. The
    // temporary string lives until the call ends, which keeps its c_str() valid.
    std::fprintf(stderr, "Onbekende opdracht: %s\n", verwantis::Zichtbaar(opdracht).c_str());
    ToonGebruik(stderr);
    return GebruiksFout;
}

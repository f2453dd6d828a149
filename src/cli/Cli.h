// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool's commands and what they share: loading a tree as the program does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "genealogy/GezinsGraaf.h"
#include "opdrachten/StamboomGegevens.h"
#include "search/StatusBalk.h"
#include "search/Verslag.h"

namespace verwantis::cli {

// Exit codes.
inline constexpr int Gelukt = 0;
inline constexpr int GeenRelatie = 1;
inline constexpr int GebruiksFout = 2;  // also a missing or unreadable file
inline constexpr int FormaatFout = 3;

// A person as the user names it: 12, I12 or @I12@. Gives the number's digits without leading
// zeros (empty for 0), however many, or nothing with the reason, ready to show, in `melding`.
std::optional<std::string> PersoonsCijfers(std::string_view tekst, std::string& melding);

// Whether a text may name a person known by its whole cross-reference: "@B1@" or "B1", of
// letters, digits and "_", not a number alone. Only the loaded tree tells whether one does.
bool KanVerwijzingZijn(std::string_view tekst);

// The slot of the person a text names in the loaded tree: the person known by that whole
// cross-reference (see KanVerwijzingZijn) when there is one, otherwise the person of the
// number's digits (`cijfers`, nothing when the text is no number); 0 for nobody.
std::int32_t PersoonSlot(const PersoonsNummers& nummers, const std::optional<std::string>& cijfers,
                         std::string_view tekst);

// The slots of a pair VAN MET in the loaded tree, from their digits and the texts the user
// gave (see PersoonSlot). A text that is no number and names no person by its cross-reference
// gives false with PersoonsCijfers' reason in `melding`; so does, in the file's own numbering,
// a number outside 1..75000. In a renumbered file a number that names no person gets a slot
// nobody holds (the same one when both are that number), which shows that number from then on
// (NoemVrij).
bool PaarSlots(PersoonsNummers& nummers, const std::optional<std::string> (&cijfers)[2],
               const std::string_view (&teksten)[2], std::int32_t (&slots)[2],
               std::string& melding);

// The options a command was given and the other arguments, in order.
struct Opties {
    std::optional<std::string> Voorzetsels;  // --voorzetsels BESTAND
    std::optional<std::string> Verslag;      // -o VERSLAG
    std::optional<std::string> Schema;       // --schema SCHEMA.svg
    bool Overschrijven = false;              // --overschrijven
    bool Verwantschap = false;               // --verwantschap
    std::vector<std::string> Posities;
};

// Loads the prefixes (--voorzetsels, else the user's own "Voorzetsels.txt" on Linux, else the
// one beside the executable, else the built-in table) and then the GEDCOM file, the command's
// first argument, into `gegevens`; the sorted person list entries go to `regels` when given;
// `voorZoeken` makes the search's view of the links as the window does. Returns an exit code:
// Gelukt, GebruiksFout (message on standard error) or FormaatFout (FormaatFoutTekst on
// standard error). With `graaf` the family graph is read too.
int LaadMetMeldingen(const Opties& opties, Gegevens& gegevens,
                     std::vector<std::string>* regels = nullptr, bool voorZoeken = true,
                     GezinsGraaf* graaf = nullptr);

// Reads "--voorzetsels BESTAND" and "--help"; with `verslag` (the relatie command) also
// "-o VERSLAG", "--schema SCHEMA.svg" and "--overschrijven", and a negative number is then a
// person, refused later with the reason; with `verwantschap` also "--verwantschap". Gives an exit
// code when the command ends here (help shown, or an unknown or incomplete option reported on
// standard error).
std::optional<int> LeesOpties(const std::vector<std::string>& argumenten, bool verslag,
                              bool verwantschap, Opties& opties);

// Runs a step whose errors end the command: one it throws is shown on standard error and gives
// GebruiksFout; otherwise Gelukt. Memory running out passes on to the command's own answer.
int VangFout(const std::function<void()>& stap);

// The line "Verwantschap: " and the named relation (nothing after it when nothing was found),
// printed after a report when asked.
std::string VerwantschapRegel(const Gegevens& gegevens, std::int32_t vanPersoon, bool gevonden,
                              const std::vector<Schakel>& keten);

// Standard output that keeps its first failure, so that a command can say why it failed.
class StandaardUitvoer {
  public:
    StandaardUitvoer();
    // False once anything written so far failed; nothing more is tried then.
    bool Schrijf(std::string_view tekst);
    // A line of a name's own bytes and its line end. On a terminal its control characters are
    // shown as error messages quote them (see Zichtbaar), so that no name can steer the
    // terminal; to a file or a pipe the bytes go out as they are.
    bool SchrijfRegel(std::string_view regel);
    // Flushes; false when anything failed.
    bool Sluit();
    // "Kan <wat> niet naar de standaarduitvoer schrijven: <reason>" on standard error.
    void MeldFout(const char* wat) const;
    int Fout() const { return fout_; }

  private:
    int fout_ = 0;
    bool terminal_ = false;
};

// The tool shows no progress texts.
class StilleStatus : public StatusBalk {
  public:
    void ToonBericht(std::string_view) override {}
    void ToonTijd(std::string_view) override {}
};

// For tests of memory running out: when set, called at the start of each step that has an
// answer of its own to that ("laden", then "opdracht" once the tree is loaded, "verwantschap",
// "verslag", "schema"), and it may throw std::bad_alloc there. Null in the tool.
extern void (*BijStap)(std::string_view stap);
inline void Stap(std::string_view stap) {
    if (BijStap != nullptr) {
        BijStap(stap);
    }
}

// Runs the command the arguments name (the program's arguments without its own name); gives
// the exit code. Memory that runs out ends a command with a message, never an abort.
int VoerOpdrachtUit(std::vector<std::string> argumenten);

int Personen(const std::vector<std::string>& argumenten);
int Relatie(const std::vector<std::string>& argumenten);
int Relaties(const std::vector<std::string>& argumenten);
int Verwantschappen(const std::vector<std::string>& argumenten);

void ToonGebruik(std::FILE* uit);

}  // namespace verwantis::cli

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

// The slots of a pair VAN MET in the loaded tree, from their digits and the texts the user
// gave. In the file's own numbering a number outside 1..75000 gives false with the reason in
// `melding`; in a renumbered file a number that names no person gets a slot nobody holds (the
// same one when both are that number).
bool PaarSlots(const PersoonsNummers& nummers, const std::string (&cijfers)[2],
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
// GebruiksFout; otherwise Gelukt.
int VangFout(const std::function<void()>& stap);

// The line "Verwantschap: " and the named relation (nothing after it when nothing was found),
// printed after a report when asked.
std::string VerwantschapRegel(const Gegevens& gegevens, std::int32_t vanPersoon, bool gevonden,
                              const std::vector<Schakel>& keten);

// Standard output that keeps its first failure, so that a command can say why it failed.
class StandaardUitvoer {
  public:
    // False once anything written so far failed; nothing more is tried then.
    bool Schrijf(std::string_view tekst);
    // Flushes; false when anything failed.
    bool Sluit();
    // "Kan <wat> niet naar de standaarduitvoer schrijven: <reason>" on standard error.
    void MeldFout(const char* wat) const;
    int Fout() const { return fout_; }

  private:
    int fout_ = 0;
};

// The tool shows no progress texts.
class StilleStatus : public StatusBalk {
  public:
    void ToonBericht(std::string_view) override {}
    void ToonTijd(std::string_view) override {}
};

int Personen(const std::vector<std::string>& argumenten);
int Relatie(const std::vector<std::string>& argumenten);
int Relaties(const std::vector<std::string>& argumenten);
int Verwantschappen(const std::vector<std::string>& argumenten);

void ToonGebruik(std::FILE* uit);

}  // namespace verwantis::cli

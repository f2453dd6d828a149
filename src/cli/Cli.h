// The command-line tool's commands and what they share: loading a tree as the program does.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tVars.h"

namespace verwantis::cli {

// Exit codes.
inline constexpr int Gelukt = 0;
inline constexpr int GeenRelatie = 1;
inline constexpr int GebruiksFout = 2;  // also a missing or unreadable file
inline constexpr int FormaatFout = 3;

// Loads the prefixes (the given file, else "Voorzetsels.txt" beside the executable, else the
// built-in table) and then the GEDCOM file into `gegevens`; the sorted person list entries go
// to `regels` when given. Returns an exit code: Gelukt, GebruiksFout (message on standard
// error) or FormaatFout ("Het bestandsformaat is niet juist." on standard error).
int LaadStamboom(const std::optional<std::string>& voorzetselBestand, const std::string& gedcom,
                 Gegevens& gegevens, std::vector<std::string>* regels);

// A person as the user names it: 12, I12 or @I12@. Gives the person number, or nothing with
// the reason, ready to show, in `melding`.
std::optional<std::int32_t> PersoonsNummer(std::string_view tekst, std::string& melding);

int Personen(const std::vector<std::string>& argumenten);
int Relatie(const std::vector<std::string>& argumenten);
int Relaties(const std::vector<std::string>& argumenten);

void ToonGebruik(std::FILE* uit);

}  // namespace verwantis::cli

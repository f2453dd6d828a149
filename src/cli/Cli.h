// The command-line tool's commands and what they share: loading a tree as the program does.
#pragma once

#include <optional>
#include <string>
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

int Personen(const std::vector<std::string>& argumenten);
int Relatie(const std::vector<std::string>& argumenten);

void ToonGebruik(std::FILE* uit);

}  // namespace verwantis::cli

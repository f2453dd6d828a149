// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a tree, as the tool and the window both do it: the surname prefixes, then the GEDCOM
// file into the tables, and the one message for a file that is no GEDCOM file.
#pragma once

#include <string>

#include "genealogy/GedcomLezer.h"
#include "opdrachten/StamboomGegevens.h"

namespace verwantis {

// What a front end shows when LaadStamboom gives false.
inline constexpr const char* FormaatFoutTekst = "Het bestandsformaat is niet juist.";
// What the window shows when the user stopped a load.
inline constexpr const char* LadenGestoptTekst = "inlezen van het bestand gestopt";

// The error of a path that names no ordinary file on disk (a pipe, a device, a folder, a file
// of /proc), which the window does not read: such a name may wait for ever or never end.
std::string GeenGewoonBestandTekst(const std::string& bestand);

// Sets ProgrammaMap to the running executable's folder and reads the prefixes of
// "Voorzetsels.txt" there, or the built-in ones when it is missing.
void LeesProgrammaVoorzetsels(Gegevens& gegevens);

// Reads the GEDCOM file into the tables of `gegevens` with the prefixes they hold, telling
// `volger` what it reads; `voorZoeken` makes the search's view of the links as well. False
// when the file is no GEDCOM file; an error of the file is thrown as the reader throws it.
// With `graaf` the family graph is read too.
bool LaadStamboom(const std::string& bestand, Gegevens& gegevens, GedcomVolger& volger,
                  bool voorZoeken = true, GezinsGraaf* graaf = nullptr);
// The same with the file opened by `opener`.
bool LaadStamboom(const std::string& bestand, Gegevens& gegevens, GedcomVolger& volger,
                  const BronOpener& opener);

}  // namespace verwantis

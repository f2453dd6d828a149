// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up check: brings the maker record and the product record in the current user's
// registry up to date, once per run, before anything reads them.
#pragma once

#include <string>

namespace verwantis {

// Where the two records live; readers use the product key with the subkey "Programma".
inline constexpr const char* MakerSleutel = "Software\\Kestrova\\";
inline constexpr const char* ProductSleutel = "Software\\Kestrova\\Verwantis\\1.00\\";

class TStartUpControle {
  public:
    // Writes the records, with "Path" the folder of the running executable.
    void Start();
    // The same for an executable at `programmaPad` (its full path); "Path" is its folder.
    void Start(const std::string& programmaPad);

    // "Logo" and "Naam" of the maker record, written only when either differs from ours.
    void SchrijfMerk();
    // The maker's contact values, "Versie" last.
    void SchrijfMakerGegevens();
    // True when the stored maker record is older than ours (or its version is no number).
    bool VersieIsLager();
    // The version text in its comparable form of at least three digits ("4" gives "400");
    // the empty text when it is no number ("1.2.3", "4a").
    std::string NormaliseerVersie(const std::string& versie);
    // Removes the stray maker-level "Programma" key and rewrites the product record, with
    // "Path" the folder of the executable at `programmaPad`.
    void SchrijfProgrammaGegevens(const std::string& programmaPad);
};

}  // namespace verwantis

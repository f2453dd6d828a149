// SPDX-License-Identifier: GPL-3.0-or-later
// The surname prefix list ("van den ", "d'", ...) and the rule that cuts a surname into
// prefix and rest.
#pragma once

#include <array>
#include <string>

namespace verwantis {

inline constexpr int MaxVoorzetsels = 250;

struct VoorzetselLijst {
    // Slots 1 to 250; slot 0 is unused. Entries in use are 1..AantalVoorzetsels.
    std::array<std::string, MaxVoorzetsels + 1> Voorzetsels;
    int AantalVoorzetsels = 0;

    void Leeg();

    // Puts the 60 built-in prefixes into slots 1 to 60; always true.
    bool StandaardVoorzetsels();

    // Empties the list and fills it from "Voorzetsels.txt" in `eigenMap` (a user's own list,
    // when that folder is given and holds one), else from the one in `programmaMap` when that
    // file exists, else from the built-in table. A read error throws BestandsFout; the entries
    // read before it stay.
    bool LeesVoorzetsels(const std::string& programmaMap, const std::string& eigenMap = {});

    // Empties the list and fills it from the given file (which must exist). Entries beyond the
    // 250th are ignored. A read error throws BestandsFout.
    bool LeesVoorzetselBestand(const std::string& pad);

    // Replaces `achternaam` by the surname without its prefix and puts the prefix, in lower
    // case, into `tussenvoegsel` (empty when there is none).
    void SplitsAchternaam(std::string& achternaam, std::string& tussenvoegsel) const;
};

}  // namespace verwantis

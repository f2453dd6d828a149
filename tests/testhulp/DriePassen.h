// SPDX-License-Identifier: GPL-3.0-or-later
// The slots of a renumbered file worked out apart from the reader, the slow way: a pass to see
// whether the file must be renumbered, a pass over every header and family reference, and the
// slots given in order. The reader does all of it in one pass; tests and the fuzz target hold
// it against this.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "genealogy/GedcomLezer.h"
#include "genealogy/TekstDecoder.h"
#include "genealogy/TekstRegels.h"
#include "hulp/uFuncties.h"
#include "testhulp/TestHulp.h"

namespace verwantis::test {

// Every line of the text as the reader sees it: decoded, line ends settled, a UTF-8 byte order
// mark dropped. Empty for a text the reader refuses at once (NUL bytes in its first 4 KB).
inline std::vector<std::string> GedcomRegels(const std::string& bytes) {
    GeheugenBron bron(bytes);
    DecoderendeBron decoder(bron);
    RegelEindeBron regelEinden(decoder);
    RegelLezer lezer(regelEinden);
    const std::string_view begin = lezer.Voorproef(4096);
    if (begin.find('\0') != std::string_view::npos) {
        return {};
    }
    if (begin.starts_with("\xEF\xBB\xBF")) {
        lezer.SlaOver(3);
    }
    std::vector<std::string> regels;
    std::string_view regel;
    while (lezer.VolgendeRegel(regel)) {
        regels.emplace_back(Trim(regel));
    }
    return regels;
}

// The file's number of each slot (slot k in element k - 1) when the file is read renumbered;
// nothing when it keeps its own numbers. Individual record headers in file order first, then
// the numbers that family records name without a header, in order of first mention.
inline std::vector<std::string> DriePassenSlots(const std::string& bytes) {
    const std::vector<std::string> regels = GedcomRegels(bytes);
    const auto isKop = [](const std::string& r) {
        return !r.empty() && r.front() == '0' && r.find("@ INDI") != std::string::npos;
    };
    bool hernummeren = false;
    for (const std::string& r : regels) {
        hernummeren = hernummeren || (isKop(r) && HaalNummer(r) > MaxPersonen);
    }
    if (!hernummeren) {
        return {};
    }
    std::vector<std::string> slots;
    std::unordered_set<std::string> gezien;
    for (const std::string& r : regels) {
        if (isKop(r)) {
            const std::string cijfers = HaalCijfers(r);
            if (!cijfers.empty() && gezien.insert(cijfers).second) {
                slots.push_back(cijfers);
            }
        }
    }
    bool inGezin = false;
    for (const std::string& r : regels) {
        if (!r.empty() && r.front() == '0') {
            inGezin = r.find("@ INDI") == std::string::npos && r.find("@ FAM") != std::string::npos;
        } else if (inGezin && (r.starts_with("1 HUSB @") || r.starts_with("1 WIFE @") ||
                               r.starts_with("1 CHIL @"))) {
            const std::string cijfers = HaalCijfers(r);
            if (!cijfers.empty() && gezien.insert(cijfers).second) {
                slots.push_back(cijfers);
            }
        }
    }
    return slots;
}

// The file's numbers of the slots the reader gave, in the form of DriePassenSlots.
inline std::vector<std::string> GegevenSlots(const PersoonsNummers& nummers) {
    std::vector<std::string> slots;
    if (nummers.Hernummerd()) {
        for (std::int32_t slot = 1; slot <= nummers.Aantal(); ++slot) {
            slots.push_back(nummers.NummerTekst(slot));
        }
    }
    return slots;
}

}  // namespace verwantis::test

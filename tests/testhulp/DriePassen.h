// SPDX-License-Identifier: GPL-3.0-or-later
// The slots of a renumbered file worked out apart from the reader, the slow way: a pass to see
// whether the file must be renumbered, a pass over every header and family reference, and the
// slots given in order. The reader does all of it in one pass; tests and the fuzz target hold
// it against this.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
        regel = Trim(regel);
        // Byte order marks at a line's start, where two files were joined.
        const bool merk = regel.starts_with("\xEF\xBB\xBF");
        while (regel.starts_with("\xEF\xBB\xBF")) {
            regel.remove_prefix(3);
        }
        regels.emplace_back(merk ? Trim(regel) : regel);
    }
    return regels;
}

// The cross-reference of a line: from its first "@" to the next, both included; empty when
// there is none or it is "@@".
inline std::string VerwijzingVan(const std::string& regel) {
    const auto begin = regel.find('@');
    const auto eind = begin == std::string::npos ? begin : regel.find('@', begin + 1);
    return eind == std::string::npos || eind == begin + 1 ? std::string()
                                                          : regel.substr(begin, eind - begin + 1);
}

// The file's number of each slot (slot k in element k - 1) when the file is read renumbered;
// nothing when it keeps its own numbers. Individual record headers in file order first, then
// the numbers that family records name without a header, in order of first mention. A header
// whose number an earlier header has, both with a cross-reference and the two written
// otherwise, or a header with a cross-reference and no number, is a person known by its
// cross-reference, and makes the file renumbered.
inline std::vector<std::string> DriePassenSlots(const std::string& bytes) {
    const std::vector<std::string> regels = GedcomRegels(bytes);
    const auto isKop = [](const std::string& r) {
        return !r.empty() && r.front() == '0' && r.find("@ INDI") != std::string::npos;
    };
    // Each header's key: its number's digits, or its whole cross-reference; none for nothing.
    std::unordered_map<std::string, std::string> eersteVerwijzing;
    std::vector<std::string> sleutels;
    bool hernummeren = false;
    for (const std::string& r : regels) {
        if (!isKop(r)) {
            continue;
        }
        const std::string cijfers = HaalCijfers(r), verwijzing = VerwijzingVan(r);
        hernummeren = hernummeren || HaalNummer(r) > MaxPersonen;
        if (cijfers.empty()) {
            hernummeren = hernummeren || !verwijzing.empty();
            sleutels.push_back(verwijzing);
            continue;
        }
        const auto [eerste, nieuw] = eersteVerwijzing.emplace(cijfers, verwijzing);
        const bool ander = !nieuw && !verwijzing.empty() && !eerste->second.empty() &&
                           verwijzing != eerste->second;
        hernummeren = hernummeren || ander;
        sleutels.push_back(ander ? verwijzing : cijfers);
    }
    if (!hernummeren) {
        return {};
    }
    std::vector<std::string> slots;
    std::unordered_set<std::string> gezien;
    for (const std::string& sleutel : sleutels) {
        if (!sleutel.empty() && gezien.insert(sleutel).second) {
            slots.push_back(sleutel);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The GEDCOM reader: one pass over a file fills the name tables and the family link list, and
// tells a GedcomVolger the person list entries and its progress.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "genealogy/FamilieList.h"
#include "genealogy/GezinsGraaf.h"
#include "genealogy/Namen.h"
#include "genealogy/PersoonsNummers.h"
#include "genealogy/TekstRegels.h"
#include "genealogy/uInlezenBestanden.h"
#include "hulp/uFuncties.h"

namespace verwantis {

// What the reader tells while it reads a file, and nothing of any window: Geopend() once the
// file is open and the pass begins; per NAME line of an individual record Persoon(entry) and
// then Voortgang(text); per family record Voortgang(text); AnselNamen() when the header
// declares "1 CHAR ANSEL"; Gewist() when a load too large for the memory has emptied the tables
// again. What to show of it is the listener's own affair.
class GedcomVolger {
  public:
    virtual ~GedcomVolger() = default;
    virtual void Geopend() {}
    // A person list entry (display name, " #", the file's number), in file order.
    virtual void Persoon(std::string regel) = 0;
    virtual void Voortgang(std::string_view) {}
    // The names of this file are ANSEL, for showing them; the bytes stay as read.
    virtual void AnselNamen() {}
    // Every person told so far is gone.
    virtual void Gewist() {}
};

// Keeps the person list entries of the last load, in file order: all the command-line tool and
// the benchmarks need of a load (SorteerPersoonRegels puts them in the list's order).
class PersoonLijst : public GedcomVolger {
  public:
    std::vector<std::string> Regels;

    void Geopend() override { Regels.clear(); }
    void Persoon(std::string regel) override { Regels.push_back(std::move(regel)); }
    void Gewist() override { Regels.clear(); }
};

// What a load fills.
struct GedcomDoel {
    NaamTabellen& Namen;
    FamilieList& Familie;
    const VoorzetselLijst& Voorzetsels;
    // Which slot holds which of the file's numbers; the reader keeps its own when not given.
    PersoonsNummers* Nummers = nullptr;
    // At most this many persons in a renumbered file; more ends the load as too large for this
    // computer's memory. Lower only to try that end.
    std::int32_t MaxSlots = INT32_MAX - 2;
    // Makes the search's view of the links at the end of the load, so that the first search
    // costs what any later one does. A caller that never searches leaves it out: on a large
    // tree it costs tens of megabytes.
    bool VoorZoeken = true;
    // When given, also filled: the family graph of every family record (emptied first).
    GezinsGraaf* Graaf = nullptr;
};

// Opens a file for the reader; throws BestandsFout when it cannot.
using BronOpener = std::function<std::unique_ptr<Bron>(const std::string& bestandsNaam)>;

// Reads the GEDCOM file, in one pass, so that a pipe reads as a file does. UTF-16 and UTF-32
// text (by its byte order mark, or "0" as its first UTF-16 or UTF-32 character) is read as
// UTF-8; a text whose first line end is a CR alone has CR, LF and CR LF line ends (see
// RegelEindeBron). From the first individual record header numbered above 75000 on the file
// is read renumbered: slots for the individual records in file order, then for the numbers
// only family records name, in order of first mention (see PersoonsNummers), as many as the
// file needs; the entries and progress texts show the file's own numbers. True when the file
// was read to its end; false when it is plainly not a GEDCOM file (NUL bytes in the first 4 KB
// of its text, no line that starts with "0"). A file that cannot be opened or read throws
// BestandsFout (what was read stays; before Geopend when it cannot be opened). So does a
// file too large for the memory, or with more persons than MaxSlots: then the tables are left
// empty (and the listener told so). The tables are emptied before the file is opened.
bool LeesGedcomBestand(const std::string& bestandsNaam, GedcomDoel doel, GedcomVolger& volger);
bool LeesGedcomBestand(const std::string& bestandsNaam, GedcomDoel doel, GedcomVolger& volger,
                       const BronOpener& opener);

// The number of a cross-reference: every decimal digit from the first "@" on (the whole line
// when there is none). '0 @I0012@ INDI' gives 12; no digits give 0; too large saturates at
// 2147483647.
std::int32_t HaalNummer(std::string_view regel);

// A family record's links, written when the record ends: a node for each partner and child
// not yet in the list, each partner in the other's first free slot (OntbrekendePartner() for a
// missing one), the children in those slots, and every child's father and mother set to the
// husband and wife, also when one of them is 0. A husband or wife of 0 is no partner; a number
// above the list's Grens() gets no node (its links stay in the nodes of the others).
void SchrijfGezin(FamilieList& familie, std::int32_t man, std::int32_t vrouw,
                  const std::vector<std::int32_t>& kinderen);

// The core's order of the person list: byte by byte after A-Z to a-z; equal keys keep their
// order.
void SorteerPersoonRegels(std::vector<std::string>& regels);

}  // namespace verwantis

// The GEDCOM reader: one pass over a file fills the name tables, the person list entries and
// the family link list. Everything it does to the window goes through GedcomVenster.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "genealogy/FamilieList.h"
#include "genealogy/Namen.h"
#include "genealogy/TekstRegels.h"
#include "genealogy/uInlezenBestanden.h"
#include "uFuncties.h"

namespace verwantis {

// The window as the reader sees it. The calls come in exactly this order:
//   start: ToonBericht(""), ToonTijd(""), LeegPersoonLijst(), ZetSorteren(false),
//          LeegVerslagLijst(), LeegVelden(), ZetBestandsNaam(name), ZetTitel(caption),
//          Herteken(), [file opened], ZetZandloper(true)
//   pass:  VoegPersoonRegelToe(entry) and ToonBericht(progress) per NAME line,
//          ToonBericht(progress) per family record
//   end:   ZetZandloper(false), ZetSorteren(true), ToonTijd(time), Herteken(), FocusOpOpenen()
// When the file cannot be opened the start calls up to Herteken() are made and no more.
class GedcomVenster : public StatusBalk {
  public:
    virtual void LeegPersoonLijst() = 0;
    // Off while entries are added; switching it on sorts the entries once, now.
    virtual void ZetSorteren(bool aan) = 0;
    virtual void LeegVerslagLijst() = 0;
    // Empties the file name field and the two person fields.
    virtual void LeegVelden() = 0;
    virtual void ZetBestandsNaam(std::string_view naam) = 0;
    virtual void ZetTitel(std::string_view titel) = 0;
    // Repaints the window at once.
    virtual void Herteken() = 0;
    virtual void ZetZandloper(bool aan) = 0;
    virtual void VoegPersoonRegelToe(std::string regel) = 0;
    virtual void FocusOpOpenen() = 0;
};

// A window that keeps only the person list, sorted in the core's order when sorting is
// switched on: all the command-line tool and the benchmarks need of one.
class PersoonLijstVenster : public GedcomVenster {
  public:
    std::vector<std::string> Regels;

    void ToonBericht(std::string_view) override {}
    void ToonTijd(std::string_view) override {}
    void LeegPersoonLijst() override { Regels.clear(); }
    void ZetSorteren(bool aan) override;
    void LeegVerslagLijst() override {}
    void LeegVelden() override {}
    void ZetBestandsNaam(std::string_view) override {}
    void ZetTitel(std::string_view) override {}
    void Herteken() override {}
    void ZetZandloper(bool) override {}
    void VoegPersoonRegelToe(std::string regel) override { Regels.push_back(std::move(regel)); }
    void FocusOpOpenen() override {}
};

// What a load fills.
struct GedcomDoel {
    NaamTabellen& Namen;
    FamilieList& Familie;
    const VoorzetselLijst& Voorzetsels;
};

// Opens a file for the reader; throws BestandsFout when it cannot.
using BronOpener = std::function<std::unique_ptr<Bron>(const std::string& bestandsNaam)>;

// Reads the GEDCOM file. True when the file was read to its end; false when it is plainly
// not a GEDCOM file (a UTF-16/32 byte order mark, NUL bytes in its first 4 KB, no line that
// starts with "0") or holds an individual record numbered above 75000 (the pass stops there;
// what was read stays). A file that cannot be opened or read throws BestandsFout (after the
// end steps when the pass had begun).
bool LeesGedcomBestand(const std::string& bestandsNaam, GedcomDoel doel, GedcomVenster& venster);
bool LeesGedcomBestand(const std::string& bestandsNaam, GedcomDoel doel, GedcomVenster& venster,
                       const BronOpener& opener);

// The number of a cross-reference: every decimal digit from the first "@" on (the whole line
// when there is none). '0 @I0012@ INDI' gives 12; no digits give 0; too large saturates at
// 2147483647.
std::int32_t HaalNummer(std::string_view regel);

// A family record's links, written when the record ends: a node for each partner and child
// not yet in the list, each partner in the other's first free slot (GeenPartner for a missing
// one), the children in those slots, and every child's father and mother set to the husband
// and wife, also when one of them is 0. A husband or wife of 0 is no partner.
void SchrijfGezin(FamilieList& familie, std::int32_t man, std::int32_t vrouw,
                  const std::vector<std::int32_t>& kinderen);

// The core's order of the person list: byte by byte after A-Z to a-z; equal keys keep their
// order.
void SorteerPersoonRegels(std::vector<std::string>& regels);

}  // namespace verwantis

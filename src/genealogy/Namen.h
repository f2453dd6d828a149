// SPDX-License-Identifier: GPL-3.0-or-later
// The person name tables: given names, surname without prefix and prefix per person number,
// and the display name and person list entry formed from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace verwantis {

inline constexpr std::int32_t MaxPersonen = 75000;

// Texts indexed by person number from 1, as many as the file names; every element starts empty.
// The texts lie one after another in one block, each element holding only where its text is;
// the elements come in pages made when one of their elements is first written. So a table costs
// next to nothing until a file names its persons, and a name costs no allocation of its own.
class Namen {
  public:
    // An element as a place to write to.
    class Plaats {
      public:
        Plaats& operator=(std::string_view tekst) {
            tabel_.Zet(nummer_, tekst);
            return *this;
        }
        void clear() { tabel_.Zet(nummer_, {}); }
        bool empty() const { return std::as_const(tabel_)[nummer_].empty(); }
        operator std::string_view() const { return std::as_const(tabel_)[nummer_]; }

      private:
        friend class Namen;
        Plaats(Namen& tabel, std::int32_t nummer) : tabel_(tabel), nummer_(nummer) {}
        Namen& tabel_;
        std::int32_t nummer_;
    };

    Plaats operator[](std::int32_t nummer) { return {*this, nummer}; }
    // Valid until the table is next written.
    std::string_view operator[](std::int32_t nummer) const {
        const auto index = static_cast<std::size_t>(nummer) - 1;
        if (nummer < 1 || index / PaginaGrootte >= paginas_.size()) {
            return {};
        }
        const std::unique_ptr<Element[]>& pagina = paginas_[index / PaginaGrootte];
        if (!pagina) {
            return {};
        }
        const Element& e = pagina[index % PaginaGrootte];
        return {tekst_.data() + e.begin, e.lengte};
    }
    void Zet(std::int32_t nummer, std::string_view tekst);
    // The bytes the block holds: every element's text, and places that texts written over
    // have left behind.
    std::size_t BlokGrootte() const { return tekst_.size(); }

  private:
    struct Element {
        std::uint32_t begin;
        std::uint32_t lengte;
    };
    static constexpr std::size_t PaginaGrootte = 256;
    // Left-behind places up to this size are never worth making the block again for.
    static constexpr std::size_t MinVrij = std::size_t{1} << 16;

    // Makes the block again with only the elements' texts, in element order.
    void MaakBlokOpnieuw();

    // Grows to the highest page written.
    std::vector<std::unique_ptr<Element[]>> paginas_;
    std::string tekst_;       // every element's text, one after another
    std::size_t levend_ = 0;  // the sum of the elements' lengths
};

// A person's sex as the file's "1 SEX" line gives it: M, F, anything else or none unknown.
enum class Geslacht : std::uint8_t { Onbekend, Man, Vrouw };

// The sex of each person number from 1, unknown until written. One byte per person up to the
// highest number written.
class GeslachtTabel {
  public:
    Geslacht operator[](std::int32_t nummer) const {
        const auto index = static_cast<std::size_t>(nummer) - 1;
        return nummer >= 1 && index < waarden_.size() ? waarden_[index] : Geslacht::Onbekend;
    }
    void Zet(std::int32_t nummer, Geslacht geslacht);

  private:
    std::vector<Geslacht> waarden_;
};

// The years of birth and death of each person number from 1, as the "2 DATE" lines under a
// person's "1 BIRT" and "1 DEAT" give them; 0 where none is written. Two 16-bit years per person
// up to the highest number written, so a tree of a million persons costs 4 MB.
class JarenTabel {
  public:
    struct Jaren {
        std::int16_t Geboorte = 0;
        std::int16_t Overlijden = 0;
    };
    Jaren operator[](std::int32_t nummer) const {
        const auto index = static_cast<std::size_t>(nummer) - 1;
        return nummer >= 1 && index < waarden_.size() ? waarden_[index] : Jaren{};
    }
    // Writes the year of one event (0 writes none); throws std::out_of_range below 1.
    void ZetGeboorte(std::int32_t nummer, std::int16_t jaar);
    void ZetOverlijden(std::int32_t nummer, std::int16_t jaar);

  private:
    Jaren* Plaats(std::int32_t nummer, std::int16_t jaar);
    std::vector<Jaren> waarden_;
};

// The year a GEDCOM date's value names: its first number of three or four digits standing as
// a word of its own ("12 MAR 1890", "ABT 1890", "BET 1890 AND 1900", "1699/00" give 1890, 1890,
// 1890, 1699); 0 when it names none, as in "12 MAR" or "(onbekend)".
std::int16_t JaarUitDatum(std::string_view datum);

// The sex a "1 SEX" line's value stands for (the value trimmed; "M" and "F" in either case).
Geslacht GeslachtUitWaarde(std::string_view waarde);

// A number of the file's own numbering that has its own slot (1..75000).
inline bool IsPersoonsNummer(std::int32_t nummer) {
    return nummer >= 1 && nummer <= MaxPersonen;
}

// The three tables, created and released together, and whether a load has made them.
struct NaamTabellen {
    std::unique_ptr<Namen> Achternamen;
    std::unique_ptr<Namen> Voornamen;
    std::unique_ptr<Namen> Tussenvoegsels;
    // Beside the names, made and released with them; shown nowhere but in a named relation.
    std::unique_ptr<GeslachtTabel> Geslachten;
    // The same for the years of birth and death; shown only in a chart of a relation.
    std::unique_ptr<JarenTabel> Jaren;
    bool BestandGeladen = false;

    // Releases existing tables when BestandGeladen, sets it, and makes three empty tables (and
    // an empty sex table and year table).
    void MaakTabellen();
    // Only when BestandGeladen: releases the three tables (BestandGeladen stays true).
    void GeefTabellenVrij();
    bool Bestaan() const { return Achternamen != nullptr; }

    // Surname first, then given names, then prefix; "onbekend" when nothing is known, when
    // the tables do not exist or the number is no slot of theirs.
    std::string WeergaveNaam(std::int32_t nummer) const;
    // None when the tables do not exist.
    JarenTabel::Jaren JarenVan(std::int32_t nummer) const {
        return Jaren ? (*Jaren)[nummer] : JarenTabel::Jaren{};
    }
    // Unknown when the tables do not exist.
    Geslacht GeslachtVan(std::int32_t nummer) const {
        return Geslachten ? (*Geslachten)[nummer] : Geslacht::Onbekend;
    }
    // WeergaveNaam, " #", and the number: 'Berg, Jan van den #12'.
    std::string PersoonsRegel(std::int32_t nummer) const;
    // The same with the number as the file writes it (a renumbered file shows its own).
    std::string PersoonsRegel(std::int32_t nummer, std::string_view nummerTekst) const;

  private:
    // WeergaveNaam followed by `hekje` and `cijfers`.
    std::string NaamMet(std::int32_t nummer, std::string_view hekje,
                        std::string_view cijfers) const;
};

// The person number of a person list entry: the digits after the last "#"; 0 when there is
// no "#", nothing follows it, or what follows is no number. Reading the last "#" lets a
// name that itself holds "#" still read back to its own number.
std::int32_t NummerUitRegel(std::string_view regel);

}  // namespace verwantis

// The person name tables: given names, surname without prefix and prefix per person number,
// and the display name and person list entry formed from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace verwantis {

inline constexpr std::int32_t MaxPersonen = 75000;

// 75000 strings, indexed by person number 1 to 75000; every element starts empty.
class Namen {
  public:
    Namen() : elementen_(MaxPersonen) {}
    std::string& operator[](std::int32_t nummer) { return elementen_[nummer - 1]; }
    const std::string& operator[](std::int32_t nummer) const { return elementen_[nummer - 1]; }

  private:
    std::vector<std::string> elementen_;
};

inline bool IsPersoonsNummer(std::int32_t nummer) {
    return nummer >= 1 && nummer <= MaxPersonen;
}

// The three tables, created and released together, and whether a load has made them.
struct NaamTabellen {
    std::unique_ptr<Namen> Achternamen;
    std::unique_ptr<Namen> Voornamen;
    std::unique_ptr<Namen> Tussenvoegsels;
    bool BestandGeladen = false;

    // Releases existing tables when BestandGeladen, sets it, and makes three empty tables.
    void MaakTabellen();
    // Only when BestandGeladen: releases the three tables (BestandGeladen stays true).
    void GeefTabellenVrij();
    bool Bestaan() const { return Achternamen != nullptr; }

    // Surname first, then given names, then prefix; "onbekend" when nothing is known, when
    // the tables do not exist or the number lies outside 1..75000.
    std::string WeergaveNaam(std::int32_t nummer) const;
    // WeergaveNaam, " #", and the number: 'Berg, Jan van den #12'.
    std::string PersoonsRegel(std::int32_t nummer) const;
};

// The person number of a person list entry: the digits after the last "#"; 0 when there is
// no "#", nothing follows it, or what follows is no number. Reading the last "#" lets a
// name that itself holds "#" still read back to its own number.
std::int32_t NummerUitRegel(std::string_view regel);

}  // namespace verwantis

// The person name tables: given names, surname without prefix and prefix per person number,
// and the display name and person list entry formed from them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace verwantis {

inline constexpr std::int32_t MaxPersonen = 75000;

// 75000 strings, indexed by person number 1 to 75000; every element starts empty. The elements
// come in pages made when one of their elements is first written, so a table costs next to
// nothing until a file names its persons: an empty or small file loads at once.
class Namen {
  public:
    std::string& operator[](std::int32_t nummer) {
        const auto index = static_cast<std::size_t>(nummer - 1);
        std::unique_ptr<std::string[]>& pagina = paginas_[index / PaginaGrootte];
        if (!pagina) {
            pagina = std::make_unique<std::string[]>(PaginaGrootte);
        }
        return pagina[index % PaginaGrootte];
    }
    const std::string& operator[](std::int32_t nummer) const {
        const auto index = static_cast<std::size_t>(nummer - 1);
        const std::unique_ptr<std::string[]>& pagina = paginas_[index / PaginaGrootte];
        return pagina ? pagina[index % PaginaGrootte] : Leeg();
    }

  private:
    static constexpr std::size_t PaginaGrootte = 256;
    static const std::string& Leeg();

    std::array<std::unique_ptr<std::string[]>, (MaxPersonen + PaginaGrootte - 1) / PaginaGrootte>
        paginas_;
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

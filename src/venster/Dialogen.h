// SPDX-License-Identifier: GPL-3.0-or-later
// The Help and Info dialogs without their toolkit: the Help text and places, the Info dialog's
// labels, the records they show and the steps of its brand animation.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "venster/Indeling.h"

namespace verwantis {

// Help: the twenty lines of instructions, shown in a disabled box that never scrolls. The box
// was made for "MS Sans Serif"; a wider stand-in font widens the box and the dialog by what
// the widest line needs (HelpExtraBreedte), keeping every height and the other places.
std::span<const char* const> HelpRegels();
inline constexpr const char* HelpTitel = "Help";
inline constexpr const char* HelpKop = "Uitleg bij dit programma :";
inline constexpr Grootte HelpGrootte{457, 314};
inline constexpr Rechthoek HelpKopPlaats{12, 12, 0, 0};
inline constexpr Rechthoek HelpTekstPlaats{12, 30, 432, 268};
inline constexpr Rechthoek HelpSluitenPlaats{369, 3, 75, 25};
// What the box must grow for its widest line (pixels) with this margin and frame around it.
int HelpExtraBreedte(int breedsteRegel, int documentMarge, int kaderBreedte);

// Info: fixed size, no close box; only "Sluiten" ends it.
inline constexpr const char* InfoTitel = "Informatie";
inline constexpr Grootte InfoGrootte{184, 287};

struct Kleur {
    std::uint8_t Rood, Groen, Blauw;
    bool operator==(const Kleur&) const = default;
};

// One label of the Info dialog: its panel, place, text before the records are read, and font.
enum class InfoPaneel : std::uint8_t { Programma, CopyRight, Mmv };
struct InfoLabel {
    const char* Naam;
    InfoPaneel Paneel;
    Rechthoek Plaats;
    const char* Tekst;  // UTF-8; empty where only the records fill it
    int LetterHoogte;   // pixels
    bool Vet;
};
std::span<const InfoLabel> InfoLabels();

struct InfoPaneelOntwerp {
    const char* Naam;
    InfoPaneel Paneel;
    Rechthoek Plaats;
};
std::span<const InfoPaneelOntwerp> InfoPanelen();
inline constexpr Rechthoek InfoSluitenPlaats{45, 252, 99, 27};

// The brand before its first activation, in "Garamond" 37 pixels italic, below the panel's
// visible part.
inline constexpr Rechthoek MerkOntwerpPlaats{8, 125, 155, 36};
inline constexpr int MerkOntwerpLetterHoogte = 37;

// The eight record-fed labels in the order they are read and set.
enum InfoTekst : std::uint8_t {
    ProgrammaNaam,
    VersieNummer,
    VersieDatum,
    Naam,
    Adres,
    Woonplaats,
    Telefoon,
    Software,
    AantalInfoTeksten
};
inline constexpr std::array<const char*, AantalInfoTeksten> InfoTekstLabels{
    "lblProgrammaNaam", "lblVersieNummer", "lblVersieDatum", "lblNaam",
    "lblAdres",         "lblWoonplaats",   "lblTelefoon",    "lblSoftware"};
// Reads the product and maker records afresh, through one reader, and gives the eight texts
// as shown (UTF-8). A missing value gives an empty text.
std::array<std::string, AantalInfoTeksten> LeesInfoTeksten();

// The brand slides up into view at every activation: placed, given its font and teal colour,
// moved up Stappen times by Stap pixels with the whole dialog repainted and a pause after
// each, then turned blue.
struct MerkAnimatie {
    static constexpr Rechthoek Begin{6, 127, 159, 33};
    static constexpr const char* Lettertype = "Comic Sans MS";
    static constexpr int Punten = 21;  // bold and italic
    static constexpr Kleur Onderweg{0, 128, 128};
    static constexpr Kleur Aangekomen{0, 0, 255};
    static constexpr int Stappen = 15;
    static constexpr int Stap = 3;
    static constexpr int PauzeMs = 20;
    // Where the brand stands after `stap` steps (0 to Stappen).
    static constexpr Rechthoek Na(int stap) {
        return {Begin.Links, Begin.Boven - stap * Stap, Begin.Breedte, Begin.Hoogte};
    }
};

}  // namespace verwantis

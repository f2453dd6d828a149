// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs without their toolkit: the Help text and places, the Info dialog's labels, the
// records they show and the steps of its brand animation, and the desktop's file dialogs' texts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "venster/Indeling.h"

namespace verwantis {

// The desktop's file dialogs: their captions, the save dialog's also heading the question
// asked before a file is replaced, which follows the file's name.
inline constexpr const char* OpenenTitel = "Openen GedCombestand";
inline constexpr const char* OpslaanTitel = "Opslaan Tekstbestand";
inline constexpr const char* VervangVraagNaNaam = " bestaat al.\nWilt u het vervangen?";

// The one button of both dialogs, which closes it.
inline constexpr const char* SluitenTekst = "Sluiten";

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
// The dialog's size and the places that move with the box, once its lines are measured.
struct HelpSchikking {
    Grootte Dialoog;
    Rechthoek Tekst;
    Rechthoek Sluiten;
    int Extra = 0;  // what the box and the dialog grew
};
// `regelBreedte` gives a line's width (pixels, in the box's font); the margin and frame are the
// box's, as HelpExtraBreedte takes them.
HelpSchikking SchikHelp(const std::function<int(const char* regel)>& regelBreedte,
                        int documentMarge, int kaderBreedte);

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
inline constexpr const char* MerkOntwerpTekst = "Kestrova";
inline constexpr const char* MerkOntwerpLettertype = "Garamond";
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

// What the Info dialog's activation asks of its toolkit.
class InfoScherm {
  public:
    virtual ~InfoScherm() = default;
    // One of the eight record-fed labels (UTF-8).
    virtual void ZetInfoTekst(InfoTekst label, std::string_view tekst) = 0;
    virtual void PlaatsMerk(Rechthoek plaats) = 0;
    // The brand's font during and after the animation: MerkAnimatie's face and points.
    virtual void ZetMerkLettertype() = 0;
    // The brand's text colour from its next paint on.
    virtual void KleurMerk(Kleur kleur) = 0;
    // Paints the whole dialog, or only the brand, at once, before returning.
    virtual void Herteken(bool alleenMerk) = 0;
    virtual void Wacht(int milliseconden) = 0;
};

// The activation: the records read afresh into the labels, then the brand's slide, with
// `pauzeMs` after each step.
void ActiveerInfo(InfoScherm& scherm, int pauzeMs = MerkAnimatie::PauzeMs);

}  // namespace verwantis

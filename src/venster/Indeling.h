// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' layout as data: every control with its kind, caption and place, the tab order,
// the popup menu with its keys, and the arithmetic of resizing, the splitter and the status
// bar. A toolkit builds its controls from these tables and places them by these functions.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace verwantis {

struct Rechthoek {
    int Links = 0;
    int Boven = 0;
    int Breedte = 0;
    int Hoogte = 0;
    bool operator==(const Rechthoek&) const = default;
};

struct Grootte {
    int Breedte = 0;
    int Hoogte = 0;
    bool operator==(const Grootte&) const = default;
};

// The main window's controls that the program speaks to by name.
enum class Besturing : std::uint8_t {
    Venster,  // the window itself; its text is the caption
    lblOpenGedCombestand,
    edtOpenGedCombestand,
    bbtnOpenGedCombestand,
    lblRelatieVanPersoon,
    edtRelatieVanPersoon,
    bbtnRelatieVanPersoon,
    lblMetPersoon,
    edtMetPersoon,
    bbtnMetPersoon,
    bbtnUitvoeren,
    lblOpslaanInTekstbestand,
    edtOpslaanInTekstbestand,
    bbtnOpslaanInTekstbestand,
    bbtnAfsluiten,
    lbxGedComBestand,
    lbxTekstBestand,
    edtVerwantschap,  // the named relation, under the report
    sbrVerwantis,
};

enum class BesturingSoort : std::uint8_t { Label, Veld, Knop };

// A control of the left column. Labels size themselves to their caption from their top left
// corner; fields are disabled and only show what the program puts there; buttons have their
// caption in the window font made bold and are never the default button.
struct ControleOntwerp {
    Besturing Id;
    const char* Naam;
    BesturingSoort Soort;
    const char* Tekst;  // UTF-8
    Rechthoek Plaats;   // inside the column
};

std::span<const ControleOntwerp> KolomBesturingen();

// The focus goes through the person list, the report, then the column's buttons; the disabled
// fields are skipped.
std::span<const Besturing> TabVolgorde();

// The popup menu of the whole window, in order; a separator has no caption. Each key works
// from every control of the window without opening the menu.
enum class MenuOpdracht : std::uint8_t { Geen, Help, Email, Homepagina, Info, Schema };
struct MenuItem {
    const char* Naam;
    const char* Tekst;  // nullptr for a separator
    int FunctieToets;   // 1 for F1, ...; 0 for a separator
    MenuOpdracht Opdracht;
};
std::span<const MenuItem> MenuItems();

// The main window as designed: a client area of 760 x 566 inside an outer size of 768 x 600.
inline constexpr Grootte OntwerpGrootte{760, 566};
inline constexpr Grootte OntwerpBuitenGrootte{768, 600};
inline constexpr int KolomBreedte = 241;
inline constexpr int StatusBalkHoogte = 30;
inline constexpr int SplitterHoogte = 3;
inline constexpr int SplitterMinimum = 30;
inline constexpr int OntwerpPersoonLijstHoogte = 300;
inline constexpr int AfsluitenMarge = 9;  // below "Afsluiten", whatever the window's height
// The line under the report that names the relation: one line of text, as high as a field.
inline constexpr int VerwantschapHoogte = 21;

// Where every part of the main window goes for a client area of this size, with the person
// list's panel `hoogteBoven` high (as the splitter left it), or lower where the report would
// keep less than SplitterMinimum: the windows keep that height as the splitter's new place. The
// column's own controls are placed by KolomPlaats. The report list and the line that names the
// relation share the report panel inside its bevel: the line at its bottom, read-only, the list
// above it; in a panel too low for both the line keeps its height first.
struct HoofdvensterSchikking {
    Rechthoek pnlVerwantis, pnlGegevens, pnlUitvoer, pnlGedComBestand, splUitvoer, pnlTekstBestand,
        pnlStatusbar, sbrVerwantis;
    Rechthoek lbxTekstBestand, edtVerwantschap;  // inside pnlTekstBestand
};
HoofdvensterSchikking SchikHoofdvenster(Grootte client, int hoogteBoven);

// Where a control of the left column stands in a column `kolomHoogte` high ("Afsluiten" of
// `afsluitenHoogte`): as designed while everything fits, "Afsluiten" 9 pixels above the
// column's bottom. A shorter column first closes the two wide gaps (below "Openen" and below
// "Uitvoeren") down to 9 pixels, then puts "Afsluiten" beside "Opslaan", so that every button
// stays within reach on a small screen or at a large scale. The size is the table's.
Rechthoek KolomPlaats(const ControleOntwerp& besturing, int kolomHoogte, int afsluitenHoogte);

// The smallest client area the windows shrink to: the column whole at its tightest (both gaps
// closed, "Afsluiten" beside "Opslaan") above the status bar, and the lists beside it at least
// MinimaleLijstBreedte wide, so that no control vanishes off the window.
inline constexpr int MinimaleLijstBreedte = 120;
Grootte MinimaleClientGrootte();

// The window on a screen whose free area is `vrij`: its designed outer size, made smaller
// where the area is smaller, centred in the area. `kader` is what the frame adds to the client
// area. Client is the size for the client area, Buiten the frame's place on the screen.
struct VensterPlaats {
    Rechthoek Buiten;
    Grootte Client;
};
VensterPlaats PlaatsVenster(Rechthoek vrij, Grootte kader);

// The person list panel's height for a window whose lists' part is `lijstenHoogte` high: as
// designed, or its designed share of a smaller part, so the report keeps room too.
int BeginPersoonLijstHoogte(int lijstenHoogte);

// The person list panel's height after a drag of the splitter by `verschuiving` pixels from
// `beginHoogte`, in a part `ruimte` high: between the minimum and what leaves the report the
// minimum; a height at or below the minimum closes the panel (0).
int SplitterNieuweHoogte(int beginHoogte, int verschuiving, int ruimte, int splitterHoogte,
                         int minimum = SplitterMinimum);

// The status bar's message panel takes three quarters of its width, the time panel the rest.
std::array<int, 2> PaneelBreedtes(int balkBreedte);
// The panels as designed, before the first activation sets them.
inline constexpr std::array<int, 2> OntwerpPaneelBreedtes{630, 201};
// The panels' texts as designed, before anything is shown; an empty text puts them back.
inline constexpr std::array<const char*, 2> OntwerpPaneelTeksten{"berichten", "(dd:uu:mm:ss)"};
// What a panel shows for a text given to ToonBericht / ToonTijd: two blanks and the text, or
// two blanks and the designed text for an empty one.
std::string BerichtPaneelTekst(std::string_view tekst);
std::string TijdPaneelTekst(std::string_view tekst);

}  // namespace verwantis

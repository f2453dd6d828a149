// SPDX-License-Identifier: GPL-3.0-or-later
// What every window of the Windows program shares: text conversion at the edge, the scale of
// the layout for the screen's DPI, the fonts, readable disabled text and the keys that work
// the way Windows users expect (Tab, Return or Enter on the focused button).
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "venster/Indeling.h"

namespace verwantis {

// The program's texts are UTF-8; Windows controls take UTF-16.
std::wstring Breed(std::string_view utf8);
std::string Utf8(std::wstring_view tekst);
// A file name from Windows (a dialog, a drop, the command line) as the bytes the core opens
// files by: the ANSI code page's, which the manifest makes UTF-8, so every name survives.
std::string BestandsBytes(std::wstring_view naam);
// The arguments of a command line after the program's name, as such bytes.
std::vector<std::string> ArgumentenUit(const wchar_t* opdrachtRegel);
// A control's text as UTF-8.
std::string LeesTekst(HWND besturing);

// Controls carry the names the tables give them, so that tests and tools find them by name.
// `naam` must outlive the control (the tables' names do).
void ZetNaam(HWND besturing, const char* naam);
const char* NaamVan(HWND besturing);
// The control of that name below `ouder`, at any depth; nullptr when there is none.
HWND ZoekBesturing(HWND ouder, std::string_view naam);

// The layout is designed in pixels at 96 DPI; every place and size goes through one scale.
class Schaal {
  public:
    explicit Schaal(UINT dpi = 96) : dpi_(dpi ? dpi : 96) {}
    UINT Dpi() const { return dpi_; }
    int Scherm(int ontwerp) const { return MulDiv(ontwerp, static_cast<int>(dpi_), 96); }
    int Ontwerp(int scherm) const { return MulDiv(scherm, 96, static_cast<int>(dpi_)); }
    RECT Scherm(const Rechthoek& r) const {
        return {Scherm(r.Links), Scherm(r.Boven), Scherm(r.Links + r.Breedte),
                Scherm(r.Boven + r.Hoogte)};
    }

  private:
    UINT dpi_;
};
UINT DpiVan(HWND venster);
void Plaats(HWND besturing, const Schaal& schaal, const Rechthoek& r);

// One child control as the program makes it. Every member has its default, so a description
// names only what it sets: {.Klasse = L"BUTTON", .Tekst = L"Sluiten", ...}.
struct BesturingBeschrijving {
    const wchar_t* Klasse = L"STATIC";
    std::wstring Tekst{};
    DWORD Stijl = 0;  // WS_CHILD and WS_VISIBLE come with every control
    DWORD ExStijl = 0;
    int Id = 0;
    const char* Naam = nullptr;         // for ZetNaam; none leaves the control unnamed
    std::optional<Rechthoek> Plaats{};  // designed pixels; none leaves it to the layout
    HFONT Lettertype = nullptr;         // none keeps the class's own
};
// Makes the control below `ouder`, placed at the scale given, with its font and name.
HWND MaakBesturingselement(HWND ouder, const BesturingBeschrijving& b,
                           const Schaal& schaal = Schaal());

// A font `pixels` high at 96 DPI, scaled.
HFONT MaakLettertype(const Schaal& schaal, const wchar_t* naam, int pixels, bool vet = false,
                     bool cursief = false);
// The window font: "MS Sans Serif", 11 pixels.
inline constexpr const wchar_t* VensterLettertypeNaam = L"MS Sans Serif";

// The colour for disabled text that reads against the window's and the buttons' backgrounds.
COLORREF LeesbareUitgeschakeldKleur();
// A disabled edit box paints its text in the system's grey, which on many themes reads badly
// (128 grey on 240 grey is 3.5:1). The box stays disabled (no focus, no typing); only its
// painting is taken over: the text from its first character in the readable colour.
void LaatLeesbaarTekenen(HWND veld, bool meerRegels);

// Handles the keys of a window that is not a dialog as a dialog would: Tab and arrows move the
// focus, Return or Enter press the focused button (none is a default button). True when the
// message was used.
bool VerwerkDialoogToets(HWND venster, MSG& bericht);

// A list row as drawn `breedte` pixels wide with the font selected into `dc`: whole when it
// fits, else its name cut short with "..." before `nummer` (its " #number"), which stays whole.
std::wstring RijMetNummer(HDC dc, const std::wstring& tekst, const std::wstring& nummer,
                          int breedte);

}  // namespace verwantis

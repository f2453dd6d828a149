// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's tables and its layout arithmetic.
#include "venster/Indeling.h"

#include <algorithm>

namespace verwantis {

namespace {

using enum Besturing;

// Places are relative to the column's top left corner, at the designed height. KolomPlaats sorts
// the rows into groups by their Boven alone: from 120 on a row belongs to the second group, from
// 267 on to the third, so moving a row across one of these bounds changes how it shifts in a short
// column. For bbtnAfsluiten the Boven given here is not used, since KolomPlaats derives it from
// the column's height.
constexpr ControleOntwerp Kolom[] = {
    {lblOpenGedCombestand,
     "lblOpenGedCombestand",
     BesturingSoort::Label,
     "open GedCombestand :",
     {9, 9, 0, 0}},
    {edtOpenGedCombestand, "edtOpenGedCombestand", BesturingSoort::Veld, "", {9, 27, 222, 21}},
    {bbtnOpenGedCombestand,
     "bbtnOpenGedCombestand",
     BesturingSoort::Knop,
     "Openen",
     {9, 54, 75, 25}},
    {lblRelatieVanPersoon,
     "lblRelatieVanPersoon",
     BesturingSoort::Label,
     "relatie van persoon :",
     {9, 120, 0, 0}},
    {edtRelatieVanPersoon, "edtRelatieVanPersoon", BesturingSoort::Veld, "", {9, 135, 189, 21}},
    {bbtnRelatieVanPersoon,
     "bbtnRelatieVanPersoon",
     BesturingSoort::Knop,
     "...",
     {207, 134, 25, 25}},
    {lblMetPersoon, "lblMetPersoon", BesturingSoort::Label, "met persoon :", {9, 159, 0, 0}},
    {edtMetPersoon, "edtMetPersoon", BesturingSoort::Veld, "", {9, 174, 189, 21}},
    {bbtnMetPersoon, "bbtnMetPersoon", BesturingSoort::Knop, "...", {207, 173, 25, 25}},
    {bbtnUitvoeren, "bbtnUitvoeren", BesturingSoort::Knop, "Uitvoeren", {9, 201, 75, 25}},
    {lblOpslaanInTekstbestand,
     "lblOpslaanInTekstbestand",
     BesturingSoort::Label,
     "opslaan in tekstbestand :",
     {9, 267, 0, 0}},
    {edtOpslaanInTekstbestand,
     "edtOpslaanInTekstbestand",
     BesturingSoort::Veld,
     "",
     {9, 285, 222, 21}},
    {bbtnOpslaanInTekstbestand,
     "bbtnOpslaanInTekstbestand",
     BesturingSoort::Knop,
     "Opslaan",
     {9, 312, 75, 25}},
    {bbtnAfsluiten, "bbtnAfsluiten", BesturingSoort::Knop, "Afsluiten", {9, 502, 75, 25}},
};

// This is not the order from top to bottom: "Uitvoeren" and "Afsluiten" come before "Openen". The
// relation line edtVerwantschap is left out as well.
constexpr Besturing Tab[] = {
    lbxGedComBestand,      lbxTekstBestand,           bbtnUitvoeren,         bbtnAfsluiten,
    bbtnOpenGedCombestand, bbtnOpslaanInTekstbestand, bbtnRelatieVanPersoon, bbtnMetPersoon};

constexpr MenuItem Menu[] = {
    {"pmnuVerwantisHelp", "Help", 1, MenuOpdracht::Help},
    {"pmnuVerwantisLijn01", nullptr, 0, MenuOpdracht::Geen},
    // F2 was free: F1 and F10 to F12 are the original commands'.
    {"pmnuVerwantisSchema", "Schema", 2, MenuOpdracht::Schema},
    {"pmnuVerwantisLijn03", nullptr, 0, MenuOpdracht::Geen},
    {"pmnuVerwantisEmail", "Email", 10, MenuOpdracht::Email},
    {"pmnuVerwantisHomepagina", "Homepagina", 11, MenuOpdracht::Homepagina},
    {"pmnuVerwantisLijn02", nullptr, 0, MenuOpdracht::Geen},
    {"pmnuVerwantisInfo", "Info", 12, MenuOpdracht::Info},
};

}  // namespace

// The span looks into a constant table with static storage, so a caller may keep it for the whole
// run.
std::span<const ControleOntwerp> KolomBesturingen() {
    return Kolom;
}

std::span<const Besturing> TabVolgorde() {
    return Tab;
}

std::span<const MenuItem> MenuItems() {
    return Menu;
}

// Each rectangle is relative to the panel that holds it, which is why pnlGedComBestand starts at 0
// and not at KolomBreedte. For 760 x 566 with hoogteBoven 300, the part above the status bar is
// 536 high, the lists are 519 wide and the report panel gets 536 - 300 - 3 = 233.
HoofdvensterSchikking SchikHoofdvenster(Grootte client, int hoogteBoven) {
    const int w = client.Breedte;
    const int h = client.Hoogte;
    HoofdvensterSchikking s;
    s.pnlStatusbar = {0, h - StatusBalkHoogte, w, StatusBalkHoogte};
    s.sbrVerwantis = {0, 0, w, StatusBalkHoogte};
    // A client area lower than the status bar would give a negative height here; the panels become
    // 0 high instead.
    const int boven = std::max(0, h - StatusBalkHoogte);
    s.pnlVerwantis = {0, 0, w, boven};
    s.pnlGegevens = {0, 0, KolomBreedte, boven};
    s.pnlUitvoer = {KolomBreedte, 0, std::max(0, w - KolomBreedte), boven};
    const int uw = s.pnlUitvoer.Breedte;
    // A lower window takes its height from the person list, not from the report below it: the
    // splitter moves up so that the report keeps its minimum above the status bar.
    hoogteBoven = std::min(hoogteBoven, std::max(0, boven - SplitterHoogte - SplitterMinimum));
    s.pnlGedComBestand = {0, 0, uw, hoogteBoven};
    s.splUitvoer = {0, hoogteBoven, uw, SplitterHoogte};
    s.pnlTekstBestand = {0, hoogteBoven + SplitterHoogte, uw,
                         std::max(0, boven - hoogteBoven - SplitterHoogte)};
    constexpr int Rand = 1;  // the report panel's bevel
    const int binnenBreedte = std::max(0, uw - 2 * Rand);
    const int binnenHoogte = std::max(0, s.pnlTekstBestand.Hoogte - 2 * Rand);
    // With 28 pixels inside the bevel the line takes 21 and the list 7; below 21 the line takes
    // all there is and the list gets 0.
    const int regel = std::min(VerwantschapHoogte, binnenHoogte);
    s.lbxTekstBestand = {Rand, Rand, binnenBreedte, binnenHoogte - regel};
    s.edtVerwantschap = {Rand, Rand + binnenHoogte - regel, binnenBreedte, regel};
    return s;
}

namespace {
// These bounds repeat numbers from Kolom (54 + 25 = 79, 201 + 25 = 226) and must change together
// with its rows.
constexpr int OpenenOnder = 79;      // the bottom of "Openen"
constexpr int TweedeGroep = 120;     // "relatie van persoon :" and what follows it
constexpr int UitvoerenOnder = 226;  // the bottom of "Uitvoeren"
constexpr int DerdeGroep = 267;      // "opslaan in tekstbestand :" and what follows it
constexpr Rechthoek Opslaan{9, 312, 75, 25};
}  // namespace

Grootte MinimaleClientGrootte() {
    const int gaten = (TweedeGroep - OpenenOnder - AfsluitenMarge) +
                      (DerdeGroep - UitvoerenOnder - AfsluitenMarge);
    // Both gaps give up 32 pixels, so "Opslaan" rises from 312 to 248 and the column needs 248 +
    // 25 + 9 = 282. With the status bar the result is 361 x 312.
    const int kolom = Opslaan.Boven - gaten + Opslaan.Hoogte + AfsluitenMarge;
    return {KolomBreedte + MinimaleLijstBreedte, kolom + StatusBalkHoogte};
}

Rechthoek KolomPlaats(const ControleOntwerp& besturing, int kolomHoogte, int afsluitenHoogte) {
    // The height at which nothing has to move: with "Afsluiten" 25 high that is 312 + 25 + 18 + 25
    // = 380.
    const int nodig = Opslaan.Boven + Opslaan.Hoogte + 2 * AfsluitenMarge + afsluitenHoogte;
    const int tekort = std::max(0, nodig - kolomHoogte);
    const int eersteGat = TweedeGroep - OpenenOnder - AfsluitenMarge;
    const int tweedeGat = DerdeGroep - UitvoerenOnder - AfsluitenMarge;
    const int tweedeOmhoog = std::min(tekort, eersteGat);
    // The third group rises with the second and then closes its own gap. In a column of 340 the
    // shortage is 40: the second group moves up 32, the third 40.
    const int derdeOmhoog = tweedeOmhoog + std::min(tekort - tweedeOmhoog, tweedeGat);
    Rechthoek plaats = besturing.Plaats;
    if (besturing.Id == Besturing::bbtnAfsluiten) {
        const int opslaanOnder = Opslaan.Boven - derdeOmhoog + Opslaan.Hoogte;
        plaats.Boven = kolomHoogte - AfsluitenMarge - afsluitenHoogte;
        // In a column of 300, "Opslaan" ends at 273 and "Afsluiten" would start at 266, less than
        // the margin below it, so it goes to the right edge at 157, level with "Opslaan" at 248.
        if (plaats.Boven < opslaanOnder + AfsluitenMarge) {
            plaats.Links = KolomBreedte - AfsluitenMarge - plaats.Breedte;
            plaats.Boven = Opslaan.Boven - derdeOmhoog;
        }
    } else if (plaats.Boven >= DerdeGroep) {
        plaats.Boven -= derdeOmhoog;
    } else if (plaats.Boven >= TweedeGroep) {
        plaats.Boven -= tweedeOmhoog;
    }
    return plaats;
}

VensterPlaats PlaatsVenster(Rechthoek vrij, Grootte kader) {
    const int breedte = std::min(OntwerpBuitenGrootte.Breedte, vrij.Breedte);
    const int hoogte = std::min(OntwerpBuitenGrootte.Hoogte, vrij.Hoogte);
    VensterPlaats plaats;
    plaats.Buiten = {vrij.Links + (vrij.Breedte - breedte) / 2,
                     vrij.Boven + (vrij.Hoogte - hoogte) / 2, breedte, hoogte};
    // A frame larger than the outer size leaves a client area of 0, never a negative one.
    plaats.Client = {std::max(0, breedte - kader.Breedte), std::max(0, hoogte - kader.Hoogte)};
    return plaats;
}

int BeginPersoonLijstHoogte(int lijstenHoogte) {
    const int ontwerp = OntwerpGrootte.Hoogte - StatusBalkHoogte;
    if (lijstenHoogte >= ontwerp) {
        return OntwerpPersoonLijstHoogte;
    }
    // Multiplying before dividing keeps the share from being truncated to 0: a part of 268 gives
    // 268 * 300 / 536 = 150.
    return std::max(0, lijstenHoogte) * OntwerpPersoonLijstHoogte / ontwerp;
}

int SplitterNieuweHoogte(int beginHoogte, int verschuiving, int ruimte, int splitterHoogte,
                         int minimum) {
    const int maximum = ruimte - splitterHoogte - minimum;
    // std::clamp requires a lower bound no greater than the upper one, so in a part too low for
    // both minimums the upper bound is raised to the minimum, and the next line then closes the
    // panel. In a part of 536, a drag from 300 by 250 stops at 503, and one by -280 ends at 0.
    const int hoogte = std::clamp(beginHoogte + verschuiving, minimum, std::max(minimum, maximum));
    return hoogte <= minimum ? 0 : hoogte;
}

std::array<int, 2> PaneelBreedtes(int balkBreedte) {
    // Both divisions round down, so a width that is no multiple of four leaves one pixel over: 763
    // gives 572 and 190.
    return {(3 * balkBreedte) / 4, balkBreedte / 4};
}

namespace {

// `paneel` indexes OntwerpPaneelTeksten unchecked and must be 0 for the message or 1 for the time.
std::string PaneelTekst(std::size_t paneel, std::string_view tekst) {
    return "  " + std::string(tekst.empty() ? OntwerpPaneelTeksten[paneel] : tekst);
}

}  // namespace

std::string BerichtPaneelTekst(std::string_view tekst) {
    return PaneelTekst(0, tekst);
}

std::string TijdPaneelTekst(std::string_view tekst) {
    return PaneelTekst(1, tekst);
}

}  // namespace verwantis

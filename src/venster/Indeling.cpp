// The main window's tables and its layout arithmetic.
#include "venster/Indeling.h"

#include <algorithm>

namespace verwantis {

namespace {

using enum Besturing;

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

constexpr Besturing Tab[] = {
    lbxGedComBestand,      lbxTekstBestand,           bbtnUitvoeren,         bbtnAfsluiten,
    bbtnOpenGedCombestand, bbtnOpslaanInTekstbestand, bbtnRelatieVanPersoon, bbtnMetPersoon};

constexpr MenuItem Menu[] = {
    {"pmnuVerwantisHelp", "Help", 1, MenuOpdracht::Help},
    {"pmnuVerwantisLijn01", nullptr, 0, MenuOpdracht::Geen},
    {"pmnuVerwantisEmail", "Email", 10, MenuOpdracht::Email},
    {"pmnuVerwantisHomepagina", "Homepagina", 11, MenuOpdracht::Homepagina},
    {"pmnuVerwantisLijn02", nullptr, 0, MenuOpdracht::Geen},
    {"pmnuVerwantisInfo", "Info", 12, MenuOpdracht::Info},
};

}  // namespace

std::span<const ControleOntwerp> KolomBesturingen() {
    return Kolom;
}

std::span<const Besturing> TabVolgorde() {
    return Tab;
}

std::span<const MenuItem> MenuItems() {
    return Menu;
}

HoofdvensterSchikking SchikHoofdvenster(Grootte client, int hoogteBoven, int afsluitenHoogte) {
    const int w = client.Breedte;
    const int h = client.Hoogte;
    HoofdvensterSchikking s;
    s.pnlStatusbar = {0, h - StatusBalkHoogte, w, StatusBalkHoogte};
    s.sbrVerwantis = {0, 0, w, StatusBalkHoogte};
    const int boven = std::max(0, h - StatusBalkHoogte);
    s.pnlVerwantis = {0, 0, w, boven};
    s.pnlGegevens = {0, 0, KolomBreedte, boven};
    s.pnlUitvoer = {KolomBreedte, 0, std::max(0, w - KolomBreedte), boven};
    s.AfsluitenBoven = boven - AfsluitenMarge - afsluitenHoogte;
    const int uw = s.pnlUitvoer.Breedte;
    s.pnlGedComBestand = {0, 0, uw, hoogteBoven};
    s.splUitvoer = {0, hoogteBoven, uw, SplitterHoogte};
    s.pnlTekstBestand = {0, hoogteBoven + SplitterHoogte, uw,
                         std::max(0, boven - hoogteBoven - SplitterHoogte)};
    return s;
}

int SplitterNieuweHoogte(int beginHoogte, int verschuiving, int ruimte, int splitterHoogte,
                         int minimum) {
    const int maximum = ruimte - splitterHoogte - minimum;
    const int hoogte = std::clamp(beginHoogte + verschuiving, minimum, std::max(minimum, maximum));
    return hoogte <= minimum ? 0 : hoogte;
}

std::array<int, 2> PaneelBreedtes(int balkBreedte) {
    return {(3 * balkBreedte) / 4, balkBreedte / 4};
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a tree: the prefix file beside the program and the GEDCOM file.
#include "opdrachten/Laden.h"

#include <utility>

#include "hulp/Fouten.h"
#include "hulp/uFuncties.h"
#include "platform/Bestanden.h"

namespace verwantis {

void LeesProgrammaVoorzetsels(Gegevens& gegevens) {
    // LeesVoorzetsels puts its own separator between folder and file name, so a trailing one is
    // taken off here.
    gegevens.ProgrammaMap = ZonderAfsluitendeBackslash(MapVanPad(ProgrammaPad()), MapScheiding);
    // A list in the user's folder wins over the one beside the program.
    gegevens.Voorzetsels.LeesVoorzetsels(gegevens.ProgrammaMap, GebruikersMap());
}

namespace {

// Passes on what the reader tells, and keeps whether the file's names are ANSEL.
class AnselOnthouder : public GedcomVolger {
  public:
    // Both references must outlive this object.
    AnselOnthouder(GedcomVolger& volger, bool& ansel) : volger_(volger), ansel_(ansel) {}
    void Geopend() override { volger_.Geopend(); }
    void Persoon(std::string regel) override { volger_.Persoon(std::move(regel)); }
    void Voortgang(std::string_view tekst) override { volger_.Voortgang(tekst); }
    // The flag is set before the call is passed on, so it already holds when volger_ acts on the
    // news.
    void AnselNamen() override {
        ansel_ = true;
        volger_.AnselNamen();
    }
    void Gewist() override { volger_.Gewist(); }

  private:
    GedcomVolger& volger_;
    bool& ansel_;
};

}  // namespace

// Zichtbaar keeps the message on one line: control characters appear as \xNN and a name over 200
// bytes is shortened.
std::string GeenGewoonBestandTekst(const std::string& bestand) {
    return "\"" + Zichtbaar(bestand) +
           "\" is geen gewoon bestand op schijf (maar bijvoorbeeld een map, een pipe of een "
           "apparaat) en wordt niet ingelezen.";
}

// The prefix list is used as it stands, so LeesProgrammaVoorzetsels has to run before this.
bool LaadStamboom(const std::string& bestand, Gegevens& gegevens, GedcomVolger& volger,
                  bool voorZoeken, GezinsGraaf* graaf) {
    GedcomDoel doel{gegevens.Namen, gegevens.Familie, gegevens.Voorzetsels, &gegevens.Nummers};
    doel.VoorZoeken = voorZoeken;
    doel.Graaf = graaf;
    // AnselOnthouder only ever sets the flag to true; without this reset an earlier ANSEL file
    // would still mark the next one.
    gegevens.AnselNamen = false;
    AnselOnthouder onthouder(volger, gegevens.AnselNamen);
    return LeesGedcomBestand(bestand, doel, onthouder);
}

// VoorZoeken and Graaf keep the values GedcomDoel gives them itself.
bool LaadStamboom(const std::string& bestand, Gegevens& gegevens, GedcomVolger& volger,
                  const BronOpener& opener) {
    GedcomDoel doel{gegevens.Namen, gegevens.Familie, gegevens.Voorzetsels, &gegevens.Nummers};
    gegevens.AnselNamen = false;
    AnselOnthouder onthouder(volger, gegevens.AnselNamen);
    return LeesGedcomBestand(bestand, doel, onthouder, opener);
}

}  // namespace verwantis

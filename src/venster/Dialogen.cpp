// SPDX-License-Identifier: GPL-3.0-or-later
// The Help text, the Info dialog's tables and its record reads.
#include "venster/Dialogen.h"

#include <algorithm>

#include "Instellingen.h"
#include "records/ksKontroleTool.h"
#include "records/ksReg.h"
#include "venster/Weergave.h"

namespace verwantis {

namespace {

// HelpRegels hands these lines out and SchikHelp measures each one. The leading blanks are the
// indentation and the empty entries the blank lines between paragraphs, so they belong to the
// layout.
const char* const HelpTekst[] = {
    "Met het programma Verwantis kan met behulp van een GedCombestand gekeken",
    "   worden hoe een relatie ligt tussen personen die voorkomen in het GedCombestand.",
    "   - Geef in het vakje \"open GedCombestand\" de plaats op van het te gebruiken",
    "     GedCombestand. Het GedCombestand wordt ingelezen en er wordt een alfabetisch",
    "     overzicht aangemaakt in het bovenste venster;",
    "   - Kies vervolgens in dat venster de persoon waarvan de relatie vastgesteld moet worden",
    "     en klik daarna op de knop naast het vakje \"relatie van persoon\";",
    "   - Kies vervolgens de persoon waarmee de relatie bekeken moet worden en klik daarna",
    "     op de knop naast het vakje \"met persoon\";",
    "   - Klik vervolgens op \"Uitvoeren\", zodat er bekeken kan gaan worden of en hoe een",
    "     relatie ligt, het resultaat wordt in het onderste venster getoont;",
    "   - Geef in het vakje \"opslaan in tekstbestand\" de plaats en naam op van een",
    "     Tekstbestand waarin de gevonden gegevens opgeslagen moet worden.",
    "",
    "In het basis GedCombestand worden GEEN wijzigingen aangebracht.",
    "",
    "* Een GedCombestand kan ook geopend worden wanneer het bestand gesleept wordt",
    "     naar dit programma Verwantis en daarop losgelaten wordt.",
    "",
    "Via e-mail kunnen problemen, wensen, maar ook goedkeuring en dergelijke geuit worden.",
};

using enum InfoPaneel;

// Places are left, top, width and height in the dialog. The panels stack without overlap: the
// first ends at 9 + 61 = 70, the next runs from 75 to 198, the last from 204 to 245, just above
// the button at 252.
constexpr InfoPaneelOntwerp Panelen[] = {
    {"pnlProgramma", Programma, {6, 9, 171, 61}},
    {"pnlCopyRight", CopyRight, {6, 75, 171, 123}},
    {"pnlMmv", Mmv, {6, 204, 171, 41}},
};

// Places count from the label's own panel. Seven of these names also stand in InfoTekstLabels and
// get their text at activation; lblCopyRight, lblMetMedewerkingVan and lblMedewerker keep the text
// given here. The eighth record-fed label, lblSoftware, has no row.
const InfoLabel Labels[] = {
    {"lblProgrammaNaam", Programma, {8, 6, 150, 15}, "Programma naam", 11, true},
    {"lblVersieNummer", Programma, {8, 22, 150, 15}, "Versie nummer", 11, false},
    {"lblVersieDatum", Programma, {8, 38, 150, 16}, "Versie datum", 11, false},
    {"lblCopyRight", CopyRight, {8, 9, 150, 15}, "Inlichtingen bij :", 11, true},
    {"lblNaam", CopyRight, {8, 25, 150, 16}, "", 12, false},
    {"lblAdres", CopyRight, {8, 39, 150, 15}, "", 11, false},
    {"lblWoonplaats", CopyRight, {8, 54, 150, 16}, "", 11, false},
    {"lblTelefoon", CopyRight, {8, 69, 150, 16}, "", 11, false},
    {"lblMetMedewerkingVan", Mmv, {8, 6, 150, 13}, "Met medewerking van", 11, true},
    {"lblMedewerker", Mmv, {8, 21, 150, 16}, instellingen::Medewerker, 12, false},
};

}  // namespace

// The span points into a static array, so it stays valid for the whole run.
std::span<const char* const> HelpRegels() {
    return HelpTekst;
}

int HelpExtraBreedte(int breedsteRegel, int documentMarge, int kaderBreedte) {
    // Both document margins, the frame on both sides, and the cursor's pixel at the line end.
    const int nodig = breedsteRegel + 2 * documentMarge + 2 * kaderBreedte + 1;
    // Never negative, so narrow lines leave the designed width alone. With margin 4 and frame 1, a
    // widest line of 440 needs 451 and gives 19; one of 400 needs 411 and gives 0.
    return std::max(0, nodig - HelpTekstPlaats.Breedte);
}

// Calls `regelBreedte` once for every line, the empty ones included, so it must hold a callable.
HelpSchikking SchikHelp(const std::function<int(const char* regel)>& regelBreedte,
                        int documentMarge, int kaderBreedte) {
    int breedste = 0;
    for (const char* regel : HelpRegels()) {
        breedste = std::max(breedste, regelBreedte(regel));
    }
    const int extra = HelpExtraBreedte(breedste, documentMarge, kaderBreedte);
    HelpSchikking s{HelpGrootte, HelpTekstPlaats, HelpSluitenPlaats, extra};
    // One amount goes to all three, which keeps the button's right edge on the box's: 369 + 75
    // equals 12 + 432. With 19 extra, both edges move from 444 to 463.
    s.Dialoog.Breedte += extra;
    s.Tekst.Breedte += extra;
    s.Sluiten.Links += extra;
    return s;
}

std::span<const InfoLabel> InfoLabels() {
    return Labels;
}

std::span<const InfoPaneelOntwerp> InfoPanelen() {
    return Panelen;
}

std::array<std::string, AantalInfoTeksten> LeesInfoTeksten() {
    TRegRead register_;
    const auto lees = [&register_](const char* sleutel, const char* subSleutel, const char* naam) {
        // A new string for each read, so no value can carry over from the one before.
        std::string waarde;
        register_.ReadValue(HKEY_CURRENT_USER, sleutel, subSleutel, naam, waarde);
        return waarde;
    };
    std::array<std::string, AantalInfoTeksten> t;
    t[ProgrammaNaam] = WeergaveUtf8(lees(ProductSleutel, "Programma", "Naam"));
    // The prefix is added whatever the read gives.
    t[VersieNummer] = "versie " + WeergaveUtf8(lees(ProductSleutel, "Programma", "Versie"));
    t[VersieDatum] = WeergaveUtf8(lees(ProductSleutel, "Programma", "Datum"));
    t[Naam] = WeergaveUtf8(lees(MakerSleutel, "", "Naam"));
    t[Adres] = WeergaveUtf8(lees(MakerSleutel, "", "Adres"));
    // Read in a statement of its own because the operands of + have no fixed order; this way
    // PostCode is read before Plaats.
    const std::string postCode = lees(MakerSleutel, "", "PostCode");
    t[Woonplaats] = WeergaveUtf8(postCode + "  " + lees(MakerSleutel, "", "Plaats"));
    t[Telefoon] = WeergaveUtf8(lees(MakerSleutel, "", "Telefoon"));
    t[Software] = WeergaveUtf8(lees(MakerSleutel, "", "Logo"));
    return t;
}

void ActiveerInfo(InfoScherm& scherm, int pauzeMs) {
    // All records are read before the first label is set, so an exception while reading leaves the
    // dialog unchanged.
    const auto teksten = LeesInfoTeksten();
    for (std::size_t i = 0; i < teksten.size(); ++i) {
        scherm.ZetInfoTekst(static_cast<InfoTekst>(i), teksten[i]);
    }
    using A = MerkAnimatie;
    // Back to the start, as an earlier activation left the brand at the top of its slide.
    scherm.PlaatsMerk(A::Begin);
    scherm.ZetMerkLettertype();
    scherm.KleurMerk(A::Onderweg);
    // Each step painted whole and held, so the slide is seen even while no events are handled.
    for (int stap = 1; stap <= A::Stappen; ++stap) {
        // Counted from Begin, not from the last place: the top goes from 127 to 124 at step 1 and
        // to 82 at step 15.
        scherm.PlaatsMerk(A::Na(stap));
        scherm.Herteken(false);
        scherm.Wacht(pauzeMs);
    }
    scherm.KleurMerk(A::Aangekomen);
    // Only the colour changed since the last full paint, so the brand alone is enough.
    scherm.Herteken(true);
}

}  // namespace verwantis

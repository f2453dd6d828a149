// SPDX-License-Identifier: GPL-3.0-or-later
// The Info dialog's eight record-fed texts for a full, a newer and an empty store, and the
// steps of its activation.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Instellingen.h"
#include "OpslagTestHulp.h"
#include "records/ksKontroleTool.h"
#include "records/ksReg.h"
#include "venster/Dialogen.h"

namespace verwantis::test {
namespace {

using Teksten = std::array<std::string, AantalInfoTeksten>;

// Each case has a block of its own, so the EigenOpslag of one case is destroyed before that of the
// next is made.
TEST(Info, TextsFollowTheStore) {
    namespace in = instellingen;
    {
        EigenOpslag leeg;
        // With nothing stored the fixed parts remain: the word before the version number, and the
        // two spaces that join postcode and place.
        EXPECT_EQ(LeesInfoTeksten(), (Teksten{"", "versie ", "", "", "", "  ", "", ""}));
    }
    {
        EigenOpslag vol;
        TStartUpControle().Start();
        EXPECT_EQ(LeesInfoTeksten(),
                  (Teksten{"Verwantis", "versie 1.00", "10 september 2006", in::MakerNaam,
                           in::MakerAdres, std::string(in::MakerPostcode) + "  " + in::MakerPlaats,
                           in::MakerTelefoon, "Kestrova"}));
    }
    {
        // A maker record newer than ours keeps its own contact details, and they are shown.
        EigenOpslag nieuwer;
        TRegWrite schrijf;
        schrijf.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "", "Adres", "Nieuwe Gracht 7");
        schrijf.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "", "Postcode", "9999 ZZ");
        // The three values must stand before Start runs, which has to find the higher Versie and
        // leave them alone. No place is written, so the town text below ends in its two joining
        // spaces, while the software and program names are still filled in.
        schrijf.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "", "Versie", "5");
        TStartUpControle().Start();
        const Teksten teksten = LeesInfoTeksten();
        EXPECT_EQ(teksten[Adres], "Nieuwe Gracht 7");
        EXPECT_EQ(teksten[Woonplaats], "9999 ZZ  ");
        EXPECT_EQ(teksten[Software], "Kestrova");
        EXPECT_EQ(teksten[ProgrammaNaam], "Verwantis");
    }
}

// Writes down what the activation asks, one line a call.
class OpnameInfo : public InfoScherm {
  public:
    // One list for all kinds of call, so that comparing it checks their order as well as their
    // arguments.
    std::vector<std::string> Log;
    void ZetInfoTekst(InfoTekst label, std::string_view tekst) override {
        Log.push_back(std::string(InfoTekstLabels[label]) + "=" + std::string(tekst));
    }
    void PlaatsMerk(Rechthoek r) override {
        Log.push_back("plaats " + std::to_string(r.Links) + "," + std::to_string(r.Boven) + "," +
                      std::to_string(r.Breedte) + "," + std::to_string(r.Hoogte));
    }
    void ZetMerkLettertype() override { Log.emplace_back("lettertype"); }
    void KleurMerk(Kleur k) override {
        Log.push_back("kleur " + std::to_string(k.Rood) + "," + std::to_string(k.Groen) + "," +
                      std::to_string(k.Blauw));
    }
    void Herteken(bool alleenMerk) override {
        Log.emplace_back(alleenMerk ? "herteken merk" : "herteken");
    }
    void Wacht(int ms) override { Log.push_back("wacht " + std::to_string(ms)); }
};

TEST(Info, ActivationFillsTheLabelsThenSlidesTheBrandUp) {
    EigenOpslag vol;
    TStartUpControle().Start();
    OpnameInfo scherm;
    // The 7 is the pause per step and comes back as "wacht 7" in the log.
    ActiveerInfo(scherm, 7);
    std::vector<std::string> verwacht;
    // Read from the same store as the dialog's texts, so this part checks which label gets which
    // text and in what order; the texts themselves are checked in TextsFollowTheStore.
    const Teksten teksten = LeesInfoTeksten();
    for (std::size_t i = 0; i < teksten.size(); ++i) {
        verwacht.push_back(std::string(InfoTekstLabels[i]) + "=" + teksten[i]);
    }
    verwacht.insert(verwacht.end(), {"plaats 6,127,159,33", "lettertype", "kleur 0,128,128"});
    // Fifteen steps of three pixels, each painted whole and held.
    for (int boven = 124; boven >= 82; boven -= 3) {
        // The first step is at 127 - 3 = 124, the last at 127 - 15 * 3 = 82. The repaint comes
        // between the move and the pause, so each place is visible while it is held.
        verwacht.insert(verwacht.end(),
                        {"plaats 6," + std::to_string(boven) + ",159,33", "herteken", "wacht 7"});
    }
    // The final colour comes only after the last pause, and needs just the brand repainted.
    verwacht.insert(verwacht.end(), {"kleur 0,0,255", "herteken merk"});
    EXPECT_EQ(scherm.Log, verwacht);
    // A literal, since the expected lines above are built from the same label table and reader as
    // the log.
    EXPECT_EQ(scherm.Log.front(), "lblProgrammaNaam=Verwantis");
}

}  // namespace
}  // namespace verwantis::test

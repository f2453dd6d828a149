// SPDX-License-Identifier: GPL-3.0-or-later
// The Info dialog's eight record-fed texts for a full, a newer and an empty store.
#include <gtest/gtest.h>

#include "Instellingen.h"
#include "OpslagTestHulp.h"
#include "records/ksKontroleTool.h"
#include "records/ksReg.h"
#include "venster/Dialogen.h"

namespace verwantis::test {
namespace {

using Teksten = std::array<std::string, AantalInfoTeksten>;

TEST(Info, TextsFollowTheStore) {
    namespace in = instellingen;
    {
        EigenOpslag leeg;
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
        schrijf.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "", "Versie", "5");
        TStartUpControle().Start();
        const Teksten teksten = LeesInfoTeksten();
        EXPECT_EQ(teksten[Adres], "Nieuwe Gracht 7");
        EXPECT_EQ(teksten[Woonplaats], "9999 ZZ  ");
        EXPECT_EQ(teksten[Software], "Kestrova");
        EXPECT_EQ(teksten[ProgrammaNaam], "Verwantis");
    }
}

}  // namespace
}  // namespace verwantis::test

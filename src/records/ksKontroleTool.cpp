// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up check over the registry helpers: brand, contact details and product record.
#include "records/ksKontroleTool.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "Instellingen.h"
#include "platform/Bestanden.h"
#include "records/RegisterOpslag.h"
#include "records/ksReg.h"

namespace verwantis {
namespace {

constexpr const char* Merk = "Kestrova";
constexpr const char* EigenMakerVersie = "4";

// A whole text of decimal digits with an optional leading sign, within 32 bits.
std::optional<std::int32_t> AlsGetal(const std::string& tekst) {
    std::string::size_type begin = 0;
    if (!tekst.empty() && (tekst[0] == '+' || tekst[0] == '-')) {
        begin = 1;
    }
    if (begin == tekst.size()) {
        return std::nullopt;
    }
    for (auto i = begin; i < tekst.size(); ++i) {
        if (tekst[i] < '0' || tekst[i] > '9') {
            return std::nullopt;
        }
    }
    // from_chars takes a minus but no plus.
    const char* eerste = tekst.data() + (tekst[0] == '+' ? 1 : 0);
    const char* laatste = tekst.data() + tekst.size();
    std::int32_t getal = 0;
    const auto [einde, fout] = std::from_chars(eerste, laatste, getal);
    if (fout != std::errc() || einde != laatste) {
        return std::nullopt;
    }
    return getal;
}

}  // namespace

void TStartUpControle::Start() {
    Start(ProgrammaPad());
}

void TStartUpControle::Start(const std::string& programmaPad) {
    // One start's records are kept all together or not at all: a store that another program
    // holds is given up at once and written whole at a later start, never left half-written.
    opslag::Bundel bundel;
    SchrijfMerk();
    if (VersieIsLager()) {
        SchrijfMakerGegevens();
    }
    SchrijfProgrammaGegevens(programmaPad);
    bundel.Bevestig();
}

void TStartUpControle::SchrijfMerk() {
    const TRegRead lezer;
    std::string logo;
    std::string naam;
    lezer.ReadValue(HKEY_CURRENT_USER, MakerSleutel, "", "Logo", logo);
    lezer.ReadValue(HKEY_CURRENT_USER, MakerSleutel, "", "Naam", naam);
    if (logo != Merk || naam != instellingen::MakerNaam) {
        const TRegWrite schrijver;
        schrijver.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "", "Logo", Merk);
        schrijver.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "", "Naam", instellingen::MakerNaam);
    }
}

void TStartUpControle::SchrijfMakerGegevens() {
    const TRegWrite schrijver;
    const auto schrijf = [&schrijver](const char* naam, const char* waarde) {
        schrijver.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "", naam, waarde);
    };
    schrijf("Adres", instellingen::MakerAdres);
    schrijf("Postcode", instellingen::MakerPostcode);
    schrijf("Plaats", instellingen::MakerPlaats);
    schrijf("Telefoon", instellingen::MakerTelefoon);
    schrijf("GiroNummer", instellingen::MakerGiroNummer);
    schrijf("Email", instellingen::MakerEmail);
    schrijf("HomePage", instellingen::MakerHomepage);
    // Last, so that a record left half-written by an interrupted start is written again.
    schrijf("Versie", EigenMakerVersie);
}

bool TStartUpControle::VersieIsLager() {
    const auto eigen = AlsGetal(NormaliseerVersie(EigenMakerVersie));
    std::string opgeslagen;
    TRegRead().ReadValue(HKEY_CURRENT_USER, MakerSleutel, "", "Versie", opgeslagen);
    const auto opgeslagenGetal = AlsGetal(NormaliseerVersie(opgeslagen));
    // A stored version that is no number cannot be trusted to be newer: ours replaces it.
    return !opgeslagenGetal || *opgeslagenGetal < *eigen;
}

std::string TStartUpControle::NormaliseerVersie(const std::string& versie) {
    if (versie.empty()) {
        return "000";
    }
    std::string tekst = versie;
    if (const auto punt = tekst.find('.'); punt != std::string::npos) {
        tekst.erase(punt, 1);
    }
    while (tekst.size() < 3) {
        tekst += '0';
    }
    const auto getal = AlsGetal(tekst);
    if (!getal) {
        return "";
    }
    std::string resultaat = std::to_string(*getal);
    while (resultaat.size() < 3) {
        resultaat.insert(resultaat.begin(), '0');
    }
    return resultaat;
}

void TStartUpControle::SchrijfProgrammaGegevens(const std::string& programmaPad) {
    TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, MakerSleutel, "Programma");
    const TRegWrite schrijver;
    const auto schrijf = [&schrijver](const char* naam, const std::string& waarde) {
        schrijver.WriteValue(HKEY_CURRENT_USER, ProductSleutel, "Programma\\", naam, waarde);
    };
    schrijf("Naam", "Verwantis");
    schrijf("Versie", "1.00");
    schrijf("Datum", "10 september 2006");
    schrijf("Exe", "Verwantis.exe");
    schrijf("Help", "Verwantis.hlp");
    schrijf("Email", instellingen::ProductEmail);
    schrijf("Path", MapVanPad(programmaPad));
}

}  // namespace verwantis

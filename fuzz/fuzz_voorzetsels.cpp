// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the surname prefix file: the input is loaded as "Voorzetsels.txt", and then
// each of its lines is split as a surname with the list it gave.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "FuzzHulp.h"
#include "genealogy/uInlezenBestanden.h"
#include "hulp/uFuncties.h"

namespace verwantis::fuzz {
namespace {

// The loader reads a named file, so every input is written to one file of this process.
const std::string& InvoerPad() {
    static const std::string pad =
        (std::filesystem::temp_directory_path() /
         ("verwantis-fuzz-voorzetsels-" + std::to_string(std::random_device()()) + ".txt"))
            .string();
    static const bool opruimen = [] {
        std::atexit([] { std::remove(pad.c_str()); });
        return true;
    }();
    (void)opruimen;
    return pad;
}

bool ZonderHoofdletters(std::string_view tekst) {
    for (const char c : tekst) {
        if (c >= 'A' && c <= 'Z') {
            return false;
        }
    }
    return true;
}

bool IsGetrimd(std::string_view tekst) {
    return Trim(tekst).size() == tekst.size();
}

void ControleerSplitsing(const VoorzetselLijst& lijst, std::string_view naam) {
    std::string achternaam(naam);
    std::string tussenvoegsel = "vooraf";
    lijst.SplitsAchternaam(achternaam, tussenvoegsel);
    FUZZ_CONTROLE(ZonderHoofdletters(tussenvoegsel));
    FUZZ_CONTROLE(IsGetrimd(tussenvoegsel));
    FUZZ_CONTROLE(IsGetrimd(achternaam));
    if (Trim(naam).empty()) {
        FUZZ_CONTROLE(achternaam == "onbekend" && tussenvoegsel.empty());
    } else {
        FUZZ_CONTROLE(achternaam.size() + tussenvoegsel.size() <= naam.size());
    }
    if (tussenvoegsel.empty()) {
        // No prefix: nothing but the trimming may have happened.
        FUZZ_CONTROLE(Trim(naam).empty() || naam.find(',') != std::string_view::npos ||
                      achternaam == Trim(naam));
    }
}

}  // namespace
}  // namespace verwantis::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace verwantis;
    using namespace verwantis::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& pad = InvoerPad();
    std::FILE* uit = std::fopen(pad.c_str(), "wb");
    FUZZ_CONTROLE(uit != nullptr);
    FUZZ_CONTROLE(std::fwrite(bytes.data(), 1, bytes.size(), uit) == bytes.size());
    FUZZ_CONTROLE(std::fclose(uit) == 0);

    VoorzetselLijst lijst;
    lijst.StandaardVoorzetsels();
    FUZZ_CONTROLE(lijst.LeesVoorzetselBestand(pad));
    FUZZ_CONTROLE(lijst.AantalVoorzetsels >= 0 && lijst.AantalVoorzetsels <= MaxVoorzetsels);
    for (int i = 1; i <= MaxVoorzetsels; ++i) {
        const std::string& entry = lijst.Voorzetsels[i];
        if (i > lijst.AantalVoorzetsels) {
            FUZZ_CONTROLE(entry.empty());  // the built-in entries are gone
            continue;
        }
        FUZZ_CONTROLE(!entry.empty());
        FUZZ_CONTROLE(ZonderHoofdletters(entry));
        FUZZ_CONTROLE(static_cast<unsigned char>(entry.front()) > 32);
        // At most the one blank the loader adds stands at the end.
        FUZZ_CONTROLE(Trim(entry).size() + 1 >= entry.size());
    }

    // Every line of the input as a surname, split with the list it gave.
    std::size_t begin = 0;
    for (int n = 0; n < 64 && begin <= bytes.size(); ++n) {
        const std::size_t eind = std::min(bytes.find('\n', begin), bytes.size());
        ControleerSplitsing(lijst, bytes.substr(begin, eind - begin));
        begin = eind + 1;
    }
    return 0;
}

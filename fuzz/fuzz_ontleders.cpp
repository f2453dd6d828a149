// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the small parsers: the cross-reference number of a GEDCOM line, the person
// number read back from a person list entry (also for entries made from arbitrary names), and
// the ".txt" rule for the name a report is saved under.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzHulp.h"
#include "genealogy/GedcomLezer.h"
#include "genealogy/Namen.h"
#include "search/Opslaan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace verwantis;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // HaalNummer: the digits from the first "@" on, saturated; never negative.
    const std::int32_t nummer = HaalNummer(bytes);
    FUZZ_CONTROLE(nummer >= 0);
    const auto apenstaart = bytes.find('@');
    const std::string_view vanaf =
        apenstaart == std::string_view::npos ? bytes : bytes.substr(apenstaart);
    FUZZ_CONTROLE(HaalNummer(vanaf) == nummer);
    if (vanaf.find_first_of("0123456789") == std::string_view::npos) {
        FUZZ_CONTROLE(nummer == 0);
    }

    // NummerUitRegel: nothing without a "#"; only what follows the last "#" counts.
    const std::int32_t terug = NummerUitRegel(bytes);
    const auto hekje = bytes.rfind('#');
    if (hekje == std::string_view::npos) {
        FUZZ_CONTROLE(terug == 0);
    } else {
        FUZZ_CONTROLE(NummerUitRegel(std::string(bytes.substr(hekje))) == terug);
    }

    // An entry made from any name reads back to its own number.
    static NaamTabellen namen = [] {
        NaamTabellen n;
        n.MaakTabellen();
        return n;
    }();
    const std::int32_t persoon = static_cast<std::int32_t>(size % MaxPersonen) + 1;
    const std::size_t derde = size / 3;
    (*namen.Voornamen)[persoon] = std::string(bytes.substr(0, derde));
    (*namen.Achternamen)[persoon] = std::string(bytes.substr(derde, derde));
    (*namen.Tussenvoegsels)[persoon] = std::string(bytes.substr(2 * derde));
    FUZZ_CONTROLE(NummerUitRegel(namen.PersoonsRegel(persoon)) == persoon);
    (*namen.Voornamen)[persoon].clear();
    (*namen.Achternamen)[persoon].clear();
    (*namen.Tussenvoegsels)[persoon].clear();

    // MetTxtExtensie: ends in ".txt", keeps everything up to the cut, and a second pass changes
    // nothing more.
    const std::string metTxt = MetTxtExtensie(bytes);
    FUZZ_CONTROLE(metTxt.ends_with(".txt"));
    const std::string_view stam = std::string_view(metTxt).substr(0, metTxt.size() - 4);
    FUZZ_CONTROLE(bytes.starts_with(stam));
    FUZZ_CONTROLE(MetTxtExtensie(metTxt) == metTxt);
    return 0;
}

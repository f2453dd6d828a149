// verwantis-cli relaties: the reports of many pairs of persons from one load of the tree, for
// scripts; each report exactly as `relatie` gives it. All pairs are read first, so the pairs of
// one origin can share one search.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"
#include "genealogy/TekstRegels.h"
#include "hulp/Fouten.h"
#include "platform/Bestanden.h"
#include "search/Verslag.h"
#include "search/uFamilie.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace verwantis::cli {

namespace {

// Standard input as a source of bytes, read as the files are: byte for byte.
class InvoerBron : public Bron {
  public:
    InvoerBron() {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
#endif
    }
    std::size_t Lees(char* buffer, std::size_t grootte) override {
        const std::size_t gelezen = std::fread(buffer, 1, grootte, stdin);
        if (gelezen < grootte && std::ferror(stdin)) {
            throw BestandsFout("Fout bij het lezen van", "standaardinvoer", EIO);
        }
        return gelezen;
    }
};

bool IsWitruimte(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The words of a trimmed line, split at runs of characters 0 to 32.
std::vector<std::string_view> Woorden(std::string_view regel) {
    std::vector<std::string_view> woorden;
    std::size_t i = 0;
    while (i < regel.size()) {
        while (i < regel.size() && IsWitruimte(regel[i])) {
            ++i;
        }
        const std::size_t begin = i;
        while (i < regel.size() && !IsWitruimte(regel[i])) {
            ++i;
        }
        if (i > begin) {
            woorden.push_back(regel.substr(begin, i - begin));
        }
    }
    return woorden;
}

// Reads every pair and finds its persons' slots in the loaded tree, as `relatie` does; a bad
// line is named on standard error and sets `code` to GebruiksFout.
void LeesParen(Bron& bron, const PersoonsNummers& nummers, std::vector<std::int32_t>& van,
               std::vector<std::int32_t>& met, int& code) {
    RegelLezer lezer(bron);
    std::string_view ruw;
    for (long regelNummer = 1; lezer.VolgendeRegel(ruw); ++regelNummer) {
        const std::string_view regel = Trim(ruw);
        if (regel.empty() || regel.front() == '#') {
            continue;
        }
        const std::vector<std::string_view> woorden = Woorden(regel);
        std::string melding = "verwacht twee personen: VAN MET.";
        bool goed = woorden.size() == 2;
        std::string cijfers[2];
        for (std::size_t p = 0; p < 2 && goed; ++p) {
            const auto gelezen = PersoonsCijfers(woorden[p], melding);
            goed = gelezen.has_value();
            cijfers[p] = gelezen.value_or("");
        }
        std::int32_t slots[2] = {};
        if (goed && PaarSlots(nummers, cijfers, {woorden[0], woorden[1]}, slots, melding)) {
            van.push_back(slots[0]);
            met.push_back(slots[1]);
        } else {
            std::fprintf(stderr, "regel %ld: %s\n", regelNummer, melding.c_str());
            code = GebruiksFout;
        }
    }
}

}  // namespace

int Relaties(const std::vector<std::string>& argumenten) {
    std::optional<std::string> voorzetsels;
    std::vector<std::string> posities;
    if (const auto code = LeesOpties(argumenten, voorzetsels, posities)) {
        return *code;
    }
    if (posities.empty() || posities.size() > 2) {
        std::fputs(
            "Geef een GedCombestand en eventueel een bestand met paren op: GEDCOM "
            "[PARENBESTAND].\n",
            stderr);
        ToonGebruik(stderr);
        return GebruiksFout;
    }

    // The pairs file is opened before the tree is read, so a wrong name costs no load.
    std::unique_ptr<Bron> bron;
    try {
        if (posities.size() == 2) {
            bron = std::make_unique<BestandBron>(posities[1]);
        } else {
            bron = std::make_unique<InvoerBron>();
        }
    } catch (const std::exception& fout) {
        std::fprintf(stderr, "%s\n", fout.what());
        return GebruiksFout;
    }

    Gegevens gegevens;
    if (const int code = LaadStamboom(voorzetsels, posities[0], gegevens, nullptr);
        code != Gelukt) {
        return code;
    }

    int uitkomstCode = Gelukt;
    std::vector<std::int32_t> van, met;
    try {
        LeesParen(*bron, gegevens.Nummers, van, met, uitkomstCode);
    } catch (const std::exception& fout) {
        std::fprintf(stderr, "%s\n", fout.what());
        return GebruiksFout;
    }

    // The pairs of one origin share one run of the search (see ZoekRelaties); the reports
    // then go out in the order of the pairs.
    std::map<std::int32_t, std::vector<std::size_t>> perOorsprong;
    for (std::size_t i = 0; i < met.size(); ++i) {
        perOorsprong[met[i]].push_back(i);
    }
    std::vector<std::string> verslagen(van.size());
    std::vector<bool> gevonden(van.size());
    StilleStatus status;
    for (const auto& [oorsprong, paren] : perOorsprong) {
        std::vector<std::int32_t> doelen;
        for (const std::size_t paar : paren) {
            doelen.push_back(van[paar]);
        }
        gegevens.Zoeken.Reset();
        ZoekRelaties(doelen, oorsprong, gegevens.Familie, gegevens.Zoeken, status,
                     [&](std::size_t doel, const ZoekTabel& tabel, const ZoekUitkomst& uitkomst) {
                         const std::size_t paar = paren[doel];
                         std::string& tekst = verslagen[paar];
                         for (const std::string& regel :
                              VerslagRegels(tabel, gegevens.Namen, van[paar], uitkomst)) {
                             tekst += regel;
                             tekst += '\n';
                         }
                         tekst += '\n';
                         gevonden[paar] = uitkomst.Gevonden;
                     });
    }
    for (std::size_t paar = 0; paar < verslagen.size(); ++paar) {
        std::fwrite(verslagen[paar].data(), 1, verslagen[paar].size(), stdout);
        if (!gevonden[paar] && uitkomstCode == Gelukt) {
            uitkomstCode = GeenRelatie;
        }
    }
    return std::fflush(stdout) == 0 ? uitkomstCode : GebruiksFout;
}

}  // namespace verwantis::cli

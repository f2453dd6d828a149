// verwantis-cli personen, and loading a tree as the program does.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "cli/Cli.h"
#include "genealogy/GedcomLezer.h"
#include "hulp/Fouten.h"
#include "platform/Bestanden.h"

namespace verwantis::cli {

namespace {

// A load whose person list nobody reads: a search needs the tables alone, and a million
// entries kept and sorted for nothing would cost a third of the load and its memory.
class ZonderLijst : public PersoonLijstVenster {
  public:
    void ZetSorteren(bool) override {}
    void VoegPersoonRegelToe(std::string) override {}
};

}  // namespace

int LaadStamboom(const std::optional<std::string>& voorzetselBestand, const std::string& gedcom,
                 Gegevens& gegevens, std::vector<std::string>* regels, bool voorZoeken) {
    try {
        if (voorzetselBestand) {
            if (!BestandBestaat(*voorzetselBestand)) {
                std::fprintf(stderr, "Voorzetselbestand niet gevonden: %s\n",
                             Zichtbaar(*voorzetselBestand).c_str());
                return GebruiksFout;
            }
            gegevens.Voorzetsels.LeesVoorzetselBestand(*voorzetselBestand);
        } else {
            gegevens.ProgrammaMap =
                ZonderAfsluitendeBackslash(MapVanPad(ProgrammaPad()), MapScheiding);
            gegevens.Voorzetsels.LeesVoorzetsels(gegevens.ProgrammaMap, GebruikersMap());
        }
        PersoonLijstVenster lijst;
        ZonderLijst zonderLijst;
        PersoonLijstVenster& venster = regels != nullptr ? lijst : zonderLijst;
        GedcomDoel doel{gegevens.Namen, gegevens.Familie, gegevens.Voorzetsels, &gegevens.Nummers};
        doel.VoorZoeken = voorZoeken;
        const bool gelezen = LeesGedcomBestand(gedcom, doel, venster);
        if (regels != nullptr) {
            *regels = std::move(venster.Regels);
        }
        if (!gelezen) {
            std::fputs("Het bestandsformaat is niet juist.\n", stderr);
            return FormaatFout;
        }
    } catch (const std::exception& fout) {
        std::fprintf(stderr, "%s\n", fout.what());
        return GebruiksFout;
    }
    return Gelukt;
}

std::optional<int> LeesOpties(const std::vector<std::string>& argumenten,
                              std::optional<std::string>& voorzetsels,
                              std::vector<std::string>& posities) {
    for (std::size_t i = 0; i < argumenten.size(); ++i) {
        const std::string& argument = argumenten[i];
        if (argument == "--help" || argument == "-h") {
            ToonGebruik(stdout);
            return Gelukt;
        }
        if (argument == "--voorzetsels") {
            if (i + 1 >= argumenten.size()) {
                std::fputs("--voorzetsels verwacht een bestandsnaam.\n", stderr);
                ToonGebruik(stderr);
                return GebruiksFout;
            }
            voorzetsels = argumenten[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            std::fprintf(stderr, "Onbekende optie: %s\n", Zichtbaar(argument).c_str());
            ToonGebruik(stderr);
            return GebruiksFout;
        } else {
            posities.push_back(argument);
        }
    }
    return std::nullopt;
}

int Personen(const std::vector<std::string>& argumenten) {
    std::optional<std::string> voorzetsels;
    std::vector<std::string> bestanden;
    if (const auto code = LeesOpties(argumenten, voorzetsels, bestanden)) {
        return *code;
    }
    if (bestanden.size() != 1) {
        std::fputs("Geef precies een GedCombestand op.\n", stderr);
        ToonGebruik(stderr);
        return GebruiksFout;
    }
    Gegevens gegevens;
    std::vector<std::string> regels;
    const int code = LaadStamboom(voorzetsels, bestanden.front(), gegevens, &regels, false);
    if (code != Gelukt) {
        return code;
    }
    StandaardUitvoer uit;
    for (const std::string& regel : regels) {
        if (!uit.Schrijf(regel) || !uit.Schrijf("\n")) {
            break;
        }
    }
    // The process ends next. Handing a million entries back to the heap one by one, in an
    // order that is no order in memory, costs more than writing them did; the system takes the
    // memory back whole. They stay reachable, so that a leak checker does not count them.
    static auto* const nagelaten = new std::vector<std::vector<std::string>>;
    nagelaten->push_back(std::move(regels));
    if (!uit.Sluit()) {
        uit.MeldFout("de personen");
        return GebruiksFout;
    }
    return Gelukt;
}

bool StandaardUitvoer::Schrijf(std::string_view tekst) {
    if (fout_ != 0) {
        return false;
    }
    errno = 0;
    if (std::fwrite(tekst.data(), 1, tekst.size(), stdout) != tekst.size()) {
        fout_ = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

bool StandaardUitvoer::Sluit() {
    errno = 0;
    if (std::fflush(stdout) != 0 && fout_ == 0) {
        fout_ = errno != 0 ? errno : EIO;
    }
    return fout_ == 0;
}

void StandaardUitvoer::MeldFout(const char* wat) const {
    std::fprintf(stderr, "Kan %s niet naar de standaarduitvoer schrijven: %s\n", wat,
                 std::strerror(fout_));
}

}  // namespace verwantis::cli

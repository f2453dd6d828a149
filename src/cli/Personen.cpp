// SPDX-License-Identifier: GPL-3.0-or-later
// verwantis-cli personen, and loading a tree as the program does.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "cli/Cli.h"
#include "genealogy/GedcomLezer.h"
#include "hulp/Fouten.h"
#include "opdrachten/Laden.h"
#include "platform/Bestanden.h"

namespace verwantis::cli {

namespace {

// A load whose person list nobody reads: a search needs the tables alone, and a million
// entries kept and sorted for nothing would cost a third of the load and its memory.
class ZonderLijst : public GedcomVolger {
  public:
    void Persoon(std::string) override {}
};

}  // namespace

int LaadMetMeldingen(const Opties& opties, Gegevens& gegevens, std::vector<std::string>* regels,
                     bool voorZoeken, GezinsGraaf* graaf) {
    const std::optional<std::string>& voorzetselBestand = opties.Voorzetsels;
    const std::string& gedcom = opties.Posities.front();
    try {
        if (voorzetselBestand) {
            if (!BestandBestaat(*voorzetselBestand)) {
                std::fprintf(stderr, "Voorzetselbestand niet gevonden: %s\n",
                             Zichtbaar(*voorzetselBestand).c_str());
                return GebruiksFout;
            }
            gegevens.Voorzetsels.LeesVoorzetselBestand(*voorzetselBestand);
        } else {
            LeesProgrammaVoorzetsels(gegevens);
        }
        PersoonLijst lijst;
        ZonderLijst zonderLijst;
        GedcomVolger& volger = regels != nullptr ? static_cast<GedcomVolger&>(lijst) : zonderLijst;
        const bool gelezen = verwantis::LaadStamboom(gedcom, gegevens, volger, voorZoeken, graaf);
        if (regels != nullptr) {
            SorteerPersoonRegels(lijst.Regels);
            *regels = std::move(lijst.Regels);
        }
        if (!gelezen) {
            std::fprintf(stderr, "%s\n", FormaatFoutTekst);
            return FormaatFout;
        }
        Stap("laden");
    } catch (const std::bad_alloc&) {
        // The reader names a file too large itself; this is what comes after it (the sorting
        // of the list, the prefixes).
        std::fputs("Onvoldoende geheugen om het GedCombestand te lezen.\n", stderr);
        return GebruiksFout;
    } catch (const std::exception& fout) {
        std::fprintf(stderr, "%s\n", fout.what());
        return GebruiksFout;
    }
    return Gelukt;
}

namespace {

bool IsNegatiefGetal(const std::string& tekst) {
    return tekst.size() > 1 && tekst[0] == '-' && tekst[1] >= '0' && tekst[1] <= '9';
}

}  // namespace

std::optional<int> LeesOpties(const std::vector<std::string>& argumenten, bool verslag,
                              bool verwantschap, Opties& opties) {
    for (std::size_t i = 0; i < argumenten.size(); ++i) {
        const std::string& argument = argumenten[i];
        if (argument == "--help" || argument == "-h") {
            ToonGebruik(stdout);
            return Gelukt;
        }
        if (verslag && argument == "--overschrijven") {
            opties.Overschrijven = true;
            continue;
        }
        if (argument == "--voorzetsels" ||
            (verslag && (argument == "-o" || argument == "--schema"))) {
            if (i + 1 >= argumenten.size()) {
                std::fprintf(stderr, "%s verwacht een bestandsnaam.\n", argument.c_str());
                ToonGebruik(stderr);
                return GebruiksFout;
            }
            (argument == "-o"         ? opties.Verslag
             : argument == "--schema" ? opties.Schema
                                      : opties.Voorzetsels) = argumenten[++i];
        } else if (verwantschap && argument == "--verwantschap") {
            opties.Verwantschap = true;
        } else if (argument.size() > 1 && argument[0] == '-' &&
                   !(verslag && IsNegatiefGetal(argument))) {
            std::fprintf(stderr, "Onbekende optie: %s\n", Zichtbaar(argument).c_str());
            ToonGebruik(stderr);
            return GebruiksFout;
        } else {
            opties.Posities.push_back(argument);
        }
    }
    return std::nullopt;
}

int Personen(const std::vector<std::string>& argumenten) {
    Opties opties;
    if (const auto code = LeesOpties(argumenten, false, false, opties)) {
        return *code;
    }
    if (opties.Posities.size() != 1) {
        std::fputs("Geef precies een GedCombestand op.\n", stderr);
        ToonGebruik(stderr);
        return GebruiksFout;
    }
    Gegevens gegevens;
    std::vector<std::string> regels;
    if (const int code = LaadMetMeldingen(opties, gegevens, &regels, false); code != Gelukt) {
        return code;
    }
    // The process ends next. Handing a million entries back to the heap one by one, in an
    // order that is no order in memory, costs more than writing them did; the system takes the
    // memory back whole. They stay reachable, so that a leak checker does not count them. Put
    // aside before the first line goes out, so that the list is shown whole or not at all.
    Stap("opdracht");
    static auto* const nagelaten = new std::vector<std::vector<std::string>>;
    nagelaten->push_back(std::move(regels));
    StandaardUitvoer uit;
    for (const std::string& regel : nagelaten->back()) {
        if (!uit.SchrijfRegel(regel)) {
            break;
        }
    }
    if (!uit.Sluit()) {
        uit.MeldFout("de personen");
        return GebruiksFout;
    }
    return Gelukt;
}

int VangFout(const std::function<void()>& stap) {
    try {
        stap();
    } catch (const std::bad_alloc&) {
        throw;  // the command's own answer to that, not "std::bad_alloc"
    } catch (const std::exception& fout) {
        std::fprintf(stderr, "%s\n", fout.what());
        return GebruiksFout;
    }
    return Gelukt;
}

StandaardUitvoer::StandaardUitvoer() {
#ifdef _WIN32
    DWORD modus = 0;
    terminal_ = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modus) != 0;
#else
    terminal_ = isatty(STDOUT_FILENO) != 0;
#endif
}

bool StandaardUitvoer::SchrijfRegel(std::string_view regel) {
    if (terminal_) {
        if (!Schrijf(ZichtbaarHeel(regel))) {
            return false;
        }
    } else if (!Schrijf(regel)) {
        return false;
    }
    return Schrijf("\n");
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

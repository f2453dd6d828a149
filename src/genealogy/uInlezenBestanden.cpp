// SPDX-License-Identifier: GPL-3.0-or-later
// Surname prefixes: the built-in table, the optional "Voorzetsels.txt", and the split.
#include "genealogy/uInlezenBestanden.h"

#include "genealogy/TekstRegels.h"
#include "hulp/uFuncties.h"
#include "platform/Bestanden.h"

namespace verwantis {

namespace {

constexpr const char* StandaardTabel[60] = {
    "d'",      "l'",       "o'",       "'s ",       "'t ",     "aan den ",  "aen de ",   "auf 'm ",
    "bij de ", "da ",      "de la ",   "de los ",   "den ",    "der ",      "de ",       "di ",
    "du ",     "het ",     "im ",      "in 't ",    "in der ", "in de ",    "in die ",   "in het ",
    "in ",     "la ",      "le ",      "mac ",      "mijn ",   "onder 't ", "onder de ", "onder ",
    "op 't ",  "op den ",  "op der ",  "op de ",    "op gen ", "op het ",   "op ",       "st. ",
    "ten ",    "ter ",     "te ",      "uijt den ", "uit 't ", "uit de ",   "van d'",    "van 's ",
    "van 't ", "van den ", "van der ", "van des ",  "van de ", "van het ",  "van ter ",  "van ",
    "ver ",    "von den ", "von ",     "voor de ",
};

// True when `naam` begins with `voorzetsel`, A-Z and a-z matched without regard to case.
bool BegintMet(const std::string& naam, const std::string& voorzetsel) {
    if (voorzetsel.empty() || naam.size() < voorzetsel.size()) {
        return false;
    }
    for (std::size_t i = 0; i < voorzetsel.size(); ++i) {
        if (KleineLetter(naam[i]) != KleineLetter(voorzetsel[i])) {
            return false;
        }
    }
    return true;
}

// A file line as an entry: lower case, and one trailing blank unless the line ends in its
// first apostrophe or its first period.
std::string AlsVoorzetsel(std::string_view regel) {
    const std::string_view t = Trim(regel);
    std::string e = KleineLetters(t);
    const auto apostrof = t.find('\'');
    if (apostrof != std::string_view::npos && apostrof == t.size() - 1) {
        return e;
    }
    const auto punt = t.find('.');
    if (punt != std::string_view::npos && punt == t.size() - 1) {
        return e;
    }
    e += ' ';
    return e;
}

}  // namespace

void VoorzetselLijst::Leeg() {
    AantalVoorzetsels = 0;
    for (auto& slot : Voorzetsels) {
        slot.clear();
    }
}

bool VoorzetselLijst::StandaardVoorzetsels() {
    for (int i = 0; i < 60; ++i) {
        Voorzetsels[i + 1] = StandaardTabel[i];
    }
    AantalVoorzetsels = 60;
    return true;
}

bool VoorzetselLijst::LeesVoorzetsels(const std::string& programmaMap,
                                      const std::string& eigenMap) {
    // An installed program's folder is the system's; a user changes the list in a folder of
    // their own, which therefore comes first.
    if (!eigenMap.empty()) {
        const std::string eigen = eigenMap + MapScheiding + "Voorzetsels.txt";
        if (BestandBestaat(eigen)) {
            return LeesVoorzetselBestand(eigen);
        }
    }
    const std::string pad = programmaMap + MapScheiding + "Voorzetsels.txt";
    Leeg();
    if (!BestandBestaat(pad)) {
        return StandaardVoorzetsels();
    }
    return LeesVoorzetselBestand(pad);
}

bool VoorzetselLijst::LeesVoorzetselBestand(const std::string& pad) {
    Leeg();
    BestandBron bron(pad);
    RegelLezer lezer(bron);
    std::string_view regel;
    while (lezer.VolgendeRegel(regel)) {
        // Blank lines and lines with ";" in the very first column are skipped.
        if (Trim(regel).empty() || regel.front() == ';') {
            continue;
        }
        if (AantalVoorzetsels == MaxVoorzetsels) {
            continue;  // the list holds 250; later entries are ignored
        }
        ++AantalVoorzetsels;
        Voorzetsels[AantalVoorzetsels] = AlsVoorzetsel(regel);
    }
    bron.Sluit();
    return true;
}

void VoorzetselLijst::SplitsAchternaam(std::string& achternaam, std::string& tussenvoegsel) const {
    tussenvoegsel.clear();
    const std::string s = achternaam;
    if (Trim(s).empty()) {
        achternaam = "onbekend";
        return;
    }
    const auto komma = s.find(',');
    if (komma != std::string::npos) {
        achternaam = std::string(Trim(std::string_view(s).substr(0, komma)));
        tussenvoegsel = KleineLetters(Trim(std::string_view(s).substr(komma + 1)));
        return;
    }
    for (int i = 1; i <= AantalVoorzetsels; ++i) {
        const std::string& voorzetsel = Voorzetsels[i];
        if (BegintMet(s, voorzetsel)) {
            const std::string_view sv(s);
            tussenvoegsel = KleineLetters(Trim(sv.substr(0, voorzetsel.size())));
            achternaam = std::string(Trim(sv.substr(voorzetsel.size())));
            return;
        }
    }
    achternaam = std::string(Trim(s));
}

}  // namespace verwantis

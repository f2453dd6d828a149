// SPDX-License-Identifier: GPL-3.0-or-later
// The window's general error report: what it shows for each kind of error that leaves a
// command, memory that ran out included.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "hulp/Fouten.h"
#include "venster/Scherm.h"

namespace verwantis {
namespace {

class Melder : public FoutMelder {
  public:
    void ToonFout(std::string_view tekst) override { Getoond.emplace_back(tekst); }
    std::vector<std::string> Getoond;
};

TEST(FoutMelder, ShowsEachErrorInTheProgramsWords) {
    const struct {
        const char* naam;
        void (*opdracht)();
        const char* getoond;
    } gevallen[] = {
        {"memory ran out", [] { throw std::bad_alloc(); },
         "Onvoldoende geheugen om de opdracht uit te voeren."},
        {"memory ran out for something named",
         [] { throw GeheugenTekort("Onvoldoende geheugen om de relatie te zoeken."); },
         "Onvoldoende geheugen om de relatie te zoeken."},
        {"an error of the program", [] { throw BestandsFout("Kan bestand niet openen: x"); },
         "Kan bestand niet openen: x"},
        {"anything else", [] { throw 42; }, "Er is een onbekende fout opgetreden."},
    };
    for (const auto& g : gevallen) {
        Melder melder;
        VoerVeiligUit(melder, g.opdracht);
        EXPECT_EQ(melder.Getoond, std::vector<std::string>{g.getoond}) << g.naam;
    }
}

}  // namespace
}  // namespace verwantis

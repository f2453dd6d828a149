// SPDX-License-Identifier: GPL-3.0-or-later
// Setting a shown text off from the words around it: which texts set a direction of their own,
// how the isolate is balanced against what the text leaves open, and lines cut from one text.
#include <gtest/gtest.h>

#include "genealogy/TekstWeergave.h"

namespace verwantis {
namespace {

const std::string Fsi = "\u2068", Pdi = "\u2069", Lri = "\u2066", Rlo = "\u202E";

TEST(Isolatie, OnlyTextThatSetsADirectionIsSetOff) {
    const struct {
        std::string tekst, verwacht;
    } gevallen[] = {
        // Latin, accented Latin, other left-to-right scripts, bytes of no character: as they are.
        {"Jansen, Jan", "Jansen, Jan"},
        {"Jos\xc3\xa9 \xc3\x85"
         "berg",
         "Jos\xc3\xa9 \xc3\x85"
         "berg"},
        {"\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd \xe5\xb1\xb1\xe7\x94\xb0",
         "\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd \xe5\xb1\xb1\xe7\x94\xb0"},
        {"a\xff\xe2\x80", "a\xff\xe2\x80"},
        {"", ""},
        // Overrides, embeddings, marks, isolates and right-to-left letters: set off.
        {"X" + Rlo, Fsi + "X" + Rlo + Pdi},
        {"X\u202A", Fsi + "X\u202A" + Pdi},
        {"X\u200F", Fsi + "X\u200F" + Pdi},
        {"X\u200E", Fsi + "X\u200E" + Pdi},
        {"X\u061C", Fsi + "X\u061C" + Pdi},
        {"\u05D0", Fsi + "\u05D0" + Pdi},
        {"\u0627", Fsi + "\u0627" + Pdi},
        {"\xf0\x90\xa4\x80", Fsi + "\xf0\x90\xa4\x80" + Pdi},  // Phoenician
        // Isolates the text leaves open are closed, closing ones it has too many opened first.
        {Lri + "X", Fsi + Lri + "X" + Pdi + Pdi},
        {Lri + Lri + "X" + Pdi, Fsi + Lri + Lri + "X" + Pdi + Pdi + Pdi},
        {"X" + Pdi + Rlo, Fsi + Fsi + "X" + Pdi + Rlo + Pdi},
        {Pdi + Pdi + Lri, Fsi + Fsi + Fsi + Pdi + Pdi + Lri + Pdi + Pdi},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(Isoleer(g.tekst), g.verwacht) << g.tekst;
        EXPECT_EQ(StuurtRichting(g.tekst), g.tekst != g.verwacht) << g.tekst;
    }
}

TEST(Isolatie, EachLineClosesWhatItLeavesOpen) {
    std::vector<std::string> regels = {"Jan",     "is de",           Fsi + "Jan",
                                       "X" + Rlo, "Y" + Pdi + " is", "de oom"};
    SluitIsolatiesPerRegel(regels);
    EXPECT_EQ(regels,
              (std::vector<std::string>{"Jan", "is de", Fsi + "Jan" + Pdi, Fsi + "X" + Rlo + Pdi,
                                        Fsi + "Y" + Pdi + " is", "de oom"}));
    std::vector<std::string> heel = {"a", Fsi + "b" + Pdi, Pdi + "c"};
    const auto voor = heel;
    SluitIsolatiesPerRegel(heel);
    EXPECT_EQ(heel, voor);
}

}  // namespace
}  // namespace verwantis

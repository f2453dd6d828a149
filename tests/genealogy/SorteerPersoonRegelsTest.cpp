// SPDX-License-Identifier: GPL-3.0-or-later
// The person list's order held against a plain sort with the same rule: byte by byte with A-Z
// as a-z, a shorter entry before a longer one it begins, equal entries in their first order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "genealogy/GedcomLezer.h"

namespace verwantis {
namespace {

unsigned char Klein(char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
}

bool Voor(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Klein(x) < Klein(y); });
}

TEST(SorteerPersoonRegels, ZelfdeVolgordeAlsEenGewoneSortering) {
    // Few letters and long shared beginnings, so that entries agree far beyond their first
    // bytes; cases, zero bytes and bytes above 127 where the padding and the letters meet.
    const std::string letters = std::string("aAbB #\x7f\xe9", 8) + std::string(1, '\0');
    std::mt19937 bron(75);
    for (int ronde = 0; ronde < 200; ++ronde) {
        SCOPED_TRACE("ronde " + std::to_string(ronde));
        const std::string gedeeld(std::uniform_int_distribution<std::size_t>(0, 40)(bron), 'x');
        std::vector<std::string> regels;
        const int aantal = std::uniform_int_distribution<int>(0, 300)(bron);
        for (int i = 0; i < aantal; ++i) {
            std::string regel = ronde % 2 == 0 ? gedeeld : "";
            const int lengte = std::uniform_int_distribution<int>(0, 20)(bron);
            for (int k = 0; k < lengte; ++k) {
                regel += letters[bron() % letters.size()];
            }
            regels.push_back(regel);
            if (bron() % 4 == 0) {
                regels.push_back(regel);  // equal entries keep their order
            }
        }
        std::vector<std::string> verwacht = regels;
        std::stable_sort(verwacht.begin(), verwacht.end(), Voor);
        std::vector<std::string> gesorteerd = regels;
        SorteerPersoonRegels(gesorteerd);
        ASSERT_EQ(gesorteerd, verwacht);
    }
}

TEST(SorteerPersoonRegels, GelijkeRegelsVanGroteLengte) {
    // Entries that agree over a megabyte: no recursion as deep as the text.
    std::vector<std::string> regels(40, std::string(1 << 20, 'q'));
    for (std::size_t i = 0; i < regels.size(); ++i) {
        regels[i] += i % 2 == 0 ? "B" : "a";
    }
    std::vector<std::string> verwacht = regels;
    std::stable_sort(verwacht.begin(), verwacht.end(), Voor);
    SorteerPersoonRegels(regels);
    EXPECT_TRUE(regels == verwacht);
}

}  // namespace
}  // namespace verwantis

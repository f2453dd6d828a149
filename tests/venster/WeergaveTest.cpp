// Bytes shown as text: UTF-8, else Windows-1252; ANSEL composed; enormous entries cut.
#include <gtest/gtest.h>

#include <string>

#include "venster/Adressen.h"
#include "venster/Weergave.h"

namespace verwantis {
namespace {

TEST(Weergave, DecodesUtf8ElseWindows1252) {
    const struct {
        const char* bytes;
        const char* tekst;
    } gevallen[] = {
        {"Jansen", "Jansen"},
        {"Ren\xC3\xA9", "Ren\u00e9"},
        {"M\xFCller", "M\u00fcller"},
        {"\x80 \x9F \x81", "\u20ac \u0178 \u0081"},
        {"\xC3", "\u00c3"},                      // a cut-off UTF-8 sequence is no UTF-8
        {"\xC0\xAF", "\u00c0\u00af"},            // an overlong form neither
        {"\xED\xA0\x80", "\u00ed\u00a0\u20ac"},  // nor a surrogate
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(WeergaveUtf8(g.bytes), g.tekst) << g.bytes;
    }
}

TEST(Weergave, AnselIsComposedWhereUnicodeHasTheLetter) {
    const struct {
        const char* naam;
        const char* bytes;
        const char* tekst;
    } gevallen[] = {
        {"acute",
         "Jos\xE2"
         "e",
         "Jos\u00e9"},
        {"umlaut", "M\xE8uller", "M\u00fcller"},
        {"special letter",
         "\xA5"
         "gidius",
         "\u00c6gidius"},
        {"two marks, above before below",
         "\xE3\xF2"
         "e",
         "\u1ec7"},
        {"a mark Unicode cannot compose stays beside its letter", "\xE6q", "q\u0306"},
        {"a mark at the end takes the letter before it", "Jan\xE2", "Ja\u0144"},
        {"plain ASCII", "Jansen", "Jansen"},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(AnselWeergaveUtf8(g.bytes), g.tekst) << g.naam;
    }
}

TEST(Weergave, EnormousEntriesAreCutOnScreenOnly) {
    const std::string groot(16 << 20, 'a');
    const std::string getoond = KorteWeergaveUtf8("Groot, " + groot + " #1");
    EXPECT_EQ(getoond.rfind("Groot, aaaa", 0), 0u);
    EXPECT_LE(getoond.size(), WeergaveGrens + 3);
    // The cut never falls inside a character.
    const std::string tekst = std::string(WeergaveGrens - 1, 'a') + "\xC3\xA9" + "bbb";
    EXPECT_EQ(KorteWeergaveUtf8(tekst), std::string(WeergaveGrens - 1, 'a') + "\u2026");
    EXPECT_EQ(KorteWeergaveUtf8("kort \xE9"), "kort \u00e9");
}

TEST(Adressen, OnlyWebAddressesAreOpened) {
    const struct {
        const char* adres;
        bool geopend;
    } gevallen[] = {
        {"https://www.example.org/", true},
        {"http://example.org/pad?x=1", true},
        {"HTTP://EXAMPLE.ORG", true},
        {"", false},
        {"www.example.org", false},
        {"file:///bin/sh", false},
        {"/usr/bin/xterm", false},
        {"C:\\Windows\\system32\\calc.exe", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"http://", false},
        {"http:// example.org", false},
        {"https://example.org/\"onload", false},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(HomepaginaOpdracht(g.adres).has_value(), g.geopend) << g.adres;
    }
    EXPECT_EQ(MailOpdracht(""), "Mailto:");
    EXPECT_EQ(MailOpdracht("hulp@example.org"), "Mailto:hulp@example.org");
}

}  // namespace
}  // namespace verwantis

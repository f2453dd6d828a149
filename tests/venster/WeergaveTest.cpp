// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes shown as text: UTF-8, else Windows-1252; ANSEL composed; enormous entries cut.
#include <gtest/gtest.h>

#include <string>

#include "venster/Adressen.h"
#include "venster/Weergave.h"

namespace verwantis {
namespace {

// The choice between the two encodings is made for the whole string: one invalid sequence makes
// every byte read as Windows-1252. So "\xED\xA0\x80", a surrogate in UTF-8 form, comes out as
// three characters: 0xED as í, 0xA0 as a no-break space and 0x80 as €. Byte 0x81, which has no
// character in Windows-1252, becomes U+0081.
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

// ANSEL puts a mark before its letter and Unicode puts it after, so marks have to be held until
// the letter arrives. A mark that meets a comma, a blank or the end of the text instead has no
// letter to join, and is shown on a no-break space.
TEST(Weergave, AnselIsComposedWhereUnicodeHasTheLetter) {
    const struct {
        const char* naam;
        // A literal is split where the next letter is a hex digit: "\xE2e" would be read as one
        // escape.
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
        {"a mark at the end stays on its own", "Jan\xE2", "Jan\u00a0\u0301"},
        {"marks stay within their name field", "Mark\xE8, Trailing\xE2 #1",
         "Mark\u00a0\u0308, Trailing\u00a0\u0301 #1"},
        {"a mark before a blank stays in its word", "Jos\xE2 Maria", "Jos\u00a0\u0301 Maria"},
        {"plain ASCII", "Jansen", "Jansen"},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(AnselWeergaveUtf8(g.bytes), g.tekst) << g.naam;
    }
}

// The cut of an ANSEL entry never parts a letter from the marks before it, and never takes
// ANSEL's letters 0xA1..0xBF for parts of a UTF-8 character.
TEST(Weergave, AnselCutWorksOnTheLetters) {
    // Two bytes short of the limit, so the limit falls right after the two bytes that follow. In
    // the first case those are marks whose letter lies past the cut, and they go with it. In the
    // second they are two whole letters and stay, though 0xB2 has the bit pattern of a UTF-8
    // continuation byte.
    const std::string voor(WeergaveGrens - 2, 'a');
    const struct {
        const char* naam;
        std::string bytes;
        std::string getoond;
    } gevallen[] = {
        {"marks before the cut's letter", voor + "\xE2\xE8" + "e" + "bbb", voor + "\u2026"},
        {"special letters at the cut", voor + "\xB2\xB2" + "\xB2" + "bbb",
         voor + "\u00f8\u00f8\u2026"},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(KorteWeergaveUtf8(g.bytes, true), g.getoond) << g.naam;
    }
}

// A number is a blank, "#" and then digits up to the end. The blank belongs to the number's part,
// so the two parts joined give the entry back.
TEST(Weergave, AnEntrysNumberIsKeptApart) {
    const struct {
        const char* tekst;
        const char* naam;
        const char* nummer;
    } gevallen[] = {
        {"Jansen, Kees #11", "Jansen, Kees", " #11"},
        {"Jansen, Kees #152733931767", "Jansen, Kees", " #152733931767"},
        {"child of Jansen, Kees", "child of Jansen, Kees", ""},
        {"Nummer #12a", "Nummer #12a", ""},
        {"Leeg #", "Leeg #", ""},
        {"#1", "#1", ""},
    };
    for (const auto& g : gevallen) {
        const auto delen = SplitsNummer(g.tekst);
        EXPECT_EQ(delen.Naam, g.naam) << g.tekst;
        EXPECT_EQ(delen.Nummer, g.nummer) << g.tekst;
    }
    // A field keeps the number after the cut of an enormous entry.
    const std::string groot = "Groot, " + std::string(5000, 'a') + " #185";
    const std::string veld = KorteWeergaveUtf8(groot, false, true);
    // Eight bytes: three for the ellipsis in UTF-8 and five for " #185".
    EXPECT_EQ(veld.substr(veld.size() - 8), "\u2026 #185");
    // The number counts within the limit; only the ellipsis may come on top.
    EXPECT_LE(veld.size(), WeergaveGrens + 3);
}

TEST(Weergave, EnormousEntriesAreCutOnScreenOnly) {
    const std::string groot(16 << 20, 'a');
    const std::string getoond = KorteWeergaveUtf8("Groot, " + groot + " #1");
    EXPECT_EQ(getoond.rfind("Groot, aaaa", 0), 0u);
    EXPECT_LE(getoond.size(), WeergaveGrens + 3);
    // The cut never falls inside a character.
    const std::string tekst = std::string(WeergaveGrens - 1, 'a') + "\xC3\xA9" + "bbb";
    // The é takes the last byte within the limit and the first beyond it, so it is dropped whole.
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
        // Only whether there is a command is compared, not its text.
        EXPECT_EQ(HomepaginaOpdracht(g.adres).has_value(), g.geopend) << g.adres;
    }
    EXPECT_EQ(MailOpdracht(""), "Mailto:");
    EXPECT_EQ(MailOpdracht("hulp@example.org"), "Mailto:hulp@example.org");
}

}  // namespace
}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Time texts, zero padding, path and trimming helpers.
#include <gtest/gtest.h>

#include <string>

#include "hulp/Fouten.h"
#include "hulp/uFuncties.h"
#include "platform/Bestanden.h"

namespace verwantis {
namespace {

// Checks the small text helpers by calling them directly, mostly with tables of input and expected
// output, without touching files or starting a process. The cases sit on both sides of each
// boundary, so a shift by one shows up. The last test also covers the file error's message, which
// must show a name in the same escaped form as the helper for quoted input.
TEST(TijdTekst, FormatsDaysHoursMinutesSecondsAndDropsMilliseconds) {
    const struct {
        // The last row is the largest 32-bit value: 4294967 whole seconds are 49 days, 17 hours, 2
        // minutes and 47 seconds, so the days never need a third digit.
        std::uint32_t ms;
        const char* tekst;
    } gevallen[] = {
        {0, "00:00:00:00"},        {999, "00:00:00:00"},      {1000, "00:00:00:01"},
        {61500, "00:00:01:01"},    {3599999, "00:00:59:59"},  {3600000, "00:01:00:00"},
        {86399999, "00:23:59:59"}, {86400000, "01:00:00:00"}, {4294967295u, "49:17:02:47"},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(TijdTekst(g.ms), g.tekst) << g.ms;
    }
}

TEST(TijdTekst, DifferenceAcrossTickCounterWrapIsTheElapsedTime) {
    const std::uint32_t start = 4294967000u, eind = 1000u;  // wrapped between the readings
    // Unsigned subtraction works modulo 2^32: 296 ms up to the wrap and 1000 after it make 1296
    // ms, shown as one second. With a signed or wider type the difference would go negative or
    // huge.
    EXPECT_EQ(TijdTekst(eind - start), "00:00:00:01");
}

TEST(VoorloopNullen, PadsOrKeepsTheLastCharacters) {
    EXPECT_EQ(VoorloopNullen(7, 2), "07");
    EXPECT_EQ(VoorloopNullen(12, 2), "12");
    // A number wider than the field loses its leading digits without any sign of it, so the width
    // must fit the largest value that matters.
    EXPECT_EQ(VoorloopNullen(123, 2), "23");
    EXPECT_EQ(VoorloopNullen(0, 3), "000");
}

TEST(ZonderAfsluitendeBackslash, RemovesEveryTrailingBackslash) {
    EXPECT_EQ(ZonderAfsluitendeBackslash("C:\\Programma\\\\"), "C:\\Programma");
    // The root gets no exception: its separator goes too, and a caller that appends a name has to
    // put one back.
    EXPECT_EQ(ZonderAfsluitendeBackslash("C:\\"), "C:");
    EXPECT_EQ(ZonderAfsluitendeBackslash("C:\\Programma"), "C:\\Programma");
    EXPECT_EQ(ZonderAfsluitendeBackslash("\\\\\\"), "");
    EXPECT_EQ(ZonderAfsluitendeBackslash(""), "");
    EXPECT_EQ(ZonderAfsluitendeBackslash("/usr/bin//", '/'), "/usr/bin");
}

// One rule for every path the program splits: the saved report's folder, the title's file name
// and the program's own folder.
TEST(PadDelen, FolderAndNameAtTheLastSeparator) {
    const struct {
        // The folder keeps its separator, so folder and name joined give the path back unchanged;
        // without a separator the folder is empty. On Windows the colon of a drive also ends the
        // folder part.
        const char *pad, *map, *naam;
    } gevallen[] = {
        {"/home/jan/stamboom.ged", "/home/jan/", "stamboom.ged"},
        {"stamboom.ged", "", "stamboom.ged"},
        {"/stamboom.ged", "/", "stamboom.ged"},
        {"map/", "map/", ""},
        {"", "", ""},
#ifdef _WIN32
        {"C:\\Data\\stamboom.ged", "C:\\Data\\", "stamboom.ged"},
        {"C:stamboom.ged", "C:", "stamboom.ged"},
        {"C:\\Data/sub/stamboom.ged", "C:\\Data/sub/", "stamboom.ged"},
#else
        {"map\\stamboom.ged", "", "map\\stamboom.ged"},  // a backslash is part of the name
        {"a:b/c:d", "a:b/", "c:d"},
#endif
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(MapVanPad(g.pad), g.map) << g.pad;
        EXPECT_EQ(NaamVanPad(g.pad), g.naam) << g.pad;
    }
}

// Only the last part of the path counts, up to its first dot and without trailing blanks:
// "aux.verslag.txt" and "nul .txt" are devices, "con\verslag.txt" is not. These rows hold on every
// platform, so a backslash splits here even where it is part of a name for MapVanPad. The bytes c2
// b9 are a superscript one, which Windows takes as a port digit.
TEST(IsApparaatNaam, WindowsDeviceNamesInAnyCaseAndWithAnyExtension) {
    const struct {
        const char* pad;
        bool apparaat;
    } gevallen[] = {
        {"con.txt", true},           {"C:\\map\\CON.txt", true},
        {"map/Prn", true},           {"aux.verslag.txt", true},
        {"nul .txt", true},          {"COM1.txt", true},
        {"lpt9.txt", true},          {"com\xc2\xb9.txt", true},
        {"CONOUT$.txt", true},       {"com0.txt", false},
        {"com10.txt", false},        {"console.txt", false},
        {"con\\verslag.txt", false}, {"lpt.txt", false},
        {"verslag.txt", false},      {"", false},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(IsApparaatNaam(g.pad), g.apparaat) << g.pad;
    }
}

TEST(Trim, RemovesControlCharactersAndBlanksAtBothEnds) {
    EXPECT_EQ(Trim(std::string_view("\t\x01 a b \x1f\n", 9)), "a b");
    // The explicit length is needed: a view made from the bare literal would end at the first NUL
    // and be empty.
    EXPECT_EQ(Trim(std::string_view("\0x\0", 3)), "x");
    EXPECT_EQ(Trim("   "), "");
    // Where char is signed these bytes are negative, so a plain comparison with the blank would
    // trim them as control characters.
    EXPECT_EQ(Trim("\xe9t\xe9"), "\xe9t\xe9");  // bytes above 127 stay
}

// Quoted input can hold no byte that steers a terminal or makes the line show another text;
// names in UTF-8 stay readable, bytes of other character sets show as their codes.
TEST(Zichtbaar, EscapesWhatSteersOrReordersALine) {
    const struct {
        const char* wat;
        // A std::string with a length can carry the NUL row. Some literals are split because a hex
        // escape takes in every hex digit that follows: "\x9b31m" would be read as one oversized
        // escape.
        std::string in, uit;
    } gevallen[] = {
        {"plain", "gewoon.ged", "gewoon.ged"},
        {"escape sequence", "a\x1b[2Jb", "a\\x1b[2Jb"},
        {"NUL", std::string("nul\0ook", 7), "nul\\x00ook"},
        {"CR, LF and DEL", "regel\r\neinde\x7f", "regel\\x0d\\x0aeinde\\x7f"},
        {"C1 control",
         "c1 \xc2\x9b"
         "31m",
         "c1 \\xc2\\x9b31m"},
        {"UTF-8 letters and a no-break space",
         "Jos\xc3\xa9 \xc2\xa0 \xc5\x81\xc3\xb3"
         "d\xc5\xba",
         "Jos\xc3\xa9 \xc2\xa0 \xc5\x81\xc3\xb3"
         "d\xc5\xba"},
        {"Windows-1252 letters", "M\xfcller \x9b", "M\\xfcller \\x9b"},
        {"cut-off character", "eind \xc2", "eind \\xc2"},
        {"overlong and surrogate", "\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},
        {"right-to-left override",
         "gpj.\xe2\x80\xae"
         "exe",
         "gpj.\\xe2\\x80\\xaeexe"},
        {"isolates", "\xe2\x81\xa6x\xe2\x81\xa9", "\\xe2\\x81\\xa6x\\xe2\\x81\\xa9"},
        {"marks", "\xe2\x80\x8e\xe2\x80\x8f", "\\xe2\\x80\\x8e\\xe2\\x80\\x8f"},
        {"embeddings", "\xe2\x80\xaa\xe2\x80\xac", "\\xe2\\x80\\xaa\\xe2\\x80\\xac"},
        {"line and paragraph separators",
         "a\xe2\x80\xa8"
         "b\xe2\x80\xa9",
         "a\\xe2\\x80\\xa8b\\xe2\\x80\\xa9"},
        {"neighbours that stay", "\xe2\x80\x94\xe2\x80\xa6\xe2\x81\xa0\xf0\x9f\x8c\xb3",
         "\xe2\x80\x94\xe2\x80\xa6\xe2\x81\xa0\xf0\x9f\x8c\xb3"},
        {"200 bytes stay whole", std::string(200, 'x'), std::string(200, 'x')},
        {"a longer word is cut", std::string(201, 'x'),
         std::string(200, 'x') + "\xe2\x80\xa6 (201 bytes)"},
        {"a character is not cut in two", std::string(199, 'x') + "\xc3\xa9" + "y",
         std::string(199, 'x') + "\xe2\x80\xa6 (202 bytes)"},
    };
    for (const auto& g : gevallen) {
        // The cut falls at 200 bytes or before the character that would cross that limit: 199 x's
        // and a two-byte letter stop at 199. The count in brackets is that of the whole input.
        EXPECT_EQ(Zichtbaar(g.in), g.uit) << g.wat;
    }
    // The third argument, 0 here, adds nothing after the quoted name.
    EXPECT_EQ(std::string(BestandsFout("Kan bestand niet openen", "x\x1b]0;y\a", 0).what()),
              "Kan bestand niet openen \"x\\x1b]0;y\\x07\"");
    EXPECT_EQ(
        std::string(BestandsFout("Kan bestand niet openen", "Stamboom M\xfcller.ged", 0).what()),
        "Kan bestand niet openen \"Stamboom M\\xfcller.ged\"");
    const std::string enorm(3u << 20, '7');
    // Even 3 MB of input gives a short message, with 3 x 2^20 = 3145728 as its count.
    EXPECT_EQ(Zichtbaar(enorm), std::string(200, '7') + "\xe2\x80\xa6 (3145728 bytes)");
    // ZichtbaarHeel escapes in the same way but does not shorten, so its result can grow to
    // several times the input.
    EXPECT_EQ(ZichtbaarHeel(std::string(300, 'p') + "\x1b"), std::string(300, 'p') + "\\x1b");
}

}  // namespace
}  // namespace verwantis

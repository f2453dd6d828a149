// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting 8-bit text into lines.
#include <gtest/gtest.h>

#include <cstring>

#include "genealogy/TekstRegels.h"
#include "hulp/Fouten.h"
#include "testhulp/TestHulp.h"

namespace verwantis {
namespace {

using test::GeheugenBron;

// Drains the lezer until it returns false. Each line is copied into a string of its own, so the
// result does not depend on what regel views after the next call.
std::vector<std::string> Regels(const std::string& data, std::size_t stuk = 1 << 20) {
    GeheugenBron bron(data, stuk);
    RegelLezer lezer(bron);
    std::vector<std::string> regels;
    std::string_view regel;
    while (lezer.VolgendeRegel(regel)) {
        regels.emplace_back(regel);
    }
    return regels;
}

TEST(RegelLezer, LineEnds) {
    using V = std::vector<std::string>;
    // The byte 26 cases split their literals because a \x escape takes every hex digit that
    // follows: "\x1ac" would be read as one number. The nul case passes its length, 4, since a
    // plain literal would stop at the nul.
    const struct {
        const char* naam;
        std::string data;
        V regels;
    } gevallen[] = {
        {"lf", "a\nb\n", V{"a", "b"}},
        {"crlf", "a\r\nb\r\n", V{"a", "b"}},
        {"lone cr dropped", "a\rb\nc", V{"ab", "c"}},
        {"last line without lf", "a\nb", V{"a", "b"}},
        {"empty lines kept", "\n\na\n", V{"", "", "a"}},
        {"byte 26 ends the data",
         std::string("a\nb\x1a"
                     "c\nd\n"),
         V{"a", "b"}},
        {"byte 26 at a line start",
         std::string("a\n\x1a"
                     "b\n"),
         V{"a"}},
        {"empty data", "", V{}},
        {"nul bytes are text", std::string("a\0b\n", 4), V{std::string("a\0b", 3)}},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(Regels(g.data), g.regels) << g.naam;
        // With pieces of one byte, the two bytes of every CR LF pair arrive separately.
        EXPECT_EQ(Regels(g.data, 1), g.regels) << g.naam << " (byte by byte)";
    }
}

TEST(RegelLezer, LinesHaveNoLengthLimit) {
    const std::string lang(3 << 20, 'x');
    const auto regels = Regels("kort\r\n" + lang + "\r\nnog een", 300000);
    // An ASSERT, since the checks below index up to 2.
    ASSERT_EQ(regels.size(), 3u);
    EXPECT_EQ(regels[1], lang);
    EXPECT_EQ(regels[2], "nog een");
}

TEST(RegelLezer, ReadErrorReachesTheCaller) {
    GeheugenBron bron("a\nb\nc\n", 2, 4);
    RegelLezer lezer(bron);
    std::string_view regel;
    // The line before the error must still come out; only a later call may throw.
    ASSERT_TRUE(lezer.VolgendeRegel(regel));
    EXPECT_EQ(regel, "a");
    EXPECT_THROW(
        {
            while (lezer.VolgendeRegel(regel)) {
            }
        },
        BestandsFout);
}

TEST(BestandBron, MissingFileGivesTheSystemsReason) {
    try {
        BestandBron bron("/bestaat/niet.ged");
        // Without this the test would pass when nothing is thrown.
        FAIL() << "no error";
    } catch (const BestandsFout& fout) {
        EXPECT_NE(std::string(fout.what()).find("/bestaat/niet.ged"), std::string::npos);
        EXPECT_EQ(fout.FoutCode(), ENOENT);
    }
}

}  // namespace
}  // namespace verwantis

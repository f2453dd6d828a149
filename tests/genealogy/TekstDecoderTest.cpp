// SPDX-License-Identifier: GPL-3.0-or-later
// The steps in front of the line reader: UTF-16 and UTF-32 decoded to UTF-8, and CR line ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "genealogy/TekstDecoder.h"

namespace verwantis {
namespace {

// Gives its text in pieces of at most `stuk` bytes, so that units and marks fall across reads.
class StukjesBron : public Bron {
  public:
    StukjesBron(std::string tekst, std::size_t stuk) : tekst_(std::move(tekst)), stuk_(stuk) {}
    std::size_t Lees(char* buffer, std::size_t grootte) override {
        // The smallest of three limits: the room in the buffer, the piece size and what is left of
        // the text. At the end of the text the last one is 0, and that 0 is what tells a reader to
        // stop. A piece size of 0 would make the source look empty from the start.
        const std::size_t n = std::min({grootte, stuk_, tekst_.size() - positie_});
        tekst_.copy(buffer, n, positie_);
        positie_ += n;
        return n;
    }

  private:
    std::string tekst_;
    std::size_t stuk_;
    // Stays at or below the size of the text, since Lees adds no more than what is left, so the
    // unsigned subtraction there cannot wrap.
    std::size_t positie_ = 0;
};

// Reads until Lees gives 0, so a source under test may return 0 only at its real end; an earlier 0
// would cut the result short. The request is capped at the 64-byte buffer.
std::string LeesAlles(Bron& bron, std::size_t vraag = 7) {
    std::string uit;
    char buffer[64];
    while (const std::size_t n = bron.Lees(buffer, std::min(vraag, sizeof buffer))) {
        uit.append(buffer, n);
    }
    return uit;
}

// Lists bytes as ints so that zeros and values above 127 can stand among letters. A string made
// from a plain literal would end at its first zero byte.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) {
        s.push_back(static_cast<char>(b));
    }
    return s;
}

// U+FFFD in UTF-8, expected once for each unit or surrogate that cannot be decoded.
const std::string Fffd = "\xef\xbf\xbd";

TEST(DecoderendeBron, EveryEncodingWithAndWithoutMark) {
    // The UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark FF FE, so two bytes are not
    // enough to tell them apart. Rows without a mark start with an ASCII character, whose zero
    // bytes show both the width and the byte order.
    const struct {
        const char* naam;
        std::string invoer;
        TekstVorm vorm;
        // The surrogate pair, as an example: D83D and DE00 give 0x10000 + 0x3D * 0x400 + 0x200 =
        // 0x1F600, which is F0 9F 98 80 in UTF-8. The UTF-32 row with bytes 00 F6 01 00 reaches
        // the same character directly.
        std::string uit;
    } gevallen[] = {
        {"utf-16le with mark", B({0xFF, 0xFE, '0', 0, ' ', 0, 0xE9, 0}), TekstVorm::Utf16Le,
         "0 \xc3\xa9"},
        {"utf-16be with mark", B({0xFE, 0xFF, 0, '0', 0x20, 0xAC}), TekstVorm::Utf16Be,
         "0\xe2\x82\xac"},
        {"utf-16le without mark", B({'0', 0, '\n', 0}), TekstVorm::Utf16Le, "0\n"},
        {"utf-16be without mark", B({0, '0', 0, '\r', 0, '\n'}), TekstVorm::Utf16Be, "0\r\n"},
        {"utf-32le with mark", B({0xFF, 0xFE, 0, 0, '0', 0, 0, 0, 0x00, 0xF6, 0x01, 0}),
         TekstVorm::Utf32Le, "0\xf0\x9f\x98\x80"},
        {"utf-32be with mark", B({0, 0, 0xFE, 0xFF, 0, 0, 0, '0', 0, 0, 0x01, 0x41}),
         TekstVorm::Utf32Be, "0\xc5\x81"},
        {"surrogate pair", B({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), TekstVorm::Utf16Le,
         "\xf0\x9f\x98\x80"},
        {"high surrogate without its low one", B({0xFF, 0xFE, 0x3D, 0xD8, 'A', 0}),
         TekstVorm::Utf16Le, Fffd + "A"},
        {"low surrogate alone", B({0xFE, 0xFF, 0xDE, 0x00, 0, 'A'}), TekstVorm::Utf16Be,
         Fffd + "A"},
        {"high surrogate at the end", B({0xFF, 0xFE, 'A', 0, 0x3D, 0xD8}), TekstVorm::Utf16Le,
         "A" + Fffd},
        {"trailing odd byte", B({0xFF, 0xFE, 'A', 0, 'B'}), TekstVorm::Utf16Le, "A" + Fffd},
        {"incomplete utf-32 unit", B({0xFF, 0xFE, 0, 0, 'A', 0, 0, 0, 'B', 0}), TekstVorm::Utf32Le,
         "A" + Fffd},
        {"utf-32le without mark", B({'0', 0, 0, 0, 0xE9, 0, 0, 0}), TekstVorm::Utf32Le,
         "0\xc3\xa9"},
        {"utf-32be without mark", B({0, 0, 0, '0', 0, 0, 0x20, 0xAC}), TekstVorm::Utf32Be,
         "0\xe2\x82\xac"},
        {"the top of the code space", B({0, 0, 0xFE, 0xFF, 0, 0x10, 0xFF, 0xFF}),
         TekstVorm::Utf32Be, "\xf4\x8f\xbf\xbf"},
        {"above U+10FFFF", B({0, 0, 0xFE, 0xFF, 0, 0x11, 0, 0, 0, 0, 0, 'A'}), TekstVorm::Utf32Be,
         Fffd + "A"},
        {"surrogate in utf-32", B({0xFF, 0xFE, 0, 0, 0x00, 0xD8, 0, 0}), TekstVorm::Utf32Le, Fffd},
        {"mark only", B({0xFE, 0xFF}), TekstVorm::Utf16Be, ""},
        {"8-bit keeps every byte", B({'0', ' ', 0xE9, 0xFF, 0xFE, 0}), TekstVorm::AchtBits,
         B({'0', ' ', 0xE9, 0xFF, 0xFE, 0})},
        {"utf-8 mark is left to the reader", B({0xEF, 0xBB, 0xBF, '0'}), TekstVorm::AchtBits,
         B({0xEF, 0xBB, 0xBF, '0'})},
        {"one byte", "0", TekstVorm::AchtBits, "0"},
        {"empty", "", TekstVorm::AchtBits, ""},
    };
    for (const auto& g : gevallen) {
        // One byte at a time splits every unit, 3 divides neither 2 nor 4 and so cuts at shifting
        // places, and 1000 offers each of these inputs whole.
        for (const std::size_t stuk : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
            StukjesBron bron(g.invoer, stuk);
            DecoderendeBron decoder(bron);
            EXPECT_EQ(LeesAlles(decoder), g.uit) << g.naam << ", pieces of " << stuk;
            EXPECT_EQ(decoder.Vorm(), g.vorm) << g.naam;
        }
    }
}

// A large UTF-16 text crosses the decoder's blocks, a pair at every possible offset.
TEST(DecoderendeBron, LongTextAcrossBlocks) {
    std::string utf16 = B({0xFF, 0xFE});
    std::string verwacht;
    for (int i = 0; i < 50000; ++i) {
        // Each round adds six bytes after the two of the mark. Six does not divide a power of two,
        // so blocks of such a size end at different places within a round.
        utf16 += B({0x3D, 0xD8, 0x00, 0xDE, 'a', 0});  // a pair and a letter
        verwacht +=
            "\xf0\x9f\x98\x80"
            "a";
    }
    // A closing letter that occurs nowhere else, so that a lost tail shows.
    utf16 += B({'z', 0});
    verwacht += "z";
    StukjesBron bron(utf16, 100000);
    DecoderendeBron decoder(bron);
    EXPECT_EQ(LeesAlles(decoder, 64), verwacht);
}

// The first line end decides; files whose first line ends in LF or CR LF pass unchanged.
TEST(RegelEindeBron, TheFirstLineEndDecides) {
    const struct {
        const char* naam;
        std::string invoer;
        // True when the first line end is a CR without an LF behind it, also when that CR is the
        // last byte. CR LF, LF or no line end at all gives false, and the text then passes as it
        // is.
        bool alleenCr;
        // Once translating, a lone CR and a CR LF each become one LF, and an LF on its own stays:
        // "x\r\n0 TRLR\r\n\r" becomes "x\n0 TRLR\n\n".
        std::string uit;
    } gevallen[] = {
        {"classic mac", "0 HEAD\r1 CHAR ASCII\r0 TRLR\r", true, "0 HEAD\n1 CHAR ASCII\n0 TRLR\n"},
        {"classic mac, one lf early", "0 HEAD\r\n", false, "0 HEAD\r\n"},
        {"classic mac, one lf in the second line", "0 HEAD\r1 NOTE a\nb\r0 TRLR\r", true,
         "0 HEAD\n1 NOTE a\nb\n0 TRLR\n"},
        {"classic mac, one lf late", "0 HEAD\r0 @I1@ INDI\r1 NAME A\n", true,
         "0 HEAD\n0 @I1@ INDI\n1 NAME A\n"},
        {"classic mac, cr lf later is one line end", "0 HEAD\r1 NOTE x\r\n0 TRLR\r\n\r", true,
         "0 HEAD\n1 NOTE x\n0 TRLR\n\n"},
        {"no line end at all", "0 HEAD", false, "0 HEAD"},
        {"crlf keeps the line reader's rule", "0 HEAD\r\n0 TRLR\r\n", false,
         "0 HEAD\r\n0 TRLR\r\n"},
        {"lf with lone crs keeps the rule", "0 HEAD\n1 NAME A\rB\n0 TRLR\r", false,
         "0 HEAD\n1 NAME A\rB\n0 TRLR\r"},
        {"crlf with lone crs later keeps the rule", "0 HEAD\r\n1 NAME A\rB\r\n", false,
         "0 HEAD\r\n1 NAME A\rB\r\n"},
        {"a cr at the very end", "0 HEAD\r", true, "0 HEAD\n"},
        {"byte 26 passes", "0 HEAD\r0 TRLR\r\x1a\n\r", true, "0 HEAD\n0 TRLR\n\x1a\n\n"},
        {"lf before byte 26", "0 HEAD\n\r\x1a\r", false, "0 HEAD\n\r\x1a\r"},
        {"empty", "", false, ""},
    };
    for (const auto& g : gevallen) {
        // Pieces of one byte bring the CR and LF of a pair in separate reads. The LF that is
        // dropped then yields no output, yet Lees must read on and not return 0, or LeesAlles
        // would stop there.
        for (const std::size_t stuk : {std::size_t{1}, std::size_t{2}, std::size_t{1000}}) {
            for (const std::size_t vraag : {std::size_t{1}, std::size_t{7}}) {
                StukjesBron bron(g.invoer, stuk);
                RegelEindeBron regels(bron);
                EXPECT_EQ(LeesAlles(regels, vraag), g.uit)
                    << g.naam << ", pieces of " << stuk << ", reads of " << vraag;
                EXPECT_EQ(regels.AlleenCr(), g.alleenCr) << g.naam;
            }
        }
    }
}

// What follows the decision is translated as it is read, across every read.
TEST(RegelEindeBron, LongClassicMacText) {
    std::string tekst;
    for (int i = 0; i < 100000; ++i) {
        // Every thousandth line ends in CR LF, which must still give a single LF.
        tekst += i % 1000 == 999 ? "1 NOTE regel\r\n" : "1 NOTE regel\r";
    }
    // A line with its CR is 13 bytes and 4095 is 315 of them, so a full first piece ends exactly
    // on a CR, before it is known whether an LF follows.
    StukjesBron bron(tekst, 4095);
    RegelEindeBron regels(bron);
    std::string verwacht;
    for (int i = 0; i < 100000; ++i) {
        verwacht += "1 NOTE regel\n";
    }
    EXPECT_EQ(LeesAlles(regels, 64), verwacht);
}

// Deciding reads no further than the first line end: a source that never ends is not drained.
TEST(RegelEindeBron, DecidingReadsOnlyTheFirstLine) {
    class EindelozeBron : public Bron {
      public:
        std::size_t gelezen = 0;
        std::size_t Lees(char* buffer, std::size_t grootte) override {
            for (std::size_t i = 0; i < grootte; ++i) {
                // Counts on from earlier calls, so a CR falls on every tenth byte of the whole
                // stream, however the reads are cut.
                buffer[i] = (gelezen + i) % 10 == 9 ? '\r' : 'x';
            }
            gelezen += grootte;
            // Gives the full request each time and no end, so reading on until 0 would hang the
            // test.
            return grootte;
        }
    } bron;
    RegelEindeBron regels(bron);
    char buffer[100];
    ASSERT_EQ(regels.Lees(buffer, sizeof buffer), sizeof buffer);
    EXPECT_TRUE(regels.AlleenCr());
    EXPECT_EQ(std::string(buffer, 10), "xxxxxxxxx\n");
    // The hundredth byte, at offset 99, is itself a CR, so one byte beyond the request may be
    // needed to see whether an LF follows it.
    EXPECT_LE(bron.gelezen, sizeof buffer + 1);
}

}  // namespace
}  // namespace verwantis

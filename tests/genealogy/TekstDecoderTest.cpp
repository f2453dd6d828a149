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
        const std::size_t n = std::min({grootte, stuk_, tekst_.size() - positie_});
        tekst_.copy(buffer, n, positie_);
        positie_ += n;
        return n;
    }

  private:
    std::string tekst_;
    std::size_t stuk_;
    std::size_t positie_ = 0;
};

std::string LeesAlles(Bron& bron, std::size_t vraag = 7) {
    std::string uit;
    char buffer[64];
    while (const std::size_t n = bron.Lees(buffer, std::min(vraag, sizeof buffer))) {
        uit.append(buffer, n);
    }
    return uit;
}

std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) {
        s.push_back(static_cast<char>(b));
    }
    return s;
}

const std::string Fffd = "\xef\xbf\xbd";

TEST(DecoderendeBron, EveryEncodingWithAndWithoutMark) {
    const struct {
        const char* naam;
        std::string invoer;
        TekstVorm vorm;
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
        utf16 += B({0x3D, 0xD8, 0x00, 0xDE, 'a', 0});  // a pair and a letter
        verwacht +=
            "\xf0\x9f\x98\x80"
            "a";
    }
    utf16 += B({'z', 0});
    verwacht += "z";
    StukjesBron bron(utf16, 100000);
    DecoderendeBron decoder(bron);
    EXPECT_EQ(LeesAlles(decoder, 64), verwacht);
}

TEST(RegelEindeBron, CrAloneEndsLinesOnlyWithoutAnyLf) {
    const struct {
        const char* naam;
        std::string invoer;
        bool alleenCr;
        std::string uit;
    } gevallen[] = {
        {"classic mac", "0 HEAD\r1 CHAR ASCII\r0 TRLR\r", true, "0 HEAD\n1 CHAR ASCII\n0 TRLR\n"},
        {"no line end at all", "0 HEAD", true, "0 HEAD"},
        {"crlf keeps the line reader's rule", "0 HEAD\r\n0 TRLR\r\n", false,
         "0 HEAD\r\n0 TRLR\r\n"},
        {"one lf late in the file keeps the rule", "0 HEAD\r0 @I1@ INDI\r1 NAME A\n", false,
         "0 HEAD\r0 @I1@ INDI\r1 NAME A\n"},
        {"lf only after byte 26", "0 HEAD\r0 TRLR\r\x1a\n\r", true, "0 HEAD\n0 TRLR\n\x1a\n\n"},
        {"lf before byte 26", "0 HEAD\n\r\x1a\r", false, "0 HEAD\n\r\x1a\r"},
        {"empty", "", true, ""},
    };
    for (const auto& g : gevallen) {
        for (const std::size_t stuk : {std::size_t{1}, std::size_t{1000}}) {
            StukjesBron bron(g.invoer, stuk);
            RegelEindeBron regels(bron);
            EXPECT_EQ(LeesAlles(regels), g.uit) << g.naam << ", pieces of " << stuk;
            EXPECT_EQ(regels.AlleenCr(), g.alleenCr) << g.naam;
        }
    }
}

// The decision may hold the whole text; what follows it is still translated as it is read.
TEST(RegelEindeBron, LongClassicMacText) {
    std::string tekst;
    for (int i = 0; i < 100000; ++i) {
        tekst += "1 NOTE regel\r";
    }
    StukjesBron bron(tekst, 4096);
    RegelEindeBron regels(bron);
    std::string verwacht = tekst;
    std::replace(verwacht.begin(), verwacht.end(), '\r', '\n');
    EXPECT_EQ(LeesAlles(regels, 64), verwacht);
}

}  // namespace
}  // namespace verwantis

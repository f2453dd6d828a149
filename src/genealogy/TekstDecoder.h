// SPDX-License-Identifier: GPL-3.0-or-later
// The steps in front of the line reader for a GEDCOM file: UTF-16 and UTF-32 text decoded to
// UTF-8, and classic Mac files (CR alone ends a line) given LF line ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "genealogy/TekstRegels.h"

namespace verwantis {

// Appends the code point `c` (at most U+10FFFF) as UTF-8.
void VoegUtf8Toe(std::string& uit, std::uint32_t c);

enum class TekstVorm { AchtBits, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// The form the first bytes of a file show, and how many of them are a byte order mark:
// FF FE 00 00 UTF-32LE, 00 00 FE FF UTF-32BE, FF FE UTF-16LE, FE FF UTF-16BE; without a mark,
// 30 00 00 00 ("0" in UTF-32LE) is UTF-32LE, 00 00 00 30 UTF-32BE, 30 00 ("0" in UTF-16LE)
// UTF-16LE and 00 30 UTF-16BE. Anything else is 8-bit text, which is passed on unchanged (a
// UTF-8 mark included).
TekstVorm HerkenTekstVorm(const unsigned char* begin, std::size_t lengte, std::size_t& merk);

// Gives the source's text as UTF-8 when it is UTF-16 or UTF-32, the mark dropped; 8-bit text
// byte for byte. Surrogate pairs are joined; an unpaired surrogate, a trailing odd byte or
// incomplete UTF-32 unit, and a code point above U+10FFFF each become U+FFFD. Errors of the
// source pass through.
class DecoderendeBron : public Bron {
  public:
    explicit DecoderendeBron(Bron& bron) : bron_(bron) {}
    std::size_t Lees(char* buffer, std::size_t grootte) override;
    // Known after the first Lees.
    TekstVorm Vorm() const { return vorm_; }

  private:
    void Herken();
    bool VulInvoer();  // false at the end of the source
    void Decodeer();   // turns whole units of the input into UTF-8 in uit_

    Bron& bron_;
    bool herkend_ = false;
    bool bronOp_ = false;
    TekstVorm vorm_ = TekstVorm::AchtBits;
    std::string invoer_;  // bytes read but not yet decoded
    std::unique_ptr<char[]> blok_;
    std::size_t invoerBegin_ = 0;
    std::string uit_;  // decoded bytes not yet given out
    std::size_t uitBegin_ = 0;
};

// Line ends, decided by the text's first line end: when that is a CR not followed by a LF, every
// CR, every LF and every CR LF ends a line and each is given out as one LF; otherwise the text
// passes unchanged and keeps the line reader's rule (a line ends at LF, CRs are dropped). The
// text streams through: deciding holds at most one byte, however long the first line is.
class RegelEindeBron : public Bron {
  public:
    explicit RegelEindeBron(Bron& bron) : bron_(bron) {}
    std::size_t Lees(char* buffer, std::size_t grootte) override;
    // Known once the first line end has been read.
    bool AlleenCr() const { return vorm_ == Vorm::Cr; }

  private:
    enum class Vorm { Onbeslist, Lf, Cr };
    // Decides at the first CR or LF of buffer[0, n); may read the byte after a final CR.
    void Beslis(const char* buffer, std::size_t n);
    std::size_t ZetOm(char* buffer, std::size_t n);  // CR, LF and CR LF to LF, in place

    Bron& bron_;
    Vorm vorm_ = Vorm::Onbeslist;
    bool vorigeCr_ = false;       // the last byte given out was a CR's LF
    bool heeftVolgende_ = false;  // the byte read to decide, not yet given out
    char volgende_ = 0;
};

}  // namespace verwantis

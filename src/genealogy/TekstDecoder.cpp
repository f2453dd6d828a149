// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding UTF-16 and UTF-32 GEDCOM text to UTF-8, and the choice of line ends. Our own small
// decoder: the core links no Qt, and the Windows build has no iconv.
#include "genealogy/TekstDecoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace verwantis {

namespace {

constexpr std::size_t BlokGrootte = 1 << 16;
constexpr std::uint32_t Vervanging = 0xFFFD;

// Appends what one read of the source gives to `doel`. Read through a block that is not
// cleared first: a source that gives a few bytes at a time must not cost a cleared block each.
std::size_t LeesErbij(Bron& bron, std::string& doel, std::unique_ptr<char[]>& blok) {
    if (!blok) {
        blok.reset(new char[BlokGrootte]);
    }
    const std::size_t n = bron.Lees(blok.get(), BlokGrootte);
    doel.append(blok.get(), n);
    return n;
}

std::size_t Kopieer(std::string& bron, std::size_t& begin, char* buffer, std::size_t grootte) {
    const std::size_t n = std::min(grootte, bron.size() - begin);
    std::memcpy(buffer, bron.data() + begin, n);
    begin += n;
    if (begin == bron.size()) {
        std::string().swap(bron);  // the bytes read to recognise the form are not kept
        begin = 0;
    }
    return n;
}

}  // namespace

void VoegUtf8Toe(std::string& uit, std::uint32_t c) {
    if (c < 0x80) {
        uit.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        uit.push_back(static_cast<char>(0xC0 | (c >> 6)));
        uit.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        uit.push_back(static_cast<char>(0xE0 | (c >> 12)));
        uit.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        uit.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        uit.push_back(static_cast<char>(0xF0 | (c >> 18)));
        uit.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        uit.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        uit.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

TekstVorm HerkenTekstVorm(const unsigned char* b, std::size_t lengte, std::size_t& merk) {
    merk = 0;
    if (lengte >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) {
        merk = 4;
        return TekstVorm::Utf32Le;
    }
    if (lengte >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) {
        merk = 4;
        return TekstVorm::Utf32Be;
    }
    if (lengte >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        merk = 2;
        return TekstVorm::Utf16Le;
    }
    if (lengte >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        merk = 2;
        return TekstVorm::Utf16Be;
    }
    // Unmarked UTF-32 first: its "0" also starts like UTF-16's.
    if (lengte >= 4 && b[0] == '0' && b[1] == 0 && b[2] == 0 && b[3] == 0) {
        return TekstVorm::Utf32Le;
    }
    if (lengte >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 0 && b[3] == '0') {
        return TekstVorm::Utf32Be;
    }
    if (lengte >= 2 && b[0] == '0' && b[1] == 0) {
        return TekstVorm::Utf16Le;
    }
    if (lengte >= 2 && b[0] == 0 && b[1] == '0') {
        return TekstVorm::Utf16Be;
    }
    return TekstVorm::AchtBits;
}

void DecoderendeBron::Herken() {
    herkend_ = true;
    // The source may give fewer bytes than asked; the mark needs up to four.
    while (invoer_.size() < 4 && VulInvoer()) {
    }
    std::size_t merk = 0;
    vorm_ = HerkenTekstVorm(reinterpret_cast<const unsigned char*>(invoer_.data()), invoer_.size(),
                            merk);
    invoerBegin_ = merk;
}

bool DecoderendeBron::VulInvoer() {
    if (bronOp_) {
        return false;
    }
    invoer_.erase(0, invoerBegin_);
    invoerBegin_ = 0;
    if (LeesErbij(bron_, invoer_, blok_) == 0) {
        bronOp_ = true;
        return false;
    }
    return true;
}

void DecoderendeBron::Decodeer() {
    const auto* p = reinterpret_cast<const unsigned char*>(invoer_.data());
    std::size_t i = invoerBegin_;
    const std::size_t eind = invoer_.size();
    const bool le = vorm_ == TekstVorm::Utf16Le || vorm_ == TekstVorm::Utf32Le;
    if (vorm_ == TekstVorm::Utf16Le || vorm_ == TekstVorm::Utf16Be) {
        const auto eenheid = [&](std::size_t k) -> std::uint32_t {
            return le ? (p[k] | (p[k + 1] << 8)) : ((p[k] << 8) | p[k + 1]);
        };
        while (eind - i >= 2) {
            const std::uint32_t c = eenheid(i);
            if (c >= 0xD800 && c <= 0xDBFF) {
                if (eind - i < 4) {
                    if (!bronOp_) {
                        break;  // its partner may be in the next block
                    }
                    VoegUtf8Toe(uit_, Vervanging);
                    i += 2;
                    continue;
                }
                const std::uint32_t d = eenheid(i + 2);
                if (d >= 0xDC00 && d <= 0xDFFF) {
                    VoegUtf8Toe(uit_, 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00));
                    i += 4;
                } else {
                    VoegUtf8Toe(uit_, Vervanging);  // the next unit is read on its own
                    i += 2;
                }
            } else {
                VoegUtf8Toe(uit_, (c >= 0xDC00 && c <= 0xDFFF) ? Vervanging : c);
                i += 2;
            }
        }
    } else {
        while (eind - i >= 4) {
            const std::uint32_t c =
                le ? (p[i] | (p[i + 1] << 8) | (p[i + 2] << 16) | (std::uint32_t{p[i + 3]} << 24))
                   : ((std::uint32_t{p[i]} << 24) | (p[i + 1] << 16) | (p[i + 2] << 8) | p[i + 3]);
            const bool geldig = c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
            VoegUtf8Toe(uit_, geldig ? c : Vervanging);
            i += 4;
        }
    }
    if (bronOp_ && i < eind) {
        VoegUtf8Toe(uit_, Vervanging);  // a trailing odd byte or incomplete unit
        i = eind;
    }
    invoerBegin_ = i;
}

std::size_t DecoderendeBron::Lees(char* buffer, std::size_t grootte) {
    if (!herkend_) {
        Herken();
    }
    if (vorm_ == TekstVorm::AchtBits) {
        if (invoerBegin_ < invoer_.size()) {
            return Kopieer(invoer_, invoerBegin_, buffer, grootte);
        }
        return bron_.Lees(buffer, grootte);
    }
    while (uitBegin_ == uit_.size()) {
        uit_.clear();
        uitBegin_ = 0;
        const bool meer = VulInvoer();
        Decodeer();
        if (uit_.empty() && !meer) {
            return 0;
        }
    }
    const std::size_t n = std::min(grootte, uit_.size() - uitBegin_);
    std::memcpy(buffer, uit_.data() + uitBegin_, n);
    uitBegin_ += n;
    return n;
}

void RegelEindeBron::Beslis(const char* buffer, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        if (buffer[i] == '\n') {
            vorm_ = Vorm::Lf;
            return;
        }
        if (buffer[i] != '\r') {
            continue;
        }
        if (i + 1 < n) {
            vorm_ = buffer[i + 1] == '\n' ? Vorm::Lf : Vorm::Cr;
            return;
        }
        // The CR ends what was read: the next byte decides, and is given out on the next read.
        if (bron_.Lees(&volgende_, 1) == 0) {
            vorm_ = Vorm::Cr;  // the text ends in that CR
            return;
        }
        heeftVolgende_ = true;
        vorm_ = volgende_ == '\n' ? Vorm::Lf : Vorm::Cr;
        return;
    }
}

std::size_t RegelEindeBron::ZetOm(char* buffer, std::size_t n) {
    std::size_t uit = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = buffer[i];
        if (c == '\n' && vorigeCr_) {
            vorigeCr_ = false;  // the LF of a CR LF: that line has ended already
            continue;
        }
        vorigeCr_ = c == '\r';
        buffer[uit++] = vorigeCr_ ? '\n' : c;
    }
    return uit;
}

std::size_t RegelEindeBron::Lees(char* buffer, std::size_t grootte) {
    if (grootte == 0) {
        return 0;
    }
    for (;;) {
        std::size_t n;
        if (heeftVolgende_) {
            buffer[0] = volgende_;
            heeftVolgende_ = false;
            n = 1;
        } else {
            n = bron_.Lees(buffer, grootte);
            if (n == 0) {
                return 0;
            }
        }
        if (vorm_ == Vorm::Onbeslist) {
            Beslis(buffer, n);
        }
        if (vorm_ != Vorm::Cr) {
            return n;
        }
        n = ZetOm(buffer, n);
        if (n > 0) {
            return n;  // else the read held only the LF of a CR LF: read on
        }
    }
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Block-wise line reading of 8-bit text files.
#include "genealogy/TekstRegels.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hulp/Fouten.h"
#include "platform/Bestanden.h"

namespace verwantis {

namespace {
// Reads start with small blocks, so a small file costs little memory, and grow to this size
// while the source fills every block it is given.
constexpr std::size_t EersteBlok = 1 << 16;
constexpr std::size_t BlokGrootte = 1 << 20;
constexpr char CtrlZ = 26;
}  // namespace

BestandBron::BestandBron(const std::string& pad) : pad_(pad) {
    errno = 0;
#ifdef _WIN32
    // A path too long for the ANSI functions opens through its wide, prefixed form.
    const std::wstring lang = LangPad(pad);
    bestand_ = lang.empty() ? std::fopen(pad.c_str(), "rb") : _wfopen(lang.c_str(), L"rb");
#else
    bestand_ = std::fopen(pad.c_str(), "rb");
#endif
    if (bestand_ == nullptr) {
        throw BestandsFout("Kan bestand niet openen", pad, errno);
    }
    std::setvbuf(bestand_, nullptr, _IONBF, 0);
}

BestandBron::~BestandBron() {
    Sluit();
}

void BestandBron::Sluit() {
    if (bestand_ != nullptr) {
        std::fclose(bestand_);
        bestand_ = nullptr;
    }
}

std::size_t LeesStroom(std::FILE* stroom, char* buffer, std::size_t grootte,
                       const std::string& naam) {
    errno = 0;
    const std::size_t gelezen = std::fread(buffer, 1, grootte, stroom);
    if (gelezen < grootte && std::ferror(stroom)) {
        throw BestandsFout("Fout bij het lezen van", naam, errno != 0 ? errno : EIO);
    }
    return gelezen;
}

std::size_t BestandBron::Lees(char* buffer, std::size_t grootte) {
    if (bestand_ == nullptr) {
        return 0;
    }
    return LeesStroom(bestand_, buffer, grootte, pad_);
}

RegelLezer::RegelLezer(Bron& bron, bool ctrlZIsEinde)
    : bron_(bron),
      buffer_(new char[EersteBlok]),
      capaciteit_(EersteBlok),
      blok_(EersteBlok),
      ctrlZIsEinde_(ctrlZIsEinde) {}

bool RegelLezer::Vul() {
    if (bronOp_) {
        return false;
    }
    // Keep the unread tail at the front; grow only when one line fills the whole buffer.
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, eind_ - begin_);
        eind_ -= begin_;
        begin_ = 0;
    }
    if (capaciteit_ - eind_ < blok_ / 2) {
        std::size_t nieuw = capaciteit_ * 2;
        while (nieuw - eind_ < blok_ / 2) {
            nieuw *= 2;
        }
        std::unique_ptr<char[]> groter(new char[nieuw]);
        std::memcpy(groter.get(), buffer_.get(), eind_);
        buffer_ = std::move(groter);
        capaciteit_ = nieuw;
    }
    const std::size_t ruimte = capaciteit_ - eind_;
    const std::size_t gelezen = bron_.Lees(buffer_.get() + eind_, ruimte);
    if (gelezen == 0) {
        bronOp_ = true;
        return false;
    }
    eind_ += gelezen;
    if (gelezen == ruimte) {
        // A large file: read it in larger blocks from now on.
        blok_ = std::min(blok_ * 2, BlokGrootte);
    }
    return true;
}

std::string_view RegelLezer::Voorproef(std::size_t aantal) {
    while (eind_ - begin_ < aantal && Vul()) {
    }
    const std::size_t lengte = std::min(aantal, eind_ - begin_);
    return std::string_view(buffer_.get() + begin_, lengte);
}

void RegelLezer::SlaOver(std::size_t aantal) {
    begin_ += std::min(aantal, eind_ - begin_);
}

bool RegelLezer::VolgendeRegel(std::string_view& regel) {
    if (klaar_) {
        return false;
    }
    std::size_t gezocht = begin_;  // bytes before this hold neither LF nor byte 26
    const char* lf = nullptr;
    for (;;) {
        const char* start = buffer_.get() + gezocht;
        const std::size_t rest = eind_ - gezocht;
        lf = static_cast<const char*>(std::memchr(start, '\n', rest));
        const char* grens = lf != nullptr ? lf : start + rest;
        const char* z = ctrlZIsEinde_
                            ? static_cast<const char*>(std::memchr(start, CtrlZ, grens - start))
                            : nullptr;
        if (z != nullptr) {
            lf = z;
            klaar_ = true;
            break;
        }
        if (lf != nullptr) {
            break;
        }
        const std::size_t totNu = eind_ - begin_;
        if (!Vul()) {
            break;
        }
        gezocht = begin_ + totNu;  // Vul moved the unread tail to the front
    }

    const char* eerste = buffer_.get() + begin_;
    std::size_t lengte;
    if (lf != nullptr) {
        lengte = static_cast<std::size_t>(lf - eerste);
        begin_ += lengte + 1;
    } else {
        lengte = eind_ - begin_;
        begin_ = eind_;
        klaar_ = true;
        if (lengte == 0) {
            return false;  // the data ended right after a line feed
        }
    }
    if (klaar_ && lf != nullptr && *lf == CtrlZ && lengte == 0) {
        return false;  // byte 26 at the start of a line ends the data without a line
    }

    std::string_view ruw(eerste, lengte);
    if (ruw.find('\r') == std::string_view::npos) {
        regel = ruw;
        return true;
    }
    regel_.clear();
    regel_.reserve(lengte);
    for (char c : ruw) {
        if (c != '\r') {
            regel_.push_back(c);
        }
    }
    regel = regel_;
    return true;
}

}  // namespace verwantis

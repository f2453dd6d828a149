// SPDX-License-Identifier: GPL-3.0-or-later
// The byte-keeping entries behind both list boxes.
#include "venster/RegelLijst.h"

#include <algorithm>

#include "genealogy/GedcomLezer.h"
#include "hulp/uFuncties.h"
#include "platform/GetTickCount.h"
#include "venster/Weergave.h"

namespace verwantis {

bool RegelLijst::Leeg() {
    regels_.clear();
    wachtend_.clear();
    return true;
}

bool RegelLijst::VoegToe(std::string regel) {
    // With sorting on, the entry passes through wachtend_ and the whole list is sorted again for
    // it. With sorting off it just waits, and the false returned says that the rows shown are the
    // same.
    if (sorteren_ || uitgesteld_) {
        wachtend_.push_back(std::move(regel));
        if (sorteren_) {
            NeemWachtendeOp();
        }
        return sorteren_;
    }
    regels_.push_back(std::move(regel));
    return true;
}

bool RegelLijst::ZetSorteren(bool aan) {
    sorteren_ = aan;
    // Kept apart from sorteren_, since a list that was never switched also has sorting off but
    // must take entries directly.
    uitgesteld_ = !aan;
    if (aan) {
        NeemWachtendeOp();
    }
    return aan;
}

bool RegelLijst::ZetGesorteerd(std::vector<std::string> regels) {
    regels_ = std::move(regels);
    wachtend_.clear();
    sorteren_ = true;
    uitgesteld_ = false;
    return true;
}

void RegelLijst::NeemWachtendeOp() {
    if (regels_.empty()) {
        regels_.swap(wachtend_);
    } else {
        for (auto& regel : wachtend_) {
            regels_.push_back(std::move(regel));
        }
    }
    // After the loop the vector still holds its moved-from strings, which would otherwise join the
    // list as rows next time.
    wachtend_.clear();
    SorteerPersoonRegels(regels_);
}

bool RegelLijst::ZetAnsel(bool aan) {
    if (aan == ansel_) {
        return false;
    }
    ansel_ = aan;
    return true;
}

std::string RegelLijst::ToonRegel(std::string_view regel) const {
    return KorteWeergaveUtf8(regel, ansel_);
}

std::string RegelLijst::ToonInVeld(std::string_view regel) const {
    return IsoleerNaam(KorteWeergaveUtf8(regel, ansel_, true));
}

std::optional<std::size_t> RijMetBegin(const RegelLijst& lijst, std::string_view begin,
                                       std::size_t start) {
    const std::size_t n = lijst.Aantal();
    if (n == 0) {
        return std::nullopt;
    }
    const std::string gezocht = KleineLetters(begin);
    for (std::size_t i = 0; i < n; ++i) {
        // `start` may lie past the end, as Typ passes the current row plus one: with 5 rows, start
        // 5 begins again at row 0.
        const std::size_t rij = (start % n + i) % n;
        const std::string tekst = lijst.ToonRegel(lijst.Regel(rij));
        // A row shorter than the beginning yields its whole text here and so fails the comparison.
        if (KleineLetters(std::string_view(tekst).substr(0, gezocht.size())) == gezocht) {
            return rij;
        }
    }
    return std::nullopt;
}

TypVooruit::TypVooruit(Klok klok)
    : klok_(klok ? std::move(klok) : Klok([] { return GetTickCount(); })) {}

std::optional<std::size_t> TypVooruit::Typ(std::string_view tekens,
                                           std::optional<std::size_t> huidig,
                                           const RegelLijst& lijst, int intervalMs) {
    const std::uint32_t nu = klok_();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is
    // 32 ms. A negative interval counts as 0.
    const bool vervolg = !begin_.empty() && static_cast<std::uint32_t>(nu - laatste_) <=
                                                static_cast<std::uint32_t>(std::max(0, intervalMs));
    laatste_ = nu;
    begin_ = vervolg ? begin_ + std::string(tekens) : std::string(tekens);
    if (begin_.empty()) {
        return std::nullopt;
    }
    // Also true for a single character. "jj" is then searched as "j", so it steps on instead of
    // looking for a row that begins with "jj".
    const bool eenLetter = std::all_of(begin_.begin(), begin_.end(), [this](char c) {
        return KleineLetter(c) == KleineLetter(begin_.front());
    });
    // The row reached so far still counts while the beginning grows; otherwise look past it.
    const bool voorbij = !vervolg || eenLetter;
    // With row 3 current, a fresh "j" searches from row 4. If that reaches row 7, a quick "a"
    // searches "ja" from row 7 itself.
    const std::size_t start = huidig ? *huidig + (voorbij ? 1 : 0) : 0;
    return RijMetBegin(lijst, eenLetter ? std::string_view(begin_).substr(0, 1) : begin_, start);
}

}  // namespace verwantis

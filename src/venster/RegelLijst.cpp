// SPDX-License-Identifier: GPL-3.0-or-later
// The byte-keeping entries behind both list boxes.
#include "venster/RegelLijst.h"

#include "genealogy/GedcomLezer.h"
#include "venster/Weergave.h"

namespace verwantis {

bool RegelLijst::Leeg() {
    regels_.clear();
    wachtend_.clear();
    return true;
}

bool RegelLijst::VoegToe(std::string regel) {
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
    uitgesteld_ = !aan;
    if (aan) {
        NeemWachtendeOp();
    }
    return aan;
}

void RegelLijst::NeemWachtendeOp() {
    if (regels_.empty()) {
        regels_.swap(wachtend_);
    } else {
        for (auto& regel : wachtend_) {
            regels_.push_back(std::move(regel));
        }
    }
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
    return KorteWeergaveUtf8(regel, ansel_, true);
}

}  // namespace verwantis

// The slots of a renumbered file and the file's own numbers behind them.
#include "genealogy/PersoonsNummers.h"

#include "genealogy/Namen.h"

namespace verwantis {

std::string HaalCijfers(std::string_view regel) {
    const auto apenstaart = regel.find('@');
    if (apenstaart != std::string_view::npos) {
        regel.remove_prefix(apenstaart);
    }
    std::string cijfers;
    for (const char c : regel) {
        if (c >= '0' && c <= '9' && !(c == '0' && cijfers.empty())) {
            cijfers.push_back(c);
        }
    }
    return cijfers;
}

void PersoonsNummers::Wis() {
    hernummerd_ = false;
    nummers_.clear();
    slots_.clear();
}

std::int32_t PersoonsNummers::VoegToe(const std::string& cijfers) {
    if (cijfers.empty()) {
        return 0;
    }
    hernummerd_ = true;
    const auto [plek, nieuw] = slots_.try_emplace(cijfers, Aantal() + 1);
    if (nieuw) {
        nummers_.push_back(cijfers);
    }
    return plek->second;
}

std::int32_t PersoonsNummers::Slot(std::string_view cijfers) const {
    if (cijfers.empty()) {
        return 0;
    }
    if (hernummerd_) {
        const auto plek = slots_.find(std::string(cijfers));
        return plek == slots_.end() ? 0 : plek->second;
    }
    if (cijfers.size() > 5) {
        return 0;
    }
    std::int32_t waarde = 0;
    for (const char c : cijfers) {
        waarde = waarde * 10 + (c - '0');
    }
    return IsPersoonsNummer(waarde) ? waarde : 0;
}

std::string PersoonsNummers::NummerTekst(std::int32_t slot) const {
    if (hernummerd_ && slot >= 1 && slot <= Aantal()) {
        return nummers_[static_cast<std::size_t>(slot) - 1];
    }
    return std::to_string(slot);
}

std::string PersoonsNummers::ZoekRegel(std::string_view regel) const {
    if (!hernummerd_) {
        return std::string(regel);
    }
    const auto hekje = regel.rfind('#');
    const std::string_view na =
        hekje == std::string_view::npos ? std::string_view() : regel.substr(hekje + 1);
    // Only an entry made by the reader is a number alone behind its "#".
    const bool cijfers =
        !na.empty() && na.find_first_not_of("0123456789") == std::string_view::npos;
    return "#" + std::to_string(cijfers ? Slot(HaalCijfers(na)) : 0);
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The slots of a renumbered file and the file's own numbers behind them.
#include "genealogy/PersoonsNummers.h"

#include <algorithm>
#include <random>

#include "genealogy/Namen.h"

namespace verwantis {

namespace {

constexpr int KorteCijfers = 18;  // fit a key as their value

// The value of the digits from the first "@" on, without leading zeros; false when there are
// more than KorteCijfers of them.
bool KorteWaarde(std::string_view regel, std::uint64_t& waarde) {
    const auto apenstaart = regel.find('@');
    if (apenstaart != std::string_view::npos) {
        regel.remove_prefix(apenstaart);
    }
    waarde = 0;
    int cijfers = 0;
    for (const char c : regel) {
        if (c >= '0' && c <= '9') {
            waarde = waarde * 10 + static_cast<std::uint64_t>(c - '0');
            if (waarde != 0 && ++cijfers > KorteCijfers) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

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
    sleutels_.clear();
    sleutels_.shrink_to_fit();
    kopSlots_.clear();
    kopSlots_.shrink_to_fit();
    koppen_ = 0;
    plaatsen_.clear();
    plaatsen_.shrink_to_fit();
    inTabel_ = 0;
    direct_.clear();
    direct_.shrink_to_fit();
    basis_ = 0;
    inVenster_ = 0;
    tabelBijVerplaatsen_ = 0;
    lange_.clear();
    langeIndex_.clear();
    opVerwijzing_ = 0;
    vrij_[0].clear();
    vrij_[1].clear();
}

PersoonsNummers::Sleutel PersoonsNummers::Bewaar(std::string_view regel) {
    std::uint64_t waarde = 0;
    if (KorteWaarde(regel, waarde)) {
        return waarde;
    }
    return BewaarLang(HaalCijfers(regel));
}

PersoonsNummers::Sleutel PersoonsNummers::BewaarLang(std::string tekst) {
    const auto plek = langeIndex_.find(tekst);
    if (plek != langeIndex_.end()) {
        return Lang | plek->second;
    }
    const std::uint64_t index = lange_.size();
    lange_.push_back(tekst);
    langeIndex_.emplace(std::move(tekst), index);
    return Lang | index;
}

PersoonsNummers::Sleutel PersoonsNummers::SleutelVan(std::string_view regel) const {
    std::uint64_t waarde = 0;
    if (KorteWaarde(regel, waarde)) {
        return waarde;
    }
    const auto plek = langeIndex_.find(HaalCijfers(regel));
    return plek == langeIndex_.end() ? 0 : Lang | plek->second;
}

namespace {

// The places keys take depend on a key drawn afresh by every process, so that no file can
// be made whose numbers all land on one place and make reading it quadratic. Slots follow the
// file's order, not the places, so nothing shown depends on it.
const std::uint64_t HashSleutel = [] {
    std::random_device bron;
    return (std::uint64_t{bron()} << 32) ^ bron() ^ 0x9E3779B97F4A7C15ULL;
}();

// A full mix of every bit of the key into every bit of the place.
std::uint64_t Meng(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

std::size_t Hash(std::uint64_t sleutel, std::size_t masker) {
    return static_cast<std::size_t>(Meng(sleutel ^ HashSleutel)) & masker;
}

}  // namespace

std::size_t PersoonsNummers::LangeHash::operator()(const std::string& cijfers) const {
    std::uint64_t h = HashSleutel ^ cijfers.size();
    for (const char c : cijfers) {
        h = Meng(h ^ static_cast<unsigned char>(c));
    }
    return static_cast<std::size_t>(h);
}

std::int32_t PersoonsNummers::Zoek(Sleutel sleutel) const {
    if (InVenster(sleutel)) {
        return direct_[static_cast<std::size_t>(sleutel - basis_)];
    }
    if (plaatsen_.empty()) {
        return 0;
    }
    const std::size_t masker = plaatsen_.size() - 1;
    for (std::size_t i = Hash(sleutel, masker);; i = (i + 1) & masker) {
        ++proeven_;
        const std::int32_t merk = plaatsen_[i];
        if (merk == 0 || sleutels_[static_cast<std::size_t>(merk) - 1] == sleutel) {
            return merk;
        }
    }
}

void PersoonsNummers::Plaats(std::int32_t merk) {
    const std::size_t masker = plaatsen_.size() - 1;
    std::size_t i = Hash(sleutels_[static_cast<std::size_t>(merk) - 1], masker);
    while (plaatsen_[i] != 0) {
        i = (i + 1) & masker;
    }
    plaatsen_[i] = merk;
}

void PersoonsNummers::Groei() {
    std::vector<std::int32_t> oud = std::move(plaatsen_);
    plaatsen_.assign(oud.empty() ? 1024 : oud.size() * 2, 0);
    for (const std::int32_t merk : oud) {
        if (merk != 0) {
            Plaats(merk);
        }
    }
}

void PersoonsNummers::ZetVenster(Sleutel van, std::size_t grootte) {
    const std::vector<std::int32_t> oud = std::move(direct_);
    direct_.assign(grootte, 0);
    basis_ = van;
    inVenster_ = 0;
    // Every mark goes where its key now belongs: the window, or the table.
    std::vector<std::int32_t> blijven;
    const auto verdeel = [&](std::int32_t merk) {
        const Sleutel sleutel = sleutels_[static_cast<std::size_t>(merk) - 1];
        if (InVenster(sleutel)) {
            direct_[static_cast<std::size_t>(sleutel - basis_)] = merk;
            ++inVenster_;
        } else {
            blijven.push_back(merk);
        }
    };
    for (const std::int32_t merk : oud) {
        if (merk != 0) {
            verdeel(merk);
        }
    }
    for (const std::int32_t merk : plaatsen_) {
        if (merk != 0) {
            verdeel(merk);
        }
    }
    std::size_t grootteTabel = std::max<std::size_t>(plaatsen_.size(), 1024);
    while ((blijven.size() + 1) * 2 > grootteTabel) {
        grootteTabel *= 2;
    }
    plaatsen_.assign(grootteTabel, 0);
    for (const std::int32_t merk : blijven) {
        Plaats(merk);
    }
    inTabel_ = blijven.size();
}

std::int32_t PersoonsNummers::Nieuw(Sleutel sleutel) {
    if (Aantal() >= maxSlots_) {
        throw TeVeelSlots();
    }
    sleutels_.push_back(sleutel);
    kopSlots_.push_back(0);
    return Aantal();
}

std::int32_t PersoonsNummers::Merk(Sleutel sleutel) {
    // Numbers close to those seen so far are looked up directly, in a window of numbers: most
    // files number their persons in runs, from 1 or from wherever a service's numbering stands,
    // and neighbouring numbers then lie side by side in memory. The window grows by at least
    // double each time, so that moving numbers into it stays cheap, to no more than four times
    // as many places as numbers plus a few thousand.
    if (!InVenster(sleutel)) {
        constexpr Sleutel Begin = 4096;
        const Sleutel mag = 4 * (sleutels_.size() + 1024);
        Sleutel van = 0, tot = 0;
        if (direct_.empty()) {
            van = sleutel < Begin / 2 ? 0 : sleutel - Begin / 2;
            tot = van + Begin;
        } else {
            van = std::min(basis_, sleutel);
            tot = std::max<Sleutel>(basis_ + direct_.size(), sleutel + 1);
            const Sleutel nodig = std::max<Sleutel>(tot - van, 2 * direct_.size());
            if (sleutel < basis_) {  // growing down
                van = tot >= nodig ? tot - nodig : 0;
            }
            tot = van + nodig;
        }
        if (tot - van <= mag) {
            ZetVenster(van, static_cast<std::size_t>(tot - van));
        } else if (inTabel_ > inVenster_ && inTabel_ >= 2 * tabelBijVerplaatsen_ + Begin) {
            // More numbers lie outside the window than in it, as when a file's first person
            // is numbered far from the rest: the window moves to where the numbers come now.
            // Only after the table has doubled again, so that moving stays cheap.
            ZetVenster(sleutel < Begin / 2 ? 0 : sleutel - Begin / 2, Begin);
            tabelBijVerplaatsen_ = inTabel_;
        }
    }
    if (InVenster(sleutel)) {
        std::int32_t& merk = direct_[static_cast<std::size_t>(sleutel - basis_)];
        if (merk == 0) {
            merk = Nieuw(sleutel);
            ++inVenster_;
        }
        return merk;
    }
    // At most half full, so that a search meets a free place soon.
    if ((inTabel_ + 1) * 2 > plaatsen_.size()) {
        Groei();
    }
    const std::size_t masker = plaatsen_.size() - 1;
    std::size_t i = Hash(sleutel, masker);
    for (; plaatsen_[i] != 0; i = (i + 1) & masker) {
        ++proeven_;
        const std::int32_t merk = plaatsen_[i];
        if (sleutels_[static_cast<std::size_t>(merk) - 1] == sleutel) {
            return merk;
        }
    }
    const std::int32_t merk = Nieuw(sleutel);
    plaatsen_[i] = merk;
    ++inTabel_;
    return merk;
}

std::int32_t PersoonsNummers::Kop(std::string_view regel) {
    const Sleutel sleutel = Bewaar(regel);
    if (sleutel == 0) {
        return 0;
    }
    hernummerd_ = true;
    std::int32_t& slot = kopSlots_[static_cast<std::size_t>(Merk(sleutel)) - 1];
    if (slot == 0) {
        slot = ++koppen_;
    }
    return slot;
}

std::int32_t PersoonsNummers::KopOpVerwijzing(std::string_view verwijzing) {
    const std::size_t lang = lange_.size();
    const Sleutel sleutel = BewaarLang(std::string(verwijzing));
    opVerwijzing_ += lange_.size() - lang;
    hernummerd_ = true;
    std::int32_t& slot = kopSlots_[static_cast<std::size_t>(Merk(sleutel)) - 1];
    if (slot == 0) {
        slot = ++koppen_;
    }
    return slot;
}

std::int32_t PersoonsNummers::Verwijzing(std::string_view regel) {
    const Sleutel sleutel = Bewaar(regel);
    if (sleutel == 0) {
        return 0;
    }
    hernummerd_ = true;
    return Merk(sleutel);
}

void PersoonsNummers::Sluit(std::vector<std::int32_t>& slots) {
    const std::size_t aantal = sleutels_.size();
    slots.assign(aantal + 1, 0);
    std::int32_t volgende = koppen_;
    for (std::size_t merk = 1; merk <= aantal; ++merk) {
        const std::int32_t kop = kopSlots_[merk - 1];
        slots[merk] = kop != 0 ? kop : ++volgende;
    }
    kopSlots_.clear();
    kopSlots_.shrink_to_fit();
    std::vector<Sleutel> opVolgorde(aantal);
    for (std::size_t merk = 1; merk <= aantal; ++merk) {
        opVolgorde[static_cast<std::size_t>(slots[merk]) - 1] = sleutels_[merk - 1];
    }
    sleutels_ = std::move(opVolgorde);
    for (std::int32_t& plaats : plaatsen_) {
        if (plaats != 0) {
            plaats = slots[static_cast<std::size_t>(plaats)];
        }
    }
    for (std::int32_t& plaats : direct_) {
        if (plaats != 0) {
            plaats = slots[static_cast<std::size_t>(plaats)];
        }
    }
}

std::int32_t PersoonsNummers::Slot(std::string_view cijfers) const {
    if (cijfers.empty()) {
        return 0;
    }
    if (hernummerd_) {
        const Sleutel sleutel = SleutelVan(cijfers);
        return sleutel == 0 ? 0 : Zoek(sleutel);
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

std::int32_t PersoonsNummers::SlotVan(std::string_view regel) const {
    if (hernummerd_) {
        const Sleutel sleutel = SleutelVan(regel);
        return sleutel == 0 ? 0 : Zoek(sleutel);
    }
    return Slot(HaalCijfers(regel));
}

std::int32_t PersoonsNummers::SlotOpVerwijzing(std::string_view verwijzing) const {
    if (opVerwijzing_ == 0) {
        return 0;
    }
    const auto plek = langeIndex_.find(std::string(verwijzing));
    return plek == langeIndex_.end() ? 0 : Zoek(Lang | plek->second);
}

std::string PersoonsNummers::NummerTekst(std::int32_t slot) const {
    if (hernummerd_ && slot >= 1 && slot <= Aantal()) {
        const Sleutel sleutel = sleutels_[static_cast<std::size_t>(slot) - 1];
        return (sleutel & Lang) != 0 ? lange_[sleutel & ~Lang] : std::to_string(sleutel);
    }
    if (hernummerd_ && slot > Aantal() && slot - Aantal() <= 2 &&
        !vrij_[slot - Aantal() - 1].empty()) {
        return vrij_[slot - Aantal() - 1];
    }
    return std::to_string(slot);
}

void PersoonsNummers::NoemVrij(std::int32_t slot, std::string cijfers) {
    if (slot > Aantal() && slot - Aantal() <= 2) {
        vrij_[slot - Aantal() - 1] = std::move(cijfers);
    }
}

std::int32_t PersoonsNummers::SlotVanRegel(std::string_view regel) const {
    if (!hernummerd_) {
        return NummerUitRegel(regel);
    }
    // A person known by its cross-reference: "#@B1@" at the end, the cross-reference holding
    // no at sign of its own.
    if (opVerwijzing_ != 0 && regel.size() >= 4 && regel.back() == '@') {
        const auto begin = regel.rfind('@', regel.size() - 2);
        if (begin != std::string_view::npos && begin >= 1 && regel[begin - 1] == '#') {
            return SlotOpVerwijzing(regel.substr(begin));
        }
    }
    const auto hekje = regel.rfind('#');
    const std::string_view na =
        hekje == std::string_view::npos ? std::string_view() : regel.substr(hekje + 1);
    // Only an entry made by the reader is a number alone behind its "#".
    const bool cijfers =
        !na.empty() && na.find_first_not_of("0123456789") == std::string_view::npos;
    return cijfers ? Slot(HaalCijfers(na)) : 0;
}

}  // namespace verwantis

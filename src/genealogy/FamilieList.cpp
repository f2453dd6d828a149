// The family link list with its index.
#include "genealogy/FamilieList.h"

#include <algorithm>
#include <numeric>

namespace verwantis {

namespace {
bool InDirect(std::int32_t nummer) {
    return nummer >= 0 && nummer <= GeenPartner;
}
bool GeldigSlot(int slot) {
    return slot >= 1 && slot <= MaxGezinnen;
}
}  // namespace

FamilieList::FamilieList() : direct_(GeenPartner + 1, nullptr) {}

const FamilieRecord* FamilieList::Zoek(std::int32_t nummer) const {
    if (InDirect(nummer)) {
        return direct_[static_cast<std::size_t>(nummer)];
    }
    const auto it = overige_.find(nummer);
    return it == overige_.end() ? nullptr : it->second;
}

FamilieRecord* FamilieList::ZoekBewerkbaar(std::int32_t nummer) {
    return const_cast<FamilieRecord*>(Zoek(nummer));
}

void FamilieList::VoegPersoonToe(std::int32_t nummer) {
    const bool leeg = knopen_.empty();
    FamilieRecord& knoop = knopen_.emplace_back();
    knoop.Nummer = nummer;
    gekoppeld_ = false;

    FamilieRecord*& eerste =
        InDirect(nummer) ? direct_[static_cast<std::size_t>(nummer)] : overige_[nummer];
    if (leeg || nummer <= kopNummer_) {
        // In front of the head: it becomes the head and the first node of its number.
        volgorde_.push_back(--voorKop_);
        kopNummer_ = nummer;
        eerste = &knoop;
    } else {
        // Behind the last node with an equal or lower number: an earlier equal node stays first.
        volgorde_.push_back(++achter_);
        if (eerste == nullptr) {
            eerste = &knoop;
        }
    }
}

void FamilieList::ZetVader(std::int32_t nummer, std::int32_t vader) {
    if (FamilieRecord* knoop = ZoekBewerkbaar(nummer)) {
        knoop->Vader = vader;
    }
}

std::int32_t FamilieList::GeefVader(std::int32_t nummer) const {
    const FamilieRecord* knoop = Zoek(nummer);
    return knoop ? knoop->Vader : 0;
}

void FamilieList::ZetMoeder(std::int32_t nummer, std::int32_t moeder) {
    if (FamilieRecord* knoop = ZoekBewerkbaar(nummer)) {
        knoop->Moeder = moeder;
    }
}

std::int32_t FamilieList::GeefMoeder(std::int32_t nummer) const {
    const FamilieRecord* knoop = Zoek(nummer);
    return knoop ? knoop->Moeder : 0;
}

int FamilieList::VoegPartnerToe(std::int32_t nummer, std::int32_t partner) {
    FamilieRecord* knoop = ZoekBewerkbaar(nummer);
    if (knoop == nullptr) {
        return 0;
    }
    for (int j = 0; j < MaxGezinnen; ++j) {
        if (knoop->Partners[j] == 0) {
            knoop->Partners[j] = partner;
            return j + 1;
        }
    }
    return 0;
}

std::int32_t FamilieList::GeefPartner(std::int32_t nummer, int slot) const {
    const FamilieRecord* knoop = Zoek(nummer);
    return (knoop && GeldigSlot(slot)) ? knoop->Partners[slot - 1] : 0;
}

void FamilieList::VoegKindToe(std::int32_t nummer, std::int32_t kind, int slot) {
    FamilieRecord* knoop = ZoekBewerkbaar(nummer);
    if (knoop == nullptr || !GeldigSlot(slot)) {
        return;
    }
    for (auto& plaats : knoop->Kinderen[slot - 1]) {
        if (plaats == 0) {
            plaats = kind;
            return;
        }
    }
}

std::int32_t FamilieList::GeefKind(std::int32_t nummer, int kindIndex, int slot) const {
    const FamilieRecord* knoop = Zoek(nummer);
    if (knoop == nullptr || !GeldigSlot(slot) || kindIndex < 1 || kindIndex > MaxKinderen) {
        return 0;
    }
    return knoop->Kinderen[slot - 1][kindIndex - 1];
}

void FamilieList::WisFamilieList() {
    for (const FamilieRecord& knoop : knopen_) {
        if (InDirect(knoop.Nummer)) {
            direct_[static_cast<std::size_t>(knoop.Nummer)] = nullptr;
        }
    }
    overige_.clear();
    knopen_.clear();
    volgorde_.clear();
    voorKop_ = achter_ = 0;
    kopNummer_ = 0;
    kop_ = nullptr;
    gekoppeld_ = true;
}

const FamilieRecord* FamilieList::Kop() const {
    if (!gekoppeld_) {
        Koppel();
    }
    return kop_;
}

void FamilieList::Koppel() const {
    std::vector<std::size_t> orde(knopen_.size());
    std::iota(orde.begin(), orde.end(), std::size_t{0});
    std::sort(orde.begin(), orde.end(), [this](std::size_t a, std::size_t b) {
        if (knopen_[a].Nummer != knopen_[b].Nummer) {
            return knopen_[a].Nummer < knopen_[b].Nummer;
        }
        return volgorde_[a] < volgorde_[b];
    });
    auto& knopen = const_cast<std::deque<FamilieRecord>&>(knopen_);
    FamilieRecord* vorige = nullptr;
    for (std::size_t i : orde) {
        FamilieRecord* knoop = &knopen[i];
        knoop->Voorgaande = vorige;
        knoop->Volgende = nullptr;
        if (vorige != nullptr) {
            vorige->Volgende = knoop;
        }
        vorige = knoop;
    }
    kop_ = orde.empty() ? nullptr : &knopen[orde.front()];
    gekoppeld_ = true;
}

}  // namespace verwantis

// The family link list with its index and its pool of children.
#include "genealogy/FamilieList.h"

#include <algorithm>
#include <new>

namespace verwantis {

namespace {

bool InDirect(std::int32_t nummer) {
    return nummer >= 0 && nummer <= GeenPartner;
}
bool GeldigSlot(int slot) {
    return slot >= 1 && slot <= MaxGezinnen;
}

// A slot's children take a run of the pool of 4, 8, 16 or 20 entries, by how many it holds;
// a full run moves to the end of the pool, so most families (a few children, all added at
// once) take one short run and leave nothing behind.
std::size_t RunLengte(std::size_t aantal) {
    if (aantal == 0) {
        return 0;
    }
    if (aantal <= 4) {
        return 4;
    }
    if (aantal <= 8) {
        return 8;
    }
    return aantal <= 16 ? 16 : MaxKinderen;
}

}  // namespace

FamilieList::FamilieList()
    : direct_(static_cast<FamilieRecord**>(
          std::calloc(static_cast<std::size_t>(GeenPartner) + 1, sizeof(FamilieRecord*)))) {
    if (!direct_) {
        throw std::bad_alloc();
    }
}

FamilieRecord* FamilieList::ZoekOverige(std::int32_t nummer) const {
    const auto it = overige_.find(nummer);
    return it == overige_.end() ? nullptr : it->second;
}

FamilieRecord& FamilieList::NieuweKnoop() {
    const std::size_t blok = aantal_ / BlokGrootte;
    if (blok == blokken_.size()) {
        blokken_.push_back(std::make_unique<FamilieRecord[]>(BlokGrootte));
    }
    FamilieRecord& knoop = blokken_[blok][aantal_ % BlokGrootte];
    ++aantal_;
    return knoop;
}

void FamilieList::VoegPersoonToe(std::int32_t nummer) {
    const bool leeg = aantal_ == 0;
    FamilieRecord& knoop = NieuweKnoop();
    knoop.Nummer = nummer;

    FamilieRecord*& eerste =
        InDirect(nummer) ? direct_[static_cast<std::size_t>(nummer)] : overige_[nummer];
    if (leeg || nummer <= kopNummer_) {
        // In front of the head: it becomes the head and the first node of its number.
        knoop.Volgorde = --voorKop_;
        kopNummer_ = nummer;
        eerste = &knoop;
    } else {
        // Behind the last node with an equal or lower number: an earlier equal node stays first.
        knoop.Volgorde = ++achter_;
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
            knoop->GebruikteSlots =
                static_cast<std::uint8_t>(std::max<int>(knoop->GebruikteSlots, j + 1));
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
    if (knoop == nullptr || !GeldigSlot(slot) || kind == 0) {
        return;
    }
    const auto j = static_cast<std::size_t>(slot - 1);
    const std::size_t aantal = knoop->KinderAantal[j];
    if (aantal == MaxKinderen) {
        return;
    }
    const std::size_t run = RunLengte(aantal);
    const std::size_t nieuweRun = RunLengte(aantal + 1);
    if (nieuweRun != run) {
        const std::size_t begin = knoop->KinderBegin[j];
        if (run != 0 && begin + run == kinderen_.size()) {
            // The run ends the pool: it grows where it stands.
            kinderen_.resize(begin + nieuweRun);
        } else {
            const std::size_t nieuwBegin = kinderen_.size();
            kinderen_.resize(nieuwBegin + nieuweRun);
            std::copy_n(kinderen_.begin() + static_cast<std::ptrdiff_t>(begin), aantal,
                        kinderen_.begin() + static_cast<std::ptrdiff_t>(nieuwBegin));
            knoop->KinderBegin[j] = static_cast<std::uint32_t>(nieuwBegin);
        }
    }
    kinderen_[knoop->KinderBegin[j] + aantal] = kind;
    knoop->KinderAantal[j] = static_cast<std::uint8_t>(aantal + 1);
    knoop->GebruikteSlots = static_cast<std::uint8_t>(std::max<int>(knoop->GebruikteSlots, slot));
}

std::int32_t FamilieList::GeefKind(std::int32_t nummer, int kindIndex, int slot) const {
    const FamilieRecord* knoop = Zoek(nummer);
    if (knoop == nullptr || !GeldigSlot(slot) || kindIndex < 1 ||
        kindIndex > knoop->KinderAantal[slot - 1]) {
        return 0;
    }
    return Kinderen(*knoop, slot)[static_cast<std::size_t>(kindIndex - 1)];
}

void FamilieList::WisFamilieList() {
    for (std::size_t i = 0; i < aantal_; ++i) {
        const std::int32_t nummer = blokken_[i / BlokGrootte][i % BlokGrootte].Nummer;
        if (InDirect(nummer)) {
            direct_[static_cast<std::size_t>(nummer)] = nullptr;
        }
    }
    overige_.clear();
    blokken_.clear();
    aantal_ = 0;
    kinderen_.clear();
    kinderen_.shrink_to_fit();
    voorKop_ = achter_ = 0;
    kopNummer_ = 0;
}

std::vector<const FamilieRecord*> FamilieList::Volgorde() const {
    std::vector<const FamilieRecord*> knopen;
    knopen.reserve(aantal_);
    for (std::size_t i = 0; i < aantal_; ++i) {
        knopen.push_back(&blokken_[i / BlokGrootte][i % BlokGrootte]);
    }
    std::sort(knopen.begin(), knopen.end(), [](const FamilieRecord* a, const FamilieRecord* b) {
        return a->Nummer != b->Nummer ? a->Nummer < b->Nummer : a->Volgorde < b->Volgorde;
    });
    return knopen;
}

}  // namespace verwantis

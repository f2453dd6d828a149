// SPDX-License-Identifier: GPL-3.0-or-later
// The family link list: its table of first nodes, the other nodes and the pool of runs.
#include "genealogy/FamilieList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace verwantis {

namespace {

// Pages enough for the numbers 0..hoogste.
std::size_t Paginas(std::int64_t hoogste, std::size_t paginaGrootte) {
    // One page more than the quotient, because number 0 counts too: with pages of P records, P - 1
    // needs one page and P needs two. A negative number must not come in here.
    return static_cast<std::size_t>(hoogste) / paginaGrootte + 1;
}

// Slots count from 1, while KinderAantal is indexed from 0.
bool GeldigSlot(int slot) {
    return slot >= 1 && slot <= MaxGezinnen;
}

// Entries of the run before slot `slot` (1..6): per earlier slot its partner and children.
std::size_t SlotPositie(const FamilieRecord& knoop, int slot) {
    // With 2, 0 and 3 children the third slot starts at (1 + 2) + (1 + 0) = 4, where its partner
    // stands and its children follow.
    std::size_t positie = 0;
    for (int j = 0; j < slot - 1; ++j) {
        positie += 1 + knoop.KinderAantal[j];
    }
    return positie;
}

// The start of the slot after the last used one is the length; without slots it is 0.
std::size_t RunLengte(const FamilieRecord& knoop) {
    return SlotPositie(knoop, knoop.GebruikteSlots + 1);
}

}  // namespace

// Only the table of page pointers is made here; Plaats makes a page when a number first falls in
// it.
FamilieList::FamilieList() : paginas_(Paginas(GeenPartner, PaginaGrootte)) {}

void FamilieList::ZetGrens(std::int32_t grens) {
    // A change on a filled list could drop pages, or move numbers to the other side of InDirect,
    // where their nodes would no longer be found.
    if (Aantal() != 0) {
        throw std::logic_error("ZetGrens op een gevulde lijst");
    }
    burenKloppen_ = false;
    grens_ = grens;
    // The table covers at least GeenPartner. The sum is made in 64 bits, so the highest 32-bit
    // limit does not overflow.
    paginas_.resize(
        Paginas(std::max<std::int64_t>(GeenPartner, std::int64_t{grens} + 1), PaginaGrootte));
}

// Has no range check, so the number must have passed InDirect.
FamilieRecord& FamilieList::Plaats(std::int32_t nummer) {
    const auto n = static_cast<std::size_t>(nummer);
    std::unique_ptr<FamilieRecord[]>& pagina = paginas_[n / PaginaGrootte];
    if (!pagina) {
        pagina = std::make_unique<FamilieRecord[]>(PaginaGrootte);
    }
    return pagina[n % PaginaGrootte];
}

FamilieRecord* FamilieList::ZoekOverige(std::int32_t nummer) const {
    const auto it = overigeEersten_.find(nummer);
    return it == overigeEersten_.end() ? nullptr : it->second;
}

// Decides where the first node of a number lives: in the pages, or otherwise through the map
// overigeEersten_.
bool FamilieList::InDirect(std::int32_t nummer) const {
    return nummer >= 0 && static_cast<std::size_t>(nummer) / PaginaGrootte < paginas_.size();
}

// Finds the first node of a number without making a page. Null means no such person, and the
// setters then do nothing.
FamilieRecord* FamilieList::ZoekBewerkbaar(std::int32_t nummer) {
    if (InDirect(nummer)) {
        const auto n = static_cast<std::size_t>(nummer);
        FamilieRecord* pagina = paginas_[n / PaginaGrootte].get();
        if (pagina == nullptr || !pagina[n % PaginaGrootte].Bestaat) {
            return nullptr;
        }
        return &pagina[n % PaginaGrootte];
    }
    return ZoekOverige(nummer);
}

// A number may occur more than once. Its first node is the one that lookups by number reach; later
// equals are kept in overige_ and show up in Volgorde.
void FamilieList::VoegPersoonToe(std::int32_t nummer) {
    burenKloppen_ = false;
    const bool leeg = Aantal() == 0;
    FamilieRecord nieuw;
    nieuw.Nummer = nummer;
    nieuw.Bestaat = true;
    // In front of the head it becomes the head and the first node of its number; behind the
    // last node with an equal or lower number an earlier equal node stays first.
    const bool vooraan = leeg || nummer <= kopNummer_;
    // Numbers count down at the front and up at the back. With both counters at 0, adding 5, 5 and
    // 7 gives -1, -2 and 1, so the second 5 sorts before the first.
    nieuw.Volgorde = vooraan ? --voorKop_ : ++achter_;
    if (vooraan) {
        kopNummer_ = nummer;
    }
    FamilieRecord* eerste = ZoekBewerkbaar(nummer);
    if (eerste != nullptr && !vooraan) {
        overige_.push_back(nieuw);
        return;
    }
    if (!InDirect(nummer)) {
        overige_.push_back(nieuw);
        // The map points into overige_, so that container must keep its elements in place as it
        // grows. An earlier first node stays there; only the pointer moves on to the new one.
        overigeEersten_[nummer] = &overige_.back();
        return;
    }
    FamilieRecord& plaats = Plaats(nummer);
    if (eerste != nullptr) {
        overige_.push_back(plaats);  // the earlier first node moves behind the new one
    } else {
        eersten_.push_back(nummer);
    }
    // The whole record is replaced, so the new first node starts without links; those of the
    // earlier one went along with its copy.
    plaats = nieuw;
}

// Reaches only the first node of the number. The neighbour overview is marked stale before the
// lookup, as in the other methods that change links.
void FamilieList::ZetVader(std::int32_t nummer, std::int32_t vader) {
    burenKloppen_ = false;
    if (FamilieRecord* knoop = ZoekBewerkbaar(nummer)) {
        knoop->Vader = vader;
    }
}

// 0 stands both for an unknown person and for a father not filled in.
std::int32_t FamilieList::GeefVader(std::int32_t nummer) const {
    const FamilieRecord* knoop = Zoek(nummer);
    return knoop ? knoop->Vader : 0;
}

void FamilieList::ZetMoeder(std::int32_t nummer, std::int32_t moeder) {
    burenKloppen_ = false;
    if (FamilieRecord* knoop = ZoekBewerkbaar(nummer)) {
        knoop->Moeder = moeder;
    }
}

std::int32_t FamilieList::GeefMoeder(std::int32_t nummer) const {
    const FamilieRecord* knoop = Zoek(nummer);
    return knoop ? knoop->Moeder : 0;
}

// Makes room for lengte entries and may move the run, so positions taken from RunBegin before the
// call are no longer valid.
void FamilieList::Ruimte(FamilieRecord& knoop, std::size_t lengte) {
    std::size_t ruimte = knoop.RunRuimte;
    if (lengte <= ruimte) {
        return;
    }
    const std::size_t oud = ruimte;
    while (ruimte < lengte) {
        // Doubling from 4 keeps moves rare: a fifth entry in a room of 4 gives 8.
        ruimte = ruimte == 0 ? 4 : ruimte * 2;
    }
    // At most 6 partners and 120 children: the room never passes 128.
    if (pool_.size() + ruimte > UINT32_MAX) {
        throw std::length_error("koppelingen te veel");
    }
    if (oud != 0 && knoop.RunBegin + oud == pool_.size()) {
        // The run ends the pool: it grows where it stands.
        pool_.resize(knoop.RunBegin + ruimte);
    } else {
        // Moves to the end of the pool; the old place is left unused.
        const std::size_t begin = pool_.size();
        // The pool grows before the iterators for the copy are taken, since growing may move its
        // memory. RunBegin still names the old place until the copy is done.
        pool_.resize(begin + ruimte);
        std::copy_n(pool_.begin() + knoop.RunBegin, RunLengte(knoop),
                    pool_.begin() + static_cast<std::ptrdiff_t>(begin));
        knoop.RunBegin = static_cast<std::uint32_t>(begin);
    }
    knoop.RunRuimte = static_cast<std::uint8_t>(ruimte);
}

// Opens all slots up to this one: asking for slot 3 with one in use adds two zeros, the empty
// partners of slots 2 and 3.
void FamilieList::MaakSlots(FamilieRecord& knoop, int slot) {
    if (slot <= knoop.GebruikteSlots) {
        return;
    }
    // Taken before GebruikteSlots changes, because the length is derived from it.
    const std::size_t lengte = RunLengte(knoop);
    const auto nieuw = static_cast<std::size_t>(slot - knoop.GebruikteSlots);
    Ruimte(knoop, lengte + nieuw);
    std::fill_n(pool_.begin() + static_cast<std::ptrdiff_t>(knoop.RunBegin + lengte), nieuw, 0);
    knoop.GebruikteSlots = static_cast<std::uint8_t>(slot);
}

// Takes the first slot whose partner is 0, which can be one that already has children. Returns
// that slot, or 0 when the person is unknown or all slots are taken.
int FamilieList::VoegPartnerToe(std::int32_t nummer, std::int32_t partner) {
    burenKloppen_ = false;
    FamilieRecord* knoop = ZoekBewerkbaar(nummer);
    if (knoop == nullptr) {
        return 0;
    }
    for (int slot = 1; slot <= MaxGezinnen; ++slot) {
        if (Partner(*knoop, slot) == 0) {
            MaakSlots(*knoop, slot);
            // RunBegin is read after MaakSlots, which may have moved the run.
            pool_[knoop->RunBegin + SlotPositie(*knoop, slot)] = partner;
            return slot;
        }
    }
    return 0;
}

std::int32_t FamilieList::Partner(const FamilieRecord& knoop, int slot) const {
    if (!GeldigSlot(slot) || slot > knoop.GebruikteSlots) {
        return 0;
    }
    return pool_[knoop.RunBegin + SlotPositie(knoop, slot)];
}

// The result looks straight into the pool, so it must be used before the next partner or child is
// added.
std::span<const std::int32_t> FamilieList::Kinderen(const FamilieRecord& knoop, int slot) const {
    if (!GeldigSlot(slot) || slot > knoop.GebruikteSlots) {
        return {};
    }
    return {pool_.data() + knoop.RunBegin + SlotPositie(knoop, slot) + 1,
            knoop.KinderAantal[slot - 1]};
}

std::int32_t FamilieList::GeefPartner(std::int32_t nummer, int slot) const {
    const FamilieRecord* knoop = Zoek(nummer);
    return knoop ? Partner(*knoop, slot) : 0;
}

void FamilieList::VoegKindToe(std::int32_t nummer, std::int32_t kind, int slot) {
    burenKloppen_ = false;
    FamilieRecord* knoop = ZoekBewerkbaar(nummer);
    // 0 means no child, so it is not stored; a slot that is full ignores further children.
    if (knoop == nullptr || !GeldigSlot(slot) || kind == 0 ||
        knoop->KinderAantal[slot - 1] == MaxKinderen) {
        return;
    }
    // A child may come before the partner; the slot is then opened with partner 0.
    MaakSlots(*knoop, slot);
    const std::size_t lengte = RunLengte(*knoop);
    Ruimte(*knoop, lengte + 1);
    const std::size_t positie =
        knoop->RunBegin + SlotPositie(*knoop, slot) + 1 + knoop->KinderAantal[slot - 1];
    const auto begin = pool_.begin();
    // Shifts the later slots one place, from the back because the ranges overlap: P a Q b with
    // child c for slot 1 becomes P a c Q b.
    std::copy_backward(begin + static_cast<std::ptrdiff_t>(positie),
                       begin + static_cast<std::ptrdiff_t>(knoop->RunBegin + lengte),
                       begin + static_cast<std::ptrdiff_t>(knoop->RunBegin + lengte + 1));
    pool_[positie] = kind;
    // Raised last, since the positions and lengths above are derived from this count.
    ++knoop->KinderAantal[slot - 1];
}

// kindIndex counts from 1; anything outside the children of the slot gives 0.
std::int32_t FamilieList::GeefKind(std::int32_t nummer, int kindIndex, int slot) const {
    const FamilieRecord* knoop = Zoek(nummer);
    if (knoop == nullptr) {
        return 0;
    }
    const auto kinderen = Kinderen(*knoop, slot);
    if (kindIndex < 1 || static_cast<std::size_t>(kindIndex) > kinderen.size()) {
        return 0;
    }
    return kinderen[static_cast<std::size_t>(kindIndex - 1)];
}

// Brings the list back to empty with the default limit, so ZetGrens may be called again. The map
// is cleared along with overige_, into which it points.
void FamilieList::WisFamilieList() {
    burenKloppen_ = false;
    paginas_.clear();
    paginas_.shrink_to_fit();
    paginas_.resize(Paginas(GeenPartner, PaginaGrootte));
    grens_ = MaxPersonen;
    eersten_.clear();
    eersten_.shrink_to_fit();
    overige_.clear();
    overigeEersten_.clear();
    pool_.clear();
    pool_.shrink_to_fit();
    voorKop_ = achter_ = 0;
    kopNummer_ = 0;
    buren_ = BurenOverzicht{};
}

// Puts the neighbours of all persons in one row, with begin_[i] to begin_[i + 1] as the part of
// person i. It is const because it fills only the stored overview, which stays good until a change
// clears burenKloppen_.
void FamilieList::MaakBuren() const {
    BurenOverzicht& o = buren_;
    std::int32_t hoogste = 0;
    for (const std::int32_t nummer : eersten_) {
        if (IsPersoon(nummer)) {
            hoogste = std::max(hoogste, nummer);
        }
    }
    // Two more than the highest number: index 0 is unused and the last one closes the part of the
    // highest person. Without persons both are 0.
    o.begin_.assign(static_cast<std::size_t>(hoogste) + 2, 0);
    o.buren_.clear();
    // The pool entries plus two parents a person are an upper bound, so the row does not have to
    // grow while it is filled.
    o.buren_.reserve(pool_.size() + 2 * eersten_.size());
    o.soorten_.clear();
    o.soorten_.reserve(o.buren_.capacity() / 32 + 1);
    const auto voegToe = [this, &o](std::int32_t x, BurenOverzicht::Band soort) {
        // What is no person is left out of neighbours and kinds alike, so the two stay in step.
        if (IsPersoon(x)) {
            const std::size_t i = o.buren_.size();
            if (i % 32 == 0) {
                o.soorten_.push_back(0);
            }
            // A kind takes two bits, so 32 fit in a word: neighbour 33 goes into the second word,
            // shifted by 2. A Band value must therefore stay below 4.
            o.soorten_.back() |= std::uint64_t{soort} << (i % 32 * 2);
            o.buren_.push_back(x);
        }
    };
    for (std::int32_t i = 1; i <= hoogste; ++i) {
        // Set before the lookup, so a number without a person gets an empty part.
        o.begin_[static_cast<std::size_t>(i)] = o.buren_.size();
        const FamilieRecord* knoop = Zoek(i);
        if (knoop == nullptr) {
            continue;
        }
        const std::int32_t* run = Run(*knoop);
        // The pointer walks the run in its stored order, a partner and then that slot's children,
        // so no position has to be worked out.
        for (int slot = 0; slot < knoop->GebruikteSlots; ++slot) {
            voegToe(*run++, BurenOverzicht::Partner);
            for (int k = knoop->KinderAantal[slot]; k > 0; --k) {
                voegToe(*run++, BurenOverzicht::Kind);
            }
        }
        voegToe(knoop->Vader, BurenOverzicht::Ouder);
        voegToe(knoop->Moeder, BurenOverzicht::Ouder);
    }
    o.begin_[static_cast<std::size_t>(hoogste) + 1] = o.buren_.size();
    burenKloppen_ = true;
}

// Gives all nodes, equal numbers included, in list order. The pointers go straight to the nodes,
// so they are for use before the list changes.
std::vector<const FamilieRecord*> FamilieList::Volgorde() const {
    std::vector<const FamilieRecord*> knopen;
    knopen.reserve(Aantal());
    for (const std::int32_t nummer : eersten_) {
        knopen.push_back(Zoek(nummer));
    }
    for (const FamilieRecord& knoop : overige_) {
        knopen.push_back(&knoop);
    }
    // Equal numbers are settled by Volgorde, which puts the node that lookups find first.
    std::sort(knopen.begin(), knopen.end(), [](const FamilieRecord* a, const FamilieRecord* b) {
        return a->Nummer != b->Nummer ? a->Nummer < b->Nummer : a->Volgorde < b->Volgorde;
    });
    return knopen;
}

}  // namespace verwantis

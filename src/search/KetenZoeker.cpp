// SPDX-License-Identifier: GPL-3.0-or-later
// The chain of one search from a breadth-first search from both ends, and the proof that the
// passes of ZoekRelatie would have found the same one; otherwise ZoekRelatie itself.
#include "search/KetenZoeker.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>
#include <utility>

namespace verwantis {

namespace {

// The values of the persons one search meets, by person number, in open addressing. A
// search meets few persons of a large tree, and an array over all of them would cost more
// to make, page by page, than the search itself. Places of an earlier search count as free.
template <typename Waarden>
class Kaart {
  public:
    // Every person back to unset values.
    void Nieuw() {
        if (++stempel_ == 0) {
            for (Plaats& p : plaatsen_) {
                p.stempel = 0;
            }
            stempel_ = 1;
        }
        aantal_ = 0;
    }
    // Valid until a person new to this search is added.
    Waarden& operator[](std::int32_t nummer) {
        if (!plaatsen_.empty()) {
            for (std::size_t i = Begin(nummer);; i = (i + 1) & (plaatsen_.size() - 1)) {
                Plaats& p = plaatsen_[i];
                if (p.stempel != stempel_) {
                    if ((aantal_ + 1) * 2 > plaatsen_.size()) {
                        break;  // at most half full, so that a search meets a free place soon
                    }
                    p = Plaats{nummer, stempel_, Waarden{}};
                    ++aantal_;
                    return p.waarden;
                }
                if (p.nummer == nummer) {
                    return p.waarden;
                }
            }
        }
        Groei();
        return (*this)[nummer];
    }

  private:
    struct Plaats {
        std::int32_t nummer = 0;
        std::uint32_t stempel = 0;
        Waarden waarden;
    };
    std::size_t Begin(std::int32_t nummer) const {
        const std::uint64_t h =
            static_cast<std::uint64_t>(static_cast<std::uint32_t>(nummer)) * 0x9E3779B97F4A7C15ULL;
        return static_cast<std::size_t>(h >> (64 - bits_));
    }
    void Groei() {
        std::vector<Plaats> oud = std::move(plaatsen_);
        bits_ = oud.empty() ? 10 : bits_ + 1;
        plaatsen_.assign(std::size_t{1} << bits_, Plaats{});
        const std::uint32_t stempel = stempel_;
        aantal_ = 0;
        for (const Plaats& p : oud) {
            if (p.stempel == stempel) {
                (*this)[p.nummer] = p.waarden;
            }
        }
    }

    std::vector<Plaats> plaatsen_;
    int bits_ = 0;
    std::uint32_t stempel_ = 0;
    std::size_t aantal_ = 0;  // places of this search
};

}  // namespace

struct KetenZoeker::Knoop {
    std::int32_t vooruit = -1;   // links from the origin, -1 unset
    std::int32_t terug = -1;     // links to the target, -1 unset
    std::int32_t dalingen = -1;  // fewest steps down along a shortest walk from the origin
};
struct KetenZoeker::Kosten {
    std::int32_t vooruit = -1;  // fewest steps down of any walk from the origin, -1 unset
    std::int32_t terug = -1;    // fewest steps down of any walk to a neighbour of the target
};

struct KetenZoeker::Kaarten {
    Kaart<Knoop> knopen;
    Kaart<Kosten> kosten;
};

KetenZoeker::KetenZoeker(const FamilieList& familie)
    : familie_(familie), kaarten_(std::make_unique<Kaarten>()) {}

KetenZoeker::~KetenZoeker() = default;

KetenZoeker::Knoop& KetenZoeker::K(std::int32_t n) {
    return kaarten_->knopen[n];
}

KetenZoeker::Kosten& KetenZoeker::C(std::int32_t n) {
    return kaarten_->kosten[n];
}

void KetenZoeker::MaakOverzicht() {
    const BurenOverzicht& buren = familie_.Buren();
    const std::int32_t grens = familie_.Grens();
    const auto aantal = static_cast<std::size_t>(grens) + 2;
    if (buren.Aantal() > UINT32_MAX) {
        throw std::length_error("te veel links");  // left to the passes
    }
    const auto geldig = [grens](std::int32_t n) { return n >= 1 && n <= grens; };
    terugBegin_.assign(aantal, 0);
    for (std::int32_t u = 1; u <= grens; ++u) {
        for (const std::int32_t w : buren.Van(u)) {
            if (geldig(w)) {
                ++terugBegin_[static_cast<std::size_t>(w) + 1];
            }
        }
    }
    for (std::size_t i = 1; i < aantal; ++i) {
        terugBegin_[i] += terugBegin_[i - 1];
    }
    terug_.resize(terugBegin_[aantal - 1]);
    // Filled through the starts of the next person, which end up where the starts belong.
    for (std::int32_t u = 1; u <= grens; ++u) {
        for (const std::int32_t w : buren.Van(u)) {
            if (geldig(w)) {
                terug_[terugBegin_[static_cast<std::size_t>(w)]++] = u;
            }
        }
    }
    for (std::size_t i = aantal - 1; i > 0; --i) {
        terugBegin_[i] = terugBegin_[i - 1];
    }
    terugBegin_[0] = 0;
    gemaakt_ = true;
}

bool KetenZoeker::ZoekSnel(std::int32_t van, std::int32_t met, ZoekUitkomst& uitkomst,
                           std::vector<Schakel>& keten) {
    keten.clear();
    kaarten_->knopen.Nieuw();
    kaarten_->kosten.Nieuw();
    const BurenOverzicht& buren = familie_.Buren();

    // Breadth first from both ends, a whole layer at a time, the smaller side first: the
    // first layer that meets the other side gives the length of the shortest chains.
    K(met).vooruit = 0;
    K(met).dalingen = 0;
    K(van).terug = 0;
    std::vector<std::int32_t> voor{met}, achter{van};
    std::int32_t a = 0, b = 0;
    ontmoet_.clear();
    while (ontmoet_.empty()) {
        if (voor.empty() || achter.empty()) {
            uitkomst.Gevonden = false;  // no chain at all
            uitkomst.AantalSchakels = 0;
            return true;
        }
        volgende_.clear();
        if (voor.size() <= achter.size()) {
            for (const std::int32_t u : voor) {
                const std::int32_t du = K(u).dalingen;
                for (const std::int32_t w : buren.Van(u)) {
                    Knoop& kw = K(w);
                    const std::int32_t d = du + (w < u ? 1 : 0);
                    if (kw.vooruit < 0) {
                        kw.vooruit = a + 1;
                        kw.dalingen = d;
                        volgende_.push_back(w);
                        if (kw.terug >= 0) {
                            ontmoet_.push_back(w);
                        }
                    } else if (kw.vooruit == a + 1 && d < kw.dalingen) {
                        kw.dalingen = d;
                    }
                }
            }
            ++a;
            voor.swap(volgende_);
        } else {
            for (const std::int32_t w : achter) {
                for (const std::int32_t u : Terug(w)) {
                    Knoop& ku = K(u);
                    if (ku.terug < 0) {
                        ku.terug = b + 1;
                        volgende_.push_back(u);
                        if (ku.vooruit >= 0) {
                            ontmoet_.push_back(u);
                        }
                    }
                }
            }
            ++b;
            achter.swap(volgende_);
        }
    }

    // From the meeting layer on towards the target, along links that stay on a shortest chain,
    // so that every person on one has its distance and fewest steps down from the origin.
    const Knoop ontmoeting = K(ontmoet_.front());
    const std::int32_t lengte = ontmoeting.vooruit + ontmoeting.terug;
    std::int32_t laag = ontmoeting.vooruit;
    rij_ = ontmoet_;
    while (laag < lengte) {
        volgende_.clear();
        for (const std::int32_t x : rij_) {
            const std::int32_t dx = K(x).dalingen;
            for (const std::int32_t w : buren.Van(x)) {
                Knoop& kw = K(w);
                if (kw.terug != lengte - laag - 1) {
                    continue;
                }
                const std::int32_t d = dx + (w < x ? 1 : 0);
                if (kw.vooruit < 0) {
                    kw.vooruit = laag + 1;
                    kw.dalingen = d;
                    volgende_.push_back(w);
                } else if (kw.vooruit == laag + 1 && d < kw.dalingen) {
                    kw.dalingen = d;
                }
            }
        }
        ++laag;
        rij_.swap(volgende_);
    }

    // Back from the target: the neighbour one link closer with the fewest steps down, the
    // lowest number among equals, and the kind of its first link to this person.
    for (std::int32_t x = van; x != met;) {
        const std::int32_t nodig = K(x).vooruit - 1;
        std::int32_t beste = 0, minste = INT32_MAX;
        for (const std::int32_t j : Terug(x)) {
            const Knoop& kj = K(j);
            if (kj.vooruit == nodig &&
                (kj.dalingen < minste || (kj.dalingen == minste && j < beste))) {
                beste = j;
                minste = kj.dalingen;
            }
        }
        if (beste == 0) {
            return false;  // cannot happen on a shortest chain; the passes answer regardless
        }
        const std::span<const std::int32_t> links = buren.Van(beste);
        const auto plek =
            static_cast<std::size_t>(std::find(links.begin(), links.end(), x) - links.begin());
        keten.push_back({static_cast<std::int32_t>(buren.Soort(beste, plek)), beste});
        x = beste;
    }

    // The passes run until four after the target is first reached, 2000 at most: the chain
    // holds when its steps down fit in them.
    const std::int32_t dalingen = K(keten.front().Vorige).dalingen;
    const std::int32_t marge = NaBereikenBudget - 1;
    if (dalingen > RondeBudget - 1 ||
        (dalingen > marge && !MinsteDalingenTenminste(van, met, dalingen - marge))) {
        return false;
    }
    uitkomst.Gevonden = true;
    uitkomst.AantalSchakels = lengte;
    return true;
}

bool KetenZoeker::MinsteDalingenTenminste(std::int32_t van, std::int32_t met,
                                          std::int32_t ondergrens) {
    // Costs in steps down, level by level from both ends: from the origin, and backwards from
    // the neighbours of the target (its own last link costs nothing). Once the levels below a
    // from the origin and below b towards the target are complete, a walk of fewer than a + b
    // steps down would have shown as a link between the two, which every new person is checked
    // for.
    const BurenOverzicht& buren = familie_.Buren();
    std::size_t werk = 0;
    const std::size_t maxWerk = buren.Aantal() / 8 + 4096;
    std::int32_t kruis = INT32_MAX;
    const auto neem = [&kruis](std::int32_t kosten) { kruis = std::min(kruis, kosten); };

    std::vector<std::int32_t> voor, achter;
    C(met).vooruit = 0;
    voor.push_back(met);
    for (const std::int32_t j : Terug(van)) {
        Kosten& c = C(j);
        if (c.terug != 0) {
            c.terug = 0;
            achter.push_back(j);
        }
    }
    std::int32_t a = 0, b = 0;  // the level each side completes next
    bool voorKlaar = false, achterKlaar = false;
    while (a + b < ondergrens) {
        if (kruis < ondergrens || werk > maxWerk) {
            return false;
        }
        if (voor.empty()) {
            voorKlaar = true;
        }
        if (achter.empty()) {
            achterKlaar = true;
        }
        if (voorKlaar || achterKlaar) {
            // One side has met every person it can: any walk left would have shown.
            break;
        }
        volgende_.clear();
        stapel_.clear();
        if (voor.size() <= achter.size()) {
            for (const std::int32_t n : voor) {
                if (C(n).vooruit == a) {
                    stapel_.push_back(n);
                }
            }
            while (!stapel_.empty()) {
                const std::int32_t u = stapel_.back();
                stapel_.pop_back();
                if (const std::int32_t t = C(u).terug; t >= 0) {
                    neem(a + t);
                }
                const std::span<const std::int32_t> links = buren.Van(u);
                werk += links.size() + 1;
                for (const std::int32_t w : links) {
                    const bool daling = w < u;
                    Kosten& cw = C(w);
                    if (cw.terug >= 0) {
                        neem(a + (daling ? 1 : 0) + cw.terug);
                    }
                    if (!daling) {
                        if (cw.vooruit < 0 || cw.vooruit > a) {
                            cw.vooruit = a;
                            stapel_.push_back(w);
                        }
                    } else if (cw.vooruit < 0) {
                        cw.vooruit = a + 1;
                        volgende_.push_back(w);
                    }
                }
            }
            ++a;
            voor.swap(volgende_);
        } else {
            for (const std::int32_t n : achter) {
                if (C(n).terug == b) {
                    stapel_.push_back(n);
                }
            }
            while (!stapel_.empty()) {
                const std::int32_t w = stapel_.back();
                stapel_.pop_back();
                if (const std::int32_t v = C(w).vooruit; v >= 0) {
                    neem(v + b);
                }
                const std::span<const std::int32_t> links = Terug(w);
                werk += links.size() + 1;
                for (const std::int32_t u : links) {
                    const bool daling = w < u;
                    Kosten& cu = C(u);
                    if (cu.vooruit >= 0) {
                        neem(cu.vooruit + (daling ? 1 : 0) + b);
                    }
                    if (!daling) {
                        if (cu.terug < 0 || cu.terug > b) {
                            cu.terug = b;
                            stapel_.push_back(u);
                        }
                    } else if (cu.terug < 0) {
                        cu.terug = b + 1;
                        volgende_.push_back(u);
                    }
                }
            }
            ++b;
            achter.swap(volgende_);
        }
    }
    return kruis >= ondergrens;
}

ZoekUitkomst KetenZoeker::Zoek(std::int32_t vanPersoon, std::int32_t metPersoon, ZoekTabel& tabel,
                               StatusBalk& status, std::vector<Schakel>& keten) {
    ZoekUitkomst uitkomst;
    keten.clear();
    if (!familie_.IsPersoon(vanPersoon) || !familie_.IsPersoon(metPersoon)) {
        status.ToonBericht(ZoekFoutTekst);
        uitkomst.Fout = true;
        return uitkomst;
    }
    if (vanPersoon == metPersoon) {
        uitkomst.Gevonden = true;  // a chain of no links, whatever the links are
        return uitkomst;
    }
    try {
        if (!gemaakt_) {
            MaakOverzicht();
        }
        if (ZoekSnel(vanPersoon, metPersoon, uitkomst, keten)) {
            ++snel_;
            return uitkomst;
        }
    } catch (const std::exception&) {
        // Out of memory for the shortcut: the passes need less.
    }
    ++volledig_;
    uitkomst = ZoekUitkomst{};
    tabel.Reset();
    uitkomst = ZoekRelatie(vanPersoon, metPersoon, familie_, tabel, status);
    VerslagKeten(tabel, vanPersoon, uitkomst, keten);
    return uitkomst;
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The chain of one search from a breadth-first search from both ends, and the proof that the
// passes of ZoekRelatie would have found the same one; otherwise the passes over the part of the
// tree that can change the report.
#include "search/KetenZoeker.h"

#include <algorithm>
#include <bit>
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

struct KetenZoeker::Werk {
    // Arrays over the persons, kept between searches.
    std::vector<std::int32_t> h, g, afstand, dalingen, buurBegin, stempel, rij;
    // h, afstand and dalingen hold the search from beperktVan over 1..beperktGrens (0: none).
    std::int32_t beperktVan = 0, beperktGrens = 0;
    std::vector<std::int32_t> eerst;  // fewest steps down from eerstVan, for EerstBereikt
    std::int32_t eerstVan = 0;
    std::vector<std::int32_t> ontdekt, laag, stapel, leden, blokBegin, lidVan, via, rij2;
    std::vector<char> los;
    std::vector<ZoekRecord> records;
    std::vector<std::uint64_t> deze, volgende;
    // The persons the partial passes run over and their links among them.
    std::vector<std::int32_t> deel, deelBegin, deelNaar;
    std::vector<std::int8_t> deelSoort;
};

struct KetenZoeker::Kaarten {
    Kaart<Knoop> knopen;
    Kaart<Kosten> kosten;
};

KetenZoeker::KetenZoeker(const FamilieList& familie)
    : familie_(familie), kaarten_(std::make_unique<Kaarten>()), werk_(std::make_unique<Werk>()) {}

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
        KijkOfGestopt();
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
        KijkOfGestopt();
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
    hoogste_ = 0;
    for (std::int32_t u = 1; u <= grens; ++u) {
        if (!buren.Van(u).empty() || !Terug(u).empty()) {
            hoogste_ = u;
        }
    }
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
    // A search that meets a large part of the tree does better with the sweeps of ZoekBeperkt
    // over plain arrays than with the map of the persons met.
    const std::size_t ontmoetGrens =
        std::max<std::size_t>(65536, static_cast<std::size_t>(hoogste_) / 8);
    std::size_t gezien = 0;
    while (ontmoet_.empty()) {
        gezien += voor.size() + achter.size();
        if (gezien > ontmoetGrens) {
            return false;
        }
        if (voor.empty() || achter.empty()) {
            uitkomst.Gevonden = false;  // no chain at all
            uitkomst.AantalSchakels = 0;
            return true;
        }
        volgende_.clear();
        if (voor.size() <= achter.size()) {
            for (const std::int32_t u : voor) {
                KijkOfGestopt();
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
                KijkOfGestopt();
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
            KijkOfGestopt();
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
        KijkOfGestopt();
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
                KijkOfGestopt();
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
                KijkOfGestopt();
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

namespace {

constexpr std::int32_t Oneindig = INT32_MAX;

// Fewest steps down (links to a lower number) of any walk: from `begin` along the links, or
// with `terug` against them, to `begin`. Zero-one costs: the persons of one cost are taken from
// a stack that the free links add to, those one step down wait on the next.
template <typename Links, typename Kijk>
void MinsteDalingen(std::int32_t begin, std::int32_t grens, bool terug, Links links, Kijk kijk,
                    std::vector<std::int32_t>& kosten) {
    kosten.assign(static_cast<std::size_t>(grens) + 1, Oneindig);
    std::vector<std::int32_t> deze, volgende;
    kosten[static_cast<std::size_t>(begin)] = 0;
    deze.push_back(begin);
    for (std::int32_t ku = 0; !deze.empty(); ++ku) {
        while (!deze.empty()) {
            const std::int32_t u = deze.back();
            deze.pop_back();
            if (kosten[static_cast<std::size_t>(u)] != ku) {
                continue;  // a free link lowered it after it was put here
            }
            kijk();
            for (const std::int32_t w : links(u)) {
                if (w < 1 || w > grens) {
                    continue;
                }
                // A step down is a link to a lower number, whichever way it is walked.
                const bool daling = terug ? u < w : w < u;
                const std::int32_t k = ku + (daling ? 1 : 0);
                std::int32_t& kw = kosten[static_cast<std::size_t>(w)];
                if (k < kw) {
                    kw = k;
                    (daling ? volgende : deze).push_back(w);
                }
            }
        }
        deze.swap(volgende);
    }
}

}  // namespace

// Why the passes over part of the tree give the same records where the report reads them: after
// pass p a person holds the shortest walk whose steps down, its last link not counted, number
// at most p - 1, and the passes stop after pass Q (four after the target is first reached, 2000
// at most). So the record of a person y depends only on walks with at most Q steps down, and
// every person w on one has fewest steps down from the origin, h(w), plus fewest steps down on
// to y, at most Q. With g(w) the fewest steps down on to the target, g(w) <= g(y) + the steps
// down from w to y, so passes over the persons with h + g <= B give every person y with
// g(y) <= B - Q its own record, in the same order of changes. A person whose shortest chains
// need few enough steps down for Q has the record of the shortest chains, as the shortcut
// finds them; the report follows such persons without the passes. The bound B starts just
// above Q and grows until every person of the report is covered.
ZoekUitkomst KetenZoeker::ZoekBeperkt(std::int32_t van, std::int32_t met,
                                      std::vector<Schakel>& keten) {
    ZoekUitkomst uitkomst;
    keten.clear();
    if (!gemaakt_) {
        MaakOverzicht();
    }
    const BurenOverzicht& buren = familie_.Buren();
    // Persons above the highest one with a link have no neighbours: the arrays stop there.
    const std::int32_t grens = std::max(hoogste_, met);
    if (van > grens) {
        return uitkomst;  // a target without links is never reached
    }
    const auto nr = [](std::int32_t n) { return static_cast<std::size_t>(n); };
    Werk& werk = *werk_;  // kept between searches, so that a search makes no new pages
    std::vector<std::int32_t>&h = werk.h, &g = werk.g;
    std::vector<std::int32_t>&afstand = werk.afstand, &dalingen = werk.dalingen;
    // What depends on the origin alone is kept for the next search from it, as `relaties`
    // makes them.
    if (werk.beperktVan != met || werk.beperktGrens != grens) {
        werk.beperktVan = 0;
        MinsteDalingen(
            met, grens, false, [&](std::int32_t u) { return buren.Van(u); },
            [this] { KijkOfGestopt(); }, h);
        // Shortest chains from the origin and their fewest steps down.
        afstand.assign(nr(grens) + 1, Oneindig);
        dalingen.assign(nr(grens) + 1, 0);
        std::vector<std::int32_t>& rij = werk.rij;
        rij.clear();
        afstand[nr(met)] = 0;
        rij.push_back(met);
        for (std::size_t k = 0; k < rij.size(); ++k) {
            KijkOfGestopt();
            const std::int32_t u = rij[k];
            for (const std::int32_t w : buren.Van(u)) {
                if (w < 1 || w > grens) {
                    continue;
                }
                const std::int32_t d = dalingen[nr(u)] + (w < u ? 1 : 0);
                if (afstand[nr(w)] == Oneindig) {
                    afstand[nr(w)] = afstand[nr(u)] + 1;
                    dalingen[nr(w)] = d;
                    rij.push_back(w);
                } else if (afstand[nr(w)] == afstand[nr(u)] + 1 && d < dalingen[nr(w)]) {
                    dalingen[nr(w)] = d;
                }
            }
        }
        werk.beperktVan = met;
        werk.beperktGrens = grens;
    }
    // The target is first reached in pass R: one more than the fewest steps down to a neighbour.
    std::int32_t minste = Oneindig;
    for (const std::int32_t i : Terug(van)) {
        minste = std::min(minste, h[nr(i)]);
    }
    if (minste == Oneindig || minste + 1 > RondeBudget) {
        uitkomst.Gevonden = false;
        return uitkomst;
    }
    const std::int32_t bereikt = minste + 1;
    const std::int32_t q = std::min(bereikt + NaBereikenBudget - 1, RondeBudget);

    // The neighbour one link closer on a shortest chain with the fewest steps down, the lowest
    // number among equals; 0 when the shortest chains of y need more passes than Q.
    const auto kortsteVorige = [&](std::int32_t y) -> std::int32_t {
        if (afstand[nr(y)] == Oneindig || afstand[nr(y)] == 0) {
            return 0;
        }
        std::int32_t beste = 0, best = Oneindig;
        for (const std::int32_t i : Terug(y)) {
            if (afstand[nr(i)] == afstand[nr(y)] - 1 &&
                (dalingen[nr(i)] < best || (dalingen[nr(i)] == best && i < beste))) {
                beste = i;
                best = dalingen[nr(i)];
            }
        }
        return best + 1 <= q ? beste : 0;
    };
    const auto soort = [&](std::int32_t i, std::int32_t y) {
        const std::span<const std::int32_t> links = buren.Van(i);
        const auto plek =
            static_cast<std::size_t>(std::find(links.begin(), links.end(), y) - links.begin());
        return static_cast<std::int32_t>(buren.Soort(i, plek));
    };
    // From a person whose shortest chains fit in the passes, the report follows them to the
    // origin.
    const auto volgKortste = [&](std::int32_t y) {
        for (std::int32_t vorige = 0; y != met && (vorige = kortsteVorige(y)) != 0; y = vorige) {
            KijkOfGestopt();
            keten.push_back({soort(vorige, y), vorige});
        }
    };
    if (kortsteVorige(van) != 0) {
        uitkomst.Gevonden = true;
        uitkomst.AantalSchakels = afstand[nr(van)];
        volgKortste(van);
        ++beperkt_;
        return uitkomst;
    }
    MinsteDalingen(
        van, grens, true, [&](std::int32_t w) { return Terug(w); }, [this] { KijkOfGestopt(); }, g);

    // Persons off every path from the origin to the target without a repeat: the parts that
    // hang from the rest by one person (blocks off the way between the two in the tree of blocks
    // and cut persons). A pass can only give them that person's Afstand plus some, and the
    // person back more than it has, so leaving them out changes no other record.
    std::vector<char>& los = werk.los;
    los.assign(nr(grens) + 1, 1);
    {
        // Each neighbour once, whichever way its links run.
        std::vector<std::int32_t>&stempel = werk.stempel, &begin = werk.buurBegin, &buur = werk.rij;
        stempel.assign(nr(grens) + 1, 0);
        begin.assign(nr(grens) + 2, 0);
        buur.clear();
        // Room for every link both ways: pages are only touched where written, and the list is
        // never copied to grow.
        buur.reserve(buren.Aantal() + terug_.size());
        for (std::int32_t u = 1; u <= grens; ++u) {
            KijkOfGestopt();
            begin[nr(u)] = static_cast<std::int32_t>(buur.size());
            const auto neem = [&](std::int32_t w) {
                if (w >= 1 && w <= grens && w != u && stempel[nr(w)] != u) {
                    stempel[nr(w)] = u;
                    buur.push_back(w);
                }
            };
            for (const std::int32_t w : buren.Van(u)) {
                neem(w);
            }
            for (const std::int32_t w : Terug(u)) {
                neem(w);
            }
        }
        begin[nr(grens) + 1] = static_cast<std::int32_t>(buur.size());
        begin[0] = begin[1];

        // Persons hanging from the rest by single links one after another (children without
        // partners, whole branches of them) lie on no such path: peeled off first, marked -1 in
        // `stempel`, so that the depth-first walk below meets only what is left, which on a
        // large tree is often a small part of it.
        std::vector<std::int32_t>&ontdekt = werk.ontdekt, &laag = werk.laag, &stapel = werk.stapel;
        {
            std::vector<std::int32_t>& graad = laag;
            graad.assign(nr(grens) + 1, 0);
            stapel.clear();
            const auto blijft = [&](std::int32_t w) { return w == met || w == van; };
            for (std::int32_t u = 1; u <= grens; ++u) {
                graad[nr(u)] = begin[nr(u) + 1] - begin[nr(u)];
                if (graad[nr(u)] <= 1 && !blijft(u)) {
                    stempel[nr(u)] = -1;
                    stapel.push_back(u);
                }
            }
            while (!stapel.empty()) {
                KijkOfGestopt();
                const std::int32_t u = stapel.back();
                stapel.pop_back();
                for (std::int32_t k = begin[nr(u)]; k < begin[nr(u) + 1]; ++k) {
                    const std::int32_t w = buur[nr(k)];
                    if (stempel[nr(w)] != -1 && --graad[nr(w)] <= 1 && !blijft(w)) {
                        stempel[nr(w)] = -1;
                        stapel.push_back(w);
                    }
                }
            }
        }
        // The blocks of the origin's part, depth first without recursion; each block's persons
        // lie together in `leden`, the cut person that closes it last.
        ontdekt.assign(nr(grens) + 1, 0);
        laag.assign(nr(grens) + 1, 0);
        stapel.clear();
        std::vector<std::int32_t>&leden = werk.leden, &blokBegin = werk.blokBegin;
        leden.clear();
        blokBegin.clear();
        struct Stap {
            std::int32_t u, ouder, i;
        };
        std::vector<Stap> diepte;
        std::int32_t tijd = 0;
        ontdekt[nr(met)] = laag[nr(met)] = ++tijd;
        stapel.push_back(met);
        diepte.push_back({met, 0, begin[nr(met)]});
        while (!diepte.empty()) {
            KijkOfGestopt();
            Stap& st = diepte.back();
            if (st.i < begin[nr(st.u) + 1]) {
                const std::int32_t w = buur[static_cast<std::size_t>(st.i++)];
                if (stempel[nr(w)] == -1) {
                    continue;  // peeled off
                }
                if (ontdekt[nr(w)] == 0) {
                    ontdekt[nr(w)] = laag[nr(w)] = ++tijd;
                    stapel.push_back(w);
                    diepte.push_back({w, st.u, begin[nr(w)]});
                } else {
                    laag[nr(st.u)] = std::min(laag[nr(st.u)], ontdekt[nr(w)]);
                }
                continue;
            }
            const std::int32_t u = st.u, ouder = st.ouder;
            diepte.pop_back();
            if (ouder == 0) {
                break;
            }
            laag[nr(ouder)] = std::min(laag[nr(ouder)], laag[nr(u)]);
            if (laag[nr(u)] >= ontdekt[nr(ouder)]) {
                blokBegin.push_back(static_cast<std::int32_t>(leden.size()));
                std::int32_t x = 0;
                do {
                    x = stapel.back();
                    stapel.pop_back();
                    leden.push_back(x);
                } while (x != u);
                leden.push_back(ouder);
            }
        }
        const auto blokken = static_cast<std::int32_t>(blokBegin.size());
        blokBegin.push_back(static_cast<std::int32_t>(leden.size()));

        // The way from the origin to the target through persons and the blocks they belong to.
        // Vertices: persons 1..grens, blocks grens + 1 + b.
        // In the arrays of the walk above, which it no longer needs: a large tree's search then
        // touches fewer new pages.
        std::vector<std::int32_t>&lidBegin = werk.buurBegin, &lidVan = werk.lidVan;
        lidBegin.assign(nr(grens) + 2, 0);
        for (const std::int32_t x : leden) {
            ++lidBegin[nr(x) + 1];
        }
        for (std::size_t i = 1; i < lidBegin.size(); ++i) {
            lidBegin[i] += lidBegin[i - 1];
        }
        lidVan.assign(leden.size(), 0);
        std::vector<std::int32_t>& plek = werk.laag;
        plek.assign(lidBegin.begin(), lidBegin.end());
        for (std::int32_t bl = 0; bl < blokken; ++bl) {
            for (std::int32_t k = blokBegin[nr(bl)]; k < blokBegin[nr(bl) + 1]; ++k) {
                lidVan[nr(plek[nr(leden[nr(k)])]++)] = bl;
            }
        }
        std::vector<std::int32_t>& via = werk.via;  // where the search came from, 0 unset
        via.assign(nr(grens) + 1 + nr(blokken), 0);
        std::vector<std::int32_t>& rij = werk.rij2;
        rij.clear();
        via[nr(met)] = met;
        rij.push_back(met);
        for (std::size_t k = 0; k < rij.size() && via[nr(van)] == 0; ++k) {
            KijkOfGestopt();
            const std::int32_t v = rij[k];
            if (v <= grens) {
                for (std::int32_t m = lidBegin[nr(v)]; m < lidBegin[nr(v) + 1]; ++m) {
                    const std::int32_t bv = grens + 1 + lidVan[nr(m)];
                    if (via[nr(bv)] == 0) {
                        via[nr(bv)] = v;
                        rij.push_back(bv);
                    }
                }
            } else {
                const std::int32_t bl = v - grens - 1;
                for (std::int32_t k2 = blokBegin[nr(bl)]; k2 < blokBegin[nr(bl) + 1]; ++k2) {
                    const std::int32_t x = leden[nr(k2)];
                    if (via[nr(x)] == 0) {
                        via[nr(x)] = v;
                        rij.push_back(x);
                    }
                }
            }
        }
        los[nr(met)] = 0;
        los[nr(van)] = 0;
        for (std::int32_t v = van; via[nr(van)] != 0 && v != met; v = via[nr(v)]) {
            if (v > grens) {
                const std::int32_t bl = v - grens - 1;
                for (std::int32_t k = blokBegin[nr(bl)]; k < blokBegin[nr(bl) + 1]; ++k) {
                    los[nr(leden[nr(k)])] = 0;
                }
            }
        }
    }

    std::vector<ZoekRecord>& records = werk.records;
    std::vector<std::uint64_t>&deze = werk.deze, &volgende = werk.volgende;
    // Beyond the highest h + g of any person that counts, the passes cover them all.
    std::int64_t hoogste = 0;
    for (std::int32_t w = 1; w <= grens; ++w) {
        if (!los[nr(w)] && h[nr(w)] != Oneindig && g[nr(w)] != Oneindig) {
            hoogste = std::max(hoogste, std::int64_t{h[nr(w)]} + g[nr(w)]);
        }
    }
    // The passes run over the persons that count alone, numbered 0, 1, ... in the order of
    // their person numbers so that a pass meets them as over the whole table, each with only
    // its links to others that count, in their order: a link to one that does not count is
    // never followed, and a person hanging from the way with many such links (children) costs
    // nothing in each pass that lowers its Afstand.
    // `plaats` in the array of the walk's discovery times, no longer needed.
    std::vector<std::int32_t>&deel = werk.deel, &plaats = werk.ontdekt, &deelBegin = werk.deelBegin,
    &deelNaar = werk.deelNaar;
    std::vector<std::int8_t>& deelSoort = werk.deelSoort;
    const auto plek = [&](std::int32_t w) { return w >= 1 && w <= grens ? plaats[nr(w)] : -1; };
    for (std::int32_t marge = 8;;) {
        const std::int64_t b = std::min(std::int64_t{q} + marge, hoogste);
        const bool alles = b == hoogste;
        const auto telt = [&](std::int32_t w) {
            return !los[nr(w)] && h[nr(w)] != Oneindig && g[nr(w)] != Oneindig &&
                   std::int64_t{h[nr(w)]} + g[nr(w)] <= b;
        };
        deel.clear();
        plaats.assign(nr(grens) + 1, -1);
        for (std::int32_t w = 1; w <= grens; ++w) {
            // The origin is expanded in the first pass whether it counts or not.
            if (w == met || telt(w)) {
                plaats[nr(w)] = static_cast<std::int32_t>(deel.size());
                deel.push_back(w);
            }
        }
        const std::size_t leden = deel.size();
        deelBegin.assign(leden + 1, 0);
        deelNaar.clear();
        deelSoort.clear();
        deelNaar.reserve(buren.Aantal());
        deelSoort.reserve(buren.Aantal());
        for (std::size_t d = 0; d < leden; ++d) {
            KijkOfGestopt();
            const std::int32_t i = deel[d];
            deelBegin[d] = static_cast<std::int32_t>(deelNaar.size());
            const std::span<const std::int32_t> links = buren.Van(i);
            for (std::size_t k = 0; k < links.size(); ++k) {
                const std::int32_t x = links[k];
                if (x != met && plek(x) >= 0) {
                    deelNaar.push_back(plaats[nr(x)]);
                    deelSoort.push_back(static_cast<std::int8_t>(buren.Soort(i, k)));
                }
            }
        }
        deelBegin[leden] = static_cast<std::int32_t>(deelNaar.size());

        if (plek(van) < 0) {
            throw std::logic_error("doel telt niet");  // cannot be; left to the passes
        }
        const std::size_t woorden = (leden + 63) / 64;
        records.assign(leden, ZoekRecord{Oneindig, 0, 0});
        deze.assign(woorden, 0);
        volgende.assign(woorden, 0);
        const auto m = static_cast<std::size_t>(plaats[nr(met)]);
        records[m].Afstand = 0;
        deze[m >> 6] |= std::uint64_t{1} << (m & 63);
        const auto doel = static_cast<std::size_t>(plaats[nr(van)]);
        std::int32_t eerst = 0;  // the pass that first reached the target
        for (std::int32_t ronde = 1; ronde <= q; ++ronde) {
            bool veranderd = false;
            for (std::size_t wi = 0; wi < woorden; ++wi) {
                KijkOfGestopt();
                while (deze[wi] != 0) {
                    const std::size_t i =
                        wi * 64 + static_cast<std::size_t>(std::countr_zero(deze[wi]));
                    deze[wi] &= deze[wi] - 1;
                    const std::int32_t nieuw = records[i].Afstand + 1;
                    const auto eind = static_cast<std::size_t>(deelBegin[i + 1]);
                    for (auto e = static_cast<std::size_t>(deelBegin[i]); e < eind; ++e) {
                        const auto x = static_cast<std::size_t>(deelNaar[e]);
                        if (records[x].Afstand <= nieuw) {
                            continue;
                        }
                        records[x] = {nieuw, deelSoort[e], deel[i]};
                        veranderd = true;
                        auto& bits = x > i ? deze : volgende;
                        bits[x >> 6] |= std::uint64_t{1} << (x & 63);
                    }
                }
            }
            deze.swap(volgende);
            if (eerst == 0 && records[doel].Afstand != Oneindig) {
                eerst = ronde;
            }
            if (!veranderd) {
                break;
            }
        }
        if (eerst != bereikt) {
            throw std::logic_error("passen over een deel");  // cannot be; left to the passes
        }

        // The report's walk, as VerslagKeten takes it from the table. Followed to its end even
        // where a record is not yet covered, to learn how far the bound must grow.
        uitkomst.Gevonden = true;
        uitkomst.AantalSchakels = records[doel].Afstand;
        keten.clear();
        bool gedekt = true;
        bool kort = false;
        std::int32_t nodig = marge;
        std::int32_t y = van;
        for (std::int32_t stap = 0; stap < uitkomst.AantalSchakels && y != met; ++stap) {
            KijkOfGestopt();
            std::int32_t vorige = 0, s = 0;
            if (kort || kortsteVorige(y) != 0) {
                kort = true;  // the shortest chains hold from here to the origin
                vorige = kortsteVorige(y);
                if (vorige != 0) {
                    s = soort(vorige, y);
                }
            } else {
                if (!alles && std::int64_t{g[nr(y)]} > b - q) {
                    gedekt = false;
                    nodig = std::max(nodig, g[nr(y)]);
                }
                const std::int32_t p = plek(y);
                vorige = p >= 0 ? records[nr(p)].Vorige : 0;
                s = p >= 0 ? records[nr(p)].Soort : 0;
            }
            if (vorige < 1 || vorige > grens) {
                break;
            }
            keten.push_back({s, vorige});
            y = vorige;
        }
        if (gedekt) {
            ++beperkt_;
            return uitkomst;
        }
        marge = std::max(marge * 2, nodig);
    }
}

std::vector<std::int32_t> KetenZoeker::EerstBereikt(std::int32_t met,
                                                    std::span<const std::int32_t> van) {
    if (!gemaakt_) {
        MaakOverzicht();
    }
    const BurenOverzicht& buren = familie_.Buren();
    // Targets above the highest person with a link have none: they are never reached.
    const std::int32_t grens = std::max(hoogste_, met);
    // Kept for the next call with the same origin, as `relaties` makes for each run of pairs.
    std::vector<std::int32_t>& h = werk_->eerst;
    if (werk_->eerstVan != met || h.size() != static_cast<std::size_t>(grens) + 1) {
        werk_->eerstVan = 0;
        MinsteDalingen(
            met, grens, false, [&](std::int32_t u) { return buren.Van(u); },
            [this] { KijkOfGestopt(); }, h);
        werk_->eerstVan = met;
    }
    std::vector<std::int32_t> ronde;
    ronde.reserve(van.size());
    for (const std::int32_t v : van) {
        std::int32_t minste = Oneindig;
        for (const std::int32_t i : Terug(v)) {
            minste = std::min(minste, h[static_cast<std::size_t>(i)]);
        }
        // The origin itself counts as reached in the first pass.
        ronde.push_back(v == met ? 1 : minste < RondeBudget ? minste + 1 : 0);
    }
    return ronde;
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
    try {
        return ZoekBeperkt(vanPersoon, metPersoon, keten);
    } catch (const std::exception&) {
        // Out of memory for the partial passes: the passes over the whole table need less.
    }
    uitkomst = ZoekUitkomst{};
    tabel.Reset();
    uitkomst = ZoekRelatie(vanPersoon, metPersoon, familie_, tabel, status);
    VerslagKeten(tabel, vanPersoon, uitkomst, keten);
    return uitkomst;
}

}  // namespace verwantis

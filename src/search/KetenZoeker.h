// SPDX-License-Identifier: GPL-3.0-or-later
// The chain of one search without the passes over the whole tree: what ZoekRelatie leaves for
// the report, found from a breadth-first search from both ends, for the tool's many searches.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "genealogy/FamilieList.h"
#include "search/StatusBalk.h"
#include "search/Verslag.h"
#include "search/ZoekStop.h"
#include "search/uFamilie.h"

namespace verwantis {

// Gives for a pair the outcome and the links of the report exactly as ZoekRelatie on a reset
// table followed by VerslagKeten gives them, pass limits and ties included.
//
// Why the shortcut is the same search: a pass meets the persons in number order, so a link to a
// higher number is followed in the same pass and one to a lower number (a "step down") only in
// the next. A person therefore first holds an Afstand of at most L in pass 1 + the fewest steps
// down along a walk of at most L - 1 links to one of its neighbours, and the lower expander of
// two in the same pass relaxes first. When the search stops after pass P, each person holds the
// shortest walk that needs at most P - 1 steps down before its last link, and its Vorige is the
// neighbour one link closer that got there with the fewest steps down, the lowest number among
// equals. When the shortest chains to the target need few enough steps down for the passes the
// search runs (the target is first reached after 1 + the fewest steps down of any walk, and four
// passes follow), the chain is that of the shortest chains alone; those are found from both
// ends, and the passes' count of steps down is proved from both ends too. Any other case, and a
// search that grows too large, runs the passes, but only over the persons that can change the
// report (ZoekBeperkt); ZoekRelatie itself only when memory runs short for that.
//
// Holds its own view of the links taken backwards, made at the first search of two persons,
// and a few numbers for each person a search meets; the family list must not change while it
// lives.
class KetenZoeker {
  public:
    explicit KetenZoeker(const FamilieList& familie);
    ~KetenZoeker();

    // As ZoekRelatie (the same message on failure) plus VerslagKeten. `tabel` is only used when
    // the search is left to ZoekRelatie; it is reset first then.
    ZoekUitkomst Zoek(std::int32_t vanPersoon, std::int32_t metPersoon, ZoekTabel& tabel,
                      StatusBalk& status, std::vector<Schakel>& keten);

    // What the passes answer for two different persons of the tree, from passes over only the
    // persons that can still change the report: where the shortcut gives up, and for the tests.
    ZoekUitkomst ZoekBeperkt(std::int32_t van, std::int32_t met, std::vector<Schakel>& keten);

    // For each target, the pass in which the passes from `met` first reach it, or 0 when they
    // never do within their budget: one sweep of the links for all targets. Expects persons of
    // the tree.
    std::vector<std::int32_t> EerstBereikt(std::int32_t met, std::span<const std::int32_t> van);

    // From now on the searches look at `stop` (nullptr: at nothing) and throw ZoekenGestopt once
    // it is asked; what the searcher kept is then of no use, and it must go.
    void ZetStop(const ZoekStop* stop) { stop_ = stop; }

    // How many searches were answered by the shortcut and how many by ZoekRelatie: for the
    // tests, which must meet both, and the benchmark.
    long Snel() const { return snel_; }
    long Volledig() const { return volledig_; }
    // How many of those were answered by passes over part of the tree.
    long Beperkt() const { return beperkt_; }

  private:
    // The values one search keeps for the persons it meets, kept out of this header.
    struct Knoop;
    struct Kosten;
    struct Kaarten;
    struct Werk;

    void MaakOverzicht();
    // Called for each person a loop takes up: looks at the stop request once in a while, so
    // that the cost stays out of the loops.
    void KijkOfGestopt() {
        if (stop_ != nullptr && (++tikken_ & 1023U) == 0 && stop_->Gevraagd()) {
            throw ZoekenGestopt{};
        }
    }
    Knoop& K(std::int32_t n);
    Kosten& C(std::int32_t n);
    // The links of the shortest chains, or false when the shortcut does not apply.
    bool ZoekSnel(std::int32_t van, std::int32_t met, ZoekUitkomst& uitkomst,
                  std::vector<Schakel>& keten);
    // True when no walk from `met` to a neighbour of `van` has fewer than `ondergrens` steps
    // down; false when one has, or when proving it would take too long.
    bool MinsteDalingenTenminste(std::int32_t van, std::int32_t met, std::int32_t ondergrens);

    std::span<const std::int32_t> Terug(std::int32_t n) const {
        const auto i = static_cast<std::size_t>(n);
        return {terug_.data() + terugBegin_[i], terug_.data() + terugBegin_[i + 1]};
    }

    const FamilieList& familie_;
    bool gemaakt_ = false;
    std::vector<std::uint32_t> terugBegin_;  // who links to n: terug_[terugBegin_[n] ..)
    std::vector<std::int32_t> terug_;
    std::int32_t hoogste_ = 0;  // the highest person with a link
    std::unique_ptr<Kaarten> kaarten_;
    std::unique_ptr<Werk> werk_;
    std::vector<std::int32_t> rij_, volgende_, stapel_, ontmoet_;
    long snel_ = 0, volledig_ = 0, beperkt_ = 0;
    const ZoekStop* stop_ = nullptr;
    std::uint32_t tikken_ = 0;
};

}  // namespace verwantis

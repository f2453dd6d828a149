// SPDX-License-Identifier: GPL-3.0-or-later
// Every way two persons are related. The ancestors of the two form a graph without circles;
// counts of lines by length per ancestor give the closest relations (lines that pass no other
// common ancestor) directly, and every relation by subtracting, per common ancestor, the line
// pairs that met lower down at their first meeting point.
#include "search/Verwantschappen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "search/Verslag.h"
#include "search/Verwantschap.h"
#include "search/uFamilie.h"

namespace verwantis {

namespace {

// Counts of lines: 128 bits, saturating, so that 64-bit figures can say when they overflowed.
__extension__ typedef unsigned __int128 Getal;
// Doubles as the answer of any operation that overflowed, so a count equal to it means "at least
// this many".
constexpr Getal GetalMax = ~Getal{0};

// Saturating arithmetic with one flag for all the counts made through it. Once set, vol stays set,
// so it says that some count overflowed, not which one.
struct Rekenen {
    bool vol = false;  // a count saturated

    Getal Plus(Getal x, Getal y) {
        Getal z;
        if (__builtin_add_overflow(x, y, &z)) {
            vol = true;
            return GetalMax;
        }
        return z;
    }
    // Zero times a saturated count is still 0, so a pair of lines of which one side does not exist
    // stays absent even after an overflow.
    Getal Maal(Getal x, Getal y) {
        Getal z;
        if (__builtin_mul_overflow(x, y, &z)) {
            vol = true;
            return GetalMax;
        }
        return z;
    }
};

// Sets the flag on overflow but never clears it, so one flag can gather the outcome of several
// conversions.
std::uint64_t Tot64(Getal x, bool& verzadigd) {
    if (x > UINT64_MAX) {
        verzadigd = true;
        return UINT64_MAX;
    }
    return static_cast<std::uint64_t>(x);
}

// Stands for "no node" and also, where the index of a Deling is expected, for "no parting": the
// direct line, in which one person is the ancestor of the other.
constexpr std::uint32_t Geen = UINT32_MAX;

// The ancestors of one or two persons with the links between them, without circles: a link
// that would close one (found as the depth-first walk meets a person still open) is left out.
struct Dag {
    // Node to person number. The way back, person to node, is Werk::lokaal, and the two must be
    // filled together.
    std::vector<std::int32_t> persoon;
    // Every parent as the file gives it, per node; weg marks the links left out.
    std::vector<std::uint32_t> ruwBegin, ruwAantal;
    // Person numbers, not nodes: a parent is listed here before it has a node of its own.
    std::vector<std::int32_t> ruw;
    std::vector<std::uint8_t> weg;
    // The parents of node v are ouders[ouderBegin[v]] up to, but not including,
    // ouders[ouderBegin[v + 1]]. That is why ouderBegin has one entry more than there are nodes;
    // kindBegin works the same way.
    std::vector<std::uint32_t> ouderBegin, ouders;  // the links kept, to nodes
    std::vector<std::uint32_t> kindBegin, kinderen;
    std::vector<std::uint32_t> orde;    // every child before its parents
    std::vector<std::uint32_t> plaats;  // a node's index in orde
    // Set as soon as one link was left out, so that the caller can report that the family links
    // contain a circle.
    bool kring = false;

    std::uint32_t Aantal() const { return static_cast<std::uint32_t>(persoon.size()); }
    std::span<const std::uint32_t> Ouders(std::uint32_t v) const {
        return {ouders.data() + ouderBegin[v], ouders.data() + ouderBegin[v + 1]};
    }
    std::span<const std::uint32_t> Kinderen(std::uint32_t v) const {
        return {kinderen.data() + kindBegin[v], kinderen.data() + kindBegin[v + 1]};
    }
    // Also gives the links that were left out for closing a circle, and gives persons rather than
    // nodes. DelingVan needs this: such a parent still decides whether two children are full or
    // half.
    std::span<const std::int32_t> RuweOuders(std::uint32_t v) const {
        return {ruw.data() + ruwBegin[v], ruwAantal[v]};
    }
};

// Lines from one node upward, counted by length: per node a range of lengths.
struct Telling {
    std::vector<std::int32_t> lo, hi;  // -1: not reached
    // Where a node's counts start in w. It means something only for a node that was reached; for
    // others an old value may remain.
    std::vector<std::size_t> begin;
    std::vector<Getal> w;

    bool Bereikt(std::uint32_t v) const { return lo[v] >= 0; }
    // Any length outside the node's range counts as 0 lines, so callers may ask for every length.
    // With lo 2 and hi 4, length 3 is read from w[begin + 1].
    Getal Bij(std::uint32_t v, std::int32_t l) const {
        if (lo[v] < 0 || l < lo[v] || l > hi[v]) {
            return 0;
        }
        return w[begin[v] + static_cast<std::size_t>(l - lo[v])];
    }
};

// How two lines part below a common ancestor, and the couple's other member when full.
struct Deling {
    Splitsing soort;
    std::int32_t ander;  // 0 unless Vol
    bool operator==(const Deling&) const = default;
};

// A relation apart from the pair of lines that gives it.
struct Eenheid {
    Splitsing soort;
    std::int32_t lo, hi;  // the ancestor, or the couple in ascending order (hi 0 for one)
    int a, b;
    // Compares the members in the order declared, which makes this a key for std::map. Two
    // Eenheden are the same relation only if parting, ancestors and both lengths agree.
    auto operator<=>(const Eenheid&) const = default;
};

// A closest relation while it is counted, with the first pair of lines that gave it.
struct Naaste {
    Getal lijnen = 0;
    // c1 and c2 are the children of top through which the shown chain goes down to X and to Y.
    // They stay Geen for a direct line, where top is X or Y itself.
    std::uint32_t top = Geen, c1 = Geen, c2 = Geen;
};

struct DeelSleutel {
    std::uint32_t top;
    std::uint32_t deling;
    std::int32_t a, b;
    bool operator==(const DeelSleutel&) const = default;
};
// The shifted fields may overlap for large values; that costs only speed, since the map still
// compares whole keys. The last shift brings the high bits down to where a bucket is chosen.
struct DeelHash {
    std::size_t operator()(const DeelSleutel& s) const {
        std::uint64_t h = s.top * 0x9E3779B97F4A7C15ull;
        h ^= (std::uint64_t{s.deling} << 40) ^ (std::uint64_t(std::uint32_t(s.a)) << 20) ^
             std::uint64_t(std::uint32_t(s.b));
        h *= 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(h ^ (h >> 31));
    }
};

// The order of the list: by degree, then by the ancestors' numbers, then by VAN's generations.
bool VoorIn(const Verwantschap& p, const Verwantschap& q) {
    if (p.Graad() != q.Graad()) {
        return p.Graad() < q.Graad();
    }
    // Compares the lists element by element. Lijst puts the lower number first, so a couple 7 and
    // 8 comes after 7 alone and before 9.
    if (p.Voorouders != q.Voorouders) {
        return p.Voorouders < q.Voorouders;
    }
    return p.A < q.A;
}

}  // namespace

// All the work for one pair of persons X and Y. BouwDag comes first, then MaakParen, then Naasten,
// and Lijst after that because it reads the counts Naasten left in kx and ky. Alle uses its own nx
// and ny and needs BouwDag and MaakParen only. Since lokaal is shared, two of these must not be in
// use on the same table at once.
struct VerwantschapRekenaar::Werk {
    const GezinsGraaf& graaf;
    // Person number to node, -1 for a person without one. It belongs to the caller and outlives
    // this object, which must find it all -1 and leaves it so.
    std::vector<std::int32_t>& lokaal;
    Dag d;
    Rekenen reken;
    // One flag per node: on a line up from X, on one from Y, on both, and closed to lines. X and Y
    // carry their own flag, so X is a common ancestor itself when Y descends from it.
    std::vector<std::uint8_t> vanX, vanY, gemeen, verboden;
    Telling nx, ny, kx, ky;  // all lines, closest lines
    std::uint32_t x = Geen, y = Geen;
    std::vector<std::int32_t> ouders;  // work space of Nieuw
    // Per common ancestor: its pairs of children on the lines of X and of Y, with how they part.
    std::vector<std::uint32_t> paarBegin;
    struct Paar {
        std::uint32_t c1, c2, deling;
    };
    std::vector<Paar> paren;
    // Each distinct parting once. Pairs and subtraction keys carry its index, which is small and
    // quick to compare.
    std::vector<Deling> delingen;
    std::map<std::pair<int, std::int32_t>, std::uint32_t> delingIndex;

    Werk(const GezinsGraaf& g, std::vector<std::int32_t>& l) : graaf(g), lokaal(l) {}
    // Clears only the entries this pair used, so the cost follows the number of ancestors and not
    // the size of the whole person table.
    ~Werk() {
        for (const std::int32_t p : d.persoon) {
            lokaal[static_cast<std::size_t>(p)] = -1;
        }
    }

    // Gives person p the next node and copies its parents behind those of earlier nodes. The count
    // is taken from `ouders` after the call, so that must hold the parents of p alone. The caller
    // must add a toestand entry for every node made here, as the two are indexed alike.
    std::uint32_t Nieuw(std::int32_t p) {
        const auto v = d.Aantal();
        d.persoon.push_back(p);
        lokaal[static_cast<std::size_t>(p)] = static_cast<std::int32_t>(v);
        d.ruwBegin.push_back(static_cast<std::uint32_t>(d.ruw.size()));
        graaf.Ouders(p, ouders);
        d.ruwAantal.push_back(static_cast<std::uint32_t>(ouders.size()));
        d.ruw.insert(d.ruw.end(), ouders.begin(), ouders.end());
        d.weg.resize(d.ruw.size(), 0);
        return v;
    }

    // Walks up from both persons with a stack of its own instead of recursion, so a long line of
    // ancestors cannot exhaust the call stack. From that walk it derives the order, the parent and
    // child tables and the side flags.
    void BouwDag(std::int32_t van, std::int32_t met) {
        std::vector<std::uint8_t> toestand;  // 1 open, 2 done
        std::vector<std::pair<std::uint32_t, std::uint32_t>> stapel;
        std::vector<std::uint32_t> na;
        for (const std::int32_t s : {van, met}) {
            // MET may already have been reached as an ancestor of VAN; a second node for the same
            // person would split its lines.
            if (lokaal[static_cast<std::size_t>(s)] >= 0) {
                continue;
            }
            stapel.push_back({Nieuw(s), 0});
            toestand.push_back(1);
            while (!stapel.empty()) {
                const std::uint32_t v = stapel.back().first;
                const std::uint32_t i = stapel.back().second;
                if (i < d.ruwAantal[v]) {
                    // Moves on to the next parent before anything is pushed: push_back can move
                    // the stack's storage, and this entry is read again once the parent is done.
                    ++stapel.back().second;
                    const std::size_t k = d.ruwBegin[v] + i;
                    const std::int32_t q = d.ruw[k];
                    const std::int32_t lq = lokaal[static_cast<std::size_t>(q)];
                    if (lq < 0) {
                        stapel.push_back({Nieuw(q), 0});
                        toestand.push_back(1);
                    } else if (toestand[static_cast<std::size_t>(lq)] == 1) {
                        // A person still open lies on the path being walked, so this link would
                        // lead back to a descendant. A person already done is merely reached by a
                        // second line, and that link is kept: such lines are what is being
                        // counted.
                        d.weg[k] = 1;
                        d.kring = true;
                    }
                } else {
                    toestand[v] = 2;
                    na.push_back(v);
                    stapel.pop_back();
                }
            }
        }
        const std::uint32_t n = d.Aantal();
        // A person is done only after all the parents kept, so the reverse puts children first.
        // For child K with parent O, `na` holds O, K and the order becomes K, O.
        d.orde.assign(na.rbegin(), na.rend());
        d.plaats.assign(n, 0);
        for (std::uint32_t k = 0; k < n; ++k) {
            d.plaats[d.orde[k]] = k;
        }
        d.ouderBegin.assign(n + 1, 0);
        d.kindBegin.assign(n + 1, 0);
        for (std::uint32_t v = 0; v < n; ++v) {
            d.ouderBegin[v] = static_cast<std::uint32_t>(d.ouders.size());
            for (std::uint32_t i = 0; i < d.ruwAantal[v]; ++i) {
                const std::size_t k = d.ruwBegin[v] + i;
                if (!d.weg[k]) {
                    const auto q =
                        static_cast<std::uint32_t>(lokaal[static_cast<std::size_t>(d.ruw[k])]);
                    d.ouders.push_back(q);
                    // Counts one place too far on purpose: after the running sum below,
                    // kindBegin[q] is where the children of q start and kindBegin[q + 1] where
                    // they end.
                    ++d.kindBegin[q + 1];
                }
            }
        }
        d.ouderBegin[n] = static_cast<std::uint32_t>(d.ouders.size());
        for (std::uint32_t v = 0; v < n; ++v) {
            d.kindBegin[v + 1] += d.kindBegin[v];
        }
        d.kinderen.resize(d.ouders.size());
        // The next free place per parent. It is a copy, because filling through kindBegin itself
        // would destroy the starts.
        std::vector<std::uint32_t> vul(d.kindBegin.begin(), d.kindBegin.end() - 1);
        for (std::uint32_t v = 0; v < n; ++v) {
            for (const std::uint32_t q : d.Ouders(v)) {
                d.kinderen[vul[q]++] = v;
            }
        }
        // Children in ascending number, so that the line a relation shows is the same each time.
        for (std::uint32_t v = 0; v < n; ++v) {
            std::sort(
                d.kinderen.begin() + d.kindBegin[v], d.kinderen.begin() + d.kindBegin[v + 1],
                [&](std::uint32_t p, std::uint32_t q) { return d.persoon[p] < d.persoon[q]; });
        }
        x = static_cast<std::uint32_t>(lokaal[static_cast<std::size_t>(van)]);
        y = static_cast<std::uint32_t>(lokaal[static_cast<std::size_t>(met)]);
        vanX.assign(n, 0);
        vanY.assign(n, 0);
        vanX[x] = 1;
        vanY[y] = 1;
        // One pass is enough: in this order a node's flags are final before they are handed to its
        // parents.
        for (const std::uint32_t v : d.orde) {
            for (const std::uint32_t q : d.Ouders(v)) {
                vanX[q] |= vanX[v];
                vanY[q] |= vanY[v];
            }
        }
        gemeen.assign(n, 0);
        for (std::uint32_t v = 0; v < n; ++v) {
            gemeen[v] = vanX[v] && vanY[v];
        }
    }

    // Marks the descendants of `persoon` among the nodes (not the person itself).
    void Verbied(std::int32_t persoon) {
        const std::uint32_t n = d.Aantal();
        verboden.assign(n, 0);
        // Runs from ancestors to descendants, so a parent's mark is settled before its children
        // look at it. Needs d.orde, hence BouwDag first. A person who is not among the nodes
        // leaves everything unmarked.
        for (auto k = n; k-- > 0;) {
            const std::uint32_t v = d.orde[k];
            for (const std::uint32_t q : d.Ouders(v)) {
                if (d.persoon[q] == persoon || verboden[q]) {
                    verboden[v] = 1;
                }
            }
        }
    }

    // Counts the lines from `bron` up over the nodes of `lijst` (in the order of d.orde);
    // a node marked in `stop` ends its lines, one marked in `uit` takes none.
    void Tel(std::uint32_t bron, std::span<const std::uint32_t> lijst,
             const std::vector<std::uint8_t>* stop, const std::vector<std::uint8_t>* uit,
             Telling& t) {
        // Works in two passes: the first finds the shortest and longest line to each node, which
        // fixes the room it gets in w, the second adds up the counts. `lijst` must hold `bron` and
        // all ancestors that can be reached from it; a parent outside it would have no room.
        const std::uint32_t n = d.Aantal();
        if (t.lo.size() != n) {
            t.lo.assign(n, -1);
            t.hi.assign(n, -1);
            t.begin.assign(n, 0);
        }
        // Resets just the nodes of `lijst`. Any other node must already read as not reached, which
        // is what Wis in Alle takes care of.
        for (const std::uint32_t v : lijst) {
            t.lo[v] = t.hi[v] = -1;
        }
        const auto verder = [&](std::uint32_t v) { return stop == nullptr || !(*stop)[v]; };
        const auto open = [&](std::uint32_t v) { return uit == nullptr || !(*uit)[v]; };
        // A closed start has no lines at all, and every node of the list then stays unreached.
        if (!open(bron)) {
            t.w.clear();
            return;
        }
        t.lo[bron] = t.hi[bron] = 0;
        for (const std::uint32_t v : lijst) {
            // A stop node does get its own count, but hands nothing on to its parents. This holds
            // for `bron` too: if it is marked, it is the only node reached.
            if (t.lo[v] < 0 || !verder(v)) {
                continue;
            }
            for (const std::uint32_t q : d.Ouders(v)) {
                if (!open(q)) {
                    continue;
                }
                t.lo[q] = t.lo[q] < 0 ? t.lo[v] + 1 : std::min(t.lo[q], t.lo[v] + 1);
                t.hi[q] = std::max(t.hi[q], t.hi[v] + 1);
            }
        }
        std::size_t totaal = 0;
        for (const std::uint32_t v : lijst) {
            if (t.lo[v] >= 0) {
                t.begin[v] = totaal;
                // The range includes both ends and may have gaps: a node reached by lines of 2 and
                // 4 steps gets three places, with 0 lines for length 3.
                totaal += static_cast<std::size_t>(t.hi[v] - t.lo[v] + 1);
            }
        }
        t.w.assign(totaal, 0);
        // The one line of length 0, from the start to itself; all other counts grow out of it.
        t.w[t.begin[bron]] = 1;
        for (const std::uint32_t v : lijst) {
            if (t.lo[v] < 0 || !verder(v)) {
                continue;
            }
            for (const std::uint32_t q : d.Ouders(v)) {
                if (!open(q)) {
                    continue;
                }
                for (std::int32_t l = t.lo[v]; l <= t.hi[v]; ++l) {
                    Getal& doel = t.w[t.begin[q] + static_cast<std::size_t>(l + 1 - t.lo[q])];
                    doel = reken.Plus(doel, t.Bij(v, l));
                }
            }
        }
    }

    // How the children c1 and c2 of `top` are related through their other parents. Say top is 7
    // and c1 has parents 7 and 8. If c2 has 7 and 8 too, the parting is Vol with 8; with 7 and 9
    // it is Half; with 7 alone it is Enkel, because one side has no other parent to compare.
    Deling DelingVan(std::uint32_t top, std::uint32_t c1, std::uint32_t c2) const {
        const std::int32_t a = d.persoon[top];
        const auto o1 = d.RuweOuders(c1), o2 = d.RuweOuders(c2);
        std::int32_t ander = 0;
        bool ander1 = false, ander2 = false;
        for (const std::int32_t o : o1) {
            if (o == a) {
                continue;
            }
            ander1 = true;
            // Should the children share more than one other parent, the lowest number is taken, so
            // the outcome does not depend on the order of the parents.
            if (std::find(o2.begin(), o2.end(), o) != o2.end() && (ander == 0 || o < ander)) {
                ander = o;
            }
        }
        for (const std::int32_t o : o2) {
            ander2 = ander2 || o != a;
        }
        if (ander != 0) {
            return {Splitsing::Vol, ander};
        }
        return {ander1 && ander2 ? Splitsing::Half : Splitsing::Enkel, 0};
    }

    // Finds or adds a parting. The index offered is the size of `delingen` before the push, so the
    // map and the vector stay in step.
    std::uint32_t DelingIndex(const Deling& deling) {
        const auto [it, nieuw] =
            delingIndex.try_emplace({static_cast<int>(deling.soort), deling.ander},
                                    static_cast<std::uint32_t>(delingen.size()));
        if (nieuw) {
            delingen.push_back(deling);
        }
        return it->second;
    }

    // The pairs of children of each common ancestor other than X and Y: one on X's side and
    // one on Y's, two different persons.
    void MaakParen() {
        const std::uint32_t n = d.Aantal();
        paarBegin.assign(n + 1, 0);
        paren.clear();
        for (std::uint32_t v = 0; v < n; ++v) {
            paarBegin[v] = static_cast<std::uint32_t>(paren.size());
            // At X or Y itself one of the two lines has length 0 and so no last child; those
            // direct lines are counted apart. The start is recorded before this skip, which gives
            // a skipped node an empty range.
            if (!gemeen[v] || v == x || v == y) {
                continue;
            }
            for (const std::uint32_t c1 : d.Kinderen(v)) {
                if (!vanX[c1]) {
                    continue;
                }
                for (const std::uint32_t c2 : d.Kinderen(v)) {
                    // Two lines through the same child have already met at that child, so they do
                    // not part here. If both children lie on both sides, the pair appears twice,
                    // once each way round, and these are different line pairs.
                    if (c2 != c1 && vanY[c2]) {
                        paren.push_back({c1, c2, DelingIndex(DelingVan(v, c1, c2))});
                    }
                }
            }
        }
        paarBegin[n] = static_cast<std::uint32_t>(paren.size());
    }
    std::span<const Paar> ParenVan(std::uint32_t v) const {
        return {paren.data() + paarBegin[v], paren.data() + paarBegin[v + 1]};
    }

    // Turns a find at one ancestor into the key of its relation. Both members of a couple yield
    // the same key: top 7 with 8 and top 8 with 7 each become Vol, 7, 8.
    Eenheid EenheidVan(std::uint32_t top, std::uint32_t deling, int a, int b) const {
        const std::int32_t p = d.persoon[top];
        if (deling == Geen) {
            return {Splitsing::Recht, p, 0, a, b};
        }
        const Deling& dl = delingen[deling];
        if (dl.soort == Splitsing::Vol) {
            return {Splitsing::Vol, std::min(p, dl.ander), std::max(p, dl.ander), a, b};
        }
        return {dl.soort, p, 0, a, b};
    }

    // The closest relations through lines that pass no other common ancestor (nor a node in
    // `verboden` when `metVerbod`).
    std::map<Eenheid, Naaste> Naasten(bool metVerbod) {
        const auto* uit = metVerbod ? &verboden : nullptr;
        // With the common ancestors as stop nodes, a line ends at the first one it meets, so each
        // count is of lines with no common ancestor lower down.
        Tel(x, d.orde, &gemeen, uit, kx);
        Tel(y, d.orde, &gemeen, uit, ky);
        std::map<Eenheid, Naaste> naasten;
        // The count per relation and per ancestor it was found from, to keep the two members of a
        // couple apart.
        std::map<std::pair<Eenheid, std::int32_t>, Getal> zijde;
        const auto voeg = [&](std::uint32_t top, std::uint32_t deling, int a, int b, Getal aantal,
                              std::uint32_t c1, std::uint32_t c2) {
            if (aantal == 0) {
                return;
            }
            const Eenheid e = EenheidVan(top, deling, a, b);
            Naaste& naaste = naasten[e];
            // A couple's relation is counted from each member alike: one of them counts.
            Getal& deze = zijde[{e, d.persoon[top]}];
            deze = reken.Plus(deze, aantal);
            // Keeps the larger of the members' counts instead of their sum: full siblings are
            // found once through the father and once through the mother, yet that is one line and
            // not two.
            if (deze > naaste.lijnen) {
                naaste.lijnen = deze;
            }
            // The line shown goes through the first of the ancestors named.
            if (naaste.top == Geen || (d.persoon[top] == e.lo && d.persoon[naaste.top] != e.lo)) {
                naaste.top = top;
                naaste.c1 = c1;
                naaste.c2 = c2;
            }
        };
        for (const std::uint32_t v : d.orde) {
            if (!gemeen[v] || (metVerbod && verboden[v])) {
                continue;
            }
            if (v == x) {
                // For an unreached node lo and hi are both -1; starting at 0 then makes the loop
                // empty.
                for (std::int32_t l = std::max(ky.lo[v], 0); l <= ky.hi[v]; ++l) {
                    voeg(v, Geen, 0, l, ky.Bij(v, l), Geen, Geen);
                }
            } else if (v == y) {
                for (std::int32_t l = std::max(kx.lo[v], 0); l <= kx.hi[v]; ++l) {
                    voeg(v, Geen, l, 0, kx.Bij(v, l), Geen, Geen);
                }
            } else {
                for (const Paar& p : ParenVan(v)) {
                    // A child that is itself a common ancestor means a closer meeting point, so
                    // such a pair is not a closest relation.
                    if (!kx.Bereikt(p.c1) || !ky.Bereikt(p.c2) || gemeen[p.c1] || gemeen[p.c2]) {
                        continue;
                    }
                    for (std::int32_t l1 = kx.lo[p.c1]; l1 <= kx.hi[p.c1]; ++l1) {
                        for (std::int32_t l2 = ky.lo[p.c2]; l2 <= ky.hi[p.c2]; ++l2) {
                            // The added 1 is the step from the child up to v. For an uncle X, c1
                            // is X with l1 = 0 and c2 is the parent of Y with l2 = 1, giving a = 1
                            // and b = 2.
                            voeg(v, p.deling, l1 + 1, l2 + 1,
                                 reken.Maal(kx.Bij(p.c1, l1), ky.Bij(p.c2, l2)), p.c1, p.c2);
                        }
                    }
                }
            }
        }
        return naasten;
    }

    // One line from `bron` up to node `v` of length `l` along the counted closest lines: the
    // nodes from v down to bron.
    std::vector<std::int32_t> Lijn(std::uint32_t v, std::int32_t l, const Telling& t) const {
        // Walks down by asking which child has a count for one step less; that child's lines are
        // what v's count was made of. The caller must pass a length for which v has lines.
        // Children are in ascending number, so the first that fits is always the same one, and the
        // result holds l + 1 persons.
        std::vector<std::int32_t> lijn{d.persoon[v]};
        while (l > 0) {
            for (const std::uint32_t u : d.Kinderen(v)) {
                if (!gemeen[u] && t.Bij(u, l - 1) != 0) {
                    v = u;
                    break;
                }
                if (gemeen[u] && t.Bij(u, l - 1) != 0 && l - 1 == 0) {
                    v = u;  // the start itself, when it is a common ancestor
                    break;
                }
            }
            --l;
            lijn.push_back(d.persoon[v]);
        }
        return lijn;
    }

    // Turns the counted relations into the caller's form, each with one example chain from VAN to
    // MET of A + B + 1 persons. To be called while kx and ky still hold the counts that belong to
    // `naasten`.
    std::vector<Verwantschap> Lijst(const std::map<Eenheid, Naaste>& naasten, VerwantSoort soort) {
        std::vector<Verwantschap> lijst;
        for (const auto& [e, naaste] : naasten) {
            Verwantschap v;
            v.Soort = soort;
            v.A = e.a;
            v.B = e.b;
            v.Deling = e.soort;
            v.Voorouders.push_back(e.lo);
            if (e.hi != 0) {
                v.Voorouders.push_back(e.hi);
            }
            v.Lijnen = Tot64(naaste.lijnen, v.Verzadigd);
            v.Verzadigd = v.Verzadigd || (naaste.lijnen == GetalMax && reken.vol);
            if (naaste.top == x) {
                // Lijn goes downward, so this chain already starts at VAN. In the next branch the
                // top is MET, and the chain has to be turned round.
                v.Keten = Lijn(x, e.b, ky);  // X down to Y
            } else if (naaste.top == y) {
                v.Keten = Lijn(y, e.a, kx);
                std::reverse(v.Keten.begin(), v.Keten.end());
            } else {
                // The two halves leave out the ancestor, who is put between them. With A = 1 and B
                // = 2 the first half is VAN alone, then comes the ancestor, then the parent of MET
                // and MET: four persons.
                v.Keten = Lijn(naaste.c1, e.a - 1, kx);
                std::reverse(v.Keten.begin(), v.Keten.end());
                v.Keten.push_back(d.persoon[naaste.top]);
                const auto neer = Lijn(naaste.c2, e.b - 1, ky);
                v.Keten.insert(v.Keten.end(), neer.begin(), neer.end());
            }
            lijst.push_back(std::move(v));
        }
        // Stable, so relations that VoorIn holds equal keep the order of the map, and the list
        // comes out the same each time.
        std::stable_sort(lijst.begin(), lijst.end(), VoorIn);
        return lijst;
    }

    // Every relation, by the first meeting point: per common ancestor, children first, the
    // pairs of lines that reach it apart from each other are all pairs less those that met
    // at a common ancestor below it. Fills the relations found and the coefficient.
    // False when it would take more than `budget` steps: nothing is known of them then.
    bool Alle(std::map<Eenheid, Getal>& alle, long double& coefficient, std::uint64_t budget) {
        std::uint64_t stappen = 0;
        // No stop nodes here: these are all lines, also those that pass other common ancestors.
        Tel(x, d.orde, nullptr, nullptr, nx);
        Tel(y, d.orde, nullptr, nullptr, ny);
        // Filled from below and used up at the ancestor named in the key. Since d.orde puts
        // children first, everything to be subtracted at a node is complete when its turn comes.
        std::unordered_map<DeelSleutel, Getal, DeelHash> af;  // what to subtract
        std::map<std::tuple<std::uint32_t, int, int>, Getal> hier;
        std::map<std::pair<int, int>, Getal> totaal;
        Telling van;
        std::vector<std::uint32_t> boven, stapel;
        std::vector<std::uint8_t> gezien(d.Aantal(), 0);
        for (const std::uint32_t v : d.orde) {
            if (!gemeen[v]) {
                continue;
            }
            // First every line pair that arrives at v through two different children, whether or
            // not the two lines met before.
            hier.clear();
            const auto tel = [&](std::uint32_t deling, int a, int b, Getal aantal) {
                if (aantal != 0) {
                    Getal& h = hier[{deling, a, b}];
                    h = reken.Plus(h, aantal);
                }
            };
            if (v == x) {
                for (std::int32_t l = std::max(ny.lo[v], 0); l <= ny.hi[v]; ++l) {
                    tel(Geen, 0, l, ny.Bij(v, l));
                }
            } else if (v == y) {
                for (std::int32_t l = std::max(nx.lo[v], 0); l <= nx.hi[v]; ++l) {
                    tel(Geen, l, 0, nx.Bij(v, l));
                }
            } else {
                for (const Paar& p : ParenVan(v)) {
                    for (std::int32_t l1 = nx.lo[p.c1]; l1 <= nx.hi[p.c1]; ++l1) {
                        for (std::int32_t l2 = ny.lo[p.c2]; l2 <= ny.hi[p.c2]; ++l2) {
                            tel(p.deling, l1 + 1, l2 + 1,
                                reken.Maal(nx.Bij(p.c1, l1), ny.Bij(p.c2, l2)));
                        }
                    }
                }
            }
            totaal.clear();
            for (auto& [sleutel, aantal] : hier) {
                const auto [deling, a, b] = sleutel;
                const auto it = af.find({v, deling, a, b});
                if (it != af.end()) {
                    // In exact counting the amount to subtract is part of the count, so the
                    // difference cannot fall below 0. After saturation that no longer holds, and
                    // an unsigned difference would wrap to a huge number; hence the floor at 0.
                    aantal = reken.vol ? (aantal > it->second ? aantal - it->second : 0)
                                       : aantal - it->second;
                    af.erase(it);
                }
                if (aantal == 0) {
                    continue;
                }
                Getal& e = alle[EenheidVan(v, deling, a, b)];
                // The maximum again because both members of a couple arrive at the same key.
                e = std::max(e, aantal);
                // Adds up over the kinds of parting: for what happens above v only the two lengths
                // matter.
                Getal& t = totaal[{a, b}];
                t = reken.Plus(t, aantal);
                // Each pair of lines adds one half to the power a + b, and here both members of a
                // couple do count. Full siblings get 1/4 through the father and 1/4 through the
                // mother, together 1/2; a parent and child get 1/2 from their single step.
                coefficient += std::ldexp(static_cast<long double>(aantal), -(a + b));
            }
            if (totaal.empty()) {
                continue;
            }
            // The line pairs that meet here first and go on up, to every ancestor above.
            boven.clear();
            stapel.assign(1, v);
            gezien[v] = 1;
            while (!stapel.empty()) {
                const std::uint32_t u = stapel.back();
                stapel.pop_back();
                boven.push_back(u);
                for (const std::uint32_t q : d.Ouders(u)) {
                    if (!gezien[q]) {
                        gezien[q] = 1;
                        stapel.push_back(q);
                    }
                }
            }
            // Tel relies on children coming before their parents, and the stack walk above gives
            // no such order.
            std::sort(boven.begin(), boven.end(),
                      [&](std::uint32_t p, std::uint32_t q) { return d.plaats[p] < d.plaats[q]; });
            // Leaves the marks clean for the next common ancestor without going over all nodes.
            for (const std::uint32_t u : boven) {
                gezien[u] = 0;
            }
            stappen += boven.size();
            if (stappen > budget) {
                return false;
            }
            Tel(v, boven, nullptr, nullptr, van);
            struct Wis {
                Telling& t;
                const std::vector<std::uint32_t>& lijst;
                // The next count resets only its own nodes: these must not look reached then.
                ~Wis() {
                    // Resetting lo is enough, because Bereikt and Bij both judge by lo first.
                    for (const std::uint32_t u : lijst) {
                        t.lo[u] = -1;
                    }
                }
            } wis{van, boven};
            for (const std::uint32_t top : boven) {
                if (top == v) {
                    continue;
                }
                for (const Paar& p : ParenVan(top)) {
                    // Both children must be v or ancestors of v: only then can two lines that met
                    // at v part again and reach `top` by different children.
                    if (!van.Bereikt(p.c1) || !van.Bereikt(p.c2)) {
                        continue;
                    }
                    // The work is added to the tally before it is done, so one very large pair
                    // cannot run past the budget first.
                    stappen += totaal.size() *
                               static_cast<std::uint64_t>(van.hi[p.c1] - van.lo[p.c1] + 1) *
                               static_cast<std::uint64_t>(van.hi[p.c2] - van.lo[p.c2] + 1);
                    if (stappen > budget) {
                        return false;
                    }
                    for (const auto& [ab, aantal] : totaal) {
                        for (std::int32_t l1 = van.lo[p.c1]; l1 <= van.hi[p.c1]; ++l1) {
                            const Getal m1 = reken.Maal(aantal, van.Bij(p.c1, l1));
                            for (std::int32_t l2 = van.lo[p.c2]; l2 <= van.hi[p.c2]; ++l2) {
                                // Suppose X and Y are children of v, and v's parents are both
                                // children of `top`. The pair meets at v with lengths 1 and 1, and
                                // goes on with l1 = l2 = 1 to `top`, one step further. That is key
                                // (3, 3), which the count at `top` contains as well and must lose.
                                Getal& s =
                                    af[{top, p.deling, ab.first + l1 + 1, ab.second + l2 + 1}];
                                s = reken.Plus(s, reken.Maal(m1, van.Bij(p.c2, l2)));
                            }
                        }
                    }
                }
            }
        }
        return true;
    }
};

VerwantschapRekenaar::VerwantschapRekenaar(const GezinsGraaf& graaf) : graaf_(graaf) {}
VerwantschapRekenaar::~VerwantschapRekenaar() = default;

// Lists the closest blood relations first, then a partnership between the two, then the relations
// by marriage. The sentences are not filled in here; BenoemVerwantschappen does that afterwards.
Verwantschappen VerwantschapRekenaar::Bereken(std::int32_t van, std::int32_t met) {
    Verwantschappen uitkomst;
    if (van == met) {
        uitkomst.Zelfde = true;
        uitkomst.Coefficient = 1;
        return uitkomst;
    }
    if (!graaf_.IsPersoon(van) || !graaf_.IsPersoon(met)) {
        return uitkomst;
    }
    // Indexed by person number, with Grens() as the highest index. It is set up once and reused,
    // since each Werk puts back the entries it used.
    if (lokaal_.size() != static_cast<std::size_t>(graaf_.Grens()) + 1) {
        lokaal_.assign(static_cast<std::size_t>(graaf_.Grens()) + 1, -1);
    }
    std::map<Eenheid, Getal> alle;
    {
        // The braces around this matter: lokaal_ has to be cleared by the destructor before
        // voegToe builds the next Werk on it.
        Werk werk(graaf_, lokaal_);
        werk.BouwDag(van, met);
        werk.MaakParen();
        const auto naasten = werk.Naasten(false);
        uitkomst.Lijst = werk.Lijst(naasten, VerwantSoort::Bloed);
        uitkomst.Volledig = werk.Alle(alle, uitkomst.Coefficient, budget_);
        if (uitkomst.Volledig) {
            for (const auto& [e, aantal] : alle) {
                // Overige counts the relations that exist only through lines passing a lower
                // common ancestor. The comparison works because both maps use the same key.
                if (!naasten.contains(e)) {
                    ++uitkomst.Overige;
                }
            }
        } else {
            // When the budget ran out, the sum holds only the part reached so far, so it is
            // dropped, and the partly filled `alle` is not looked at.
            uitkomst.Coefficient = 0;
        }
        uitkomst.Kring = werk.d.kring;
        uitkomst.Benaderd = werk.reken.vol;
    }
    // The partnership, and the relations by marriage through each partner of either.
    std::vector<std::int32_t> partners;
    graaf_.Partners(van, partners);
    if (std::find(partners.begin(), partners.end(), met) != partners.end()) {
        Verwantschap v;
        v.Soort = VerwantSoort::Partner;
        v.Lijnen = 1;
        v.Keten = {van, met};
        uitkomst.Lijst.push_back(std::move(v));
    }
    std::vector<Verwantschap> aanverwanten;
    // Adds the blood relations between `een` and `ander`, of whom one is the partner of VAN or
    // MET. Lines through descendants of `verboden`, the person that partner belongs to, are left
    // out. So the child VAN has with partner z is not listed as a relation by marriage through z,
    // while a child of z alone is.
    const auto voegToe = [&](std::int32_t een, std::int32_t ander, std::int32_t verboden,
                             bool vanVan) {
        Werk werk(graaf_, lokaal_);
        werk.BouwDag(een, ander);
        werk.MaakParen();
        // Has to come between BouwDag, which supplies the order it walks, and Naasten(true), which
        // reads its marks.
        werk.Verbied(verboden);
        for (Verwantschap& v : werk.Lijst(werk.Naasten(true), VerwantSoort::Aanverwant)) {
            v.ViaPartnerVanVan = vanVan;
            if (vanVan) {
                // The relation was computed without the person whose partner was used; adding that
                // person makes the chain run from VAN to MET again. A and B still describe the
                // blood part only.
                v.Keten.insert(v.Keten.begin(), van);
            } else {
                v.Keten.push_back(met);
            }
            aanverwanten.push_back(std::move(v));
        }
        uitkomst.Kring = uitkomst.Kring || werk.d.kring;
    };
    for (const std::int32_t z : partners) {
        // A partner who is MET is the partnership already listed above, not a relation by
        // marriage.
        if (z != met) {
            voegToe(z, met, van, true);
        }
    }
    graaf_.Partners(met, partners);
    for (const std::int32_t w : partners) {
        if (w != van) {
            voegToe(van, w, met, false);
        }
    }
    // Both directions are sorted as one group, so relations through VAN's partners and through
    // MET's partners are mixed by degree.
    std::stable_sort(aanverwanten.begin(), aanverwanten.end(), VoorIn);
    uitkomst.Lijst.insert(uitkomst.Lijst.end(), aanverwanten.begin(), aanverwanten.end());
    return uitkomst;
}

namespace {

std::string Rangtelwoord(int n) {
    return std::to_string(n) + "e";
}

std::string GetalTekst(std::uint64_t n) {
    return std::to_string(n);
}

}  // namespace

// Writes the sentence of every relation in the list. `van` and `met` must be the pair the list was
// computed for, as the chains start and end with them.
void BenoemVerwantschappen(Verwantschappen& uitkomst, const NaamTabellen& namen,
                           const FamilieList& familie, const PersoonsNummers& nummers,
                           std::int32_t van, std::int32_t met) {
    const auto naam = [&](std::int32_t p, bool nummer) {
        return GenoemdeNaam(namen, familie, nummers, p, nummer);
    };
    for (Verwantschap& v : uitkomst.Lijst) {
        if (v.Soort != VerwantSoort::Bloed) {
            std::vector<Schakel> keten;
            // Turns the blood part of the chain, starting at index `begin`, into links: the first
            // A go up (Kind), the next B go down (Ouder), each naming the person it leads to. For
            // a chain VAN, z, top, MET with A = B = 1, the links are Partner z, Kind top, Ouder
            // MET.
            const auto blood = [&](std::size_t begin) {
                for (int i = 0; i < v.A + v.B; ++i) {
                    keten.push_back(
                        {i < v.A ? Kind : Ouder, v.Keten[begin + static_cast<std::size_t>(i) + 1]});
                }
            };
            if (v.Soort == VerwantSoort::Partner) {
                keten.push_back({Partner, met});
            } else if (v.ViaPartnerVanVan) {
                keten.push_back({Partner, v.Keten[1]});
                // Starts at 1 because Keten[0] is VAN and the blood part begins with the partner.
                // In the other case the blood part begins with VAN, and MET is added at the end as
                // the partner.
                blood(1);
            } else {
                blood(0);
                keten.push_back({Partner, met});
            }
            v.Zin = VerwantschapZin(namen, familie, nummers, van, true, keten);
            continue;
        }
        // Here half or full comes from the parting that was counted, not from the family links
        // again, so the word agrees with the ancestors named after it.
        std::string zin = BloedAanhef(namen, familie, nummers, v.Keten, v.A, v.Half()) +
                          ": bloedverwant in de " + Rangtelwoord(v.Graad()) + " graad, ";
        if (v.A == 0 || v.B == 0) {
            zin += "rechte lijn";
        } else {
            // Two ancestors are present when the relation runs through a couple; the plural and
            // the second name follow from that.
            zin += v.Voorouders.size() == 1 ? "zijlijn; gemeenschappelijke voorouder "
                                            : "zijlijn; gemeenschappelijke voorouders ";
            zin += naam(v.Voorouders[0], true);
            if (v.Voorouders.size() == 2) {
                zin += " en " + naam(v.Voorouders[1], true);
            }
            zin += ", " + std::to_string(v.A) + (v.A == 1 ? " generatie" : " generaties") +
                   " boven " + naam(van, false) + " en " + std::to_string(v.B) + " boven " +
                   naam(met, false);
            if (v.Deling == Splitsing::Enkel) {
                zin += "; de andere ouder ontbreekt in het bestand (niet als half geteld)";
            }
        }
        // A saturated count holds the largest 64-bit number, so the true count is above it, and
        // the sentence says "meer dan". A single line is the ordinary case and gets no mention.
        if (v.Verzadigd) {
            zin += "; langs meer dan " + GetalTekst(v.Lijnen) + " lijnen";
        } else if (v.Lijnen > 1) {
            zin += "; langs " + GetalTekst(v.Lijnen) + " lijnen";
        }
        v.Zin = zin + ".";
    }
}

}  // namespace verwantis

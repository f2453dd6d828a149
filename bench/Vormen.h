// SPDX-License-Identifier: GPL-3.0-or-later
// Crafted tree shapes that make a single pair costly, for the benchmarks that time the tool and
// the window on them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vormen {

// A tree built from families by person number; persons are numbered 1..aantal and written in
// that order, so that a file beyond the name tables' size gets the same slots.
struct Vorm {
    struct Gezin {
        std::int32_t man = 0, vrouw = 0;
        std::vector<std::int32_t> kinderen;
    };
    std::int32_t aantal = 0;
    std::vector<Gezin> gezinnen;
    std::int32_t van = 0, met = 0;

    void Ouder(std::int32_t ouder, std::int32_t kind) { gezinnen.push_back({ouder, 0, {kind}}); }
    void Paar(std::int32_t a, std::int32_t b) { gezinnen.push_back({a, b, {}}); }

    std::string Gedcom() const {
        std::string s = "0 HEAD\r\n1 CHAR UTF-8\r\n";
        s.reserve(static_cast<std::size_t>(aantal) * 40 + gezinnen.size() * 40);
        for (std::int32_t n = 1; n <= aantal; ++n) {
            const std::string nr = std::to_string(n);
            s += "0 @I" + nr + "@ INDI\r\n1 NAME P" + nr + " /Vorm/\r\n";
        }
        std::size_t f = 0;
        for (const Gezin& g : gezinnen) {
            s += "0 @F" + std::to_string(++f) + "@ FAM\r\n";
            if (g.man != 0) {
                s += "1 HUSB @I" + std::to_string(g.man) + "@\r\n";
            }
            if (g.vrouw != 0) {
                s += "1 WIFE @I" + std::to_string(g.vrouw) + "@\r\n";
            }
            for (const std::int32_t k : g.kinderen) {
                s += "1 CHIL @I" + std::to_string(k) + "@\r\n";
            }
        }
        s += "0 TRLR\r\n";
        return s;
    }
};

// A falling line of `lengte` links from the top number down (parent to child) from `met`, and a
// long line in the low numbers (numbered upwards along the way from `met`, or downwards) whose
// persons are partners of the falling line's: its person 2i of the falling line's person i, or
// its person i of the falling line's person 2i. Each pass that takes the falling line one step
// further can shorten the way to the whole rest of the long line, and to the `kinderen`
// children each of its persons has in families without a partner. `van` lies at the end of the
// falling line or of the long line, or is one of those children.
struct LadderOpties {
    std::int32_t lengte = 1998;
    std::int32_t kinderen = 0;
    bool stijgend = true;    // the long line numbered upwards
    bool dubbel = true;      // long line's 2i with falling line's i; otherwise the reverse
    bool vanOpLang = false;  // van at the end of the long line
    std::int32_t gekoppeld = INT32_MAX;  // how many of the falling line's persons have a partner
    bool kinderparen = false;  // the children two by two partners, so that none hangs alone
    // With children: van a child of the long line's last person or of its middle one instead.
    enum { GeenKind, KindVanTop, KindHalverwege } vanKind = GeenKind;
};
Vorm LadderVorm(std::int32_t aantal, const LadderOpties& o);

// A line of couples numbered downwards, `lengte` links from the top to `van`: one pass per link,
// so a length near 2000 meets the pass budget; the rest of the persons hang from the line's
// persons as children, so that every pass also reaches new persons.
Vorm LijnVorm(std::int32_t aantal, std::int32_t lengte);

// Generations of `breedte` persons, numbered downwards from the top, each person a child of two
// of the generation above: many chains of the same length, all leading down.
Vorm RasterVorm(std::int32_t aantal, std::int32_t breedte);

// A line numbered upwards from `met` at its foot (person 1), each of whose persons has
// `kinderen` children in families of twenty, numbered after the line in the line's order; `van`
// is the top of the line, a child of the top, or a child of the person halfway up.
enum class LijnDoel { Top, KindVanTop, KindHalverwege };
Vorm KinderrijkeLijnVorm(std::int32_t aantal, std::int32_t kinderen, LijnDoel doel);

// A shape by its name, made when asked: at a million persons they do not all fit at once.
struct BenoemdeVorm {
    std::string naam;
    std::function<Vorm()> maak;
};
// Every shape of `aantal` persons, or those whose names `kies` lists (",naam,naam,"; empty: all).
std::vector<BenoemdeVorm> AlleVormen(std::int32_t aantal, const std::string& kies);

}  // namespace vormen

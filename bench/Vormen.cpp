// SPDX-License-Identifier: GPL-3.0-or-later
// The crafted tree shapes of the benchmarks.
#include "Vormen.h"

#include <algorithm>
#include <utility>

namespace vormen {

// Builds tree shapes by arithmetic on the person numbers 1 to aantal, without random choices,
// giving lines, layers and children number ranges of their own. Each builder fills a Vorm with
// families and then sets met and van, the two persons the shape is about. AlleVormen couples names
// to builders with fixed settings and stores them as functions, so a shape takes memory only once
// its function is called. The builders do not check their arguments: aantal must be large enough
// for the lines asked for.
Vorm LadderVorm(std::int32_t aantal, const LadderOpties& o) {
    Vorm v;
    v.aantal = aantal;
    const std::int32_t lengte = o.lengte, kinderen = o.kinderen;
    const std::int32_t lang = (aantal - lengte - 1) / (1 + kinderen);
    const auto f = [&](std::int32_t i) { return aantal - i; };
    const auto r = [&](std::int32_t j) { return o.stijgend ? j + 1 : lang - j; };
    for (std::int32_t i = 0; i < lengte; ++i) {
        v.Ouder(f(i), f(i + 1));
    }
    for (std::int32_t j = 0; j + 1 < lang; ++j) {
        v.Ouder(r(j), r(j + 1));
    }
    if (o.dubbel) {
        // By way of f(i), r(2 * i) is i + 1 links from met, against 2 * i + 1 along the long line:
        // 101 against 201 for i = 100.
        for (std::int32_t i = 0; i <= lengte && 2 * i < lang && i < o.gekoppeld; ++i) {
            v.Paar(f(i), r(2 * i));
        }
    } else {
        // gekoppeld counts places on the falling line, of which every second one is paired here:
        // 999 allows 500 pairs, j = 0..499.
        for (std::int32_t j = 0; 2 * j <= lengte && j < lang && 2 * j < o.gekoppeld; ++j) {
            v.Paar(f(2 * j), r(j));
        }
    }
    // Children are numbered by position j, not by person number r(j); the calculation of van below
    // relies on that.
    std::int32_t kind = lang + 1;
    for (std::int32_t j = 0; j < lang; ++j) {
        for (std::int32_t k = 0; k < kinderen; k += 20) {
            Vorm::Gezin g{r(j), 0, {}};
            for (std::int32_t c = k; c < std::min(kinderen, k + 20); ++c) {
                g.kinderen.push_back(kind++);
            }
            if (o.kinderparen) {
                for (std::size_t c = 1; c < g.kinderen.size(); c += 2) {
                    v.Paar(g.kinderen[c - 1], g.kinderen[c]);
                }
            }
            v.gezinnen.push_back(std::move(g));
        }
    }
    v.met = f(0);
    v.van = o.vanOpLang ? r(lang - 1) : f(lengte);
    // Overrides vanOpLang and needs kinderen above 0. With 75000 persons and 100 children lang is
    // 722, so KindVanTop gives j = 721 and van = 723 + 72100 + 50 = 72873.
    if (o.vanKind != LadderOpties::GeenKind) {
        const std::int32_t j = o.vanKind == LadderOpties::KindVanTop ? lang - 1 : lang / 2;
        v.van = lang + 1 + j * kinderen + kinderen / 2;
    }
    return v;
}

Vorm LijnVorm(std::int32_t aantal, std::int32_t lengte) {
    Vorm v;
    v.aantal = aantal;
    const std::int32_t top = aantal;
    for (std::int32_t i = 0; i < lengte; ++i) {
        v.Paar(top - i, top - i - 1);
    }
    std::int32_t kind = 1;
    const std::int32_t laatste = top - lengte;
    // At most 80 children per person, from the top down. With 75000 persons and lengte 1990, the
    // 73009 children run out at the 913th person.
    for (std::int32_t i = 0; i <= lengte && kind < laatste; ++i) {
        for (int gezin = 0; gezin < 4 && kind < laatste; ++gezin) {
            Vorm::Gezin g{top - i, 0, {}};
            for (int c = 0; c < 20 && kind < laatste; ++c) {
                g.kinderen.push_back(kind++);
            }
            v.gezinnen.push_back(std::move(g));
        }
    }
    // Runs only if numbers are left over: a million persons with lengte 1990 have room for 1991 *
    // 80 = 159280 children, so kind is 159281 here.
    while (kind < laatste) {
        v.Paar(kind, kind + 1);  // a separate rising line for the persons left over
        ++kind;
    }
    v.met = top;
    v.van = laatste;
    return v;
}

Vorm RasterVorm(std::int32_t aantal, std::int32_t breedte) {
    Vorm v;
    v.aantal = aantal;
    const std::int32_t lagen = aantal / breedte;
    const auto p = [&](std::int32_t laag, std::int32_t i) { return aantal - laag * breedte - i; };
    for (std::int32_t laag = 0; laag + 1 < lagen; ++laag) {
        for (std::int32_t i = 0; i < breedte; ++i) {
            // The last column pairs with the first: for 75000 persons and breedte 40, 74961 and
            // 75000 have child 74921. A breedte of 1 would pair a person with itself.
            Vorm::Gezin g{p(laag, i), p(laag, (i + 1) % breedte), {p(laag + 1, i)}};
            v.gezinnen.push_back(std::move(g));
        }
    }
    v.met = p(0, 0);
    v.van = p(lagen - 1, breedte / 2);
    return v;
}

Vorm KinderrijkeLijnVorm(std::int32_t aantal, std::int32_t kinderen, LijnDoel doel) {
    Vorm v;
    v.aantal = aantal;
    // 75000 persons with 100 children each give a line of 742; the children get 743..74942 and the
    // last 58 numbers have no family.
    const std::int32_t lang = aantal / (1 + kinderen);
    for (std::int32_t j = 1; j < lang; ++j) {
        v.Ouder(j, j + 1);
    }
    const auto kind = [&](std::int32_t j, std::int32_t c) {
        return lang + 1 + (j - 1) * kinderen + c;
    };
    for (std::int32_t j = 1; j <= lang; ++j) {
        for (std::int32_t k = 0; k < kinderen; k += 20) {
            Vorm::Gezin g{j, 0, {}};
            for (std::int32_t c = k; c < std::min(kinderen, k + 20); ++c) {
                g.kinderen.push_back(kind(j, c));
            }
            v.gezinnen.push_back(std::move(g));
        }
    }
    v.met = 1;
    // In the same example the three choices give 742, kind(742, 50) = 74893 and kind(371, 50) =
    // 37793.
    v.van = doel == LijnDoel::Top          ? lang
            : doel == LijnDoel::KindVanTop ? kind(lang, kinderen / 2)
                                           : kind(lang / 2, kinderen / 2);
    return v;
}

std::vector<BenoemdeVorm> AlleVormen(std::int32_t aantal, const std::string& kies) {
    std::vector<BenoemdeVorm> gevallen;
    const auto voeg = [&](const std::string& naam, std::function<Vorm()> maak) {
        // The commas make the match exact, so ",ladder-half," does not also select
        // ladder-half-kinderen; kies needs one at both ends.
        if (kies.empty() || kies.find("," + naam + ",") != std::string::npos) {
            gevallen.push_back({naam, std::move(maak)});
        }
    };
    {
        // Each lambda copies o, so later changes do not reach shapes already added. Settings do
        // carry over to the next shape and must be reset where unwanted.
        LadderOpties o;
        o.gekoppeld = o.lengte / 2;
        voeg("ladder-half", [aantal, o] { return LadderVorm(aantal, o); });
        o.kinderen = 18;
        voeg("ladder-half-kinderen", [aantal, o] { return LadderVorm(aantal, o); });
        o.kinderparen = true;
        voeg("ladder-half-kinderparen", [aantal, o] { return LadderVorm(aantal, o); });
        o.kinderparen = false;
        o.vanOpLang = true;
        voeg("ladder-half-lang-kinderen", [aantal, o] { return LadderVorm(aantal, o); });
        o.kinderen = 0;
        voeg("ladder-half-lang", [aantal, o] { return LadderVorm(aantal, o); });
        o.vanOpLang = false;
        o.kinderen = 18;
        o.gekoppeld = o.lengte - 10;
        voeg("ladder-bijna-kinderen", [aantal, o] { return LadderVorm(aantal, o); });
        o.kinderen = 0;
        voeg("ladder-bijna", [aantal, o] { return LadderVorm(aantal, o); });
    }
    for (const bool stijgend : {true, false}) {
        for (const bool dubbel : {true, false}) {
            for (const bool vanOpLang : {false, true}) {
                LadderOpties o;
                o.stijgend = stijgend;
                o.dubbel = dubbel;
                o.vanOpLang = vanOpLang;
                const std::string naam = std::string("ladder-") + (stijgend ? "op" : "af") +
                                         (dubbel ? "-2i" : "-i") + (vanOpLang ? "-lang" : "");
                voeg(naam, [aantal, o] { return LadderVorm(aantal, o); });
                o.kinderen = 100;
                voeg(naam + "-kinderen", [aantal, o] { return LadderVorm(aantal, o); });
                // vanKind overrides vanOpLang, so the -lang variants would only repeat these
                // shapes. They need the 100 children set just above.
                if (stijgend && !vanOpLang) {
                    // Beside the rising line: a child of its top and of its middle person.
                    o.vanKind = LadderOpties::KindVanTop;
                    voeg(naam + "-kind-top", [aantal, o] { return LadderVorm(aantal, o); });
                    o.vanKind = LadderOpties::KindHalverwege;
                    voeg(naam + "-kind-midden", [aantal, o] { return LadderVorm(aantal, o); });
                }
            }
        }
    }
    voeg("lijn-1990", [aantal] { return LijnVorm(aantal, 1990); });
    voeg("lijn-2010", [aantal] { return LijnVorm(aantal, 2010); });
    voeg("raster", [aantal] { return RasterVorm(aantal, 40); });
    voeg("lijn-kinderen-top", [aantal] { return KinderrijkeLijnVorm(aantal, 100, LijnDoel::Top); });
    voeg("lijn-kinderen-kind-top",
         [aantal] { return KinderrijkeLijnVorm(aantal, 100, LijnDoel::KindVanTop); });
    voeg("lijn-kinderen-kind-midden",
         [aantal] { return KinderrijkeLijnVorm(aantal, 100, LijnDoel::KindHalverwege); });
    return gevallen;
}

}  // namespace vormen

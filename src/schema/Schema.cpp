// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's layout: generations to rows, runs of the chain to columns, texts measured through
// the painter's seam.
#include "schema/Schema.h"

#include "genealogy/TekstWeergave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "search/uFamilie.h"

namespace verwantis {

namespace {

// Turns a chain of relatives into a drawing of placed boxes, lines and texts, and divides that
// drawing into pages for a printer. MaakSchemaInvoer collects the persons and links, MaakSchema
// lays them out, and VerdeelOverPaginas works on the finished drawing. The steps in MaakSchema
// build on one another: column positions need the box widths, boxes need the height of the caption
// above them, and links read the placed boxes. Text widths come from the TekstMaat passed in,
// heights from the constants here and StijlGrootte.
constexpr double Marge = 16;
constexpr double VakMarge = 10;  // between a box's edge and its texts, left and right
constexpr double VakMargeBoven = 6;
constexpr double MinVakBreedte = 96;
constexpr double KolomAfstand = 36;
constexpr double RijAfstand = 44;
constexpr double MinBijschriftBreedte = 480;
constexpr double BijschriftAfstand = 14;

double RegelHoogte(SchemaStijl stijl) {
    return StijlGrootte(stijl) * 1.4;
}

// From the top of a line to its baseline.
double Basislijn(SchemaStijl stijl) {
    return StijlGrootte(stijl) * 1.1;
}

// The years' line is counted even for a person without years, so boxes share one height and rows
// one pitch. With the present sizes that is 12 + 18.2 + 30.8 = 61 units, and a row starts 61 + 44
// = 105 below the one before.
double VakHoogte() {
    return 2 * VakMargeBoven + RegelHoogte(SchemaStijl::Naam) +
           2 * RegelHoogte(SchemaStijl::Gegevens);
}

// One code point of UTF-8 from `i` on; a byte that starts none stands for itself.
char32_t VolgendTeken(std::string_view tekst, std::size_t& i) {
    const auto b = static_cast<unsigned char>(tekst[i]);
    const std::size_t volg = b >= 0xF0 && b < 0xF8   ? 3
                             : b >= 0xE0 && b < 0xF0 ? 2
                             : b >= 0xC0 && b < 0xE0 ? 1
                                                     : 0;
    // A sequence cut off by the end of the text counts as a single byte, so the reads below stay
    // inside it. Each way out moves `i` on, which the loop in Verleng needs to end.
    if (volg == 0 || i + volg >= tekst.size()) {
        ++i;
        return b;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 following bytes. C3
    // A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t teken = b & (0x3F >> volg);
    for (std::size_t k = 1; k <= volg; ++k) {
        const auto c = static_cast<unsigned char>(tekst[i + k]);
        if ((c & 0xC0) != 0x80) {
            ++i;
            return b;
        }
        teken = (teken << 6) | (c & 0x3F);
    }
    i += volg + 1;
    return teken;
}

// A character's width in ems in a common sans-serif font, generously rounded.
double TekenBreedte(char32_t c) {
    if (c == ' ' || c == 'i' || c == 'l' || c == 'I' || c == 'j' || c == '.' || c == ',' ||
        c == ':' || c == ';' || c == '\'' || c == '!' || c == '|') {
        return 0.3;
    }
    if (c == 'f' || c == 't' || c == 'r' || c == '(' || c == ')' || c == '[' || c == ']' ||
        c == '-' || c == '"') {
        return 0.38;
    }
    if (c == 'm' || c == 'w' || c == 'M' || c == 'W' || c == '@' || c == '%') {
        return 0.9;
    }
    if (c >= 'A' && c <= 'Z') {
        return 0.7;
    }
    if (c < 0x80) {
        return 0.58;
    }
    // East Asian scripts are set square.
    if (c >= 0x2E80 && c < 0xFF60) {
        return 1.0;
    }
    return 0.64;
}

// The caption in lines no wider than `breedte` where its words allow, its words one blank apart.
// Each line is measured as it grows, so each word is measured once, and once more where it
// starts a new line.
std::vector<std::string> BreekBijschrift(const std::string& tekst, double breedte,
                                         const TekstMaat& maat) {
    std::vector<std::string> regels;
    std::string regel;
    double stand = 0;
    std::size_t i = 0;
    while (i < tekst.size()) {
        while (i < tekst.size() && tekst[i] == ' ') {
            ++i;
        }
        // For the last word find gives npos, which min turns into the end of the text. An empty
        // word is left only after trailing blanks or in an empty rest, and ends the loop.
        const std::size_t eind = std::min(tekst.find(' ', i), tekst.size());
        if (eind == i) {
            break;
        }
        const std::string_view woord(tekst.data() + i, eind - i);
        // A word that starts a line is taken whatever its width, so one wider than `breedte`
        // sticks out on a line of its own; words are not split.
        if (regel.empty()) {
            maat.Verleng(stand, woord, SchemaStijl::Bijschrift);
            regel.assign(woord);
        } else {
            // The same steps as measuring the longer line whole: the blank, then the word.
            double langer = stand;
            maat.Verleng(langer, " ", SchemaStijl::Bijschrift);
            // `stand` is in the measure's own unit, so the returned width is what is compared. The
            // longer state replaces `stand` only where the word fits.
            if (maat.Verleng(langer, woord, SchemaStijl::Bijschrift) > breedte) {
                regels.push_back(std::move(regel));
                stand = 0;
                maat.Verleng(stand, woord, SchemaStijl::Bijschrift);
                regel.assign(woord);
            } else {
                stand = langer;
                regel += ' ';
                regel += woord;
            }
        }
        i = eind;
    }
    if (!regel.empty()) {
        regels.push_back(std::move(regel));
    }
    return regels;
}

}  // namespace

double StijlGrootte(SchemaStijl stijl) {
    switch (stijl) {
        case SchemaStijl::Naam:
            return 13;
        case SchemaStijl::Gegevens:
            return 11;
        case SchemaStijl::Bijschrift:
            return 13;
    }
    return 12;
}

bool StijlVet(SchemaStijl stijl) {
    return stijl == SchemaStijl::Naam;
}

double GeschatteMaat::Breedte(std::string_view tekst, SchemaStijl stijl) const {
    double em = 0;
    // Shares the summing with lines built in pieces, so both give the same width. Naming the class
    // keeps a derived measure's Verleng from being called instead.
    return GeschatteMaat::Verleng(em, tekst, stijl);
}

// `em` is the unscaled sum so far; size and weight apply to the answer alone, so a line must keep
// one style. The name "Jan" is 0.7 + 0.58 + 0.58 = 1.86 em, or 1.86 * 13 * 1.08 = 26.1 units.
// Pieces must end between code points, or the halves are counted byte by byte.
double GeschatteMaat::Verleng(double& em, std::string_view stuk, SchemaStijl stijl) const {
    for (std::size_t i = 0; i < stuk.size();) {
        em += TekenBreedte(VolgendTeken(stuk, i));
    }
    return em * StijlGrootte(stijl) * (StijlVet(stijl) ? 1.08 : 1.0);
}

std::string JarenTekst(std::int16_t geboorte, std::int16_t overlijden) {
    if (geboorte != 0 && overlijden != 0) {
        return std::to_string(geboorte) + "\u2013" + std::to_string(overlijden);
    }
    if (geboorte != 0) {
        return "* " + std::to_string(geboorte);
    }
    if (overlijden != 0) {
        return "\u2020 " + std::to_string(overlijden);
    }
    return {};
}

SchemaInvoer MaakSchemaInvoer(const NaamTabellen& namen, const PersoonsNummers& nummers,
                              std::int32_t vanPersoon, std::int32_t metPersoon, bool gevonden,
                              const std::vector<Schakel>& keten, std::string bijschrift,
                              const SchemaWeergave& weergave) {
    SchemaInvoer invoer;
    const auto toon = [&weergave](std::string tekst) { return weergave ? weergave(tekst) : tekst; };
    const auto voegToe = [&](std::int32_t persoon) {
        const JarenTabel::Jaren jaren = namen.JarenVan(persoon);
        invoer.Personen.push_back({toon(namen.WeergaveNaam(persoon)), nummers.NummerTekst(persoon),
                                   jaren.Geboorte, jaren.Overlijden});
    };
    voegToe(vanPersoon);
    if (gevonden) {
        // The kind goes in before the person the link leads to, so Soorten[i] stands between
        // Personen[i] and Personen[i + 1]. Three links give four persons; a found but empty chain
        // gives one.
        for (const Schakel& schakel : keten) {
            invoer.Soorten.push_back(schakel.Soort);
            voegToe(schakel.Vorige);
        }
    } else {
        // `keten` is not read here. The 0 keeps the two lists in step and makes MaakSchema start a
        // new column without a line.
        invoer.Soorten.push_back(0);
        voegToe(metPersoon);
    }
    invoer.Bijschrift = toon(std::move(bijschrift));
    return invoer;
}

SchemaTekening MaakSchema(const SchemaInvoer& invoer, const TekstMaat& maat) {
    SchemaTekening tekening;
    const std::size_t aantal = invoer.Personen.size();

    // Generations (growing downwards) and columns.
    std::vector<int> generatie(aantal, 0), kolom(aantal, 0);
    int richting = 0;  // the way the current column runs: +1 down, -1 up, 0 not yet
    // The first person stands at generation 0, so ancestors get negative numbers. The links Kind,
    // Kind, Ouder give generations 0, -1, -2, -1 and columns 0, 0, 0, 1: without the new column at
    // the turn, the fourth box would land on the second.
    for (std::size_t i = 0; i + 1 < aantal; ++i) {
        const std::int32_t soort = i < invoer.Soorten.size() ? invoer.Soorten[i] : 0;
        if (soort == Ouder || soort == Kind) {
            const int stap = soort == Ouder ? 1 : -1;
            generatie[i + 1] = generatie[i] + stap;
            const bool draai = richting != 0 && stap != richting;
            kolom[i + 1] = kolom[i] + (draai ? 1 : 0);
            richting = stap;
        } else {
            generatie[i + 1] = generatie[i];
            kolom[i + 1] = kolom[i] + 1;
            // Forgetting the direction lets the run after a partner go up or down in the partner's
            // own column.
            richting = 0;
        }
    }
    // The lowest number is the top row. Columns do not decrease along the chain, so the last
    // person's is the highest; without persons there is nothing to read.
    const int hoogste = aantal == 0 ? 0 : *std::min_element(generatie.begin(), generatie.end());
    const int kolommen = aantal == 0 ? 0 : kolom.back() + 1;

    // Box widths from their texts, column widths from their boxes.
    std::vector<std::string> jaren(aantal), nummers(aantal);
    std::vector<double> vakBreedte(aantal);
    std::vector<std::array<double, 3>> tekstBreedte(aantal);  // name, number, years
    std::vector<double> kolomBreedte(static_cast<std::size_t>(kolommen), MinVakBreedte);
    for (std::size_t i = 0; i < aantal; ++i) {
        const SchemaPersoon& p = invoer.Personen[i];
        jaren[i] = JarenTekst(p.Geboorte, p.Overlijden);
        nummers[i] = "#" + p.Nummer;
        tekstBreedte[i] = {maat.Breedte(p.Naam, SchemaStijl::Naam),
                           maat.Breedte(nummers[i], SchemaStijl::Gegevens),
                           maat.Breedte(jaren[i], SchemaStijl::Gegevens)};
        const double tekst = std::max({tekstBreedte[i][0], tekstBreedte[i][1], tekstBreedte[i][2]});
        vakBreedte[i] = std::max(MinVakBreedte, tekst + 2 * VakMarge);
        double& k = kolomBreedte[static_cast<std::size_t>(kolom[i])];
        k = std::max(k, vakBreedte[i]);
    }
    std::vector<double> kolomX(static_cast<std::size_t>(kolommen));
    double x = Marge;
    for (std::size_t k = 0; k < kolomX.size(); ++k) {
        kolomX[k] = x;
        x += kolomBreedte[k] + KolomAfstand;
    }
    // The loop began at the left margin and added one gap too many. Two columns of 96 leave x at
    // 280, and 280 - 36 - 16 = 228 = 96 + 36 + 96.
    const double inhoudBreedte = kolommen == 0 ? 0 : x - KolomAfstand - Marge;

    // The caption over the chart's width, or a readable line's when the chart is narrower.
    const double bijschriftBreedte = std::max(inhoudBreedte, MinBijschriftBreedte);
    std::vector<std::string> bijschrift =
        BreekBijschrift(invoer.Bijschrift, bijschriftBreedte, maat);
    // A name set off from the words keeps its isolate on every line it is broken over.
    SluitIsolatiesPerRegel(bijschrift);
    double breedsteRegel = 0;
    std::vector<double> regelBreedte;
    regelBreedte.reserve(bijschrift.size());
    for (const std::string& regel : bijschrift) {
        // The finished lines are measured whole, as the sum from Verleng can differ a little from
        // the width of the joined text. A long word can exceed the wrapping width, so the widest
        // line counts towards the drawing's width.
        regelBreedte.push_back(maat.Breedte(regel, SchemaStijl::Bijschrift));
        breedsteRegel = std::max(breedsteRegel, regelBreedte.back());
    }
    // Whole units, so that an image of the chart has no half pixel at its edges.
    tekening.Breedte = std::ceil(std::max(inhoudBreedte, breedsteRegel) + 2 * Marge);
    tekening.Teksten.reserve(bijschrift.size() + 3 * aantal);
    tekening.Lijnen.reserve(aantal);
    double y = Marge;
    for (std::size_t r = 0; r < bijschrift.size(); ++r) {
        tekening.Teksten.push_back({tekening.Breedte / 2, y + Basislijn(SchemaStijl::Bijschrift),
                                    bijschrift[r], SchemaStijl::Bijschrift, regelBreedte[r]});
        y += RegelHoogte(SchemaStijl::Bijschrift);
    }
    if (!bijschrift.empty()) {
        y += BijschriftAfstand;
    }

    const double vakHoogte = VakHoogte();
    int rijen = 0;
    tekening.Vakken.reserve(aantal);
    for (std::size_t i = 0; i < aantal; ++i) {
        const int rij = generatie[i] - hoogste;
        rijen = std::max(rijen, rij + 1);
        const auto k = static_cast<std::size_t>(kolom[i]);
        // Centred in its column, so the boxes of one column share a middle and a link between them
        // is a straight vertical line.
        const double vakX = kolomX[k] + (kolomBreedte[k] - vakBreedte[i]) / 2;
        const double vakY = y + rij * (vakHoogte + RijAfstand);
        tekening.Vakken.push_back(
            {vakX, vakY, vakBreedte[i], vakHoogte, i, rij, kolom[i], i == 0 || i + 1 == aantal});
        const double midden = vakX + vakBreedte[i] / 2;
        double regelY = vakY + VakMargeBoven;
        tekening.Teksten.push_back({midden, regelY + Basislijn(SchemaStijl::Naam),
                                    invoer.Personen[i].Naam, SchemaStijl::Naam,
                                    tekstBreedte[i][0]});
        regelY += RegelHoogte(SchemaStijl::Naam);
        tekening.Teksten.push_back({midden, regelY + Basislijn(SchemaStijl::Gegevens),
                                    std::move(nummers[i]), SchemaStijl::Gegevens,
                                    tekstBreedte[i][1]});
        regelY += RegelHoogte(SchemaStijl::Gegevens);
        if (!jaren[i].empty()) {
            tekening.Teksten.push_back({midden, regelY + Basislijn(SchemaStijl::Gegevens),
                                        std::move(jaren[i]), SchemaStijl::Gegevens,
                                        tekstBreedte[i][2]});
        }
    }
    // Three rows take 3 * 61 + 2 * 44 = 271 units below the caption. Without persons, max keeps
    // the number of gaps from becoming -1.
    tekening.Hoogte =
        std::ceil(y + rijen * vakHoogte + std::max(rijen - 1, 0) * RijAfstand + Marge);

    for (std::size_t i = 0; i + 1 < aantal; ++i) {
        const std::int32_t soort = i < invoer.Soorten.size() ? invoer.Soorten[i] : 0;
        // These references point into tekening.Vakken, so the links are made after the last box
        // has been added.
        const SchemaVak& a = tekening.Vakken[i];
        const SchemaVak& b = tekening.Vakken[i + 1];
        if (soort == Partner) {
            // A partner stands in the next column of the same row at the same height, so one
            // horizontal piece from right edge to left edge joins the two.
            const double midden = a.Y + a.Hoogte / 2;
            tekening.Lijnen.push_back({{{a.X + a.Breedte, midden}, {b.X, midden}}, i, true});
        } else if (soort == Ouder || soort == Kind) {
            const SchemaVak& boven = a.Rij < b.Rij ? a : b;
            const SchemaVak& onder = a.Rij < b.Rij ? b : a;
            const double bovenX = boven.X + boven.Breedte / 2;
            const double onderX = onder.X + onder.Breedte / 2;
            const double bovenY = boven.Y + boven.Hoogte;
            SchemaLijn lijn{{{bovenX, bovenY}}, i, false};
            // A link between columns bends halfway down the gap between the rows, 22 units under
            // the upper box, where no box stands.
            if (boven.Kolom != onder.Kolom) {
                const double tussen = bovenY + RijAfstand / 2;
                lijn.Punten.push_back({bovenX, tussen});
                lijn.Punten.push_back({onderX, tussen});
            }
            lijn.Punten.push_back({onderX, onder.Y});
            tekening.Lijnen.push_back(std::move(lijn));
        }
    }
    return tekening;
}

SchemaAfdruk VerdeelOverPaginas(const SchemaTekening& tekening, double paginaBreedte,
                                double paginaHoogte, double dpi) {
    SchemaAfdruk afdruk;
    afdruk.Schaal = dpi / 96.0;
    if (tekening.Breedte > 0 && paginaBreedte > 0) {
        // Shrinks a wide drawing but does not enlarge a narrow one. At 300 dpi the scale starts at
        // 3.125; 1000 units on a page 2400 pixels wide lower it to 2.4.
        afdruk.Schaal = std::min(afdruk.Schaal, paginaBreedte / tekening.Breedte);
    }
    // Keeps a zero scale out of the division and a zero step out of the loop below. PaginaHoogte
    // stays 0 on this return.
    if (afdruk.Schaal <= 0 || paginaHoogte <= 0) {
        afdruk.Schaal = afdruk.Schaal > 0 ? afdruk.Schaal : 1;
        afdruk.Boven.push_back(0);
        return afdruk;  // nothing sensible to divide: one page
    }
    afdruk.PaginaHoogte = paginaHoogte / afdruk.Schaal;
    // At scale 2.4 a page of 3300 pixels holds 1375 units, so a drawing 3000 high gets tops at 0,
    // 1375 and 2750.
    for (double boven = 0; boven < tekening.Hoogte; boven += afdruk.PaginaHoogte) {
        afdruk.Boven.push_back(boven);
    }
    if (afdruk.Boven.empty()) {
        afdruk.Boven.push_back(0);
    }
    return afdruk;
}

}  // namespace verwantis

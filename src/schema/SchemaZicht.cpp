// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's parts by position, and its scroll bars in any size.
#include "schema/SchemaZicht.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace verwantis {

namespace {

constexpr std::size_t Tak = 8;  // parts, or runs, in a run of the level above

}  // namespace

void SchemaIndex::Boom::Bouw(std::vector<Vak> delen) {
    niveaus.clear();
    niveaus.push_back(std::move(delen));
    while (niveaus.back().size() > 1) {
        const std::vector<Vak>& onder = niveaus.back();
        std::vector<Vak> boven;
        boven.reserve((onder.size() + Tak - 1) / Tak);
        for (std::size_t i = 0; i < onder.size(); i += Tak) {
            Vak v = onder[i];
            for (std::size_t k = i + 1; k < std::min(onder.size(), i + Tak); ++k) {
                v.x1 = std::min(v.x1, onder[k].x1);
                v.y1 = std::min(v.y1, onder[k].y1);
                v.x2 = std::max(v.x2, onder[k].x2);
                v.y2 = std::max(v.y2, onder[k].y2);
            }
            boven.push_back(v);
        }
        niveaus.push_back(std::move(boven));
    }
}

std::size_t SchemaIndex::Boom::Zoek(const Vak& gebied, std::vector<std::size_t>& uit) const {
    uit.clear();
    if (niveaus.empty() || niveaus[0].empty()) {
        return 0;
    }
    const auto raakt = [&gebied](const Vak& v) {
        return v.x1 <= gebied.x2 && gebied.x1 <= v.x2 && v.y1 <= gebied.y2 && gebied.y1 <= v.y2;
    };
    std::size_t vergeleken = 0;
    // Depth first, children in order, so the parts come out in their order.
    std::vector<std::pair<std::size_t, std::size_t>> stapel{{niveaus.size() - 1, 0}};
    while (!stapel.empty()) {
        const auto [niveau, i] = stapel.back();
        stapel.pop_back();
        ++vergeleken;
        if (!raakt(niveaus[niveau][i])) {
            continue;
        }
        if (niveau == 0) {
            uit.push_back(i);
            continue;
        }
        const std::size_t eind = std::min(niveaus[niveau - 1].size(), (i + 1) * Tak);
        for (std::size_t k = eind; k-- > i * Tak;) {
            stapel.emplace_back(niveau - 1, k);
        }
    }
    return vergeleken;
}

SchemaIndex::SchemaIndex(const SchemaTekening& tekening) {
    std::vector<Vak> delen;
    delen.reserve(tekening.Lijnen.size());
    // Half the widest pen either side, and the second line of a partner link.
    const double pen =
        std::max({SchemaLijnPen, SchemaGekozenPen, SchemaVakPen}) / 2 + SchemaDubbeleAfstand / 2;
    const double inf = std::numeric_limits<double>::infinity();
    for (const SchemaLijn& lijn : tekening.Lijnen) {
        Vak v{inf, inf, -inf, -inf};
        for (const SchemaPunt& p : lijn.Punten) {
            v = {std::min(v.x1, p.X - pen), std::min(v.y1, p.Y - pen), std::max(v.x2, p.X + pen),
                 std::max(v.y2, p.Y + pen)};
        }
        delen.push_back(v);
    }
    lijnen_.Bouw(std::move(delen));
    delen.clear();
    for (const SchemaVak& vak : tekening.Vakken) {
        delen.push_back(
            {vak.X - pen, vak.Y - pen, vak.X + vak.Breedte + pen, vak.Y + vak.Hoogte + pen});
    }
    vakken_.Bouw(std::move(delen));
    delen.clear();
    for (const SchemaTekst& tekst : tekening.Teksten) {
        // The width the layout measured, and an em either side for a painter whose letters at
        // another size come out a little wider; ascent and descent generously.
        const double em = StijlGrootte(tekst.Stijl);
        const double half = tekst.Breedte / 2 + em;
        delen.push_back({tekst.X - half, tekst.Y - 1.5 * em, tekst.X + half, tekst.Y + 0.6 * em});
    }
    teksten_.Bouw(std::move(delen));
}

std::size_t SchemaIndex::Zoek(const SchemaGebied& gebied, SchemaDelen& uit) const {
    const Vak g{gebied.X, gebied.Y, gebied.X + gebied.Breedte, gebied.Y + gebied.Hoogte};
    return lijnen_.Zoek(g, uit.Lijnen) + vakken_.Zoek(g, uit.Vakken) +
           teksten_.Zoek(g, uit.Teksten);
}

std::pair<std::size_t, std::size_t> ZichtbareStukken(const std::vector<double>& randen, double van,
                                                     double tot) {
    if (randen.size() < 2 || tot < randen.front() || van > randen.back()) {
        return {0, 0};
    }
    const std::size_t stukken = randen.size() - 1;
    // The first piece whose right edge reaches `van`, the last whose left edge reaches `tot`.
    const auto eerste = std::lower_bound(randen.begin() + 1, randen.end(), van);
    const auto voorbij = std::upper_bound(randen.begin(), randen.end() - 1, tot);
    const auto a = static_cast<std::size_t>(eerste - (randen.begin() + 1));
    const auto b = static_cast<std::size_t>(voorbij - randen.begin());
    return {std::min(a, stukken), std::max(std::min(a, stukken), std::min(b, stukken))};
}

double SchemaSchuif::Oorsprong(int positie) const {
    const double verst = std::max(0.0, Inhoud - Zichtbaar);
    if (positie >= Maximum) {
        return verst;
    }
    return std::clamp(positie * Eenheid, 0.0, verst);
}

int SchemaSchuif::Positie(double oorsprong) const {
    if (Maximum == 0) {
        return 0;
    }
    if (oorsprong >= Inhoud - Zichtbaar) {
        return Maximum;  // the far end, which the last position shows whatever the rounding
    }
    return static_cast<int>(
        std::clamp(std::round(oorsprong / Eenheid), 0.0, static_cast<double>(Maximum)));
}

SchemaSchuif MaakSchuif(double inhoud, double zichtbaar, int grens) {
    SchemaSchuif s;
    s.Inhoud = std::max(0.0, inhoud);
    s.Zichtbaar = std::max(0.0, zichtbaar);
    const double verst = std::max(0.0, s.Inhoud - s.Zichtbaar);
    const double toegestaan = std::max(1, grens);
    // Whole pixels a position while the bar can hold them, more beyond.
    s.Eenheid = std::max(1.0, std::ceil(verst / toegestaan));
    s.Maximum = static_cast<int>(std::ceil(verst / s.Eenheid));
    s.Pagina = std::max(1, static_cast<int>(std::floor(s.Zichtbaar / s.Eenheid)));
    return s;
}

}  // namespace verwantis

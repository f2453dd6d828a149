// SPDX-License-Identifier: GPL-3.0-or-later
// Naming a chain of links in Dutch: its blood parts (up to a common ancestor and down again),
// its partner links, and the sentence with the degree around them.
#include "search/Verwantschap.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "genealogy/TekstWeergave.h"
#include "search/uFamilie.h"

namespace verwantis {

namespace {

// A sentence being put together: words join the words before them, a name stays a part of its
// own.
class Zinsbouw {
  public:
    Zinsbouw() = default;
    static Zinsbouw Naam(std::string naam) {
        Zinsbouw z;
        z.zin_.Delen.push_back({std::move(naam), true});
        return z;
    }
    static Zinsbouw Woorden(std::string_view woorden) { return Zinsbouw() + woorden; }

    Zin Klaar() && { return std::move(zin_); }
    bool BeginMet(std::string_view begin) const {
        return !zin_.Delen.empty() && zin_.Delen.front().Tekst.starts_with(begin);
    }

    friend Zinsbouw operator+(Zinsbouw z, std::string_view woorden) {
        if (woorden.empty()) {
            return z;
        }
        if (z.zin_.Delen.empty() || z.zin_.Delen.back().Naam) {
            z.zin_.Delen.push_back({std::string(woorden), false});
        } else {
            z.zin_.Delen.back().Tekst += woorden;
        }
        return z;
    }
    friend Zinsbouw operator+(std::string_view woorden, const Zinsbouw& z) {
        return Zinsbouw::Woorden(woorden) + z;
    }
    friend Zinsbouw operator+(Zinsbouw a, const Zinsbouw& b) {
        for (const ZinDeel& deel : b.zin_.Delen) {
            if (deel.Naam) {
                a.zin_.Delen.push_back(deel);
            } else {
                a = std::move(a) + std::string_view(deel.Tekst);
            }
        }
        return a;
    }
    Zinsbouw& operator+=(std::string_view woorden) { return *this = std::move(*this) + woorden; }
    Zinsbouw& operator+=(const Zinsbouw& b) { return *this = std::move(*this) + b; }

  private:
    Zin zin_;
};

std::string Rangtelwoord(int n) {
    return std::to_string(n) + "e";
}

// The word for the sex; the neutral form is given or made as "broer of zus".
std::string Kies(std::string_view man, std::string_view vrouw, Geslacht geslacht,
                 std::string_view neutraal = {}) {
    switch (geslacht) {
        case Geslacht::Man:
            return std::string(man);
        case Geslacht::Vrouw:
            return std::string(vrouw);
        case Geslacht::Onbekend:
            break;
    }
    if (!neutraal.empty()) {
        return std::string(neutraal);
    }
    std::string beide(man);
    beide += " of ";
    beide += vrouw;
    return beide;
}

// The side line's settled words (a generations from the first person up to the common
// ancestor, b from the other): brother, uncle, nephew, cousin and their series. Nothing where
// Dutch has no settled word.
std::optional<std::string> ZijlijnWoord(int a, int b, Geslacht geslacht, bool half) {
    std::string_view man, vrouw;
    if (a == 1 && b == 1) {
        man = "broer";
        vrouw = "zus";
    } else if (a == 1 && b >= 2 && b <= 5) {
        constexpr std::string_view Ooms[] = {"oom", "oudoom", "overoudoom", "betoveroudoom"};
        constexpr std::string_view Tantes[] = {"tante", "oudtante", "overoudtante",
                                               "betoveroudtante"};
        man = Ooms[b - 2];
        vrouw = Tantes[b - 2];
    } else if (b == 1 && a >= 2 && a <= 4) {
        constexpr std::string_view Neven[] = {"neef", "achterneef", "achterachterneef"};
        constexpr std::string_view Nichten[] = {"nicht", "achternicht", "achterachternicht"};
        man = Neven[a - 2];
        vrouw = Nichten[a - 2];
    } else if (a == b && a >= 2 && a <= 4) {
        // Half first cousins are halfneven, not "volle" ones.
        constexpr std::string_view Neven[] = {"volle neef", "achterneef", "achterachterneef"};
        constexpr std::string_view Nichten[] = {"volle nicht", "achternicht", "achterachternicht"};
        man = half && a == 2 ? "neef" : Neven[a - 2];
        vrouw = half && a == 2 ? "nicht" : Nichten[a - 2];
    } else {
        return std::nullopt;
    }
    if (!half) {
        return Kies(man, vrouw, geslacht);
    }
    return Kies("half" + std::string(man), "half" + std::string(vrouw), geslacht);
}

// The definite article of a settled word: the neutral forms of a child's words are "het" words
// ("het kleinkind", "het stiefkind"), every other word here takes "de".
std::string_view Lidwoord(std::string_view woord) {
    return woord.ends_with("kind") ? "het" : "de";
}

enum class Stap : std::uint8_t { Op, Neer, Opzij };

// A run of the chain: a partner link, or a blood part of `a` steps up and then `b` down,
// from the person at `begin`.
struct Deel {
    std::size_t begin;
    int a;
    int b;
    bool partner;
};

// A blood part in words: the word or description, whether it is a settled word (said with
// "de"), and whether it names one person only (a father: "de vader van" also inside a
// description).
struct Frase {
    std::string tekst;
    bool woord;
    bool enig;
};

class Benoemer {
  public:
    Benoemer(const NaamTabellen& namen, const FamilieList& familie, const PersoonsNummers& nummers,
             std::int32_t vanPersoon, const std::vector<Schakel>& keten,
             std::optional<bool> half = std::nullopt)
        : namen_(namen), familie_(familie), nummers_(nummers), half_(half) {
        personen_.push_back(vanPersoon);
        for (const Schakel& schakel : keten) {
            personen_.push_back(schakel.Vorige);
            // "child of" steps up to the parent, "parent of" down to the child.
            stappen_.push_back(schakel.Soort == Kind    ? Stap::Op
                               : schakel.Soort == Ouder ? Stap::Neer
                                                        : Stap::Opzij);
        }
        for (std::size_t i = 0; i < stappen_.size();) {
            if (stappen_[i] == Stap::Opzij) {
                delen_.push_back({i, 0, 0, true});
                ++i;
                continue;
            }
            Deel deel{i, 0, 0, false};
            for (; i < stappen_.size() && stappen_[i] == Stap::Op; ++i) {
                ++deel.a;
            }
            for (; i < stappen_.size() && stappen_[i] == Stap::Neer; ++i) {
                ++deel.b;
            }
            delen_.push_back(deel);
        }
    }

    Zinsbouw Zin() const {
        const Zinsbouw van = Naam(personen_.front());
        if (delen_.empty()) {
            return "Dezelfde persoon: " + van + ".";
        }
        const Zinsbouw met = Naam(personen_.back());
        if (delen_.size() == 1) {
            return delen_[0].partner ? van + " is de partner van " + met + "." : BloedZin(van, met);
        }
        if (delen_.size() == 2 && (delen_[0].partner != delen_[1].partner)) {
            return AanverwantZin(van, met);
        }
        if (IsStiefbroer()) {
            return van + " is de " + Kies("stiefbroer", "stiefzus", GeslachtVan(0)) + " van " +
                   met + ".";
        }
        return van + " is " + Beschrijving() + " van " + met + ".";
    }

    // "Jan Jansen is de oom van Piet Jansen", for a chain of one blood part.
    std::string BloedAanhef() const {
        return BloedAanhef(Naam(personen_.front()), Naam(personen_.back()),
                           BloedFrase(delen_[0], true))
            .Klaar()
            .Tekst();
    }

    // The name as said: given names, prefix, surname; capitalised prefix without given names.
    Zinsbouw Naam(std::int32_t persoon) const {
        std::string_view delen[3];
        if (namen_.Bestaan() && persoon >= 1) {
            delen[0] = (*namen_.Voornamen)[persoon];
            delen[1] = (*namen_.Tussenvoegsels)[persoon];
            delen[2] = (*namen_.Achternamen)[persoon];
        }
        std::string naam;
        for (const std::string_view deel : delen) {
            if (deel.empty()) {
                continue;
            }
            if (!naam.empty()) {
                naam += ' ';
            }
            naam += deel;
        }
        if (naam.empty()) {
            return Zinsbouw::Woorden("onbekende persoon #" + nummers_.NummerTekst(persoon));
        }
        if (delen[0].empty() && !delen[1].empty() && naam[0] >= 'a' && naam[0] <= 'z') {
            naam[0] = static_cast<char>(naam[0] - 'a' + 'A');
        }
        return Zinsbouw::Naam(std::move(naam));
    }

    // The common ancestor by name and number.
    Zinsbouw NaamEnNummer(std::int32_t persoon) const {
        const Zinsbouw naam = Naam(persoon);
        if (naam.BeginMet("onbekende persoon #")) {
            return naam;
        }
        return naam + " (#" + nummers_.NummerTekst(persoon) + ")";
    }

  private:
    static Zinsbouw BloedAanhef(const Zinsbouw& van, const Zinsbouw& met, const Frase& frase) {
        return van + " is " + std::string(frase.woord ? Lidwoord(frase.tekst) : "een") + " " +
               frase.tekst + " van " + met;
    }

    Geslacht GeslachtVan(std::size_t index) const { return namen_.GeslachtVan(personen_[index]); }

    bool IsOuder(std::int32_t ouder, std::int32_t kind) const {
        return familie_.GeefVader(kind) == ouder || familie_.GeefMoeder(kind) == ouder;
    }

    // The parent of `kind` beside `ouder`, 0 when the file gives none (or `ouder` is no
    // parent of `kind` in the links as they stand).
    std::int32_t AndereOuder(std::int32_t kind, std::int32_t ouder) const {
        const std::int32_t vader = familie_.GeefVader(kind), moeder = familie_.GeefMoeder(kind);
        return vader == ouder ? moeder : moeder == ouder ? vader : 0;
    }

    // Half when the file gives the two children of the common ancestor different other
    // parents; an unknown other parent leaves it full, as the word is usually read.
    bool IsHalf(const Deel& deel) const {
        if (half_) {
            return *half_;
        }
        const std::size_t top = deel.begin + static_cast<std::size_t>(deel.a);
        const std::int32_t x = AndereOuder(personen_[top - 1], personen_[top]);
        const std::int32_t y = AndereOuder(personen_[top + 1], personen_[top]);
        return x != 0 && y != 0 && x != y;
    }

    // The blood part in words, for its first person towards its last. `eind` adds who says
    // "oom" or "tante" to a nephew or niece.
    Frase BloedFrase(const Deel& deel, bool eind = false) const {
        const int a = deel.a, b = deel.b;
        const auto geslacht = [&](int k) {
            return GeslachtVan(deel.begin + static_cast<std::size_t>(k));
        };
        if (a == 0) {
            return {VoorouderWoord(b, geslacht(0)), b <= 64, b == 1};
        }
        if (b == 0) {
            return {AfstammelingWoord(a, geslacht(0)), a <= 4, false};
        }
        const bool half = IsHalf(deel);
        if (auto woord = ZijlijnWoord(a, b, geslacht(0), half)) {
            if (eind && a == 2 && b == 1 && geslacht(a + b) != Geslacht::Onbekend) {
                *woord += geslacht(a + b) == Geslacht::Man ? " (oomzegger)" : " (tantezegger)";
            }
            return {*woord, true, false};
        }
        // No settled word: the exact description through a relative whose word is settled.
        const auto lidwoord = [](int g) { return g == 1 ? " van de " : " van een "; };
        std::string tekst;
        if (a == 1) {
            // Beyond the betoveroudoom: the brother of an ancestor of the other.
            tekst = *ZijlijnWoord(1, 1, geslacht(0), half) + lidwoord(b - 1) +
                    VoorouderWoord(b - 1, geslacht(2));
        } else if (b == 1) {
            tekst = AfstammelingWoord(a - 1, geslacht(0)) + " van een " +
                    *ZijlijnWoord(1, 1, geslacht(a - 1), half);
        } else if (a > b && b <= 4) {
            // A cousin's child: "zoon van een volle neef".
            tekst = AfstammelingWoord(a - b, geslacht(0)) + " van een " +
                    *ZijlijnWoord(b, b, geslacht(a - b), half);
        } else if (a < b && a <= 4) {
            // A parent's cousin: "volle neef van de vader".
            tekst = *ZijlijnWoord(a, a, geslacht(0), half) + lidwoord(b - a) +
                    VoorouderWoord(b - a, geslacht(2 * a));
        } else {
            tekst =
                AfstammelingWoord(a, geslacht(0)) + " van een " + VoorouderWoord(b, geslacht(a));
        }
        return {tekst, false, false};
    }

    Zinsbouw BloedZin(const Zinsbouw& van, const Zinsbouw& met) const {
        const Deel& deel = delen_[0];
        Zinsbouw zin = BloedAanhef(van, met, BloedFrase(deel, true)) + ": bloedverwant in de " +
                       Rangtelwoord(deel.a + deel.b) + " graad, ";
        if (deel.a == 0 || deel.b == 0) {
            return zin + "rechte lijn.";
        }
        zin += "zijlijn; gemeenschappelijke voorouder " +
               NaamEnNummer(personen_[static_cast<std::size_t>(deel.a)]) + ", " +
               std::to_string(deel.a) + (deel.a == 1 ? " generatie" : " generaties") + " boven " +
               van + " en " + std::to_string(deel.b) + " boven " + met + ".";
        return zin;
    }

    // One partner link at an end of a blood part: the partner and the blood relatives of the
    // other partner are aanverwanten, in the degree of that blood relation.
    Zinsbouw AanverwantZin(const Zinsbouw& van, const Zinsbouw& met) const {
        const bool partnerEerst = delen_[0].partner;
        const Deel& deel = partnerEerst ? delen_[1] : delen_[0];
        const int a = deel.a, b = deel.b;
        const Geslacht geslacht = GeslachtVan(0);
        const std::int32_t vanPersoon = personen_.front(), metPersoon = personen_.back();
        std::string woord;
        Zinsbouw uitleg;  // what "aangetrouwde" stands for
        if (b == 1 && a == 0 && partnerEerst && !IsOuder(vanPersoon, metPersoon)) {
            woord = Kies("stiefvader", "stiefmoeder", geslacht, "stiefouder");
        } else if (b == 1 && a == 0 && !partnerEerst) {
            woord = Kies("schoonvader", "schoonmoeder", geslacht, "schoonouder");
        } else if (a == 1 && b == 0 && partnerEerst) {
            woord = Kies("schoonzoon", "schoondochter", geslacht, "schoonkind");
        } else if (a == 1 && b == 0 && !partnerEerst && !IsOuder(metPersoon, vanPersoon)) {
            woord = Kies("stiefzoon", "stiefdochter", geslacht, "stiefkind");
        } else if (a == 1 && b == 1) {
            woord = Kies("zwager", "schoonzus", geslacht);
        } else if (a >= 1 && b >= 1) {
            if (const auto zijlijn = ZijlijnWoord(a, b, geslacht, IsHalf(deel))) {
                woord = "aangetrouwde " + *zijlijn;
                const Frase frase = BloedFrase(deel);
                uitleg = partnerEerst ? " (de partner van een " + frase.tekst + " van " + met + ")"
                                      : " (de " + frase.tekst + " van de partner van " + met + ")";
            }
        }
        const std::string graad = ": aanverwant in de " + Rangtelwoord(a + b) + " graad.";
        if (!woord.empty()) {
            return van + " is " + std::string(Lidwoord(woord)) + " " + woord + " van " + met +
                   uitleg + graad;
        }
        const Frase frase = BloedFrase(deel);
        if (partnerEerst) {
            return van + " is de partner van " + (frase.enig ? "de " : "een ") + frase.tekst +
                   " van " + met + graad;
        }
        return van + " is " + std::string(frase.woord ? Lidwoord(frase.tekst) : "een") + " " +
               frase.tekst + " van de partner van " + met + graad;
    }

    // A child of a partner of a parent, with no parent in common.
    bool IsStiefbroer() const {
        if (stappen_.size() != 3 || stappen_[0] != Stap::Op || stappen_[1] != Stap::Opzij ||
            stappen_[2] != Stap::Neer) {
            return false;
        }
        const std::int32_t van = personen_.front(), met = personen_.back();
        for (const std::int32_t ouder : {familie_.GeefVader(van), familie_.GeefMoeder(van)}) {
            if (ouder != 0 && IsOuder(ouder, met)) {
                return false;
            }
        }
        return true;
    }

    // Any other chain, link by link: "de partner van een zoon van een partner".
    std::string Beschrijving() const {
        std::string tekst;
        for (std::size_t i = 0; i < delen_.size(); ++i) {
            const Deel& deel = delen_[i];
            if (i > 0) {
                tekst += " van ";
            }
            if (deel.partner) {
                tekst += i == 0 ? "de partner" : "een partner";
                continue;
            }
            const Frase frase = BloedFrase(deel);
            if (i == 0 && frase.woord) {
                tekst += Lidwoord(frase.tekst);
                tekst += ' ';
            } else {
                tekst += frase.enig ? "de " : "een ";
            }
            tekst += frase.tekst;
        }
        return tekst;
    }

    const NaamTabellen& namen_;
    const FamilieList& familie_;
    const PersoonsNummers& nummers_;
    std::vector<std::int32_t> personen_;  // VAN first, MET last
    std::vector<Stap> stappen_;           // stappen_[i] leads from personen_[i] to [i + 1]
    std::vector<Deel> delen_;
    std::optional<bool> half_;  // given instead of read from the links
};

// The chain of one blood part through `personen`: up to the common ancestor, then down.
std::vector<Schakel> BloedKeten(const std::vector<std::int32_t>& personen, int a) {
    std::vector<Schakel> keten;
    for (std::size_t i = 1; i < personen.size(); ++i) {
        keten.push_back({static_cast<int>(i) <= a ? Kind : Ouder, personen[i]});
    }
    return keten;
}

}  // namespace

std::string BloedAanhef(const NaamTabellen& namen, const FamilieList& familie,
                        const PersoonsNummers& nummers, const std::vector<std::int32_t>& personen,
                        int a, bool half) {
    return Benoemer(namen, familie, nummers, personen.front(), BloedKeten(personen, a), half)
        .BloedAanhef();
}

std::string GenoemdeNaam(const NaamTabellen& namen, const FamilieList& familie,
                         const PersoonsNummers& nummers, std::int32_t persoon, bool nummer) {
    const Benoemer benoemer(namen, familie, nummers, persoon, {});
    return (nummer ? benoemer.NaamEnNummer(persoon) : benoemer.Naam(persoon)).Klaar().Tekst();
}

std::string VoorouderWoord(int g, Geslacht geslacht) {
    if (g > 64) {
        return "voorouder in de " + Rangtelwoord(g) + " generatie";
    }
    // g - 1 = 4k + r: a prefix for k, built from voor (8), edel (4), stam (2) and oud (1),
    // then a step for r.
    const int k = (g - 1) / 4, r = (g - 1) % 4;
    std::string woord;
    constexpr std::pair<int, std::string_view> Voorvoegsels[] = {
        {8, "voor"}, {4, "edel"}, {2, "stam"}, {1, "oud"}};
    for (const auto& [deel, voorvoegsel] : Voorvoegsels) {
        if ((k & deel) != 0) {
            woord += voorvoegsel;
        }
    }
    constexpr std::string_view Stappen[] = {"", "groot", "overgroot", "betovergroot"};
    woord += Stappen[r];
    return woord + Kies("vader", "moeder", geslacht, "ouder");
}

std::string AfstammelingWoord(int g, Geslacht geslacht) {
    if (g > 4) {
        return "afstammeling in de " + Rangtelwoord(g) + " generatie";
    }
    constexpr std::string_view Stappen[] = {"", "klein", "achterklein", "achterachterklein"};
    return std::string(Stappen[g - 1]) + Kies("zoon", "dochter", geslacht, "kind");
}

std::string VerwantschapZin(const NaamTabellen& namen, const FamilieList& familie,
                            const PersoonsNummers& nummers, std::int32_t vanPersoon, bool gevonden,
                            const std::vector<Schakel>& keten) {
    return VerwantschapDelen(namen, familie, nummers, vanPersoon, gevonden, keten).Tekst();
}

Zin VerwantschapDelen(const NaamTabellen& namen, const FamilieList& familie,
                      const PersoonsNummers& nummers, std::int32_t vanPersoon, bool gevonden,
                      const std::vector<Schakel>& keten) {
    if (!gevonden) {
        return {};
    }
    return Benoemer(namen, familie, nummers, vanPersoon, keten).Zin().Klaar();
}

std::string Zin::Tekst() const {
    std::string tekst;
    for (const ZinDeel& deel : Delen) {
        tekst += deel.Tekst;
    }
    return tekst;
}

bool Zin::StuurtRichting(const std::function<std::string(std::string_view)>& weergave) const {
    return std::any_of(Delen.begin(), Delen.end(), [&weergave](const ZinDeel& deel) {
        return deel.Naam && verwantis::StuurtRichting(weergave(deel.Tekst));
    });
}

std::string Zin::Toon(const std::function<std::string(std::string_view)>& weergave) const {
    std::string tekst;
    for (const ZinDeel& deel : Delen) {
        tekst += deel.Naam ? Isoleer(weergave(deel.Tekst)) : deel.Tekst;
    }
    return tekst;
}

std::string VerwantschapZin(const NaamTabellen& namen, const FamilieList& familie,
                            const PersoonsNummers& nummers, const ZoekTabel& tabel,
                            std::int32_t vanPersoon, const ZoekUitkomst& uitkomst) {
    std::vector<Schakel> keten;
    VerslagKeten(tabel, vanPersoon, uitkomst, keten);
    return VerwantschapZin(namen, familie, nummers, vanPersoon, uitkomst.Gevonden, keten);
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The table of named relations: small trees, one per family of chains, each with pairs of
// persons and the sentence that names what the first is to the second. The core, the tool and
// the window's logic each run the whole table.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace verwantis::test {

struct VerwantschapPaar {
    std::string Van;
    std::string Met;
    std::string Zin;  // empty when nothing is found
};

struct VerwantschapBoom {
    std::string Naam;
    std::string Gedcom;
    std::vector<VerwantschapPaar> Paren;
};

// A GEDCOM text built person by person and family by family.
class GedcomOpbouw {
  public:
    // Sex 'M', 'F' or 'U'; a name as a NAME line has it ("Sam /Aa/"), none when empty.
    GedcomOpbouw& Persoon(int nummer, char geslacht, const std::string& naam = "") {
        personen_ += "0 @I" + std::to_string(nummer) + "@ INDI\n";
        if (!naam.empty()) {
            personen_ += "1 NAME " + naam + "\n";
        }
        personen_ += std::string("1 SEX ") + geslacht + "\n";
        return *this;
    }
    GedcomOpbouw& Gezin(int man, int vrouw, const std::vector<int>& kinderen) {
        gezinnen_ += "0 @F" + std::to_string(++gezin_) + "@ FAM\n";
        if (man != 0) {
            gezinnen_ += "1 HUSB @I" + std::to_string(man) + "@\n";
        }
        if (vrouw != 0) {
            gezinnen_ += "1 WIFE @I" + std::to_string(vrouw) + "@\n";
        }
        for (const int kind : kinderen) {
            gezinnen_ += "1 CHIL @I" + std::to_string(kind) + "@\n";
        }
        return *this;
    }
    // A one-parent family, the parent as husband or wife by its sex.
    GedcomOpbouw& Ouder(int ouder, char geslacht, int kind) {
        return geslacht == 'F' ? Gezin(0, ouder, {kind}) : Gezin(ouder, 0, {kind});
    }
    std::string Tekst() const { return "0 HEAD\n" + personen_ + gezinnen_ + "0 TRLR\n"; }

  private:
    std::string personen_;
    std::string gezinnen_;
    int gezin_ = 0;
};

// The upward series, male, generations 1 to 40, as a genealogist writes them out.
inline const std::vector<std::string>& Vaders() {
    static const std::vector<std::string> woorden = {
        "vader",
        "grootvader",
        "overgrootvader",
        "betovergrootvader",
        "oudvader",
        "oudgrootvader",
        "oudovergrootvader",
        "oudbetovergrootvader",
        "stamvader",
        "stamgrootvader",
        "stamovergrootvader",
        "stambetovergrootvader",
        "stamoudvader",
        "stamoudgrootvader",
        "stamoudovergrootvader",
        "stamoudbetovergrootvader",
        "edelvader",
        "edelgrootvader",
        "edelovergrootvader",
        "edelbetovergrootvader",
        "edeloudvader",
        "edeloudgrootvader",
        "edeloudovergrootvader",
        "edeloudbetovergrootvader",
        "edelstamvader",
        "edelstamgrootvader",
        "edelstamovergrootvader",
        "edelstambetovergrootvader",
        "edelstamoudvader",
        "edelstamoudgrootvader",
        "edelstamoudovergrootvader",
        "edelstamoudbetovergrootvader",
        "voorvader",
        "voorgrootvader",
        "voorovergrootvader",
        "voorbetovergrootvader",
        "vooroudvader",
        "vooroudgrootvader",
        "vooroudovergrootvader",
        "vooroudbetovergrootvader",
    };
    return woorden;
}

// The same word with "vader" at its end replaced.
inline std::string MetEinde(const std::string& vader, const std::string& einde) {
    return vader.substr(0, vader.size() - 5) + einde;
}

// Kim Bos (person 1) and 40 generations of ancestors above her or him, each named Sam Aa.
inline VerwantschapBoom LijnBoom(char geslachtKim, char geslachtVoorouders) {
    constexpr int Generaties = 40;
    GedcomOpbouw boom;
    boom.Persoon(1, geslachtKim, "Kim /Bos/");
    for (int g = 1; g <= Generaties; ++g) {
        boom.Persoon(g + 1, geslachtVoorouders, "Sam /Aa/");
        boom.Ouder(g + 1, geslachtVoorouders, g);
    }
    const std::string einde = geslachtVoorouders == 'M'   ? "vader"
                              : geslachtVoorouders == 'F' ? "moeder"
                                                          : "ouder";
    const char* const kind = geslachtKim == 'M' ? "zoon" : geslachtKim == 'F' ? "dochter" : "kind";
    // A child's neutral words are "het" words.
    const std::string lidwoord = geslachtKim == 'U' ? "het " : "de ";
    const std::string Omlaag[] = {kind, std::string("klein") + kind,
                                  std::string("achterklein") + kind,
                                  std::string("achterachterklein") + kind};
    VerwantschapBoom uit{std::string("voorouders ") + geslachtVoorouders + ", kind " + geslachtKim,
                         boom.Tekst(),
                         {}};
    for (int g = 1; g <= Generaties; ++g) {
        const std::string graad =
            ": bloedverwant in de " + std::to_string(g) + "e graad, rechte lijn.";
        const std::string n = std::to_string(g + 1);
        uit.Paren.push_back(
            {n, "1", "Sam Aa is de " + MetEinde(Vaders()[g - 1], einde) + " van Kim Bos" + graad});
        uit.Paren.push_back({"1", n,
                             g <= 4
                                 ? "Kim Bos is " + lidwoord + Omlaag[g - 1] + " van Sam Aa" + graad
                                 : "Kim Bos is een afstammeling in de " + std::to_string(g) +
                                       "e generatie van Sam Aa" + graad});
    }
    return uit;
}

// A side-line relation: the common ancestor Klaas Top (1) with his wife Klara (2) and, for a
// half relation, his second wife Greet (3); Sam Aa `a` generations below him (persons 101 on,
// Sam last), Kim Bos `b` below (201 on). The sexes run from the ancestor's child down.
inline std::string ZijlijnGedcom(const std::string& lijnSam, const std::string& lijnKim,
                                 bool half) {
    GedcomOpbouw boom;
    boom.Persoon(1, 'M', "Klaas /Top/").Persoon(2, 'F', "Klara /Top/");
    if (half) {
        boom.Persoon(3, 'F', "Greet /Anders/");
    }
    for (const auto& [lijn, basis, naam] :
         {std::tuple(lijnSam, 100, "Sam /Aa/"), std::tuple(lijnKim, 200, "Kim /Bos/")}) {
        const int lengte = static_cast<int>(lijn.size());
        for (int i = 1; i <= lengte; ++i) {
            boom.Persoon(basis + i, lijn[i - 1], i == lengte ? naam : "");
            if (i > 1) {
                boom.Ouder(basis + i - 1, lijn[i - 2], basis + i);
            }
        }
    }
    if (half) {
        boom.Gezin(1, 2, {101}).Gezin(1, 3, {201});
    } else {
        boom.Gezin(1, 2, {101, 201});
    }
    return boom.Tekst();
}

inline VerwantschapBoom Zijlijn(const std::string& lijnSam, const std::string& lijnKim, bool half,
                                const std::string& lidwoordEnWoord) {
    const int a = static_cast<int>(lijnSam.size()), b = static_cast<int>(lijnKim.size());
    return {"zijlijn " + lijnSam + "/" + lijnKim + (half ? " half" : ""),
            ZijlijnGedcom(lijnSam, lijnKim, half),
            {{std::to_string(100 + a), std::to_string(200 + b),
              "Sam Aa is " + lidwoordEnWoord + " van Kim Bos: bloedverwant in de " +
                  std::to_string(a + b) + "e graad, zijlijn; gemeenschappelijke voorouder " +
                  "Klaas Top (#1), " + std::to_string(a) + (a == 1 ? " generatie" : " generaties") +
                  " boven Sam Aa en " + std::to_string(b) + " boven Kim Bos."}}};
}

// Sam Aa is 1, Kim Bos 2; the others are named by their part in the chain.
inline VerwantschapBoom Aanverwant(const std::string& naam, char geslachtSam,
                                   const std::function<void(GedcomOpbouw&)>& rest,
                                   const std::string& zin) {
    GedcomOpbouw boom;
    boom.Persoon(1, geslachtSam, "Sam /Aa/").Persoon(2, 'F', "Kim /Bos/");
    rest(boom);
    return {naam, boom.Tekst(), {{"1", "2", zin}}};
}

inline std::vector<VerwantschapBoom> VerwantschapGevallen() {
    std::vector<VerwantschapBoom> bomen = {LijnBoom('F', 'M'), LijnBoom('M', 'F'),
                                           LijnBoom('U', 'U')};

    // Every row of the side-line table, male, female and unknown, and the descriptions where
    // Dutch has no settled word.
    const struct {
        const char* sam;
        const char* kim;
        bool half;
        const char* woord;
    } zijlijn[] = {
        {"M", "M", false, "de broer"},
        {"F", "M", false, "de zus"},
        {"U", "M", false, "de broer of zus"},
        {"M", "M", true, "de halfbroer"},
        {"F", "F", true, "de halfzus"},
        {"M", "MM", false, "de oom"},
        {"F", "MM", false, "de tante"},
        {"U", "MM", false, "de oom of tante"},
        {"M", "MM", true, "de halfoom"},
        {"M", "MMM", false, "de oudoom"},
        {"F", "MMM", false, "de oudtante"},
        {"M", "MMMM", false, "de overoudoom"},
        {"F", "MMMM", false, "de overoudtante"},
        {"M", "MMMM", true, "de halfoveroudoom"},
        {"M", "MMMMM", false, "de betoveroudoom"},
        {"F", "MMMMM", false, "de betoveroudtante"},
        {"MM", "M", false, "de neef (oomzegger)"},
        {"MF", "F", false, "de nicht (tantezegger)"},
        {"MM", "U", false, "de neef"},
        {"MU", "M", false, "de neef of nicht (oomzegger)"},
        {"MM", "F", true, "de halfneef (tantezegger)"},
        {"MMM", "M", false, "de achterneef"},
        {"MMF", "M", false, "de achternicht"},
        {"MMMM", "M", false, "de achterachterneef"},
        {"MMMF", "M", false, "de achterachternicht"},
        {"MM", "MM", false, "de volle neef"},
        {"MF", "MM", false, "de volle nicht"},
        {"MU", "MM", false, "de volle neef of volle nicht"},
        {"MM", "MM", true, "de halfneef"},
        {"MF", "FM", true, "de halfnicht"},
        {"MMM", "MMM", false, "de achterneef"},
        {"MMF", "MMM", false, "de achternicht"},
        {"MMM", "MMM", true, "de halfachterneef"},
        {"MMMM", "MMMM", false, "de achterachterneef"},
        {"MMMF", "MMMM", false, "de achterachternicht"},
        // No settled word: a description through a relative who has one.
        {"M", "FMMMMM", false, "een broer van een oudmoeder"},
        {"F", "MMMMMMMMM", true, "een halfzus van een oudbetovergrootvader"},
        {"FMMMM", "M", false, "een achterachterkleinzoon van een zus"},
        {"MMMMMF", "M", true, "een afstammeling in de 5e generatie van een halfbroer"},
        {"MFM", "MM", false, "een zoon van een volle nicht"},
        {"MFM", "MM", true, "een zoon van een halfnicht"},
        {"MMMF", "MM", false, "een kleindochter van een volle neef"},
        {"MMMMU", "MMM", false, "een kleinkind van een achterneef"},
        {"MM", "MFM", false, "een volle neef van de moeder"},
        {"MF", "MMMM", false, "een volle nicht van een grootvader"},
        {"MMM", "MMFM", false, "een achterneef van de moeder"},
        {"MMMMM", "MMMMM", false, "een afstammeling in de 5e generatie van een oudvader"},
        {"MMMMMM", "MMMMF", false, "een afstammeling in de 6e generatie van een oudvader"},
    };
    for (const auto& z : zijlijn) {
        bomen.push_back(Zijlijn(z.sam, z.kim, z.half, z.woord));
    }

    // Relations by marriage and other chains with partners. Sam Aa is 1, Kim Bos 2.
    const auto kies = [](char g, const char* man, const char* vrouw, const char* neutraal) {
        return std::string(g == 'M' ? man : g == 'F' ? vrouw : neutraal);
    };
    for (const char g : {'M', 'F', 'U'}) {
        const std::string s(1, g);
        bomen.push_back(Aanverwant(
            "partner " + s, g, [](GedcomOpbouw& b) { b.Gezin(1, 2, {}); },
            "Sam Aa is de partner van Kim Bos."));
        // Sam is the parent of Kim's partner 3.
        bomen.push_back(Aanverwant(
            "schoonouder " + s, g,
            [g](GedcomOpbouw& b) { b.Persoon(3, 'M').Ouder(1, g, 3).Gezin(3, 2, {}); },
            "Sam Aa is de " + kies(g, "schoonvader", "schoonmoeder", "schoonouder") +
                " van Kim Bos: aanverwant in de 1e graad."));
        // Sam is the partner of Kim's child 3.
        bomen.push_back(Aanverwant(
            "schoonkind " + s, g,
            [](GedcomOpbouw& b) { b.Persoon(3, 'M').Gezin(0, 2, {3}).Gezin(3, 1, {}); },
            "Sam Aa is " + kies(g, "de schoonzoon", "de schoondochter", "het schoonkind") +
                " van Kim Bos: aanverwant in de 1e graad."));
        // Sam is the partner of Kim's mother 3, whose partner 4 is Kim's father.
        bomen.push_back(Aanverwant(
            "stiefouder " + s, g,
            [](GedcomOpbouw& b) {
                b.Persoon(3, 'F').Persoon(4, 'M').Gezin(4, 3, {2}).Gezin(1, 3, {});
            },
            "Sam Aa is de " + kies(g, "stiefvader", "stiefmoeder", "stiefouder") +
                " van Kim Bos: aanverwant in de 1e graad."));
        // Sam is the child of Kim's partner 3 and of 4.
        bomen.push_back(Aanverwant(
            "stiefkind " + s, g,
            [](GedcomOpbouw& b) {
                b.Persoon(3, 'M').Persoon(4, 'F').Gezin(3, 4, {1}).Gezin(3, 2, {});
            },
            "Sam Aa is " + kies(g, "de stiefzoon", "de stiefdochter", "het stiefkind") +
                " van Kim Bos: aanverwant in de 1e graad."));
        // Sam is a sibling of Kim's partner 3 (children of 5 and 6).
        bomen.push_back(Aanverwant(
            "broer van de partner " + s, g,
            [](GedcomOpbouw& b) {
                b.Persoon(3, 'M')
                    .Persoon(5, 'M')
                    .Persoon(6, 'F')
                    .Gezin(5, 6, {1, 3})
                    .Gezin(3, 2, {});
            },
            "Sam Aa is de " + kies(g, "zwager", "schoonzus", "zwager of schoonzus") +
                " van Kim Bos: aanverwant in de 2e graad."));
        // Sam is the partner of Kim's sibling 3.
        bomen.push_back(Aanverwant(
            "partner van de zus " + s, g,
            [](GedcomOpbouw& b) {
                b.Persoon(3, 'F')
                    .Persoon(5, 'M')
                    .Persoon(6, 'F')
                    .Gezin(5, 6, {2, 3})
                    .Gezin(1, 3, {});
            },
            "Sam Aa is de " + kies(g, "zwager", "schoonzus", "zwager of schoonzus") +
                " van Kim Bos: aanverwant in de 2e graad."));
        // Sam is the child of 3 and 4; 3 is the partner of 5, Kim's mother with 6.
        bomen.push_back(Aanverwant(
            "stiefbroer " + s, g,
            [](GedcomOpbouw& b) {
                b.Persoon(3, 'M').Persoon(4, 'F').Persoon(5, 'F').Persoon(6, 'M');
                b.Gezin(3, 4, {1}).Gezin(3, 5, {}).Gezin(6, 5, {2});
            },
            "Sam Aa is de " + kies(g, "stiefbroer", "stiefzus", "stiefbroer of stiefzus") +
                " van Kim Bos."));
    }
    // Sam is the partner of Kim's uncle 4 (brother of Kim's mother 3, children of 5 and 6).
    bomen.push_back(Aanverwant(
        "partner van een oom", 'F',
        [](GedcomOpbouw& b) {
            b.Persoon(3, 'F').Persoon(4, 'M').Persoon(5, 'M').Persoon(6, 'F');
            b.Gezin(5, 6, {3, 4}).Gezin(0, 3, {2}).Gezin(4, 1, {});
        },
        "Sam Aa is de aangetrouwde tante van Kim Bos (de partner van een oom van Kim Bos): "
        "aanverwant in de 3e graad."));
    // Sam is the uncle of Kim's partner 3 (child of 4, Sam's sister; children of 5 and 6).
    bomen.push_back(Aanverwant(
        "oom van de partner", 'M',
        [](GedcomOpbouw& b) {
            b.Persoon(3, 'M').Persoon(4, 'F').Persoon(5, 'M').Persoon(6, 'F');
            b.Gezin(5, 6, {1, 4}).Gezin(0, 4, {3}).Gezin(3, 2, {});
        },
        "Sam Aa is de aangetrouwde oom van Kim Bos (de oom van de partner van Kim Bos): "
        "aanverwant in de 3e graad."));
    // Sam is the grandfather of Kim's partner 3, through 4.
    bomen.push_back(Aanverwant(
        "grootvader van de partner", 'M',
        [](GedcomOpbouw& b) {
            b.Persoon(3, 'M').Persoon(4, 'F').Gezin(1, 0, {4}).Gezin(0, 4, {3}).Gezin(3, 2, {});
        },
        "Sam Aa is de grootvader van de partner van Kim Bos: aanverwant in de 2e graad."));
    // Sam is the partner of Kim's grandmother 4, through 3.
    bomen.push_back(Aanverwant(
        "partner van een grootmoeder", 'M',
        [](GedcomOpbouw& b) {
            b.Persoon(3, 'M').Persoon(4, 'F').Gezin(0, 4, {3}).Gezin(3, 0, {2}).Gezin(1, 4, {});
        },
        "Sam Aa is de partner van een grootmoeder van Kim Bos: aanverwant in de 2e graad."));
    // No relation by law: two partners, the partner of a brother-in-law, a partner in the
    // middle of a blood chain.
    bomen.push_back(Aanverwant(
        "twee partners", 'M',
        [](GedcomOpbouw& b) { b.Persoon(3, 'U').Gezin(1, 3, {}).Gezin(3, 2, {}); },
        "Sam Aa is de partner van een partner van Kim Bos."));
    bomen.push_back(Aanverwant(
        "partner van een zwager", 'M',
        [](GedcomOpbouw& b) {
            b.Persoon(3, 'F').Persoon(4, 'M').Persoon(5, 'M').Persoon(6, 'F');
            b.Gezin(5, 6, {3, 4}).Gezin(1, 3, {}).Gezin(4, 2, {});
        },
        "Sam Aa is de partner van een zus van een partner van Kim Bos."));
    bomen.push_back(Aanverwant(
        "zoon van een partner van een zus", 'M',
        [](GedcomOpbouw& b) {
            b.Persoon(3, 'M').Persoon(4, 'F').Persoon(5, 'M').Persoon(6, 'F').Persoon(7, 'F');
            b.Gezin(3, 7, {1}).Gezin(3, 4, {}).Gezin(5, 6, {4, 2});
        },
        "Sam Aa is de zoon van een partner van een zus van Kim Bos."));
    // The same person, and persons who are not connected.
    bomen.push_back(
        {"dezelfde en niemand",
         GedcomOpbouw().Persoon(1, 'M', "Sam /Aa/").Persoon(2, 'F', "Kim /Bos/").Tekst(),
         {{"1", "1", "Dezelfde persoon: Sam Aa."}, {"1", "2", ""}}});
    return bomen;
}

}  // namespace verwantis::test

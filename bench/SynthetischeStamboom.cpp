// SPDX-License-Identifier: GPL-3.0-or-later
// Generates generations of Dutch families: couples, children, one-parent families and
// remarriages, written as GEDCOM with individual records before family records.
#include "SynthetischeStamboom.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace verwantis::bench {

namespace {

// Builds a family tree one generation at a time, then writes it out as GEDCOM text. Persons and
// families sit in two growing lists and refer to each other by index, -1 meaning nobody; indexes
// become record numbers only when the text is written. Each round pairs the current generation,
// gives the families children and makes those children the next generation, until the requested
// size is reached or no children are left. Every random choice comes from one seeded generator, so
// adding, dropping or moving a draw changes everything after it.
const char* const Voornamen[2][20] = {
    {"Jan",     "Pieter",   "Cornelis", "Hendrik", "Willem", "Johannes",  "Gerrit",
     "Dirk",    "Jacob",    "Klaas",    "Adriaan", "Teunis", "Hendrikus", "Arie",
     "Maarten", "Bastiaan", "Gijsbert", "Evert",   "Frans",  "Joost"},
    {"Maria",   "Anna",       "Johanna",   "Cornelia",   "Elisabeth",    "Hendrika", "Geertruida",
     "Neeltje", "Grietje",    "Adriana",   "Jacoba",     "Willemijntje", "Aaltje",   "Trijntje",
     "Dirkje",  "Petronella", "Catharina", "Wilhelmina", "Aafje",        "Lijntje"}};

const char* const Achternamen[] = {
    "van den Berg",    "de Vries",    "Jansen",       "van Dijk",       "Bakker",
    "Visser",          "Smit",        "Meijer",       "de Boer",        "Mulder",
    "de Groot",        "Bos",         "Vos",          "Peters",         "Hendriks",
    "van Leeuwen",     "Dekker",      "Brouwer",      "de Wit",         "Dijkstra",
    "Smits",           "de Graaf",    "van der Meer", "van der Linden", "Kok",
    "Jacobs",          "de Haan",     "Vermeulen",    "van den Heuvel", "van der Veen",
    "van den Broek",   "de Bruijn",   "de Jong",      "van 't Hof",     "ter Horst",
    "ten Brink",       "van Beek",    "d'Ancona",     "'s Gravesande",  "Verhoeven",
    "van der Heijden", "op den Kamp", "uit de Bos",   "Schouten",       "van Wijk",
    "Hoekstra",        "Koster",      "Prins",        "van Vliet",      "de Lange"};

const char* const Plaatsen[] = {"Utrecht", "Amsterdam", "Leiden",   "Gouda", "Delft",
                                "Haarlem", "Zwolle",    "Deventer", "Breda", "Alkmaar"};

struct Persoon {
    bool man = false;
    // Index into the row of the person's own sex in Voornamen: 0 is Jan for a man and Maria for a
    // woman.
    int voornaam = 0;
    int achternaam = 0;
    int geboortejaar = 0;
    std::vector<int> gezinnenAlsPartner;  // family indexes
    // Index of the family the person was born into; -1 for founders and for partners from outside,
    // who therefore never count as anyone's sibling.
    int ouderGezin = -1;
};

struct Gezin {
    int man = -1;  // person indexes, -1 for none
    int vrouw = -1;
    std::vector<int> kinderen;
};

}  // namespace

SynthetischeStamboom MaakSynthetischeStamboom(const StamboomOpties& opties) {
    // The standard fixes this generator's numbers but not how distributions and std::shuffle use
    // them, so a seed is sure to repeat a tree only with the same build.
    std::mt19937 kans(opties.zaad);
    const auto tussen = [&](int laag, int hoog) {
        return std::uniform_int_distribution<int>(laag, hoog)(kans);
    };
    const int aantalAchternamen = static_cast<int>(std::size(Achternamen));

    std::vector<Persoon> personen;
    std::vector<Gezin> gezinnen;
    personen.reserve(static_cast<std::size_t>(opties.personen));
    const auto nieuwePersoon = [&](bool man, int achternaam, int jaar) {
        Persoon p;
        p.man = man;
        // The bound is tied to the twenty names per row. A row with fewer would hold null
        // pointers, which the text building below cannot append.
        p.voornaam = tussen(0, 19);
        p.achternaam = achternaam;
        p.geboortejaar = jaar;
        personen.push_back(p);
        // The index stays valid while personen grows; a reference or pointer need not.
        return static_cast<int>(personen.size()) - 1;
    };
    const auto vol = [&] { return static_cast<int>(personen.size()) >= opties.personen; };

    // Founders, then generation after generation until the tree is full.
    std::vector<int> generatie;
    // Founders are added without asking vol(), so a smaller opties.personen still yields 2400
    // persons, and then no families. Alternating i gives 1200 men and 1200 women.
    for (int i = 0; i < 2400; ++i) {
        generatie.push_back(nieuwePersoon(i % 2 == 0, tussen(0, aantalAchternamen - 1), 1700));
    }
    int jaar = 1700;
    SynthetischeStamboom uit;
    while (!vol() && !generatie.empty()) {
        // Children of the first round are born from 1728 to 1743 (1700 + 28, plus 0 to 15), those
        // of the second from 1756 to 1771.
        jaar += 28;
        // Children were appended family by family, so without this shuffle brothers and sisters
        // would stand side by side in the lists of candidates.
        std::shuffle(generatie.begin(), generatie.end(), kans);
        std::vector<int> vrijeMannen, vrijeVrouwen;
        for (const int p : generatie) {
            (personen[static_cast<std::size_t>(p)].man ? vrijeMannen : vrijeVrouwen).push_back(p);
        }
        // Positions in the two lists that only move forward, which keeps the matching linear. A
        // candidate skipped as a sibling is not offered again this round.
        std::size_t volgendeMan = 0, volgendeVrouw = 0;
        std::vector<int> volgende;
        // Adds at most aantal children, fewer when the tree fills up. They take the father's
        // surname, or the mother's if there is no man, so the family needs at least one partner.
        const auto voegKinderenToe = [&](int gezinIndex, int aantal) {
            Gezin& gezin = gezinnen[static_cast<std::size_t>(gezinIndex)];
            const int vader = gezin.man;
            const int achternaam = vader >= 0
                                       ? personen[static_cast<std::size_t>(vader)].achternaam
                                       : personen[static_cast<std::size_t>(gezin.vrouw)].achternaam;
            for (int k = 0; k < aantal && !vol(); ++k) {
                const int kind = nieuwePersoon(tussen(0, 1) == 0, achternaam, jaar + tussen(0, 15));
                personen[static_cast<std::size_t>(kind)].ouderGezin = gezinIndex;
                gezinnen[static_cast<std::size_t>(gezinIndex)].kinderen.push_back(kind);
                volgende.push_back(kind);
            }
        };
        for (const int persoon : generatie) {
            // Asked before each turn because the turn may add a partner without asking again; one
            // more person still fits here, so the total stays within opties.personen.
            if (vol()) {
                break;
            }
            // About 12 in 100 of the unmarried pass their turn, but they stay in the lists and can
            // still be chosen by someone later in the round.
            if (!personen[static_cast<std::size_t>(persoon)].gezinnenAlsPartner.empty() ||
                tussen(0, 99) < 12) {
                continue;  // already married within the generation, or stays single
            }
            Gezin gezin;
            const bool man = personen[static_cast<std::size_t>(persoon)].man;
            if (tussen(0, 99) < 8) {
                (man ? gezin.man : gezin.vrouw) = persoon;  // one-parent family
                ++uit.eenoudergezinnen;
            } else {
                // Often a partner from another branch of the tree, which ties the lineages
                // together; otherwise one from outside, with no parents in the tree.
                int partner = -1;
                if (tussen(0, 99) < 45) {
                    std::vector<int>& kandidaten = man ? vrijeVrouwen : vrijeMannen;
                    std::size_t& volgendeKandidaat = man ? volgendeVrouw : volgendeMan;
                    const int ouders = personen[static_cast<std::size_t>(persoon)].ouderGezin;
                    while (volgendeKandidaat < kandidaten.size()) {
                        const int k = kandidaten[volgendeKandidaat++];
                        const Persoon& kandidaat = personen[static_cast<std::size_t>(k)];
                        // Equal family indexes mean full siblings, who are skipped. Children of a
                        // parent's first and second family have different indexes and may marry.
                        if (kandidaat.gezinnenAlsPartner.empty() &&
                            (ouders < 0 || kandidaat.ouderGezin != ouders)) {
                            partner = k;
                            break;
                        }
                    }
                }
                // Also reached when the list of candidates ran out. The newcomer joins no
                // generation, so never gets a turn to look for a partner.
                if (partner < 0) {
                    partner = nieuwePersoon(!man, tussen(0, aantalAchternamen - 1),
                                            jaar - 30 + tussen(0, 6));
                }
                gezin.man = man ? persoon : partner;
                gezin.vrouw = man ? partner : persoon;
            }
            // Must precede the adding of children, since voegKinderenToe looks the family up by
            // index. The local copy still supplies the partners for the remarriage below.
            gezinnen.push_back(gezin);
            const int index = static_cast<int>(gezinnen.size()) - 1;
            for (int p : {gezin.man, gezin.vrouw}) {
                if (p >= 0) {
                    personen[static_cast<std::size_t>(p)].gezinnenAlsPartner.push_back(index);
                }
            }
            voegKinderenToe(index, tussen(0, 6));
            // Some marry again after losing their partner.
            if (gezin.man >= 0 && gezin.vrouw >= 0 && tussen(0, 99) < 7 && !vol()) {
                // Both already have a family and so get no further turn; nobody ends up with more
                // than two families, and hertrouwd counts each remarried person once.
                const int blijft = tussen(0, 1) == 0 ? gezin.man : gezin.vrouw;
                const bool blijftMan = blijft == gezin.man;
                const int nieuw =
                    nieuwePersoon(!blijftMan, tussen(0, aantalAchternamen - 1), jaar - 25);
                Gezin tweede;
                tweede.man = blijftMan ? blijft : nieuw;
                tweede.vrouw = blijftMan ? nieuw : blijft;
                gezinnen.push_back(tweede);
                const int tweedeIndex = static_cast<int>(gezinnen.size()) - 1;
                personen[static_cast<std::size_t>(blijft)].gezinnenAlsPartner.push_back(
                    tweedeIndex);
                personen[static_cast<std::size_t>(nieuw)].gezinnenAlsPartner.push_back(tweedeIndex);
                ++uit.hertrouwd;
                voegKinderenToe(tweedeIndex, tussen(0, 3));
            }
        }
        // Only this round's children go on. If there are none, the loop ends even though the tree
        // is not full.
        generatie = std::move(volgende);
    }

    // Person numbers: creation order, or a fixed shuffle of it.
    std::vector<int> nummer(personen.size());
    std::iota(nummer.begin(), nummer.end(), 1);
    if (opties.geschud) {
        // Comes after every other draw, so a seed gives the same people and families with or
        // without geschud; only the person numbers differ.
        std::shuffle(nummer.begin(), nummer.end(), kans);
    }

    std::string& g = uit.gedcom;
    g.reserve(8 << 20);
    g += "0 HEAD\r\n1 SOUR VERWANTIS-BENCH\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR ANSI\r\n";
    for (std::size_t i = 0; i < personen.size(); ++i) {
        const Persoon& p = personen[i];
        const std::string n = std::to_string(nummer[i]);
        g += "0 @I" + n + "@ INDI\r\n1 NAME ";
        g += Voornamen[p.man ? 0 : 1][p.voornaam];
        g += " /";
        g += Achternamen[p.achternaam];
        g += "/\r\n1 BIRT\r\n2 DATE " + std::to_string(p.geboortejaar) + "\r\n";
        if (i % 5 == 0) {
            g += "2 PLAC ";
            g += Plaatsen[i % std::size(Plaatsen)];
            g += "\r\n";
        }
        // Families count from 0 in memory and from 1 in the text, so index 0 becomes @F1@, as in
        // the family records below. Parentage is written only there, as CHIL.
        for (int f : p.gezinnenAlsPartner) {
            g += "1 FAMS @F" + std::to_string(f + 1) + "@\r\n";
        }
    }
    for (std::size_t f = 0; f < gezinnen.size(); ++f) {
        const Gezin& gezin = gezinnen[f];
        g += "0 @F" + std::to_string(f + 1) + "@ FAM\r\n";
        if (gezin.man >= 0) {
            g +=
                "1 HUSB @I" + std::to_string(nummer[static_cast<std::size_t>(gezin.man)]) + "@\r\n";
        }
        if (gezin.vrouw >= 0) {
            g += "1 WIFE @I" + std::to_string(nummer[static_cast<std::size_t>(gezin.vrouw)]) +
                 "@\r\n";
        }
        for (int kind : gezin.kinderen) {
            g += "1 CHIL @I" + std::to_string(nummer[static_cast<std::size_t>(kind)]) + "@\r\n";
        }
    }
    g += "0 TRLR\r\n";
    // The counts as built: never under the 2400 founders, and below the requested number if a
    // generation had no children.
    uit.personen = static_cast<int>(personen.size());
    uit.gezinnen = static_cast<int>(gezinnen.size());
    return uit;
}

}  // namespace verwantis::bench

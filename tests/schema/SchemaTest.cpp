// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of a relation: chains of each shape laid out as boxes and lines, and the SVG
// written from them read back by a small XML reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "schema/Schema.h"
#include "schema/SchemaSvg.h"
#include "search/uFamilie.h"

namespace verwantis {
namespace {

// Builds a chain with one person more than there are links: Soorten[i] joins Personen[i] and
// Personen[i + 1], and an empty list gives one person. Births step back 25 years at a time, so
// index 76 in a long chain gets 1900 - 1900 = 0, the value for an unknown year. The year of death
// is 0 throughout.
SchemaInvoer Keten(const std::vector<std::int32_t>& soorten, std::string bijschrift = {}) {
    SchemaInvoer invoer;
    for (std::size_t i = 0; i <= soorten.size(); ++i) {
        invoer.Personen.push_back({"Persoon " + std::to_string(i + 1), std::to_string(i + 1),
                                   static_cast<std::int16_t>(1900 - 25 * static_cast<int>(i)), 0});
    }
    invoer.Soorten = soorten;
    invoer.Bijschrift = std::move(bijschrift);
    return invoer;
}

std::vector<std::int32_t> Herhaal(std::int32_t soort, std::size_t keer) {
    return std::vector<std::int32_t>(keer, soort);
}

// The step may be negative: Oplopend(200, -1, 201) runs from 200 down to 0.
std::vector<int> Oplopend(int van, int stap, std::size_t aantal) {
    std::vector<int> rijen;
    for (std::size_t i = 0; i < aantal; ++i) {
        rijen.push_back(van + stap * static_cast<int>(i));
    }
    return rijen;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: with one box ending
// at X 10 and the next starting there, 10 < 10 is false.
bool Overlappen(const SchemaVak& a, const SchemaVak& b) {
    return a.X < b.X + b.Breedte && b.X < a.X + a.Breedte && a.Y < b.Y + b.Hoogte &&
           b.Y < a.Y + a.Hoogte;
}

// True for a point on one of the four sides, within 0.01. The range checks are needed besides the
// side checks: a point level with the top edge but far to the left would otherwise count as on it.
bool OpRand(const SchemaPunt& p, const SchemaVak& v) {
    const bool binnenX = p.X >= v.X - 0.01 && p.X <= v.X + v.Breedte + 0.01;
    const bool binnenY = p.Y >= v.Y - 0.01 && p.Y <= v.Y + v.Hoogte + 0.01;
    const auto bij = [](double a, double b) { return a > b - 0.01 && a < b + 0.01; };
    return binnenX && binnenY &&
           (bij(p.X, v.X) || bij(p.X, v.X + v.Breedte) || bij(p.Y, v.Y) ||
            bij(p.Y, v.Y + v.Hoogte));
}

// A straight piece that runs through a box's inside (touching its edge does not count).
bool DoorVak(const SchemaPunt& a, const SchemaPunt& b, const SchemaVak& v) {
    // Works on the rectangle spanned by the two points, which equals the piece itself only when it
    // is horizontal or vertical; the chart test checks that for each piece. The 0.01 shrinks the
    // box: a piece from X 100 to 150 beside a box that ends at 100 fails 100 < 99.99 and so does
    // not run through it.
    const double x1 = std::min(a.X, b.X), x2 = std::max(a.X, b.X);
    const double y1 = std::min(a.Y, b.Y), y2 = std::max(a.Y, b.Y);
    return x1 < v.X + v.Breedte - 0.01 && x2 > v.X + 0.01 && y1 < v.Y + v.Hoogte - 0.01 &&
           y2 > v.Y + 0.01;
}

TEST(MaakSchema, ChainsOfEachShape) {
    // Row 0 is the topmost generation. Kind goes one row up, Ouder one down, Partner stays level,
    // and the whole is shifted until its highest row is 0. Kind, Kind, Ouder, Ouder gives 0, -1,
    // -2, -1, 0 and, moved by 2, the rows 2, 1, 0, 1, 2. A link of 0 keeps the row and gets no
    // line.
    const struct {
        const char* naam;
        std::vector<std::int32_t> soorten;
        std::vector<int> rijen;
    } gevallen[] = {
        {"one person", {}, {0}},
        {"one link down", {Ouder}, {0, 1}},
        {"up only", {Kind, Kind, Kind}, {3, 2, 1, 0}},
        {"down only", {Ouder, Ouder, Ouder}, {0, 1, 2, 3}},
        {"up then down", {Kind, Kind, Ouder, Ouder}, {2, 1, 0, 1, 2}},
        {"down then up", {Ouder, Kind}, {0, 1, 0}},
        {"partner first", {Partner, Ouder}, {0, 0, 1}},
        {"partner last", {Kind, Partner}, {1, 0, 0}},
        {"partner in the middle", {Kind, Partner, Ouder}, {1, 0, 0, 1}},
        {"up, down, up, down", {Kind, Ouder, Kind, Ouder}, {1, 0, 1, 0, 1}},
        {"partners in a row", {Partner, Partner, Kind, Partner}, {1, 1, 1, 0, 0}},
        {"nothing found", {0}, {0, 0}},
        {"200 links up", Herhaal(Kind, 200), Oplopend(200, -1, 201)},
        {"200 links down and back",
         [] {
             auto s = Herhaal(Ouder, 100);
             const auto terug = Herhaal(Kind, 100);
             s.insert(s.end(), terug.begin(), terug.end());
             return s;
         }(),
         [] {
             // The way down gives rows 0 to 100, and the way back starts at 99 because the person
             // at the turn is already counted: 101 + 100 = 201 boxes for 200 links.
             auto r = Oplopend(0, 1, 101);
             const auto terug = Oplopend(99, -1, 100);
             r.insert(r.end(), terug.begin(), terug.end());
             return r;
         }()},
    };
    // The same measure serves the layout and the width checks below; with another one, texts that
    // fit could seem to stick out of their boxes.
    const GeschatteMaat maat;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        const SchemaInvoer invoer = Keten(g.soorten, "Persoon 1 is verwant aan de laatste.");
        const SchemaTekening t = MaakSchema(invoer, maat);
        // Stops the test on a mismatch, since the loops below use one index for boxes, persons and
        // links.
        ASSERT_EQ(t.Vakken.size(), invoer.Personen.size());

        std::vector<int> rijen;
        for (std::size_t i = 0; i < t.Vakken.size(); ++i) {
            const SchemaVak& v = t.Vakken[i];
            rijen.push_back(v.Rij);
            EXPECT_EQ(v.Persoon, i);
            // The first and the last person are the two the chart is about. In a chain of one they
            // are the same box.
            EXPECT_EQ(v.Gekozen, i == 0 || i + 1 == t.Vakken.size()) << "box " << i;
            EXPECT_GE(v.X, 0);
            EXPECT_GE(v.Y, 0);
            EXPECT_LE(v.X + v.Breedte, t.Breedte);
            EXPECT_LE(v.Y + v.Hoogte, t.Hoogte);
            if (i > 0) {
                // The chain reads from left to right: a new column to the right of the last box.
                const SchemaVak& vorig = t.Vakken[i - 1];
                EXPECT_GE(v.Kolom, vorig.Kolom) << "box " << i;
                if (v.Kolom > vorig.Kolom) {
                    EXPECT_GT(v.X, vorig.X + vorig.Breedte) << "box " << i;
                } else {
                    // Boxes in one column can differ in width, so their centres are compared and
                    // not their left edges.
                    EXPECT_DOUBLE_EQ(v.X + v.Breedte / 2, vorig.X + vorig.Breedte / 2) << i;
                }
            }
            // A row is a generation: one row lower is lower on the page.
            for (std::size_t j = 0; j < i; ++j) {
                if (t.Vakken[j].Rij < v.Rij) {
                    EXPECT_LT(t.Vakken[j].Y + t.Vakken[j].Hoogte, v.Y);
                }
                ASSERT_FALSE(Overlappen(v, t.Vakken[j])) << "boxes " << j << " and " << i;
            }
        }
        EXPECT_EQ(rijen, g.rijen);

        // Every link drawn once, between the boxes of its two persons, passing through no other.
        std::map<std::size_t, int> getekend;
        for (const SchemaLijn& lijn : t.Lijnen) {
            ++getekend[lijn.Schakel];
            // Guards the two box lookups below and the lookup in g.soorten, which is one shorter
            // than the list of boxes.
            ASSERT_LT(lijn.Schakel + 1, t.Vakken.size());
            ASSERT_GE(lijn.Punten.size(), 2u);
            const SchemaVak& a = t.Vakken[lijn.Schakel];
            const SchemaVak& b = t.Vakken[lijn.Schakel + 1];
            // Partners are joined by a double line, parent and child by a single one.
            EXPECT_EQ(lijn.Dubbel, g.soorten[lijn.Schakel] == Partner);
            const SchemaPunt& eerste = lijn.Punten.front();
            const SchemaPunt& laatste = lijn.Punten.back();
            // A line may be drawn from either end, so both directions are accepted.
            EXPECT_TRUE((OpRand(eerste, a) && OpRand(laatste, b)) ||
                        (OpRand(eerste, b) && OpRand(laatste, a)))
                << "link " << lijn.Schakel;
            for (std::size_t p = 1; p < lijn.Punten.size(); ++p) {
                const SchemaPunt& van = lijn.Punten[p - 1];
                const SchemaPunt& naar = lijn.Punten[p];
                // Compared exactly: a piece that is only nearly straight is an error, and DoorVak
                // relies on this too.
                EXPECT_TRUE(van.X == naar.X || van.Y == naar.Y) << "link " << lijn.Schakel;
                // The boxes at the line's own ends are included, so the line has to leave and
                // arrive along the outside and may not cut across them.
                for (const SchemaVak& v : t.Vakken) {
                    EXPECT_FALSE(DoorVak(van, naar, v))
                        << "link " << lijn.Schakel << " through box " << v.Persoon;
                }
            }
        }
        // Looking up a link that was not drawn yields 0, so this finds missing lines as well as
        // lines drawn twice. A link of type 0 must have none.
        for (std::size_t i = 0; i < g.soorten.size(); ++i) {
            EXPECT_EQ(getekend[i], g.soorten[i] == 0 ? 0 : 1) << "link " << i;
        }

        // Each box holds its name, number and years, each text inside it.
        for (const SchemaVak& v : t.Vakken) {
            const SchemaPersoon& p = invoer.Personen[v.Persoon];
            const std::string verwacht[] = {p.Naam, "#" + p.Nummer,
                                            JarenTekst(p.Geboorte, p.Overlijden)};
            for (const std::string& tekst : verwacht) {
                // Happens for persons without known years, such as index 76 in the chains of 200
                // links, where both years are 0.
                if (tekst.empty()) {
                    continue;  // no years
                }
                // X is the middle of a text, hence half its width to either side. Name, number and
                // years are looked for by content, so their order in Teksten does not matter.
                const auto gevonden =
                    std::find_if(t.Teksten.begin(), t.Teksten.end(), [&](const SchemaTekst& s) {
                        return s.Tekst == tekst && s.Y > v.Y && s.Y < v.Y + v.Hoogte &&
                               s.X - maat.Breedte(s.Tekst, s.Stijl) / 2 >= v.X &&
                               s.X + maat.Breedte(s.Tekst, s.Stijl) / 2 <= v.X + v.Breedte;
                    });
                EXPECT_NE(gevonden, t.Teksten.end()) << tekst;
            }
        }
        ASSERT_FALSE(t.Teksten.empty());
        // The caption is the first text in the list, and Y grows downwards, so a smaller Y than
        // that of the highest box places it above the chart.
        EXPECT_EQ(t.Teksten.front().Tekst, invoer.Bijschrift);
        EXPECT_EQ(t.Teksten.front().Stijl, SchemaStijl::Bijschrift);
        EXPECT_LT(t.Teksten.front().Y,
                  std::min_element(t.Vakken.begin(), t.Vakken.end(),
                                   [](const SchemaVak& a, const SchemaVak& b) { return a.Y < b.Y; })
                      ->Y);
    }
}

// Long names and long captions make a larger chart, never smaller texts.
TEST(MaakSchema, TextsKeepTheirSizeAndTheCaptionWraps) {
    const GeschatteMaat maat;
    std::string zin;
    // Every word, the last included, is followed by one space. The check at the end joins the
    // lines in the same way, so the two strings can be compared whole.
    for (int i = 0; i < 60; ++i) {
        zin += "woord" + std::to_string(i) + " ";
    }
    SchemaInvoer lang = Keten({Kind, Ouder});
    // A name of 300 wide letters cannot fit an ordinary box; the box has to grow, and the chart
    // with it.
    lang.Personen[1].Naam = std::string(300, 'W');
    const SchemaTekening breed = MaakSchema(lang, maat);
    EXPECT_GE(breed.Vakken[1].Breedte, maat.Breedte(lang.Personen[1].Naam, SchemaStijl::Naam));
    EXPECT_GE(breed.Breedte, breed.Vakken[1].Breedte);

    // Uses a new chain with short names: the chart is then narrow and the caption has to wrap.
    const SchemaTekening t = MaakSchema(Keten({Kind, Ouder}, zin), maat);
    std::string terug;
    int regels = 0;
    for (const SchemaTekst& tekst : t.Teksten) {
        if (tekst.Stijl == SchemaStijl::Bijschrift) {
            ++regels;
            terug += tekst.Tekst + " ";
            EXPECT_LE(maat.Breedte(tekst.Tekst, tekst.Stijl), t.Breedte);
        }
    }
    EXPECT_GT(regels, 1);
    EXPECT_EQ(terug, zin);  // every word, in order, once
}

// Measures as the estimate does and counts the bytes it was given.
class TellendeMaat : public TekstMaat {
  public:
    // Only Breedte is overridden, so this stands for a measure without a way of its own to extend
    // a line.
    double Breedte(std::string_view tekst, SchemaStijl stijl) const override {
        gemeten += tekst.size();
        return GeschatteMaat().Breedte(tekst, stijl);
    }
    // Mutable because the measuring methods are const, yet have to add to the count.
    mutable std::size_t gemeten = 0;
};

class TellendeGeschatteMaat : public GeschatteMaat {
  public:
    // The qualified call runs the estimate's own code; an unqualified one would call this override
    // again without end.
    double Breedte(std::string_view tekst, SchemaStijl stijl) const override {
        gemeten += tekst.size();
        return GeschatteMaat::Breedte(tekst, stijl);
    }
    // Counts only the new piece, not the line so far. What is known of the line travels in stand,
    // which the caller keeps between calls.
    double Verleng(double& stand, std::string_view stuk, SchemaStijl stijl) const override {
        gemeten += stuk.size();
        return GeschatteMaat::Verleng(stand, stuk, stijl);
    }
    mutable std::size_t gemeten = 0;
};

// A caption of many words over a chart as wide as a long name: one line holds thousands of
// words, yet wrapping measures each word a few times only, not the line again for every word;
// with a measure that only measures whole texts too. The lines are the same either way.
TEST(MaakSchema, ALongCaptionIsMeasuredInProportionToItsLength) {
    SchemaInvoer invoer = Keten({Kind, Partner});
    // Makes the chart so wide that thousands of caption words go on one line, the case in which
    // measuring the line again for each word would cost most.
    invoer.Personen[1].Naam = std::string(40000, 'W');
    for (int i = 0; i < 20000; ++i) {
        // Every seventh gap is three spaces wide, so the wrapping also meets runs of spaces.
        invoer.Bijschrift += "een" + std::to_string(i % 10) + (i % 7 ? " " : "   ");
    }
    // The caption is 20000 words of 4 bytes with 105716 bytes in all, spaces included, and the
    // name adds 40000: 145716 together. The limit of four times that is 582864 bytes, which
    // measuring whole lines again for each word would far exceed.
    const std::size_t teksten = invoer.Bijschrift.size() + invoer.Personen[1].Naam.size();
    TellendeGeschatteMaat geschat;
    TellendeMaat heel;
    const SchemaTekening a = MaakSchema(invoer, geschat);
    const SchemaTekening b = MaakSchema(invoer, heel);
    for (const std::size_t gemeten : {geschat.gemeten, heel.gemeten}) {
        EXPECT_LT(gemeten, 4 * teksten);
    }
    std::vector<std::string> regelsA, regelsB;
    for (const SchemaTekst& t : a.Teksten) {
        if (t.Stijl == SchemaStijl::Bijschrift) {
            regelsA.push_back(t.Tekst);
            EXPECT_LE(GeschatteMaat().Breedte(t.Tekst, t.Stijl), a.Breedte);
        }
    }
    for (const SchemaTekst& t : b.Teksten) {
        if (t.Stijl == SchemaStijl::Bijschrift) {
            regelsB.push_back(t.Tekst);
        }
    }
    // Shows that the caption did wrap; with one line the comparison below would prove little.
    EXPECT_GT(regelsA.size(), 1u);
    EXPECT_EQ(regelsA, regelsB);
}

// The estimate's growing line is exactly its whole line's width, bit for bit, whatever bytes
// meet at the joins: the tool's chart wraps as it did when each line was measured whole.
TEST(GeschatteMaat, AGrowingLineIsExactlyTheWholeLine) {
    const GeschatteMaat maat;
    // The second row cuts characters of several bytes apart and puts spaces between the pieces, so
    // lead bytes and continuation bytes stand alone at the joins.
    const std::vector<std::vector<std::string>> gevallen = {
        {"Jansen,", " ", "Piet", " ", "is", " ", "de", " ", "broer"},
        {"\xc3", " ", "\xa9\xe6\x9d", " ", "\xb1\xf0", " ", "\x80x"},
        {"0.3", " ", "ffi", " ", "WWW", " ", "\xe6\x9d\xb1\xe6\x9d\xb1", " ", "lll"},
    };
    for (const auto& stukken : gevallen) {
        for (const SchemaStijl stijl : {SchemaStijl::Bijschrift, SchemaStijl::Naam}) {
            // Starts again at 0 for each style, since the state belongs to one line in one style.
            double stand = 0;
            std::string heel;
            for (const std::string& stuk : stukken) {
                heel += stuk;
                // EXPECT_EQ compares the doubles exactly. EXPECT_DOUBLE_EQ would let through the
                // small rounding differences that this test must rule out.
                EXPECT_EQ(maat.Verleng(stand, stuk, stijl), maat.Breedte(heel, stijl)) << heel;
            }
        }
    }
}

// A name set off from the caption's words and broken over lines is set off on each of them:
// no line is left with an isolate open.
TEST(MaakSchema, ACaptionLineLeavesNoIsolateOpen) {
    // Unicode direction marks: U+2068 opens an isolate, U+2069 closes it, and U+202E forces the
    // text after it to run from right to left.
    const std::string fsi = "\u2068", pdi = "\u2069", rlo = "\u202E";
    std::string naam;
    for (int i = 0; i < 40; ++i) {
        naam += "Naam" + std::to_string(i) + " ";
    }
    // The override stands inside the isolate and is not closed by a mark of its own; the closing
    // U+2069 ends it as well, so the words after the name are not turned round.
    const std::string zin = fsi + naam + rlo + pdi + " is de oom van Piet.";
    const SchemaTekening t = MaakSchema(Keten({Kind, Ouder}, zin), GeschatteMaat());
    const auto aantal = [](const std::string& tekst, const std::string& teken) {
        int n = 0;
        for (auto i = tekst.find(teken); i != std::string::npos; i = tekst.find(teken, i + 1)) {
            ++n;
        }
        return n;
    };
    std::vector<std::string> regels;
    for (const SchemaTekst& tekst : t.Teksten) {
        if (tekst.Stijl == SchemaStijl::Bijschrift) {
            regels.push_back(tekst.Tekst);
            // A line starts either within the name, and then with a reopened isolate, or with the
            // plain words after it.
            EXPECT_TRUE(tekst.Tekst.starts_with(fsi) || tekst.Tekst.starts_with("is "))
                << tekst.Tekst;
            // Equal counts on each line, not just over the whole caption: lines are drawn as
            // separate texts, so a mark on one cannot close an isolate on another.
            EXPECT_EQ(aantal(tekst.Tekst, fsi), aantal(tekst.Tekst, pdi)) << tekst.Tekst;
        }
    }
    // More than two lines are needed for the second one to lie wholly within the long name; it
    // also guards the index below.
    ASSERT_GT(regels.size(), 2u);
    EXPECT_TRUE(regels[1].starts_with(fsi + "Naam")) << regels[1];
}

// A year of 0 means unknown. Both years are joined by an en dash, a lone birth gets a star and a
// lone death a dagger.
TEST(JarenTekst, BothEitherOrNone) {
    EXPECT_EQ(JarenTekst(1890, 1950), "1890\u20131950");
    EXPECT_EQ(JarenTekst(1890, 0), "* 1890");
    EXPECT_EQ(JarenTekst(0, 1950), "\u2020 1950");
    EXPECT_EQ(JarenTekst(0, 0), "");
}

TEST(GeschatteMaat, WiderForMoreAndWiderCharactersAndForBold) {
    const GeschatteMaat maat;
    EXPECT_EQ(maat.Breedte("", SchemaStijl::Naam), 0);
    EXPECT_LT(maat.Breedte("iii", SchemaStijl::Gegevens),
              maat.Breedte("WWW", SchemaStijl::Gegevens));
    // The same text in two styles: names are bold, and so wider than the other data.
    EXPECT_LT(maat.Breedte("Jan", SchemaStijl::Gegevens), maat.Breedte("Jan", SchemaStijl::Naam));
    // A character of several bytes is one character.
    EXPECT_LT(maat.Breedte("\xc3\xa9", SchemaStijl::Gegevens),
              maat.Breedte("ee", SchemaStijl::Gegevens));
    EXPECT_GT(maat.Breedte("\xe6\x9d\xb1", SchemaStijl::Gegevens),
              maat.Breedte("e", SchemaStijl::Gegevens));
}

// A small XML reader, strict where a writer could go wrong: names, quoted attributes, the five
// entities, no markup characters in text, every element closed in order, well-formed UTF-8 of
// allowed characters. Gives the texts of the elements named `tekstElement`, entities resolved,
// or an error.
struct XmlUitkomst {
    // Empty when the document was accepted. After an error the two lists keep what was gathered up
    // to that point.
    std::string Fout;
    std::vector<std::string> Teksten;
    // Every element in the order its tag opens, including those closed with "/>".
    std::vector<std::string> Elementen;
};

// Works in two passes: first all bytes are checked as UTF-8, then the tags are read from front to
// back with the open elements on a stack. The lambdas share the position i with the main loop.
// Text is gathered from the last opening tag onwards, so in <a>p<b>q</b>r</a> the text of a is
// "qr"; it is complete only for elements without children.
XmlUitkomst LeesXml(std::string_view xml, std::string_view tekstElement) {
    XmlUitkomst uit;
    std::vector<std::string> open;
    std::string tekst;
    std::size_t i = 0;
    // Reports the current i, so a caller that found the error elsewhere sets i first, as the UTF-8
    // pass does with k.
    const auto fout = [&](std::string reden) {
        uit.Fout = reden + " at " + std::to_string(i);
        return uit;
    };
    const auto naamTeken = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == ':' || c == '_';
    };
    // Expects i at the ampersand. On success it adds the character and moves i past the semicolon;
    // on failure i stays put, so the error points at the entity. Numeric references such as &#233;
    // are refused too.
    const auto leesEntiteit = [&](std::string& naar) -> bool {
        static const std::pair<std::string_view, char> entiteiten[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (const auto& [naam, teken] : entiteiten) {
            if (xml.substr(i).starts_with(naam)) {
                naar += teken;
                i += naam.size();
                return true;
            }
        }
        return false;
    };
    // Well-formed UTF-8 of characters XML allows.
    for (std::size_t k = 0; k < xml.size();) {
        const auto b = static_cast<unsigned char>(xml[k]);
        // The lead byte gives the length. Zero marks bytes that cannot start a character:
        // continuation bytes 0x80 to 0xBF, then 0xC0 and 0xC1, and 0xF5 and up.
        std::size_t n = b < 0x80                ? 1
                        : b >= 0xC2 && b < 0xE0 ? 2
                        : b >= 0xE0 && b < 0xF0 ? 3
                        : b >= 0xF0 && b < 0xF5 ? 4
                                                : 0;
        if (n == 0 || k + n > xml.size()) {
            i = k;
            return fout("no UTF-8");
        }
        // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For C3 A9 this gives 3, and the loop below makes it (3 << 6) | 0x29 = 0xE9.
        char32_t c = n == 1 ? b : b & (0x3F >> (n - 1));
        for (std::size_t j = 1; j < n; ++j) {
            const auto v = static_cast<unsigned char>(xml[k + j]);
            if ((v & 0xC0) != 0x80) {
                i = k;
                return fout("no UTF-8");
            }
            c = (c << 6) | (v & 0x3F);
        }
        // Refuses control characters other than tab, line feed and carriage return, and also
        // surrogates: ED A0 80 has the shape of a three-byte character but decodes to 0xD800.
        if ((c < 0x20 && c != 0x9 && c != 0xA && c != 0xD) || (c >= 0xD800 && c <= 0xDFFF) ||
            c == 0xFFFE || c == 0xFFFF) {
            i = k;
            return fout("character not allowed");
        }
        k += n;
    }
    if (!xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) {
        return fout("no declaration");
    }
    // The search cannot fail, as the declaration just checked contains "?>".
    i = xml.find("?>") + 2;
    while (i < xml.size()) {
        if (xml[i] == '<') {
            ++i;
            const bool sluit = i < xml.size() && xml[i] == '/';
            i += sluit ? 1 : 0;
            std::string naam;
            while (i < xml.size() && naamTeken(xml[i])) {
                naam += xml[i++];
            }
            if (naam.empty()) {
                return fout("no element name");
            }
            if (sluit) {
                // The name has to be that of the innermost open element, with ">" right after it.
                // The empty stack is tested first because back() on it is undefined.
                if (open.empty() || open.back() != naam || i >= xml.size() || xml[i] != '>') {
                    return fout("closing " + naam + " out of order");
                }
                if (naam == tekstElement) {
                    uit.Teksten.push_back(tekst);
                }
                open.pop_back();
                ++i;
                continue;
            }
            uit.Elementen.push_back(naam);
            while (true) {
                while (i < xml.size() && (xml[i] == ' ' || xml[i] == '\n')) {
                    ++i;
                }
                if (i >= xml.size()) {
                    return fout("unclosed tag");
                }
                // Such an element is not put on the stack and adds nothing to Teksten, even if it
                // bears the name asked for.
                if (xml.substr(i).starts_with("/>")) {
                    i += 2;
                    break;
                }
                if (xml[i] == '>') {
                    ++i;
                    open.push_back(naam);
                    tekst.clear();
                    break;
                }
                std::string attribuut;
                while (i < xml.size() && naamTeken(xml[i])) {
                    attribuut += xml[i++];
                }
                // Stricter than XML, which also allows single quotes and spaces round the equals
                // sign.
                if (attribuut.empty() || xml.substr(i, 2) != "=\"") {
                    return fout("bad attribute in " + naam);
                }
                i += 2;
                std::string waarde;
                while (i < xml.size() && xml[i] != '"') {
                    if (xml[i] == '<') {
                        return fout("< in attribute");
                    }
                    if (xml[i] == '&') {
                        if (!leesEntiteit(waarde)) {
                            return fout("bad entity");
                        }
                        // The entity has already moved i, so the step at the end of the loop must
                        // be skipped or a character would be lost.
                        continue;
                    }
                    waarde += xml[i++];
                }
                // Steps over the closing quote. If the value was never closed, i is now past the
                // end and the next round reports an unclosed tag.
                ++i;
                // Not a matter of well-formed XML but of what the chart may contain: no links, and
                // no attributes starting with "on", the form of event handlers.
                if (attribuut == "href" || attribuut == "xlink:href" ||
                    attribuut.starts_with("on")) {
                    return fout("reference or script attribute " + attribuut);
                }
            }
        } else if (xml[i] == '&') {
            if (!leesEntiteit(tekst)) {
                return fout("bad entity");
            }
        } else if (xml[i] == '>') {
            // XML forbids a bare ">" in text only after "]]"; here it is refused everywhere, so
            // the writer has to escape it each time.
            return fout("> in text");
        } else {
            // Before and after the root element only line breaks are accepted.
            if (open.empty() && xml[i] != '\n') {
                return fout("text outside the root");
            }
            tekst += xml[i++];
        }
    }
    if (!open.empty()) {
        return fout(open.back() + " not closed");
    }
    return uit;
}

TEST(LeesXml, RefusesWhatIsNotWellFormed) {
    const std::string kop = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // A good document with the same declaration is read first, so the refusals below are due to
    // the bodies and not to the heading.
    EXPECT_EQ(LeesXml(kop + "<a><b>x</b></a>\n", "b").Fout, "");
    const char* fouten[] = {"<a><b>x</a></b>", "<a>x & y</a>", "<a>x < y</a>", "<a b=x/>",
                            "<a>\x01</a>",     "<a>\xff</a>",  "<a>",          "<a b=\"<\"/>"};
    for (const char* f : fouten) {
        // In "<a>x < y</a>", for example, the second "<" is followed by a space and fails as a tag
        // without a name.
        EXPECT_NE(LeesXml(kop + f, "a").Fout, "") << f;
    }
}

TEST(SchemaAlsSvg, EveryNameEscapedAndTheDocumentWellFormed) {
    const std::string namen[] = {
        "Jansen, <Jan>",       "Smit & Zn",
        "\"Piet\" 'de Grote'", "tab\there",
        "bel\x07\x01",         "\xc3\xa9\xc3\xa9n",
        "Jos\xe9 \x80",        "surrogaat \xed\xa0\x80",
        "\xef\xbf\xbe",        "]]>",
        "\x01\xe9\x81",
    };
    // Pairs with the names above by position. Valid UTF-8 stays as it is, a tab becomes a space,
    // and characters XML forbids become U+FFFD. Bytes that are not UTF-8 come out as their
    // Windows-1252 characters: E9 as é and 80 as the euro sign, while 81, which has none there,
    // becomes U+FFFD.
    const std::string verwacht[] = {
        "Jansen, <Jan>",
        "Smit & Zn",
        "\"Piet\" 'de Grote'",
        "tab here",
        "bel\xef\xbf\xbd\xef\xbf\xbd",
        "\xc3\xa9\xc3\xa9n",
        "Jos\xc3\xa9 \xe2\x82\xac",
        "surrogaat \xc3\xad\xc2\xa0\xe2\x82\xac",
        "\xef\xbf\xbd",
        "]]>",
        "\xef\xbf\xbd\xc3\xa9\xef\xbf\xbd",
    };
    SchemaInvoer invoer;
    for (const std::string& naam : namen) {
        invoer.Personen.push_back({naam, "7", 1890, 1950});
    }
    // Ten links for the eleven names, in a mix that draws both single and double lines.
    invoer.Soorten = {Kind, Partner, Ouder, Kind, Kind, Ouder, Partner, Ouder, Kind, Partner};
    invoer.Bijschrift = "A & B <zijn> \"verwant\"";
    const std::string svg = SchemaAlsSvg(MaakSchema(invoer, GeschatteMaat()));

    const XmlUitkomst xml = LeesXml(svg, "text");
    ASSERT_EQ(xml.Fout, "") << svg;
    for (const std::string& naam : verwacht) {
        EXPECT_NE(std::find(xml.Teksten.begin(), xml.Teksten.end(), naam), xml.Teksten.end())
            << naam;
    }
    // Found whole in one text element, so this caption was not wrapped.
    EXPECT_NE(std::find(xml.Teksten.begin(), xml.Teksten.end(), invoer.Bijschrift),
              xml.Teksten.end());
    // Plain SVG: only these elements, nothing that runs or fetches.
    for (const std::string& element : xml.Elementen) {
        EXPECT_TRUE(element == "svg" || element == "title" || element == "rect" || element == "g" ||
                    element == "line" || element == "polyline" || element == "text")
            << element;
    }
    EXPECT_EQ(svg.find("script"), std::string::npos);
    EXPECT_EQ(std::count(svg.begin(), svg.end(), '\0'), 0);
    EXPECT_NE(svg.find("version=\"1.1\""), std::string::npos);
    // Searched in the raw SVG because here the escaping itself is checked; the reader above gives
    // texts with their entities resolved.
    EXPECT_NE(svg.find("<title>A &amp; B &lt;zijn&gt; &quot;verwant&quot;</title>"),
              std::string::npos);
}

// Numbers are written the same whatever the user's locale (the window sets the user's): a
// point, never a comma.
TEST(SchemaAlsSvg, NumbersWithAPointInADutchLocale) {
    // Copied into a string, because the text setlocale points to may be overwritten by the next
    // call.
    const std::string vorige = std::setlocale(LC_ALL, nullptr);
    // The locale's name as POSIX systems and as Windows' runtime spell it.
    const char* namen[] = {"nl_NL.UTF-8", "nl_NL.utf8", "Dutch_Netherlands.1252", "nl-NL"};
    // The search also does the setting: none_of stops at the first name setlocale accepts, and
    // that locale is then in force. If all are refused the locale is unchanged, so the skip has
    // nothing to restore.
    if (std::none_of(std::begin(namen), std::end(namen),
                     [](const char* naam) { return std::setlocale(LC_ALL, naam) != nullptr; })) {
        GTEST_SKIP() << "no Dutch locale on this machine";
    }
    const std::string svg = SchemaAlsSvg(MaakSchema(Keten({Partner}), GeschatteMaat()));
    // Put back before the checks, so that the Dutch locale reaches no further than the writing of
    // the SVG.
    std::setlocale(LC_ALL, vorige.c_str());
    // The width 1.5 has a fraction, so its decimal sign shows; a whole number would look the same
    // in any locale.
    EXPECT_NE(svg.find("stroke-width=\"1.5\""), std::string::npos);
    EXPECT_EQ(svg.find("stroke-width=\"1,5\""), std::string::npos);
}

// On paper: the design at the printer's resolution, narrowed to the page's width; a tall chart
// over as many pages as it needs, each starting where the one before ended.
TEST(VerdeelOverPaginas, ScaleAndPages) {
    // The scale is dpi / 96, so 600 / 96 = 6.25, unless the chart is then too wide: 1536 * 6.25 =
    // 9600 exceeds 4800, which leaves 4800 / 1536 = 3.125. At 6.25 a page holds 6600 / 6.25 = 1056
    // design units, so a height of 2113 takes pages at 0, 1056 and 2112, the last for one unit. An
    // empty chart still gets one page.
    const struct {
        const char* naam;
        double breedte, hoogte;                   // the chart, design units
        double paginaBreedte, paginaHoogte, dpi;  // the page, printer pixels
        double schaal;
        std::vector<double> boven;
    } gevallen[] = {
        {"fits one page", 500, 300, 4800, 6600, 600, 6.25, {0}},
        {"wider than the page", 1536, 300, 4800, 6600, 600, 3.125, {0}},
        {"taller than a page", 500, 2000, 4800, 6600, 600, 6.25, {0, 1056}},
        {"three pages", 500, 2113, 4800, 6600, 600, 6.25, {0, 1056, 2112}},
        {"exactly one page tall", 500, 1056, 4800, 6600, 600, 6.25, {0}},
        {"a screen's resolution", 800, 500, 800, 600, 96, 1, {0}},
        {"an empty chart", 0, 0, 4800, 6600, 600, 6.25, {0}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Only the size is filled in: the division into pages is tested without boxes or texts.
        SchemaTekening t;
        t.Breedte = g.breedte;
        t.Hoogte = g.hoogte;
        const SchemaAfdruk afdruk = VerdeelOverPaginas(t, g.paginaBreedte, g.paginaHoogte, g.dpi);
        EXPECT_DOUBLE_EQ(afdruk.Schaal, g.schaal);
        const std::vector<double>& verwacht = g.boven;
        ASSERT_EQ(afdruk.Boven.size(), verwacht.size());
        for (std::size_t p = 0; p < verwacht.size(); ++p) {
            EXPECT_DOUBLE_EQ(afdruk.Boven[p], verwacht[p]);
        }
        // The pages cover the chart, and no page stands beyond its end.
        EXPECT_GE(afdruk.Boven.back() + afdruk.PaginaHoogte, g.hoogte);
        // With heights in whole units the last page must show at least one: for 2113 it may start
        // at 2112 at most. The maximum with 0 is for the empty chart, where hoogte - 1 is
        // negative.
        EXPECT_LE(afdruk.Boven.back(), std::max(0.0, g.hoogte - 1));
        // The width fits the page.
        EXPECT_LE(g.breedte * afdruk.Schaal, g.paginaBreedte + 1e-9);
    }
}

}  // namespace
}  // namespace verwantis

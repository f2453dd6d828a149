// SPDX-License-Identifier: GPL-3.0-or-later
// A relation drawn as a chart: the chain's persons as boxes, one row per generation, and its
// links as lines, laid out once in design units for every painter (the windows, SVG).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "genealogy/Namen.h"
#include "genealogy/PersoonsNummers.h"
#include "search/Verslag.h"

namespace verwantis {

// A design unit is a pixel at 96 dots per inch; a painter scales it to its device.

// The colours every painter uses, as 0xRRGGBB.
inline constexpr std::uint32_t SchemaAchtergrond = 0xFFFFFF;
inline constexpr std::uint32_t SchemaVakVulling = 0xF2F6FB;
inline constexpr std::uint32_t SchemaVakRand = 0x4A6FA5;
inline constexpr std::uint32_t SchemaGekozenVulling = 0xFFF1C2;
inline constexpr std::uint32_t SchemaGekozenRand = 0x8A6500;
inline constexpr std::uint32_t SchemaLijnKleur = 0x333333;
inline constexpr std::uint32_t SchemaTekstKleur = 0x000000;
// Pen widths in design units, and the distance between the two lines of a partner link.
inline constexpr double SchemaVakPen = 1.2;
inline constexpr double SchemaGekozenPen = 2.5;
inline constexpr double SchemaLijnPen = 1.5;
inline constexpr double SchemaDubbeleAfstand = 4;

// The three kinds of text a chart holds, each with its own size and weight.
enum class SchemaStijl : std::uint8_t {
    Naam,       // the display name, bold
    Gegevens,   // "#number" and the years
    Bijschrift  // the relation's sentence above the chart
};

// The font size of a style in design units, and whether it is bold.
double StijlGrootte(SchemaStijl stijl);
bool StijlVet(SchemaStijl stijl);

// How wide a text is in a style, in design units: each painter answers with its own fonts so
// the boxes fit what it draws. Texts are UTF-8.
class TekstMaat {
  public:
    virtual ~TekstMaat() = default;
    virtual double Breedte(std::string_view tekst, SchemaStijl stijl) const = 0;
    // The width of a line that grows piece by piece, each piece measured once, so that wrapping
    // a long text costs its length and not its length times its words: `stand` is zero for a new
    // line and the measure's own between calls; the answer is the width of the pieces so far.
    // This one adds each piece's own width, which a font that kerns across the joins misses by
    // a little; the wrapped lines are measured whole afterwards.
    virtual double Verleng(double& stand, std::string_view stuk, SchemaStijl stijl) const {
        stand += Breedte(stuk, stijl);
        return stand;
    }
};

// An estimate from the characters alone, for writers without fonts (SVG) and for tests: wide
// enough for a common sans-serif font at the style's size.
class GeschatteMaat : public TekstMaat {
  public:
    double Breedte(std::string_view tekst, SchemaStijl stijl) const override;
    // Exactly the width of the whole line: `stand` keeps the sum of the characters so far.
    double Verleng(double& stand, std::string_view stuk, SchemaStijl stijl) const override;
};

// One person of the chain as the chart shows it.
struct SchemaPersoon {
    std::string Naam;           // display name
    std::string Nummer;         // the file's number, shown as "#" and these digits
    std::int16_t Geboorte = 0;  // years, 0 where unknown
    std::int16_t Overlijden = 0;
};

// What a chart is made of: the persons from VanPersoon to MetPersoon and, between each person
// and the next, how the first stands to the second (Ouder, Partner, Kind as in a Schakel; 0 for
// two persons no chain joins, drawn side by side without a line). `Soorten` holds one fewer
// than `Personen`.
struct SchemaInvoer {
    std::vector<SchemaPersoon> Personen;
    std::vector<std::int32_t> Soorten;
    std::string Bijschrift;
};

// How a name's bytes are shown; without one they stay as they are.
using SchemaWeergave = std::function<std::string(std::string_view)>;

// The chart's input from a report's chain (as VerslagKeten took it), the name tables and the
// file's numbers; with nothing found, the two persons unjoined. `bijschrift` is shown above.
// The names and the caption pass through `weergave`.
SchemaInvoer MaakSchemaInvoer(const NaamTabellen& namen, const PersoonsNummers& nummers,
                              std::int32_t vanPersoon, std::int32_t metPersoon, bool gevonden,
                              const std::vector<Schakel>& keten, std::string bijschrift,
                              const SchemaWeergave& weergave = {});

// The years as a box shows them: "1890–1950", "* 1890", "† 1950", or nothing.
std::string JarenTekst(std::int16_t geboorte, std::int16_t overlijden);

struct SchemaPunt {
    double X, Y;
};

struct SchemaVak {
    double X, Y, Breedte, Hoogte;  // top-left corner and size
    std::size_t Persoon;           // index in SchemaInvoer::Personen
    int Rij, Kolom;                // the generation's row from the top, the column from the left
    bool Gekozen;                  // one of the two persons the relation is about
};

// A link: a path of straight pieces from the first person's box to the next one's; a partner
// link is one horizontal piece drawn as a double line.
struct SchemaLijn {
    std::vector<SchemaPunt> Punten;
    std::size_t Schakel;  // the link's index: between Personen[Schakel] and [Schakel + 1]
    bool Dubbel;
};

// A text centred on X with its baseline at Y.
struct SchemaTekst {
    double X, Y;
    std::string Tekst;
    SchemaStijl Stijl;
    double Breedte;  // as the layout's measure gave it
};

struct SchemaTekening {
    double Breedte = 0, Hoogte = 0;
    std::vector<SchemaVak> Vakken;  // in the chain's order
    std::vector<SchemaLijn> Lijnen;
    std::vector<SchemaTekst> Teksten;
};

// Lays the chain out. The generation of each person follows the links (a parent one row above
// its child, partners on one row), the top row being the highest generation reached. Every box
// stands in a column of its own row: a column holds a run of the chain that goes one way only,
// so a turn, a partner and unjoined persons start a new column to the right; no two boxes
// overlap and no line crosses a box. Texts keep their size however long the chain: a long
// chain makes a larger chart, which a window scrolls. The caption is wrapped to the chart's
// width (at least a readable line's).
SchemaTekening MaakSchema(const SchemaInvoer& invoer, const TekstMaat& maat);

// The chart on paper: the design at the printer's resolution (a unit is 1/96 inch), narrowed to
// the page's width where it is wider; a chart taller than a page goes on as many pages as it
// needs, each the next stretch of the design from its top.
struct SchemaAfdruk {
    double Schaal = 1;          // printer pixels per design unit
    double PaginaHoogte = 0;    // the design units one page holds, top to bottom
    std::vector<double> Boven;  // each page's top, in design units; at least one page
};
// The page's printable size in printer pixels and the printer's pixels per inch.
SchemaAfdruk VerdeelOverPaginas(const SchemaTekening& tekening, double paginaBreedte,
                                double paginaHoogte, double dpi);

}  // namespace verwantis

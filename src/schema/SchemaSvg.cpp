// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG painter: one element per box, line and text, numbers written without the locale.
#include "schema/SchemaSvg.h"

#include <charconv>
#include <cstdint>

#include "genealogy/TekstWeergave.h"

namespace verwantis {

namespace {

// Writes a finished drawing as an SVG document by appending to one string. SchemaAlsSvg puts down
// the head and title, then the background, links, boxes and texts in that order, because SVG
// paints later elements over earlier ones. Coordinates go through Getal and colours through Kleur.
// Texts go through XmlTekst, which decodes them, replaces what XML does not allow and encodes the
// rest again one code point at a time, 0x20AC becoming E2 82 AC. That encoder does no checking of
// its own and relies on XmlTekst for valid code points.
void VoegToe(std::string& uit, char32_t c) {
    if (c < 0x80) {
        uit += static_cast<char>(c);
    } else if (c < 0x800) {
        uit += static_cast<char>(0xC0 | (c >> 6));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        uit += static_cast<char>(0xE0 | (c >> 12));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        uit += static_cast<char>(0xF0 | (c >> 18));
        uit += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A code point XML 1.0 allows in a document, less the controls it discourages (DEL and C1,
// which Windows-1252's five unassigned bytes become).
bool XmlToegestaan(char32_t c) {
    // The gaps between the ranges leave out the surrogates 0xD800 to 0xDFFF and also 0xFFFE and
    // 0xFFFF. Tab and line ends pass here, but XmlTekst has made them blanks before it asks.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0x7F) ||
           (c >= 0xA0 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The well-formed UTF-8 sequence at `i`, its length, or 0 when there is none.
std::size_t Utf8Lengte(std::string_view t, std::size_t i, char32_t& teken) {
    const auto b = static_cast<unsigned char>(t[i]);
    if (b < 0x80) {
        teken = b;
        return 1;
    }
    std::size_t lengte;
    char32_t minimum;
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes from 0xF5 up lie beyond 0x10FFFF,
    // so neither counts as a lead byte.
    if (b >= 0xC2 && b < 0xE0) {
        lengte = 2, minimum = 0x80, teken = b & 0x1F;
    } else if (b >= 0xE0 && b < 0xF0) {
        lengte = 3, minimum = 0x800, teken = b & 0x0F;
    } else if (b >= 0xF0 && b < 0xF5) {
        lengte = 4, minimum = 0x10000, teken = b & 0x07;
    } else {
        return 0;
    }
    if (i + lengte > t.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < lengte; ++k) {
        const auto c = static_cast<unsigned char>(t[i + k]);
        if ((c & 0xC0) != 0x80) {
            return 0;
        }
        teken = (teken << 6) | (c & 0x3F);
    }
    // The minimum rejects overlong forms: E0 80 AF decodes to 0x2F, below 0x800, and gives 0.
    // `teken` may then hold a partial value, which the caller must replace.
    if (teken < minimum || teken > 0x10FFFF || (teken >= 0xD800 && teken <= 0xDFFF)) {
        return 0;
    }
    return lengte;
}

void Getal(std::string& uit, double waarde) {
    char buffer[32];
    // to_chars writes a point as the decimal sign in any locale, which SVG requires. One decimal
    // is kept and a zero one dropped: 14.34 becomes "14.3" and 61 stays "61".
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, waarde, std::chars_format::fixed, 1);
    std::string_view getal(buffer, static_cast<std::size_t>(r.ptr - buffer));
    if (getal.ends_with(".0")) {
        getal.remove_suffix(2);
    }
    uit += getal;
}

void Kleur(std::string& uit, std::uint32_t rgb) {
    static constexpr char Hex[] = "0123456789abcdef";
    uit += '#';
    // Six digits from the highest down, so bits above the lower 24 are ignored: 0xF2F6FB gives
    // #f2f6fb.
    for (int schuif = 20; schuif >= 0; schuif -= 4) {
        uit += Hex[(rgb >> schuif) & 0xF];
    }
}

void Attribuut(std::string& uit, std::string_view naam, double waarde) {
    // The leading blank lets calls follow a tag name or one another directly. The name is written
    // unescaped, so it must be a plain attribute name.
    uit += ' ';
    uit += naam;
    uit += "=\"";
    Getal(uit, waarde);
    uit += '"';
}

void Lijn(std::string& uit, double x1, double y1, double x2, double y2) {
    uit += "<line";
    Attribuut(uit, "x1", x1);
    Attribuut(uit, "y1", y1);
    Attribuut(uit, "x2", x2);
    Attribuut(uit, "y2", y2);
    uit += "/>\n";
}

}  // namespace

std::string XmlTekst(std::string_view bytes) {
    // A file's 8-bit text as the windows show it (UTF-8 where it is, else Windows-1252).
    const std::string tekst = WeergaveUtf8(bytes);
    std::string uit;
    uit.reserve(tekst.size());
    for (std::size_t i = 0; i < tekst.size();) {
        char32_t teken = 0;
        std::size_t lengte = Utf8Lengte(tekst, i, teken);
        if (lengte == 0) {
            teken = 0xFFFD;  // cannot be after the decoding above; never a step of none
            lengte = 1;
        }
        // Both kinds of quote are escaped too, so the result fits in an attribute as well as
        // between tags.
        switch (teken) {
            case '&':
                uit += "&amp;";
                break;
            case '<':
                uit += "&lt;";
                break;
            case '>':
                uit += "&gt;";
                break;
            case '"':
                uit += "&quot;";
                break;
            case '\'':
                uit += "&apos;";
                break;
            case '\t':
            case '\n':
            case '\r':
                // Folded into a blank by any reader; a blank says so plainly.
                uit += ' ';
                break;
            default:
                // A single forbidden character would make the whole document ill-formed, so U+FFFD
                // takes its place.
                VoegToe(uit, XmlToegestaan(teken) ? teken : 0xFFFD);
        }
        i += lengte;
    }
    return uit;
}

std::string SchemaAlsSvg(const SchemaTekening& tekening) {
    std::string uit;
    uit.reserve(256 + tekening.Vakken.size() * 600);
    uit += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    uit += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    Attribuut(uit, "width", tekening.Breedte);
    Attribuut(uit, "height", tekening.Hoogte);
    uit += " viewBox=\"0 0 ";
    Getal(uit, tekening.Breedte);
    uit += ' ';
    Getal(uit, tekening.Hoogte);
    uit += "\">\n";
    // The caption's lines are its first texts; together they are the document's title.
    std::string titel;
    // Relies on MaakSchema adding the caption's lines before the boxes' texts. The blank put back
    // between lines is the one the wrapping dropped.
    for (const SchemaTekst& tekst : tekening.Teksten) {
        if (tekst.Stijl != SchemaStijl::Bijschrift) {
            break;
        }
        if (!titel.empty()) {
            titel += ' ';
        }
        titel += tekst.Tekst;
    }
    uit += "<title>" + XmlTekst(titel.empty() ? "Verwantis" : titel) + "</title>\n";
    uit += "<rect width=\"100%\" height=\"100%\" fill=\"";
    Kleur(uit, SchemaAchtergrond);
    uit += "\"/>\n";

    // SVG fills shapes black by default, so without fill="none" a bent link would show as a filled
    // area.
    uit += "<g fill=\"none\" stroke=\"";
    Kleur(uit, SchemaLijnKleur);
    uit += '"';
    Attribuut(uit, "stroke-width", SchemaLijnPen);
    uit += ">\n";
    for (const SchemaLijn& lijn : tekening.Lijnen) {
        if (lijn.Dubbel && lijn.Punten.size() == 2) {
            const SchemaPunt& a = lijn.Punten[0];
            const SchemaPunt& b = lijn.Punten[1];
            // Moving the ends up and down is enough because a partner link is horizontal: one at Y
            // 100 is drawn at 98 and 102.
            const double d = SchemaDubbeleAfstand / 2;
            Lijn(uit, a.X, a.Y - d, b.X, b.Y - d);
            Lijn(uit, a.X, a.Y + d, b.X, b.Y + d);
            continue;
        }
        uit += "<polyline points=\"";
        for (std::size_t p = 0; p < lijn.Punten.size(); ++p) {
            if (p > 0) {
                uit += ' ';
            }
            Getal(uit, lijn.Punten[p].X);
            uit += ',';
            Getal(uit, lijn.Punten[p].Y);
        }
        uit += "\"/>\n";
    }
    uit += "</g>\n";

    for (const SchemaVak& vak : tekening.Vakken) {
        uit += "<rect";
        Attribuut(uit, "x", vak.X);
        Attribuut(uit, "y", vak.Y);
        Attribuut(uit, "width", vak.Breedte);
        Attribuut(uit, "height", vak.Hoogte);
        // SVG takes the missing ry from rx, so the corners are round in both directions.
        Attribuut(uit, "rx", 4);
        uit += " fill=\"";
        Kleur(uit, vak.Gekozen ? SchemaGekozenVulling : SchemaVakVulling);
        uit += "\" stroke=\"";
        Kleur(uit, vak.Gekozen ? SchemaGekozenRand : SchemaVakRand);
        uit += '"';
        Attribuut(uit, "stroke-width", vak.Gekozen ? SchemaGekozenPen : SchemaVakPen);
        uit += "/>\n";
    }

    // With the anchor in the middle, x is the text's centre and y its baseline, just as
    // SchemaTekst stores them, so the values are written unchanged.
    uit +=
        "<g font-family=\"'Liberation Sans', Arial, Helvetica, sans-serif\" "
        "text-anchor=\"middle\" fill=\"";
    Kleur(uit, SchemaTekstKleur);
    uit += "\">\n";
    for (const SchemaTekst& tekst : tekening.Teksten) {
        uit += "<text";
        Attribuut(uit, "x", tekst.X);
        Attribuut(uit, "y", tekst.Y);
        Attribuut(uit, "font-size", StijlGrootte(tekst.Stijl));
        if (StijlVet(tekst.Stijl)) {
            uit += " font-weight=\"bold\"";
        }
        uit += '>';
        uit += XmlTekst(tekst.Tekst);
        uit += "</text>\n";
    }
    uit += "</g>\n</svg>\n";
    return uit;
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// verwantis-cli verwantschappen: every way two persons are related, for one pair or for many
// pairs from one load of the tree; as Dutch sentences or as one JSON object a pair.
#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"
#include "genealogy/GezinsGraaf.h"
#include "genealogy/TekstRegels.h"
#include "genealogy/TekstWeergave.h"
#include "hulp/Fouten.h"
#include "hulp/uFuncties.h"
#include "platform/Bestanden.h"
#include "search/Verwantschap.h"
#include "search/Verwantschappen.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace verwantis::cli {

namespace {

// Standard input as a source of bytes, read as the files are: byte for byte.
class InvoerBron : public Bron {
  public:
    // On Windows standard input opens in text mode, which turns CR LF into LF and takes byte 26 as
    // the end, so it is switched to binary before the first read.
    InvoerBron() {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
#endif
    }
    std::size_t Lees(char* buffer, std::size_t grootte) override {
        return LeesStroom(stdin, buffer, grootte, "standaardinvoer");
    }
};

// The two words of a trimmed line, split at runs of characters 0 to 32; false when it holds
// another number of words.
bool TweeWoorden(std::string_view regel, std::string_view (&woorden)[2]) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as white space.
    const auto wit = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t i = 0;
    for (std::string_view& woord : woorden) {
        while (i < regel.size() && wit(regel[i])) {
            ++i;
        }
        const std::size_t begin = i;
        while (i < regel.size() && !wit(regel[i])) {
            ++i;
        }
        // The line ran out before this word began, as for "12", where the second pass finds
        // nothing.
        if (i == begin) {
            return false;
        }
        // The words are views into the line, so they last no longer than its buffer.
        woord = regel.substr(begin, i - begin);
    }
    // Text left after the second word means a third one: "1 2 3" stops at 3 of 5 characters.
    // Trailing white space would fail in the same way, hence the trimmed line.
    return i == regel.size();
}

// r as a Dutch percentage: "12,5 %", "0,000122 %".
std::string Procent(long double r) {
    char tekst[64];
    // Six significant digits without trailing zeros: 0.125 becomes "12.5". Percentages below
    // 0.0001 come out in exponent form, such as "1e-05".
    std::snprintf(tekst, sizeof tekst, "%.6Lg", r * 100);
    std::string uit(tekst);
    for (char& c : uit) {
        c = c == '.' ? ',' : c;
    }
    return uit + " %";
}

// A JSON string of UTF-8 text.
void JsonTekst(std::string& uit, std::string_view tekst) {
    uit += '"';
    for (const char c : tekst) {
        // Unsigned, so that the bytes of a multi-byte UTF-8 character do not fall under the test
        // for control characters.
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            uit += '\\';
            uit += c;
        } else if (b < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", b);
            uit += esc;
        } else {
            uit += c;
        }
    }
    uit += '"';
}

// Works out, names and writes the relations of one pair at a time. One object serves a whole run,
// so the calculator is built once. The data and the output are held by reference and must outlive
// it.
class Beantwoorder {
  public:
    Beantwoorder(const Gegevens& gegevens, const GezinsGraaf& graaf, StandaardUitvoer& uit,
                 bool json)
        : gegevens_(gegevens), rekenaar_(graaf), uit_(uit), json_(json) {}

    // Standard output failed.
    struct UitvoerFout : std::exception {};

    // False when the two have no relation at all.
    bool Beantwoord(std::int32_t van, std::int32_t met) {
        verwantis::Verwantschappen v = rekenaar_.Bereken(van, met);
        // Naming comes before either form of output is built, because both Tekst and Json print
        // the Zin of each relation.
        BenoemVerwantschappen(v, gegevens_.Namen, gegevens_.Familie, gegevens_.Nummers, van, met);
        if (json_) {
            // JSON escapes every control character itself.
            if (!uit_.Schrijf(Json(v, van, met))) {
                throw UitvoerFout();
            }
            return v.Iets();
        }
        // Line by line, so that a name's control characters reach no terminal.
        const std::string tekst = Tekst(v, van);
        std::string_view rest = tekst;
        while (!rest.empty()) {
            const auto eind = rest.find('\n');
            // Without a newline, eind is npos and the piece is all that is left.
            if (!uit_.SchrijfRegel(rest.substr(0, eind))) {
                throw UitvoerFout();
            }
            // The test for npos is needed: npos + 1 wraps to 0, which would hand back the same
            // text and never end the loop.
            rest = eind == std::string_view::npos ? std::string_view() : rest.substr(eind + 1);
        }
        return v.Iets();
    }

  private:
    std::string Nummer(std::int32_t persoon) const {
        return gegevens_.Nummers.NummerTekst(persoon);
    }

    // Builds the whole answer as sentences that each end in a newline, the mark by which
    // Beantwoord cuts it up again.
    std::string Tekst(const verwantis::Verwantschappen& v, std::int32_t van) const {
        std::string uit;
        if (v.Zelfde) {
            uit += "Dezelfde persoon: " +
                   GenoemdeNaam(gegevens_.Namen, gegevens_.Familie, gegevens_.Nummers, van, false) +
                   ".\n";
        }
        // The list is printed for one and the same person too; Zelfde adds a line and replaces
        // nothing.
        for (const Verwantschap& r : v.Lijst) {
            uit += r.Zin + "\n";
        }
        if (!v.Zelfde && v.Lijst.empty()) {
            uit += "Geen bloed- of aanverwantschap gevonden.\n";
        }
        // The count and the coefficient are shown only when the count was completed; otherwise a
        // sentence says so, instead of a number that looks final.
        if (v.Volledig) {
            uit += "Overige bloedverwantschappen: " + std::to_string(v.Overige) +
                   "; verwantschapscoëfficiënt " + (v.Benaderd ? "ongeveer " : "") +
                   Procent(v.Coefficient) + ".\n";
        } else {
            uit +=
                "Overige bloedverwantschappen en verwantschapscoëfficiënt niet geteld: te "
                "veel gemeenschappelijke voorouders.\n";
        }
        if (v.Kring) {
            uit +=
                "Let op: in het bestand is iemand zijn eigen voorouder; die kring is niet "
                "gevolgd.\n";
        }
        return uit;
    }

    // Builds the object by hand in a fixed key order. Flags that are false are mostly left out, so
    // a reader must take a missing lijnenVerzadigd, benaderd or kring as false.
    std::string Json(const verwantis::Verwantschappen& v, std::int32_t van,
                     std::int32_t met) const {
        // The sentences are converted before they enter the JSON, and AnselNamen decides by which
        // function.
        const auto weergave = [this](const std::string& bytes) {
            return gegevens_.AnselNamen ? AnselWeergaveUtf8(bytes) : WeergaveUtf8(bytes);
        };
        // Person numbers go out as JSON strings, since Nummer gives text; an empty list becomes
        // [].
        const auto nummers = [this](std::string& uit, const std::vector<std::int32_t>& personen) {
            uit += '[';
            for (std::size_t i = 0; i < personen.size(); ++i) {
                if (i > 0) {
                    uit += ',';
                }
                JsonTekst(uit, Nummer(personen[i]));
            }
            uit += ']';
        };
        std::string uit = "{\"van\":";
        JsonTekst(uit, Nummer(van));
        uit += ",\"met\":";
        JsonTekst(uit, Nummer(met));
        uit += ",\"verwantschappen\":[";
        for (std::size_t i = 0; i < v.Lijst.size(); ++i) {
            const Verwantschap& r = v.Lijst[i];
            if (i > 0) {
                uit += ',';
            }
            uit += "{\"soort\":";
            // Whatever is neither Bloed nor Aanverwant is written as "partner", so a new kind
            // needs its own case here.
            uit += r.Soort == VerwantSoort::Bloed        ? "\"bloed\""
                   : r.Soort == VerwantSoort::Aanverwant ? "\"aanverwant\""
                                                         : "\"partner\"";
            uit += ",\"a\":" + std::to_string(r.A) + ",\"b\":" + std::to_string(r.B) +
                   ",\"graad\":" + std::to_string(r.Graad()) + ",\"lijn\":";
            // Partner is tested first and gives null whatever its A and B are. For the others a
            // zero on either side means a straight line: A 0 and B 3 is "rechte lijn", A 2 and B 2
            // is "zijlijn".
            uit += r.Soort == VerwantSoort::Partner ? "null"
                   : r.A == 0 || r.B == 0           ? "\"rechte lijn\""
                                                    : "\"zijlijn\"";
            // The std::string is needed: a literal and the result of the choice are both pointers
            // and cannot be added.
            uit += std::string(",\"half\":") + (r.Half() ? "true" : "false") + ",\"voorouders\":";
            nummers(uit, r.Voorouders);
            uit += ",\"lijnen\":" + std::to_string(r.Lijnen);
            if (r.Verzadigd) {
                uit += ",\"lijnenVerzadigd\":true";
            }
            uit += ",\"zin\":";
            JsonTekst(uit, weergave(r.Zin));
            uit += ",\"keten\":";
            nummers(uit, r.Keten);
            uit += '}';
        }
        if (v.Volledig) {
            // The bracket that closes the list stands at the start of both branches, so one must
            // not lose it without the other.
            uit += "],\"overige\":" + std::to_string(v.Overige);
            char getal[64];
            // to_chars gives the shortest text that reads back as the same double, with a point
            // whatever the locale: 0.125 stays "0.125". It writes no closing zero, so the returned
            // end gives the length.
            const auto eind =
                std::to_chars(getal, getal + sizeof getal, static_cast<double>(v.Coefficient)).ptr;
            uit += ",\"coefficient\":" + std::string(getal, eind);
        } else {
            // Null keeps "not counted" apart from a real zero.
            uit += "],\"overige\":null,\"coefficient\":null";
        }
        if (v.Benaderd) {
            uit += ",\"benaderd\":true";
        }
        if (v.Kring) {
            uit += ",\"kring\":true";
        }
        // The newline closes the object's line; none can occur earlier, since JsonTekst escapes
        // those inside strings.
        return uit + "}\n";
    }

    const Gegevens& gegevens_;
    VerwantschapRekenaar rekenaar_;
    StandaardUitvoer& uit_;
    bool json_;
};

// Message and usage go to standard error, so standard output holds results only. Returning the
// code lets the caller stop in one statement.
int Fout(const char* bericht) {
    std::fprintf(stderr, "%s\n", bericht);
    ToonGebruik(stderr);
    return GebruiksFout;
}

}  // namespace

// Checks run from cheap to costly: options, the form of the person arguments and the source of
// pairs come before the tree is loaded. The result is the exit code of the process.
int Verwantschappen(const std::vector<std::string>& argumenten) {
    bool json = false;
    std::vector<std::string> rest;
    // --json is taken out first, at whatever place it stands, so LeesOpties does not get to see
    // it.
    for (const std::string& argument : argumenten) {
        if (argument == "--json") {
            json = true;
        } else {
            rest.push_back(argument);
        }
    }
    Opties opties;
    // A value here is an exit code to stop with; an empty result means go on.
    if (const auto code = LeesOpties(rest, false, false, opties)) {
        return *code;
    }
    const std::vector<std::string>& posities = opties.Posities;
    // One position is the tree with pairs from standard input, two add a pairs file, three are the
    // tree and one pair.
    if (posities.empty() || posities.size() > 3) {
        return Fout(
            "Geef een GedCombestand en twee personen, of een GedCombestand en eventueel een "
            "bestand met paren op: GEDCOM VAN MET of GEDCOM [PARENBESTAND].");
    }
    const bool paar = posities.size() == 3;
    std::optional<std::string> cijfers[2];
    if (paar) {
        for (std::size_t p = 0; p < 2; ++p) {
            std::string melding;
            // An empty result is not yet an error, so the message is kept and shown only if the
            // text cannot be a cross-reference either.
            cijfers[p] = PersoonsCijfers(posities[p + 1], melding);
            // A cross-reference without a number is looked up once the tree is read.
            if (!cijfers[p] && !KanVerwijzingZijn(posities[p + 1])) {
                std::fprintf(stderr, "%s\n", melding.c_str());
                return GebruiksFout;
            }
        }
    }
    // The pairs file is opened before the tree is read, so a wrong name costs no load.
    std::unique_ptr<Bron> bron;
    if (!paar) {
        if (const int code = VangFout([&] {
                if (posities.size() == 2) {
                    bron = std::make_unique<BestandBron>(posities[1]);
                } else {
                    bron = std::make_unique<InvoerBron>();
                }
            });
            code != Gelukt) {
            return code;
        }
    }

    Gegevens gegevens;
    GezinsGraaf graaf;
    if (const int code = LaadMetMeldingen(opties, gegevens, nullptr, false, &graaf);
        code != Gelukt) {
        return code;
    }
    StandaardUitvoer uit;
    // Built after the load, because the constructor passes the graph on to the calculator.
    Beantwoorder beantwoorder(gegevens, graaf, uit, json);
    // These gather the outcome over all pairs, so that one wrong line or unrelated pair does not
    // stop the rest.
    bool nietGevonden = false, fouteRegel = false;
    try {
        if (paar) {
            // The original texts go along with the digits, since a cross-reference has no digits
            // to look up.
            const std::string_view teksten[2] = {posities[1], posities[2]};
            std::int32_t slots[2] = {};
            std::string melding;
            if (!PaarSlots(gegevens.Nummers, cijfers, teksten, slots, melding)) {
                std::fprintf(stderr, "%s\n", melding.c_str());
                return GebruiksFout;
            }
            nietGevonden = !beantwoorder.Beantwoord(slots[0], slots[1]);
        } else {
            // Byte 26 is no end here: the pairs are no text file of the old kind.
            RegelLezer lezer(*bron, false);
            std::string_view ruw;
            std::exception_ptr leesFout;
            // A read error ends the loop just as the end of the input does; leesFout keeps the two
            // apart until after the loop.
            const auto volgendeRegel = [&] {
                try {
                    return lezer.VolgendeRegel(ruw);
                } catch (...) {
                    leesFout = std::current_exception();
                    return false;
                }
            };
            for (long regelNummer = 1; volgendeRegel(); ++regelNummer) {
                const std::string_view regel = Trim(ruw);
                if (regel.empty() || regel.front() == '#') {
                    continue;
                }
                std::string_view woorden[2];
                // This message stands for a wrong number of words; the later steps get the same
                // string for their own.
                std::string melding = "verwacht twee personen: VAN MET.";
                bool goed = TweeWoorden(regel, woorden);
                std::optional<std::string> paarCijfers[2];
                // The loop stops at the first bad word, so the second cannot replace its message.
                for (std::size_t p = 0; p < 2 && goed; ++p) {
                    paarCijfers[p] = PersoonsCijfers(woorden[p], melding);
                    goed = paarCijfers[p].has_value() || KanVerwijzingZijn(woorden[p]);
                }
                std::int32_t slots[2] = {};
                if (goed && PaarSlots(gegevens.Nummers, paarCijfers, woorden, slots, melding)) {
                    // The call stands left of the ||, so a pair is still answered after an earlier
                    // one had no relation.
                    nietGevonden = !beantwoorder.Beantwoord(slots[0], slots[1]) || nietGevonden;
                    // The empty line parts the answers in text form; JSON already has one line for
                    // each pair.
                    if (!json && !uit.Schrijf("\n")) {
                        throw Beantwoorder::UitvoerFout();
                    }
                } else {
                    std::fprintf(stderr, "regel %ld: %s\n", regelNummer, melding.c_str());
                    fouteRegel = true;
                }
            }
            // Thrown again inside the try, so the handlers below turn it into a message and a
            // code.
            if (leesFout) {
                std::rethrow_exception(leesFout);
            }
        }
    } catch (const Beantwoorder::UitvoerFout&) {
        // This handler and the one for bad_alloc must stay above the general one, which would
        // otherwise catch both.
        uit.MeldFout("de verwantschappen");
        return GebruiksFout;
    } catch (const std::bad_alloc&) {
        // The result of closing is ignored, because the run ends with an error code anyway.
        uit.Sluit();
        std::fputs("Onvoldoende geheugen om de verwantschappen te bepalen.\n", stderr);
        return GebruiksFout;
    } catch (const std::exception& fout) {
        uit.Sluit();
        std::fprintf(stderr, "%s\n", fout.what());
        return GebruiksFout;
    }
    // A write error may show only when the output is closed, so success is decided after that.
    if (!uit.Sluit()) {
        uit.MeldFout("de verwantschappen");
        return GebruiksFout;
    }
    // A wrong line outweighs a pair without a relation: with both, the code is 2 and not 1.
    if (fouteRegel) {
        return GebruiksFout;
    }
    return nietGevonden ? GeenRelatie : Gelukt;
}

}  // namespace verwantis::cli

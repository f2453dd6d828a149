// SPDX-License-Identifier: GPL-3.0-or-later
// verwantis-cli relaties: the reports of many pairs of persons from one load of the tree, for
// scripts; each report exactly as `relatie` gives it. Pairs are read and answered in input order,
// so memory does not grow with their number; many consecutive pairs of one origin that the
// passes reach early share one run of them, others take the search of a single chain.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"
#include "genealogy/TekstRegels.h"
#include "hulp/Fouten.h"
#include "hulp/uFuncties.h"
#include "opdrachten/Relatie.h"
#include "platform/Bestanden.h"
#include "search/KetenZoeker.h"
#include "search/Verslag.h"
#include "search/uFamilie.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace verwantis::cli {

namespace {

// Standard input as a source of bytes, read as the files are: byte for byte.
class InvoerBron : public Bron {
  public:
    InvoerBron() {
#ifdef _WIN32
        _setmode(_fileno(stdin), _O_BINARY);
#endif
    }
    std::size_t Lees(char* buffer, std::size_t grootte) override {
        return LeesStroom(stdin, buffer, grootte, "standaardinvoer");
    }
};

bool IsWitruimte(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// The two words of a trimmed line, split at runs of characters 0 to 32; false when it holds
// another number of words. Looks no further than a third word, however long the line.
bool TweeWoorden(std::string_view regel, std::string_view (&woorden)[2]) {
    std::size_t i = 0;
    for (std::string_view& woord : woorden) {
        while (i < regel.size() && IsWitruimte(regel[i])) {
            ++i;
        }
        const std::size_t begin = i;
        while (i < regel.size() && !IsWitruimte(regel[i])) {
            ++i;
        }
        if (i == begin) {
            return false;
        }
        woord = regel.substr(begin, i - begin);
    }
    return i == regel.size();  // the line is trimmed: anything left is a third word
}

// A failed search ends the command: it says so on the status bar, which the tool does not show.
[[noreturn]] void ZoekenMislukt() {
    throw std::runtime_error(std::string(ZoekFoutTekst) + ".");
}

// Answers pairs in input order. Consecutive pairs of one MET are gathered, up to a fixed number;
// when enough of them are reached within a few passes, those share one run of ZoekRelaties and
// the others each take a search of their own. Each report goes out as soon as the reports
// before it have, and one that is done early waits as its chain of numbers, not as text.
class PaarVerwerker {
  public:
    // Standard output failed; the StandaardUitvoer holds why.
    struct UitvoerFout : std::exception {};

    // With `verwantschap` each report is followed by the line that names the relation.
    PaarVerwerker(Gegevens& gegevens, StandaardUitvoer& uit, bool verwantschap)
        : gegevens_(gegevens), uit_(uit), verwantschap_(verwantschap), zoeker_(gegevens.Familie) {}

    // Throws what failed (out of memory, the search's own failure) as std::runtime_error.
    void Voeg(std::int32_t van, std::int32_t met) {
        if (!gegevens_.Familie.IsPersoon(van) || !gegevens_.Familie.IsPersoon(met)) {
            // A person no table holds: the search refuses it, as it does for `relatie`.
            Werk();
            Toon(van, false, {}, VerslagRegels(gegevens_.Namen, van, false, {}));
            return;
        }
        if (!van_.empty() && (met != met_ || van_.size() == MaxPerZoektocht)) {
            Werk();
        }
        met_ = met;
        van_.push_back(van);
    }

    void Werk() {
        if (van_.empty()) {
            return;
        }
        const std::size_t aantal = van_.size();
        // Which pairs the shared passes would answer within a few passes; a pair they reach
        // late, or never, would hold every other pair of the run for as long.
        std::vector<std::size_t> samen;
        std::vector<std::int32_t> ronde;
        if (aantal >= SamenVanaf) {
            ronde = zoeker_.EerstBereikt(met_, van_);
            for (std::size_t i = 0; i < aantal; ++i) {
                if (ronde[i] >= 1 && ronde[i] <= SamenTotRonde) {
                    samen.push_back(i);
                }
            }
        }
        if (samen.size() < SamenVanaf) {
            for (const std::int32_t van : van_) {
                const RelatieVerslag verslag = Zoek(van);
                Toon(van, verslag.Uitkomst.Gevonden, verslag.Keten, verslag.Regels);
            }
            van_.clear();
            return;
        }
        if (wachtend_.size() < aantal) {
            wachtend_.resize(aantal);
        }
        for (std::size_t i = 0; i < aantal; ++i) {
            wachtend_[i].klaar = false;
        }
        std::size_t volgende = 0;
        const auto toonKlaar = [&] {
            while (volgende < aantal && wachtend_[volgende].klaar) {
                const Wachtend& v = wachtend_[volgende];
                Toon(van_[volgende], v.gevonden, v.keten,
                     VerslagRegels(gegevens_.Namen, van_[volgende], v.gevonden, v.keten));
                ++volgende;
            }
        };
        // The others first, waiting for their turn as chains: a pair the passes never reach
        // has no relation, and one reached late takes a search of its own.
        {
            std::size_t s = 0;
            for (std::size_t i = 0; i < aantal; ++i) {
                if (s < samen.size() && samen[s] == i) {
                    ++s;
                    continue;
                }
                Wachtend& w = wachtend_[i];
                if (ronde[i] == 0) {
                    w.keten.clear();
                    w.gevonden = false;
                } else {
                    const RelatieVerslag verslag = Zoek(van_[i]);
                    w.keten = verslag.Keten;
                    w.gevonden = verslag.Uitkomst.Gevonden;
                }
                w.klaar = true;
            }
        }
        toonKlaar();
        std::vector<std::int32_t> samenVan;
        samenVan.reserve(samen.size());
        for (const std::size_t i : samen) {
            samenVan.push_back(van_[i]);
        }
        std::exception_ptr fout;
        bool mislukt = false;
        gegevens_.Zoeken.Reset();
        ZoekRelaties(samenVan, met_, gegevens_.Familie, gegevens_.Zoeken, status_,
                     [&](std::size_t index, const ZoekTabel& tabel, const ZoekUitkomst& uitkomst) {
                         // The search would take an error from here for its own and answer
                         // every open pair again: errors stay here, and end the run below.
                         mislukt = mislukt || uitkomst.Fout;
                         if (fout || mislukt) {
                             return;
                         }
                         try {
                             const std::size_t i = samen[index];
                             Wachtend& w = wachtend_[i];
                             VerslagKeten(tabel, van_[i], uitkomst, w.keten);
                             w.gevonden = uitkomst.Gevonden;
                             w.klaar = true;
                             toonKlaar();
                         } catch (...) {
                             fout = std::current_exception();
                         }
                     });
        van_.clear();
        if (fout) {
            std::rethrow_exception(fout);
        }
        if (mislukt) {
            ZoekenMislukt();
        }
    }

    bool IetsNietGevonden() const { return nietGevonden_; }

  private:
    static constexpr std::size_t MaxPerZoektocht = 4096;
    // From this many pairs of one MET on, one run of passes over the tree answers them all
    // sooner than a search of its own for each.
    static constexpr std::size_t SamenVanaf = 32;
    // Shared passes only for pairs they reach by this pass: they then stop four passes later,
    // few enough that one run costs less than the searches of that many pairs each alone.
    static constexpr std::int32_t SamenTotRonde = 16;

    // One pair alone, by the chain search; a failed search ends the command.
    RelatieVerslag Zoek(std::int32_t van) {
        RelatieVerslag verslag = ZoekRelatieVerslag(van, met_, gegevens_.Namen, gegevens_.Familie,
                                                    gegevens_.Zoeken, status_, &zoeker_);
        if (verslag.Uitkomst.Fout) {
            van_.clear();
            ZoekenMislukt();
        }
        return verslag;
    }

    struct Wachtend {
        bool klaar = false;
        bool gevonden = false;
        std::vector<Schakel> keten;
    };

    void Toon(std::int32_t van, bool gevonden, const std::vector<Schakel>& keten,
              const std::vector<std::string>& regels) {
        nietGevonden_ = nietGevonden_ || !gevonden;
        for (const std::string& regel : regels) {
            uit_.SchrijfRegel(regel);
        }
        if (verwantschap_) {
            uit_.SchrijfRegel(VerwantschapRegel(gegevens_, van, gevonden, keten));
        }
        if (!uit_.Schrijf("\n")) {
            throw UitvoerFout();
        }
    }

    Gegevens& gegevens_;
    StandaardUitvoer& uit_;
    bool verwantschap_;
    std::vector<std::int32_t> van_;
    std::int32_t met_ = 0;
    std::vector<Wachtend> wachtend_;
    KetenZoeker zoeker_;
    StilleStatus status_;
    bool nietGevonden_ = false;
};

}  // namespace

int Relaties(const std::vector<std::string>& argumenten) {
    Opties opties;
    if (const auto code = LeesOpties(argumenten, false, true, opties)) {
        return *code;
    }
    const std::vector<std::string>& posities = opties.Posities;
    if (posities.empty() || posities.size() > 2) {
        std::fputs(
            "Geef een GedCombestand en eventueel een bestand met paren op: GEDCOM "
            "[PARENBESTAND].\n",
            stderr);
        ToonGebruik(stderr);
        return GebruiksFout;
    }

    // The pairs file is opened before the tree is read, so a wrong name costs no load.
    std::unique_ptr<Bron> bron;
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

    Gegevens gegevens;
    if (const int code = LaadMetMeldingen(opties, gegevens); code != Gelukt) {
        return code;
    }

    Stap("opdracht");
    StandaardUitvoer uit;
    PaarVerwerker verwerker(gegevens, uit, opties.Verwantschap);
    bool fouteRegel = false;
    try {
        // Byte 26 is no end here: the pairs are no text file of the old kind.
        RegelLezer lezer(*bron, false);
        std::string_view ruw;
        // A source that fails (a read error, a line beyond memory) ends the reading, not the
        // answers: every pair read before it is answered first, then the failure is reported.
        std::exception_ptr leesFout;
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
            std::string melding = "verwacht twee personen: VAN MET.";
            bool goed = TweeWoorden(regel, woorden);
            std::optional<std::string> cijfers[2];
            for (std::size_t p = 0; p < 2 && goed; ++p) {
                cijfers[p] = PersoonsCijfers(woorden[p], melding);
                goed = cijfers[p].has_value() || KanVerwijzingZijn(woorden[p]);
            }
            // A number that names nobody takes a slot beyond every person's and names it: the
            // pairs still waiting for their answer get it first, with the numbers they named.
            if (goed && gegevens.Nummers.Hernummerd() &&
                (PersoonSlot(gegevens.Nummers, cijfers[0], woorden[0]) == 0 ||
                 PersoonSlot(gegevens.Nummers, cijfers[1], woorden[1]) == 0)) {
                verwerker.Werk();
            }
            std::int32_t slots[2] = {};
            if (goed && PaarSlots(gegevens.Nummers, cijfers, woorden, slots, melding)) {
                verwerker.Voeg(slots[0], slots[1]);
            } else {
                std::fprintf(stderr, "regel %ld: %s\n", regelNummer, melding.c_str());
                fouteRegel = true;
            }
        }
        verwerker.Werk();
        if (leesFout) {
            std::rethrow_exception(leesFout);
        }
    } catch (const PaarVerwerker::UitvoerFout&) {
        uit.MeldFout("de verslagen");
        return GebruiksFout;
    } catch (const std::bad_alloc&) {
        uit.Sluit();
        std::fputs("Onvoldoende geheugen om de paren te beantwoorden.\n", stderr);
        return GebruiksFout;
    } catch (const std::exception& fout) {
        uit.Sluit();
        std::fprintf(stderr, "%s\n", fout.what());
        return GebruiksFout;
    }
    if (!uit.Sluit()) {
        uit.MeldFout("de verslagen");
        return GebruiksFout;
    }
    if (fouteRegel) {
        return GebruiksFout;
    }
    return verwerker.IetsNietGevonden() ? GeenRelatie : Gelukt;
}

}  // namespace verwantis::cli

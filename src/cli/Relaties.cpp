// verwantis-cli relaties: the reports of many pairs of persons from one load of the tree, for
// scripts; each report exactly as `relatie` gives it. Pairs are read and answered in input order,
// so memory does not grow with their number; many consecutive pairs of one origin share one run
// of the search's passes, others take the search of a single chain.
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
        errno = 0;
        const std::size_t gelezen = std::fread(buffer, 1, grootte, stdin);
        if (gelezen < grootte && std::ferror(stdin)) {
            throw BestandsFout("Fout bij het lezen van", "standaardinvoer",
                               errno != 0 ? errno : EIO);
        }
        return gelezen;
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

// Which search failed: the search catches its own failures and only says so in the status bar.
class ZoekStatus : public StatusBalk {
  public:
    bool Fout = false;
    void ToonBericht(std::string_view tekst) override { Fout = Fout || !tekst.empty(); }
    void ToonTijd(std::string_view) override {}
};

// Answers pairs in input order. Consecutive pairs of one MET are gathered, up to a fixed number,
// and share one run of ZoekRelaties; each report goes out as soon as the reports before it
// have, and one that is done early waits as its chain of numbers, not as text.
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
            Toon(van, false, {});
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
        if (aantal < SamenVanaf) {
            for (const std::int32_t van : van_) {
                ZoekStatus status;
                const ZoekUitkomst uitkomst =
                    zoeker_.Zoek(van, met_, gegevens_.Zoeken, status, keten_);
                if (status.Fout) {
                    van_.clear();
                    throw std::runtime_error(
                        "Er is iets fout gegaan bij het zoeken naar een relatie.");
                }
                Toon(van, uitkomst.Gevonden, keten_);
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
        std::exception_ptr fout;
        ZoekStatus status;
        gegevens_.Zoeken.Reset();
        ZoekRelaties(van_, met_, gegevens_.Familie, gegevens_.Zoeken, status,
                     [&](std::size_t index, const ZoekTabel& tabel, const ZoekUitkomst& uitkomst) {
                         // The search would take an error from here for its own and answer
                         // every open pair again: errors stay here, and end the run below.
                         if (fout || status.Fout) {
                             return;
                         }
                         try {
                             Wachtend& w = wachtend_[index];
                             VerslagKeten(tabel, van_[index], uitkomst, w.keten);
                             w.gevonden = uitkomst.Gevonden;
                             w.klaar = true;
                             while (volgende < aantal && wachtend_[volgende].klaar) {
                                 Toon(van_[volgende], wachtend_[volgende].gevonden,
                                      wachtend_[volgende].keten);
                                 ++volgende;
                             }
                         } catch (...) {
                             fout = std::current_exception();
                         }
                     });
        van_.clear();
        if (fout) {
            std::rethrow_exception(fout);
        }
        if (status.Fout) {
            throw std::runtime_error("Er is iets fout gegaan bij het zoeken naar een relatie.");
        }
    }

    bool IetsNietGevonden() const { return nietGevonden_; }

  private:
    static constexpr std::size_t MaxPerZoektocht = 4096;
    // From this many pairs of one MET on, one run of passes over the tree answers them all
    // sooner than a search of its own for each.
    static constexpr std::size_t SamenVanaf = 32;

    struct Wachtend {
        bool klaar = false;
        bool gevonden = false;
        std::vector<Schakel> keten;
    };

    void Toon(std::int32_t van, bool gevonden, const std::vector<Schakel>& keten) {
        nietGevonden_ = nietGevonden_ || !gevonden;
        for (const std::string& regel : VerslagRegels(gegevens_.Namen, van, gevonden, keten)) {
            uit_.Schrijf(regel);
            uit_.Schrijf("\n");
        }
        if (verwantschap_) {
            uit_.Schrijf(VerwantschapRegel(gegevens_, van, gevonden, keten));
            uit_.Schrijf("\n");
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
    std::vector<Schakel> keten_;
    bool nietGevonden_ = false;
};

}  // namespace

int Relaties(const std::vector<std::string>& argumenten) {
    std::optional<std::string> voorzetsels;
    std::vector<std::string> posities;
    bool verwantschap = false;
    if (const auto code = LeesOpties(argumenten, voorzetsels, posities, &verwantschap)) {
        return *code;
    }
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
    try {
        if (posities.size() == 2) {
            bron = std::make_unique<BestandBron>(posities[1]);
        } else {
            bron = std::make_unique<InvoerBron>();
        }
    } catch (const std::exception& fout) {
        std::fprintf(stderr, "%s\n", fout.what());
        return GebruiksFout;
    }

    Gegevens gegevens;
    if (const int code = LaadStamboom(voorzetsels, posities[0], gegevens, nullptr, true);
        code != Gelukt) {
        return code;
    }

    StandaardUitvoer uit;
    PaarVerwerker verwerker(gegevens, uit, verwantschap);
    bool fouteRegel = false;
    try {
        // Byte 26 is no end here: the pairs are no text file of the old kind.
        RegelLezer lezer(*bron, false);
        std::string_view ruw;
        for (long regelNummer = 1; lezer.VolgendeRegel(ruw); ++regelNummer) {
            const std::string_view regel = Trim(ruw);
            if (regel.empty() || regel.front() == '#') {
                continue;
            }
            std::string_view woorden[2];
            std::string melding = "verwacht twee personen: VAN MET.";
            bool goed = TweeWoorden(regel, woorden);
            std::string cijfers[2];
            for (std::size_t p = 0; p < 2 && goed; ++p) {
                const auto gelezen = PersoonsCijfers(woorden[p], melding);
                goed = gelezen.has_value();
                cijfers[p] = gelezen.value_or("");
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

// The GEDCOM reader: individual records fill the name tables and the person list, family
// records the family link list.
#include "genealogy/GedcomLezer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <unordered_set>

#include "genealogy/TekstDecoder.h"
#include "hulp/Fouten.h"
#include "platform/Bestanden.h"
#include "platform/GetTickCount.h"

namespace verwantis {

namespace {

constexpr std::size_t MaxGezinsKinderen = 25;

// A family record's husband, wife and children, collected until the record ends. With
// `nummers` the references are read as slots of a renumbered file; without, as the file's own
// numbers.
class GezinsRecord {
  public:
    explicit GezinsRecord(const PersoonsNummers* nummers) : nummers_(nummers) {}

    void Start(std::string_view kop, StatusBalk* status) {
        if (status != nullptr) {
            const std::string nummer = nummers_ != nullptr ? HaalCijfers(kop) : std::string();
            status->ToonBericht("inlezen van relatiegegevens : " +
                                (nummers_ == nullptr
                                     ? std::to_string(HaalNummer(kop))
                                     : (nummer.empty() ? std::string("0") : nummer)));
        }
        man_ = vrouw_ = 0;
        kinderen_.clear();
    }

    void Regel(std::string_view regel) {
        if (regel.starts_with("1 HUSB @")) {
            man_ = Nummer(regel);
        } else if (regel.starts_with("1 WIFE @")) {
            vrouw_ = Nummer(regel);
        } else if (regel.starts_with("1 CHIL @")) {
            // Further children of a very large family are dropped; the partners' slots hold
            // twenty in any case.
            if (kinderen_.size() < MaxGezinsKinderen) {
                kinderen_.push_back(Nummer(regel));
            }
        }
    }

    void Einde(FamilieList& familie) const { SchrijfGezin(familie, man_, vrouw_, kinderen_); }

  private:
    std::int32_t Nummer(std::string_view regel) const {
        return nummers_ != nullptr ? nummers_->SlotVan(regel) : HaalNummer(regel);
    }
    const PersoonsNummers* nummers_;
    std::int32_t man_ = 0;
    std::int32_t vrouw_ = 0;
    std::vector<std::int32_t> kinderen_;
};

// Splits a trimmed "1 NAME " line into given names and surname.
void SplitsNaamRegel(std::string_view regel, std::string& voornamen, std::string& achternaam) {
    const std::string_view na = regel.substr(7);  // after "1 NAME "
    const auto eerste = na.find('/');
    if (eerste == std::string_view::npos) {
        // No surname marked: everything counts as given names.
        voornamen = Trim(na);
        achternaam.clear();
        return;
    }
    voornamen = Trim(na.substr(0, eerste));
    if (na.back() == '/') {
        // The usual form: the surname runs up to the line's closing "/".
        const std::size_t van = eerste + 1, tot = na.size() - 1;
        achternaam = van < tot ? Trim(na.substr(van, tot - van)) : std::string_view();
        return;
    }
    // Text behind the surname (a suffix), or no closing "/": keep every part of the name.
    const std::string_view rest = na.substr(eerste + 1);
    const auto tweede = rest.find('/');
    achternaam = Trim(rest.substr(0, tweede));
    if (tweede != std::string_view::npos) {
        const std::string_view achtervoegsel = Trim(rest.substr(tweede + 1));
        if (!achtervoegsel.empty()) {
            if (!voornamen.empty()) {
                voornamen += ' ';
            }
            voornamen += achtervoegsel;
        }
    }
}

enum class RecordSoort { Geen, Kop, Persoon, Gezin, Overgeslagen };

// True when the start of the (decoded) text shows it is no GEDCOM text: NUL bytes in the
// first 4 KB. A UTF-8 byte order mark is skipped.
bool IsGeenGedcomTekst(RegelLezer& lezer) {
    const std::string_view begin = lezer.Voorproef(4096);
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(begin[i]); };
    if (begin.find('\0') != std::string_view::npos) {
        return true;
    }
    if (begin.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
        lezer.SlaOver(3);
    }
    return false;
}

bool IsAnselVerklaring(std::string_view regel) {
    return regel.starts_with("1 CHAR ") && KleineLetters(Trim(regel.substr(7))) == "ansel";
}

// The text of a source as the pass reads it: decoded, with its line ends settled.
struct GedcomTekst {
    DecoderendeBron decoder;
    RegelEindeBron regelEinden;
    RegelLezer lezer;

    explicit GedcomTekst(Bron& bron) : decoder(bron), regelEinden(decoder), lezer(regelEinden) {}
};

enum class PasUitkomst { Gelezen, GeenGedcom, Hernummeren };

// How one pass reads: `nummers` set reads a renumbered file into its slots; the window hears
// nothing of the lines before `stilTot`, which an earlier pass has already shown it.
struct PasOpties {
    const PersoonsNummers* nummers = nullptr;
    std::uint64_t stilTot = 0;
};

// The pass over the lines. Without `nummers`, an individual record numbered above the tables
// stops the pass with Hernummeren and its line's index in `kopRegel`.
PasUitkomst LeesRegels(GedcomTekst& tekst, GedcomDoel& doel, GedcomVenster& venster,
                       const PasOpties& opties, std::uint64_t& kopRegel) {
    RegelLezer& lezer = tekst.lezer;
    if (IsGeenGedcomTekst(lezer)) {
        return PasUitkomst::GeenGedcom;
    }
    // A declared ANSEL is believed only of 8-bit text; decoded text is Unicode whatever it says.
    const bool anselMogelijk = tekst.decoder.Vorm() == TekstVorm::AchtBits;
    const PersoonsNummers* nummers = opties.nummers;
    RecordSoort soort = RecordSoort::Geen;
    std::int32_t nummer = 0;
    std::string nummerTekst;  // the file's number of a renumbered record
    std::string voortgang;
    std::string voornamen, achternaam, tussenvoegsel;
    GezinsRecord gezin(nummers);
    bool gegevens = false;  // any byte at all
    bool grensGezien = false;
    std::uint64_t regelNummer = 0;

    std::string_view ruw;
    while (lezer.VolgendeRegel(ruw)) {
        gegevens = true;
        const bool toon = regelNummer++ >= opties.stilTot;
        const std::string_view regel = Trim(ruw);
        if (!regel.empty() && regel.front() == '0') {
            grensGezien = true;
            if (soort == RecordSoort::Gezin) {
                gezin.Einde(doel.Familie);
            }
            if (regel.find("@ INDI") != std::string_view::npos) {
                if (nummers != nullptr) {
                    nummerTekst = HaalCijfers(regel);
                    nummer = nummers->Slot(nummerTekst);
                } else {
                    nummer = HaalNummer(regel);
                    if (nummer > MaxPersonen) {
                        kopRegel = regelNummer - 1;
                        return PasUitkomst::Hernummeren;
                    }
                }
                soort = RecordSoort::Persoon;
            } else if (regel.find("@ FAM") != std::string_view::npos) {
                soort = RecordSoort::Gezin;
                gezin.Start(regel, toon ? &venster : nullptr);
            } else {
                soort = anselMogelijk && regel == "0 HEAD" ? RecordSoort::Kop
                                                           : RecordSoort::Overgeslagen;
            }
            continue;
        }
        if (soort == RecordSoort::Persoon) {
            if (IsPersoonsNummer(nummer) && regel.starts_with("1 NAME ")) {
                NaamTabellen& namen = doel.Namen;
                // Split in buffers that live through the pass, then stored in the tables.
                SplitsNaamRegel(regel, voornamen, achternaam);
                doel.Voorzetsels.SplitsAchternaam(achternaam, tussenvoegsel);
                namen.Achternamen->Zet(nummer, achternaam);
                namen.Voornamen->Zet(nummer, voornamen);
                namen.Tussenvoegsels->Zet(nummer, tussenvoegsel);
                if (!toon) {
                    continue;
                }
                // One progress text per NAME line: made in one buffer, not allocated anew.
                voortgang.assign("inlezen van persoonsgegevens : ");
                if (nummers == nullptr) {
                    venster.VoegPersoonRegelToe(namen.PersoonsRegel(nummer));
                    char cijfers[16];
                    const auto eind = std::to_chars(cijfers, cijfers + sizeof cijfers, nummer).ptr;
                    voortgang.append(cijfers, eind);
                } else {
                    venster.VoegPersoonRegelToe(namen.WeergaveNaam(nummer) + " #" + nummerTekst);
                    voortgang.append(nummerTekst);
                }
                venster.ToonBericht(voortgang);
            }
        } else if (soort == RecordSoort::Gezin) {
            gezin.Regel(regel);
        } else if (soort == RecordSoort::Kop && toon && IsAnselVerklaring(regel)) {
            venster.ZetAnselNamen(true);
        }
    }
    if (soort == RecordSoort::Gezin) {
        gezin.Einde(doel.Familie);
    }
    return grensGezien || !gegevens ? PasUitkomst::Gelezen : PasUitkomst::GeenGedcom;
}

// The slots of a renumbered file: first every distinct number of an individual record header
// in file order, then every number that family records name without such a record, in order
// of first mention. False when they are more than the tables hold; the count stops there, so
// the lists stay within the tables' size too.
bool VerdeelSlots(RegelLezer& lezer, PersoonsNummers& nummers) {
    nummers.Wis();
    std::vector<std::string> genoemd;
    std::unordered_set<std::string> gezien;
    bool inGezin = false;
    std::string_view ruw;
    while (lezer.VolgendeRegel(ruw)) {
        const std::string_view regel = Trim(ruw);
        if (!regel.empty() && regel.front() == '0') {
            inGezin = false;
            if (regel.find("@ INDI") != std::string_view::npos) {
                nummers.VoegToe(HaalCijfers(regel));
                if (nummers.Aantal() > MaxPersonen) {
                    return false;
                }
            } else if (regel.find("@ FAM") != std::string_view::npos) {
                inGezin = true;
            }
        } else if (inGezin && (regel.starts_with("1 HUSB @") || regel.starts_with("1 WIFE @") ||
                               regel.starts_with("1 CHIL @"))) {
            std::string cijfers = HaalCijfers(regel);
            if (!cijfers.empty() && gezien.insert(cijfers).second) {
                genoemd.push_back(std::move(cijfers));
                // Each of them is a person of its own: more than the tables hold is too many.
                if (genoemd.size() > static_cast<std::size_t>(MaxPersonen)) {
                    return false;
                }
            }
        }
    }
    for (const std::string& cijfers : genoemd) {
        nummers.VoegToe(cijfers);
        if (nummers.Aantal() > MaxPersonen) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::int32_t HaalNummer(std::string_view regel) {
    const auto apenstaart = regel.find('@');
    if (apenstaart != std::string_view::npos) {
        regel.remove_prefix(apenstaart);
    }
    std::int64_t waarde = 0;
    for (const char c : regel) {
        if (c >= '0' && c <= '9') {
            waarde = waarde * 10 + (c - '0');
            if (waarde > INT32_MAX) {
                return INT32_MAX;
            }
        }
    }
    return static_cast<std::int32_t>(waarde);
}

void SchrijfGezin(FamilieList& familie, std::int32_t man, std::int32_t vrouw,
                  const std::vector<std::int32_t>& kinderen) {
    // Numbers above the tables get no node of their own: no search or report can reach them,
    // and millions of such references would otherwise cost a node each.
    const auto heeftKnoop = [](std::int32_t nummer) { return nummer <= MaxPersonen; };
    const bool manKnoop = man != 0 && heeftKnoop(man);
    const bool vrouwKnoop = vrouw != 0 && heeftKnoop(vrouw);
    if (manKnoop && !familie.PersoonBestaat(man)) {
        familie.VoegPersoonToe(man);
    }
    if (vrouwKnoop && !familie.PersoonBestaat(vrouw)) {
        familie.VoegPersoonToe(vrouw);
    }
    int slotMan = 0, slotVrouw = 0;
    if (manKnoop) {
        slotMan = familie.VoegPartnerToe(man, vrouw != 0 ? vrouw : GeenPartner);
    }
    if (vrouwKnoop) {
        slotVrouw = familie.VoegPartnerToe(vrouw, man != 0 ? man : GeenPartner);
    }
    for (const std::int32_t kind : kinderen) {
        const bool kindKnoop = heeftKnoop(kind);
        if (kindKnoop && !familie.PersoonBestaat(kind)) {
            familie.VoegPersoonToe(kind);
        }
        if (manKnoop) {
            familie.VoegKindToe(man, kind, slotMan);
        }
        if (vrouwKnoop) {
            familie.VoegKindToe(vrouw, kind, slotVrouw);
        }
        if (kindKnoop) {
            familie.ZetVader(kind, man);
            familie.ZetMoeder(kind, vrouw);
        }
    }
}

namespace {

// Bytes `van` to `van + 8` of an entry after A-Z to a-z, as one number that compares as those
// bytes do; zero bytes stand in past the end.
std::uint64_t SorteerSleutel(const std::string& regel, std::size_t van) {
    std::uint64_t sleutel = 0;
    for (std::size_t i = van; i < van + 8; ++i) {
        sleutel <<= 8;
        if (i < regel.size()) {
            sleutel |= static_cast<unsigned char>(KleineLetter(regel[i]));
        }
    }
    return sleutel;
}

// Negative, zero or positive as a sorts before, with or after b, comparing from byte `van` on
// (the bytes before it being equal).
int VergelijkZonderHoofdletters(const std::string& a, const std::string& b, std::size_t van) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = van; i < n; ++i) {
        const auto x = static_cast<unsigned char>(KleineLetter(a[i]));
        const auto y = static_cast<unsigned char>(KleineLetter(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace

void SorteerPersoonRegels(std::vector<std::string>& regels) {
    // Sorts small records of a key and a position instead of the strings themselves; most
    // entries differ in their first sixteen bytes, and equal entries keep their order through
    // the position.
    struct Plaats {
        std::uint64_t sleutel[2];
        std::uint32_t index;
    };
    std::vector<Plaats> volgorde(regels.size());
    for (std::size_t i = 0; i < regels.size(); ++i) {
        volgorde[i] = {{SorteerSleutel(regels[i], 0), SorteerSleutel(regels[i], 8)},
                       static_cast<std::uint32_t>(i)};
    }
    std::sort(volgorde.begin(), volgorde.end(), [&regels](const Plaats& a, const Plaats& b) {
        if (a.sleutel[0] != b.sleutel[0]) {
            return a.sleutel[0] < b.sleutel[0];
        }
        if (a.sleutel[1] != b.sleutel[1]) {
            return a.sleutel[1] < b.sleutel[1];
        }
        const std::string& x = regels[a.index];
        const std::string& y = regels[b.index];
        // Equal keys: the first 16 bytes, or all of the shorter entry, are equal.
        const int verschil = VergelijkZonderHoofdletters(x, y, 16);
        return verschil != 0 ? verschil < 0 : a.index < b.index;
    });
    // The entries move into their places along the cycles of the order, in place.
    for (std::size_t begin = 0; begin < volgorde.size(); ++begin) {
        if (volgorde[begin].index == begin) {
            continue;
        }
        std::string vastgehouden = std::move(regels[begin]);
        std::size_t plaats = begin;
        while (volgorde[plaats].index != begin) {
            const std::size_t van = volgorde[plaats].index;
            regels[plaats] = std::move(regels[van]);
            volgorde[plaats].index = static_cast<std::uint32_t>(plaats);
            plaats = van;
        }
        regels[plaats] = std::move(vastgehouden);
        volgorde[plaats].index = static_cast<std::uint32_t>(plaats);
    }
}

void PersoonLijstVenster::ZetSorteren(bool aan) {
    if (aan) {
        SorteerPersoonRegels(Regels);
    }
}

bool LeesGedcomBestand(const std::string& bestandsNaam, GedcomDoel doel, GedcomVenster& venster) {
    return LeesGedcomBestand(bestandsNaam, doel, venster, [](const std::string& naam) {
        return std::unique_ptr<Bron>(std::make_unique<BestandBron>(naam));
    });
}

bool LeesGedcomBestand(const std::string& bestandsNaam, GedcomDoel doel, GedcomVenster& venster,
                       const BronOpener& opener) {
    const std::uint32_t start = GetTickCount();
    PersoonsNummers eigenNummers;
    PersoonsNummers& nummers = doel.Nummers != nullptr ? *doel.Nummers : eigenNummers;
    nummers.Wis();
    venster.ToonBericht("");
    venster.ToonTijd("");
    venster.LeegPersoonLijst();
    venster.ZetSorteren(false);
    venster.LeegVerslagLijst();
    venster.LeegVelden();
    venster.ZetAnselNamen(false);
    doel.Familie.WisFamilieList();
    doel.Namen.MaakTabellen();
    venster.ZetBestandsNaam(bestandsNaam);
    venster.ZetTitel("Verwantis (" + NaamVanPad(bestandsNaam) + ")");
    venster.Herteken();

    std::unique_ptr<Bron> bron = opener(bestandsNaam);  // an error here skips the end steps
    venster.ZetZandloper(true);

    const auto eindStappen = [&] {
        bron.reset();
        venster.ZetZandloper(false);
        venster.ZetSorteren(true);
        venster.ToonTijd(TijdTekst(GetTickCount() - start));
        venster.Herteken();
        venster.FocusOpOpenen();
    };
    bool gelezen = false;
    try {
        std::uint64_t kopRegel = 0;
        PasUitkomst uitkomst;
        {
            GedcomTekst tekst(*bron);
            uitkomst = LeesRegels(tekst, doel, venster, PasOpties{}, kopRegel);
        }
        if (uitkomst == PasUitkomst::Hernummeren) {
            // Numbered beyond the tables: the slots need every header of the file, so it is
            // read again from the start. The window has seen every line before this header
            // exactly as the renumbered pass would show it, and hears only of the rest.
            bron.reset();
            bron = opener(bestandsNaam);
            bool past = false;
            try {
                GedcomTekst tekst(*bron);
                past = VerdeelSlots(tekst.lezer, nummers);
            } catch (...) {
                nummers.Wis();  // the tables still hold the file's own numbers
                throw;
            }
            uitkomst = PasUitkomst::GeenGedcom;
            if (past) {
                doel.Familie.WisFamilieList();
                doel.Namen.MaakTabellen();
                bron.reset();
                bron = opener(bestandsNaam);
                GedcomTekst tekst(*bron);
                uitkomst =
                    LeesRegels(tekst, doel, venster, PasOpties{&nummers, kopRegel}, kopRegel);
            } else {
                nummers.Wis();
            }
        }
        gelezen = uitkomst == PasUitkomst::Gelezen;
        if (gelezen) {
            // The search's view of the links is made now, while they are still in the cache,
            // so that the first search costs what any later one does.
            doel.Familie.Buren();
        }
    } catch (...) {
        eindStappen();
        throw;
    }
    eindStappen();
    return gelezen;
}

}  // namespace verwantis

// The GEDCOM reader: individual records fill the name tables and the person list, family
// records the family link list.
#include "genealogy/GedcomLezer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Fouten.h"
#include "platform/Bestanden.h"
#include "platform/GetTickCount.h"

namespace verwantis {

namespace {

constexpr std::size_t MaxGezinsKinderen = 25;

// A family record's husband, wife and children, collected until the record ends.
class GezinsRecord {
  public:
    void Start(std::string_view kop, StatusBalk& status) {
        status.ToonBericht("inlezen van relatiegegevens : " + std::to_string(HaalNummer(kop)));
        man_ = vrouw_ = 0;
        kinderen_.clear();
    }

    void Regel(std::string_view regel) {
        if (regel.starts_with("1 HUSB @")) {
            man_ = HaalNummer(regel);
        } else if (regel.starts_with("1 WIFE @")) {
            vrouw_ = HaalNummer(regel);
        } else if (regel.starts_with("1 CHIL @")) {
            // Further children of a very large family are dropped; the partners' slots hold
            // twenty in any case.
            if (kinderen_.size() < MaxGezinsKinderen) {
                kinderen_.push_back(HaalNummer(regel));
            }
        }
    }

    void Einde(FamilieList& familie) const { SchrijfGezin(familie, man_, vrouw_, kinderen_); }

  private:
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

enum class RecordSoort { Geen, Persoon, Gezin, Overgeslagen };

// True when the start of the data shows it is no 8-bit GEDCOM text: a UTF-16 or UTF-32 byte
// order mark, or NUL bytes in the first 4 KB. A UTF-8 byte order mark is skipped.
bool IsGeenGedcomTekst(RegelLezer& lezer) {
    const std::string_view begin = lezer.Voorproef(4096);
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(begin[i]); };
    if (begin.size() >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))) {
        return true;
    }
    if (begin.size() >= 4 && b(0) == 0 && b(1) == 0 && b(2) == 0xFE && b(3) == 0xFF) {
        return true;
    }
    if (begin.find('\0') != std::string_view::npos) {
        return true;
    }
    if (begin.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) {
        lezer.SlaOver(3);
    }
    return false;
}

// The pass over the lines. False when the file proves not to be GEDCOM or names a person
// above the table's size.
bool LeesRegels(RegelLezer& lezer, GedcomDoel& doel, GedcomVenster& venster) {
    if (IsGeenGedcomTekst(lezer)) {
        return false;
    }
    RecordSoort soort = RecordSoort::Geen;
    std::int32_t nummer = 0;
    GezinsRecord gezin;
    bool gegevens = false;  // any byte at all
    bool grensGezien = false;

    std::string_view ruw;
    while (lezer.VolgendeRegel(ruw)) {
        gegevens = true;
        const std::string_view regel = Trim(ruw);
        if (!regel.empty() && regel.front() == '0') {
            grensGezien = true;
            if (soort == RecordSoort::Gezin) {
                gezin.Einde(doel.Familie);
            }
            if (regel.find("@ INDI") != std::string_view::npos) {
                nummer = HaalNummer(regel);
                if (nummer > MaxPersonen) {
                    return false;
                }
                soort = RecordSoort::Persoon;
            } else if (regel.find("@ FAM") != std::string_view::npos) {
                soort = RecordSoort::Gezin;
                gezin.Start(regel, venster);
            } else {
                soort = RecordSoort::Overgeslagen;
            }
            continue;
        }
        if (soort == RecordSoort::Persoon) {
            if (IsPersoonsNummer(nummer) && regel.starts_with("1 NAME ")) {
                NaamTabellen& namen = doel.Namen;
                std::string& achternaam = (*namen.Achternamen)[nummer];
                SplitsNaamRegel(regel, (*namen.Voornamen)[nummer], achternaam);
                doel.Voorzetsels.SplitsAchternaam(achternaam, (*namen.Tussenvoegsels)[nummer]);
                venster.VoegPersoonRegelToe(namen.PersoonsRegel(nummer));
                venster.ToonBericht("inlezen van persoonsgegevens : " + std::to_string(nummer));
            }
        } else if (soort == RecordSoort::Gezin) {
            gezin.Regel(regel);
        }
    }
    if (soort == RecordSoort::Gezin) {
        gezin.Einde(doel.Familie);
    }
    return grensGezien || !gegevens;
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
    if (man != 0 && !familie.PersoonBestaat(man)) {
        familie.VoegPersoonToe(man);
    }
    if (vrouw != 0 && !familie.PersoonBestaat(vrouw)) {
        familie.VoegPersoonToe(vrouw);
    }
    int slotMan = 0, slotVrouw = 0;
    if (man != 0) {
        slotMan = familie.VoegPartnerToe(man, vrouw != 0 ? vrouw : GeenPartner);
    }
    if (vrouw != 0) {
        slotVrouw = familie.VoegPartnerToe(vrouw, man != 0 ? man : GeenPartner);
    }
    for (const std::int32_t kind : kinderen) {
        if (!familie.PersoonBestaat(kind)) {
            familie.VoegPersoonToe(kind);
        }
        if (man != 0) {
            familie.VoegKindToe(man, kind, slotMan);
        }
        if (vrouw != 0) {
            familie.VoegKindToe(vrouw, kind, slotVrouw);
        }
        familie.ZetVader(kind, man);
        familie.ZetMoeder(kind, vrouw);
    }
}

void SorteerPersoonRegels(std::vector<std::string>& regels) {
    std::stable_sort(regels.begin(), regels.end(), [](const std::string& a, const std::string& b) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            const auto x = static_cast<unsigned char>(KleineLetter(a[i]));
            const auto y = static_cast<unsigned char>(KleineLetter(b[i]));
            if (x != y) {
                return x < y;
            }
        }
        return a.size() < b.size();
    });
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
    venster.ToonBericht("");
    venster.ToonTijd("");
    venster.LeegPersoonLijst();
    venster.ZetSorteren(false);
    venster.LeegVerslagLijst();
    venster.LeegVelden();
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
        RegelLezer lezer(*bron);
        gelezen = LeesRegels(lezer, doel, venster);
    } catch (...) {
        eindStappen();
        throw;
    }
    eindStappen();
    return gelezen;
}

}  // namespace verwantis

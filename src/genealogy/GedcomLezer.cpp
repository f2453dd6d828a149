// SPDX-License-Identifier: GPL-3.0-or-later
// The GEDCOM reader: individual records fill the name tables and the person list, family
// records the family link list.
#include "genealogy/GedcomLezer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <new>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "genealogy/TekstDecoder.h"
#include "hulp/Fouten.h"
#include "platform/Bestanden.h"

namespace verwantis {

namespace {

constexpr std::size_t MaxGezinsKinderen = 25;

// The family records read so far, each as its husband, wife and children, in file order:
// per record the number of children, then husband, wife and children.
using GezinsLijst = std::vector<std::int32_t>;

// The cross-reference of a header or reference line: from its first "@" to the next, both
// included; empty when there is none, or it is "@@".
std::string_view VerwijzingIn(std::string_view regel) {
    const auto begin = regel.find('@');
    if (begin == std::string_view::npos) {
        return {};
    }
    const auto eind = regel.find('@', begin + 1);
    if (eind == std::string_view::npos || eind == begin + 1) {
        return {};
    }
    return regel.substr(begin, eind - begin + 1);
}

// How persons' cross-references are written, so that two with one number stay two persons.
// A cross-reference's form is the text around its number when the digits from the first
// non-zero one on stand together ("@I0@" around 12 for @I012@: "E@I0\n@"), otherwise the whole
// cross-reference ("V@KIND@"); with the number that gives the cross-reference back. Nearly every
// file writes all its persons in the first form it uses (1), so that only the others are kept.
struct Verwijzingen {
    std::string eerste;  // the form of the first cross-reference, empty before it
    std::unordered_map<std::string, std::uint32_t> vormen;  // every other form seen, from 2
    // The form of a person's first header where it is not the first form (0 for none): by
    // number in the file's own numbering, by slot once renumbered.
    std::unordered_map<std::int32_t, std::uint32_t> kopVormen;
    std::int32_t hoogsteKop = 0;  // renumbered: the highest header slot given so far
    // The references written in another form, or without a number, with their places in the
    // family records kept (as GezinsLijst counts them), in order.
    std::vector<std::pair<std::size_t, std::string>> afwijkend;

    static std::string VormVan(std::string_view x) {
        const auto cijfer = [](char c) { return c >= '0' && c <= '9'; };
        const auto begin = x.find_first_of("123456789");
        if (begin != std::string_view::npos) {
            auto eind = begin;
            while (eind < x.size() && cijfer(x[eind])) {
                ++eind;
            }
            if (std::none_of(x.begin() + static_cast<std::ptrdiff_t>(eind), x.end(), cijfer)) {
                std::string vorm = "E";
                vorm.append(x.substr(0, begin)).append("\n").append(x.substr(eind));
                return vorm;
            }
        }
        return "V" + std::string(x);
    }

    // Whether a cross-reference has the first form (which the first one sets); without
    // allocating, since nearly every line asks.
    bool IsEerste(std::string_view x) {
        if (eerste.empty()) {
            eerste = VormVan(x);
            return true;
        }
        if (eerste[0] == 'V') {
            return x == std::string_view(eerste).substr(1);
        }
        const std::string_view vorm(eerste);
        const auto scheiding = vorm.find('\n');
        const std::string_view voor = vorm.substr(1, scheiding - 1),
                               na = vorm.substr(scheiding + 1);
        if (x.size() <= voor.size() + na.size() || !x.starts_with(voor) || !x.ends_with(na)) {
            return false;
        }
        const std::string_view getal = x.substr(voor.size(), x.size() - voor.size() - na.size());
        return getal[0] != '0' &&
               std::all_of(getal.begin(), getal.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    // The form of a cross-reference: 1 the first, 0 for none.
    std::uint32_t Vorm(std::string_view x) {
        if (x.empty()) {
            return 0;
        }
        if (IsEerste(x)) {
            return 1;
        }
        return vormen.try_emplace(VormVan(x), static_cast<std::uint32_t>(vormen.size() + 2))
            .first->second;
    }
    // The form of a cross-reference taken as it is written, for a header whose number does not
    // come from its cross-reference alone.
    std::uint32_t LetterlijkeVorm(std::string_view x) {
        if (x.empty()) {
            return 0;
        }
        std::string vorm = "V" + std::string(x);
        if (vorm == eerste) {
            return 1;
        }
        return vormen.try_emplace(std::move(vorm), static_cast<std::uint32_t>(vormen.size() + 2))
            .first->second;
    }
    // Whether a header of this form is another person than the first header of its number
    // (by number or slot): both have a cross-reference, written otherwise. A header without one
    // is the person of its number, as is every header after one.
    bool Ander(std::int32_t plek, std::uint32_t vorm) const {
        const auto gevonden = kopVormen.find(plek);
        const std::uint32_t eerste = gevonden == kopVormen.end() ? 1 : gevonden->second;
        return vorm != 0 && eerste != 0 && vorm != eerste;
    }
    // The cross-reference of the first form around a number's digits.
    std::string Herstel(std::string_view cijfers) const {
        if (eerste.empty() || eerste[0] == 'V') {
            return eerste.empty() ? std::string() : eerste.substr(1);
        }
        const auto scheiding = eerste.find('\n');
        return eerste.substr(1, scheiding - 1) + std::string(cijfers) +
               eerste.substr(scheiding + 1);
    }
};

// What a renumbered file's reading keeps until its slots are settled: the family records
// with each reference as a mark of `nummers`; and, through the whole reading, how the
// cross-references are written.
struct Hernummering {
    PersoonsNummers& nummers;
    GezinsLijst gezinnen;
    Verwijzingen verwijzingen;
};

// What reading in the file's own numbering keeps so that it can turn into a renumbered reading
// without reading the file again: every header number, and every family record as written
// (a reference's digits beside it when they do not fit its number).
struct EigenVerslag {
    // Each number once, in the order of its first header: a header repeated a million times
    // is one person, and costs no more.
    std::vector<std::int32_t> koppen;
    std::vector<bool> kopGezien = std::vector<bool>(MaxPersonen + 1);
    // Every number the family records mention, in the order of its first mention, also in
    // references a record drops (a husband named again, children beyond the record's limit).
    // Each once, for the same reason.
    std::vector<std::int32_t> vermeld;
    std::vector<std::string> langVermeld;  // in order of the INT32_MAX entries of `vermeld`
    std::vector<bool> kleinVermeld = std::vector<bool>(MaxPersonen + 1);
    std::unordered_set<std::int32_t> grootVermeld;
    std::unordered_set<std::string> langVermeldSet;

    // True the first time a number is mentioned; `cijfers` are its digits when it is INT32_MAX.
    bool EersteVermelding(std::int32_t nummer, const std::string& cijfers) {
        if (nummer <= MaxPersonen) {
            if (nummer <= 0 || kleinVermeld[static_cast<std::size_t>(nummer)]) {
                return false;
            }
            kleinVermeld[static_cast<std::size_t>(nummer)] = true;
            return true;
        }
        return nummer == INT32_MAX ? langVermeldSet.insert(cijfers).second
                                   : grootVermeld.insert(nummer).second;
    }
    GezinsLijst gezinnen;
    std::vector<std::string> langeNummers;  // in order of the INT32_MAX entries of `gezinnen`
};

// A family record's husband, wife and children, collected until the record ends. With
// `hernummering` the references are read as marks of a renumbered file; without, as the
// file's own numbers.
class GezinsRecord {
  public:
    void ZetHernummering(Hernummering* hernummering) { hernummering_ = hernummering; }
    void ZetVerwijzingen(Verwijzingen* verwijzingen) { verwijzingen_ = verwijzingen; }

    void Start(std::string_view kop, GedcomVolger& volger) {
        {
            const std::string nummer = hernummering_ != nullptr ? HaalCijfers(kop) : std::string();
            volger.Voortgang("inlezen van relatiegegevens : " +
                             (hernummering_ == nullptr
                                  ? std::to_string(HaalNummer(kop))
                                  : (nummer.empty() ? std::string("0") : nummer)));
        }
        man_ = vrouw_ = 0;
        kinderen_.clear();
        lang_.clear();
        afwijkend_.clear();
    }

    void Regel(std::string_view regel, EigenVerslag& eigen) {
        if (regel.starts_with("1 HUSB @")) {
            man_ = Nummer(regel, 0, eigen);
        } else if (regel.starts_with("1 WIFE @")) {
            vrouw_ = Nummer(regel, 1, eigen);
        } else if (regel.starts_with("1 CHIL @")) {
            // Further children of a very large family are dropped; the partners' slots hold
            // twenty in any case. Their numbers still count as mentioned.
            const std::int32_t kind = Nummer(regel, 2 + kinderen_.size(), eigen);
            if (kinderen_.size() < MaxGezinsKinderen) {
                kinderen_.push_back(kind);
            }
        }
    }

    // In the file's own numbering the links are written now and the record kept in `eigen`;
    // renumbered, the record waits in the renumbering until the slots are settled.
    void Einde(FamilieList& familie, EigenVerslag& eigen) {
        if (hernummering_ != nullptr) {
            Bewaar(hernummering_->gezinnen);
            return;
        }
        SchrijfGezin(familie, man_, vrouw_, kinderen_);
        Bewaar(eigen.gezinnen);
        BewaarLang(man_, 0, eigen);
        BewaarLang(vrouw_, 1, eigen);
        for (std::size_t k = 0; k < kinderen_.size(); ++k) {
            BewaarLang(kinderen_[k], 2 + k, eigen);
        }
    }

  private:
    std::int32_t Nummer(std::string_view regel, std::size_t plaats, EigenVerslag& eigen) {
        const std::int32_t nummer =
            hernummering_ != nullptr ? hernummering_->nummers.Verwijzing(regel) : HaalNummer(regel);
        // A reference written otherwise than the file's persons mostly are keeps its whole
        // cross-reference, for when two persons turn out to share its number.
        std::erase_if(afwijkend_, [plaats](const auto& a) { return a.first == plaats; });
        const std::string_view verwijzing = VerwijzingIn(regel);
        if (!verwijzing.empty() && (nummer == 0 || !verwijzingen_->IsEerste(verwijzing))) {
            afwijkend_.emplace_back(plaats, verwijzing);
        }
        if (hernummering_ != nullptr) {
            return nummer;
        }
        std::erase_if(lang_, [plaats](const auto& l) { return l.first == plaats; });
        std::string cijfers = nummer == INT32_MAX ? HaalCijfers(regel) : std::string();
        if (eigen.EersteVermelding(nummer, cijfers)) {
            eigen.vermeld.push_back(nummer);
            if (nummer == INT32_MAX) {
                eigen.langVermeld.push_back(cijfers);
            }
        }
        if (nummer == INT32_MAX) {
            lang_.emplace_back(plaats, std::move(cijfers));
        }
        return nummer;
    }
    void Bewaar(GezinsLijst& lijst) {
        // The places of the references written otherwise, in the order of the record.
        std::sort(afwijkend_.begin(), afwijkend_.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [plaats, verwijzing] : afwijkend_) {
            if (plaats < 2 + kinderen_.size()) {
                verwijzingen_->afwijkend.emplace_back(lijst.size() + 1 + plaats,
                                                      std::move(verwijzing));
            }
        }
        afwijkend_.clear();
        lijst.push_back(static_cast<std::int32_t>(kinderen_.size()));
        lijst.push_back(man_);
        lijst.push_back(vrouw_);
        lijst.insert(lijst.end(), kinderen_.begin(), kinderen_.end());
    }
    void BewaarLang(std::int32_t nummer, std::size_t plaats, EigenVerslag& eigen) const {
        if (nummer == INT32_MAX) {
            for (const auto& [p, cijfers] : lang_) {
                if (p == plaats) {
                    eigen.langeNummers.push_back(cijfers);
                }
            }
        }
    }

    Hernummering* hernummering_ = nullptr;
    Verwijzingen* verwijzingen_ = nullptr;
    // References written otherwise than in the file's first form, by place as `lang_`.
    std::vector<std::pair<std::size_t, std::string>> afwijkend_;
    std::int32_t man_ = 0;
    std::int32_t vrouw_ = 0;
    std::vector<std::int32_t> kinderen_;
    // The digits of references too large for a number, by place (0 husband, 1 wife, 2 + k
    // child k), in the file's own numbering.
    std::vector<std::pair<std::size_t, std::string>> lang_;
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

// A level-0 line that opens a record a tree is made of: "0 HEAD", or a line the reader takes
// for an individual or a family record.
bool IsRecordKop(std::string_view regel) {
    if (regel.find("@ INDI") != std::string_view::npos ||
        regel.find("@ FAM") != std::string_view::npos) {
        return true;
    }
    const auto witruimte = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const std::string_view rest = Trim(regel.substr(1));
    return regel.size() > 1 && witruimte(regel[1]) && rest.starts_with("HEAD") &&
           (rest.size() == 4 || witruimte(rest[4]));
}

// A line trimmed, with any byte order marks at its start dropped: two exports joined into one
// file keep the second one's mark (U+FEFF, UTF-8 once decoded whatever the file's encoding)
// before its first line, which would otherwise hide that record's header.
std::string_view ZonderMerk(std::string_view regel) {
    regel = Trim(regel);
    if (!regel.starts_with("\xEF\xBB\xBF")) {
        return regel;
    }
    while (regel.starts_with("\xEF\xBB\xBF")) {
        regel.remove_prefix(3);
    }
    return Trim(regel);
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

enum class PasUitkomst { Gelezen, GeenGedcom };

// The event of an individual record whose "2 DATE" line gives a year.
enum class Gebeurtenis { Geen, Geboorte, Overlijden };

// The tag of a level-1 line, alone or with a value after a blank, as "1 SEX" is read.
bool IsNiveauEenTag(std::string_view regel, std::string_view tag) {
    if (regel.size() < 2 + tag.size() || !regel.starts_with("1 ") ||
        regel.substr(2, tag.size()) != tag) {
        return false;
    }
    return regel.size() == 2 + tag.size() ||
           static_cast<unsigned char>(regel[2 + tag.size()]) <= ' ';
}

// Turns a reading in the file's own numbering into a renumbered one, at the first individual
// record numbered above the tables: the headers read so far take the first slots in their
// order, their names move there, and the family records kept so far wait for the slots like
// those still to come. The window has seen every line before this header exactly as a
// renumbered reading would show it.
void StapOver(GedcomDoel& doel, EigenVerslag& eigen, Hernummering& hernummering) {
    PersoonsNummers& nummers = hernummering.nummers;
    nummers.Wis();
    NaamTabellen& namen = doel.Namen;
    const std::unique_ptr<Namen> oud[3] = {std::move(namen.Achternamen), std::move(namen.Voornamen),
                                           std::move(namen.Tussenvoegsels)};
    const std::unique_ptr<GeslachtTabel> oudeGeslachten = std::move(namen.Geslachten);
    const std::unique_ptr<JarenTabel> oudeJaren = std::move(namen.Jaren);
    namen.MaakTabellen();
    Namen* const nieuw[3] = {namen.Achternamen.get(), namen.Voornamen.get(),
                             namen.Tussenvoegsels.get()};
    // The forms of the headers move to their slots.
    Verwijzingen& verwijzingen = hernummering.verwijzingen;
    std::unordered_map<std::int32_t, std::uint32_t> kopVormen;
    for (const std::int32_t nummer : eigen.koppen) {
        const std::int32_t slot = nummers.Kop(std::to_string(nummer));
        if (const auto vorm = verwijzingen.kopVormen.find(nummer);
            vorm != verwijzingen.kopVormen.end()) {
            kopVormen.emplace(slot, vorm->second);
        }
        verwijzingen.hoogsteKop = slot;
        for (int t = 0; t < 3; ++t) {
            const std::string_view tekst = std::as_const(*oud[t])[nummer];
            if (!tekst.empty()) {
                nieuw[t]->Zet(slot, tekst);
            }
        }
        namen.Geslachten->Zet(slot, (*oudeGeslachten)[nummer]);
        namen.Jaren->ZetGeboorte(slot, (*oudeJaren)[nummer].Geboorte);
        namen.Jaren->ZetOverlijden(slot, (*oudeJaren)[nummer].Overlijden);
    }
    verwijzingen.kopVormen = std::move(kopVormen);
    doel.Familie.WisFamilieList();
    // The numbers the family records mentioned, in order, then the records themselves, whose
    // numbers are all known by then.
    const auto merk = [&nummers](std::int32_t nummer, const std::vector<std::string>& lange,
                                 std::size_t& lang) -> std::int32_t {
        if (nummer == 0) {
            return 0;
        }
        return nummers.Verwijzing(nummer == INT32_MAX ? lange[lang++] : std::to_string(nummer));
    };
    std::size_t lang = 0;
    for (const std::int32_t nummer : eigen.vermeld) {
        merk(nummer, eigen.langVermeld, lang);
    }
    lang = 0;
    const GezinsLijst& gezinnen = eigen.gezinnen;
    for (std::size_t i = 0; i < gezinnen.size();) {
        const auto lengte = static_cast<std::size_t>(gezinnen[i]) + 3;
        hernummering.gezinnen.push_back(gezinnen[i]);
        for (std::size_t j = 1; j < lengte; ++j) {
            hernummering.gezinnen.push_back(merk(gezinnen[i + j], eigen.langeNummers, lang));
        }
        i += lengte;
    }
    eigen = EigenVerslag{};
}

// Settles a renumbered file's slots and writes the family records it kept, in file order,
// into a link list with room for every slot and two more (for numbers that name nobody).
void RondAf(GedcomDoel& doel, Hernummering& hernummering) {
    PersoonsNummers& nummers = hernummering.nummers;
    std::vector<std::int32_t> slots;
    nummers.Sluit(slots);
    doel.Familie.WisFamilieList();
    doel.Familie.ZetGrens(std::max(MaxPersonen, nummers.Aantal() + 2));
    GezinsLijst gezinnen = std::move(hernummering.gezinnen);
    hernummering.gezinnen = GezinsLijst{};
    std::vector<std::int32_t> kinderen;
    // Where persons are known by their whole cross-reference, a reference names the one it
    // spells exactly, and otherwise the person of its number.
    const Verwijzingen& verwijzingen = hernummering.verwijzingen;
    const bool opVerwijzing = nummers.OpVerwijzing();
    std::size_t volgende = 0;  // the next of verwijzingen.afwijkend
    const auto slot = [&](std::size_t plaats) {
        const std::int32_t merk = gezinnen[plaats];
        const std::int32_t eigen = slots[static_cast<std::size_t>(merk)];
        if (!opVerwijzing) {
            return eigen;
        }
        const auto& afwijkend = verwijzingen.afwijkend;
        while (volgende < afwijkend.size() && afwijkend[volgende].first < plaats) {
            ++volgende;
        }
        std::string verwijzing;
        if (volgende < afwijkend.size() && afwijkend[volgende].first == plaats) {
            verwijzing = afwijkend[volgende].second;
        } else if (merk != 0) {
            verwijzing = verwijzingen.Herstel(nummers.NummerTekst(eigen));
        }
        const std::int32_t ander = nummers.SlotOpVerwijzing(verwijzing);
        return ander != 0 ? ander : eigen;
    };
    for (std::size_t i = 0; i < gezinnen.size();) {
        const auto aantal = static_cast<std::size_t>(gezinnen[i]);
        const std::int32_t man = slot(i + 1), vrouw = slot(i + 2);
        kinderen.clear();
        for (std::size_t k = 0; k < aantal; ++k) {
            kinderen.push_back(slot(i + 3 + k));
        }
        SchrijfGezin(doel.Familie, man, vrouw, kinderen);
        i += 3 + aantal;
    }
    if (doel.Graaf != nullptr) {
        doel.Graaf->Maak(gezinnen, doel.Familie.Grens(), &slots);
    }
}

// The one pass over the lines: in the file's own numbering until an individual record is
// numbered above the tables, from there on renumbered (`hernummerd` set; the slots are settled
// by RondAf afterwards).
PasUitkomst LeesRegels(GedcomTekst& tekst, GedcomDoel& doel, GedcomVolger& volger,
                       Hernummering& hernummering, bool& hernummerd) {
    RegelLezer& lezer = tekst.lezer;
    if (IsGeenGedcomTekst(lezer)) {
        return PasUitkomst::GeenGedcom;
    }
    // A declared ANSEL is believed only of 8-bit text; decoded text is Unicode whatever it says.
    const bool anselMogelijk = tekst.decoder.Vorm() == TekstVorm::AchtBits;
    PersoonsNummers& nummers = hernummering.nummers;
    EigenVerslag eigen;
    RecordSoort soort = RecordSoort::Geen;
    std::int32_t nummer = 0;
    std::string nummerTekst;  // the file's number of a renumbered record
    std::string voortgang;
    std::string voornamen, achternaam, tussenvoegsel;
    GezinsRecord gezin;
    Verwijzingen& verwijzingen = hernummering.verwijzingen;
    gezin.ZetVerwijzingen(&verwijzingen);
    Gebeurtenis gebeurtenis = Gebeurtenis::Geen;  // the level-1 event the lines belong to
    bool gegevens = false;                        // any byte at all
    // A line that is a GEDCOM record: the header, or an individual or family record. A text
    // with none of them (a letter, a licence, whose lines may well start with "0") is no tree.
    bool recordGezien = false;

    std::string_view ruw;
    while (lezer.VolgendeRegel(ruw)) {
        gegevens = true;
        const std::string_view regel = ZonderMerk(ruw);
        if (!regel.empty() && regel.front() == '0') {
            recordGezien = recordGezien || IsRecordKop(regel);
            gebeurtenis = Gebeurtenis::Geen;
            if (soort == RecordSoort::Gezin) {
                gezin.Einde(doel.Familie, eigen);
            }
            if (regel.find("@ INDI") != std::string_view::npos) {
                // A person whose number another person's header already has, written
                // otherwise, or who has no number, is known by the whole cross-reference, in
                // a renumbered reading.
                const std::string_view verwijzing = VerwijzingIn(regel);
                // Digits after the cross-reference join its number ("0 @I19@ INDI1" is 191), so
                // there its form no longer says which number it writes: such a header is told
                // apart by its whole cross-reference.
                const bool cijfersNa =
                    !verwijzing.empty() &&
                    regel.substr(static_cast<std::size_t>(verwijzing.data() - regel.data()) +
                                 verwijzing.size())
                            .find_first_of("0123456789") != std::string_view::npos;
                const std::uint32_t vorm = cijfersNa ? verwijzingen.LetterlijkeVorm(verwijzing)
                                                     : verwijzingen.Vorm(verwijzing);
                if (!hernummerd) {
                    nummer = HaalNummer(regel);
                    const auto n = static_cast<std::size_t>(nummer);
                    bool overstappen = nummer > MaxPersonen || (nummer == 0 && vorm != 0);
                    if (nummer >= 1 && nummer <= MaxPersonen && !eigen.kopGezien[n]) {
                        eigen.kopGezien[n] = true;
                        eigen.koppen.push_back(nummer);
                        if (vorm != 1) {
                            verwijzingen.kopVormen.emplace(nummer, vorm);
                        }
                    } else if (nummer >= 1 && nummer <= MaxPersonen) {
                        overstappen = verwijzingen.Ander(nummer, vorm);
                    }
                    if (overstappen) {
                        StapOver(doel, eigen, hernummering);
                        hernummerd = true;
                        gezin.ZetHernummering(&hernummering);
                    }
                }
                if (hernummerd) {
                    nummer = nummers.Kop(regel);
                    if (nummer > verwijzingen.hoogsteKop) {
                        verwijzingen.hoogsteKop = nummer;
                        if (vorm != 1) {
                            verwijzingen.kopVormen.emplace(nummer, vorm);
                        }
                        nummerTekst = HaalCijfers(regel);
                    } else if (nummer != 0 && !verwijzingen.Ander(nummer, vorm)) {
                        nummerTekst = HaalCijfers(regel);
                    } else if (vorm != 0) {
                        nummer = nummers.KopOpVerwijzing(verwijzing);
                        verwijzingen.hoogsteKop = std::max(verwijzingen.hoogsteKop, nummer);
                        nummerTekst = verwijzing;
                    }
                }
                soort = RecordSoort::Persoon;
            } else if (regel.find("@ FAM") != std::string_view::npos) {
                soort = RecordSoort::Gezin;
                gezin.Start(regel, volger);
            } else {
                soort = anselMogelijk && regel == "0 HEAD" ? RecordSoort::Kop
                                                           : RecordSoort::Overgeslagen;
            }
            continue;
        }
        if (soort == RecordSoort::Persoon) {
            if (regel.starts_with("1 ")) {
                gebeurtenis = IsNiveauEenTag(regel, "BIRT")   ? Gebeurtenis::Geboorte
                              : IsNiveauEenTag(regel, "DEAT") ? Gebeurtenis::Overlijden
                                                              : Gebeurtenis::Geen;
            } else if (gebeurtenis != Gebeurtenis::Geen && nummer >= 1 &&
                       regel.starts_with("2 DATE ")) {
                // The first date written for the event counts; a second birth is an alternative.
                const std::int16_t jaar = JaarUitDatum(regel.substr(7));
                JarenTabel& jaren = *doel.Namen.Jaren;
                if (gebeurtenis == Gebeurtenis::Geboorte) {
                    if (jaren[nummer].Geboorte == 0) {
                        jaren.ZetGeboorte(nummer, jaar);
                    }
                } else if (jaren[nummer].Overlijden == 0) {
                    jaren.ZetOverlijden(nummer, jaar);
                }
            }
            if (nummer >= 1 && regel.starts_with("1 NAME ")) {
                NaamTabellen& namen = doel.Namen;
                // Split in buffers that live through the pass, then stored in the tables.
                SplitsNaamRegel(regel, voornamen, achternaam);
                doel.Voorzetsels.SplitsAchternaam(achternaam, tussenvoegsel);
                namen.Achternamen->Zet(nummer, achternaam);
                namen.Voornamen->Zet(nummer, voornamen);
                namen.Tussenvoegsels->Zet(nummer, tussenvoegsel);
                // One progress text per NAME line: made in one buffer, not allocated anew.
                voortgang.assign("inlezen van persoonsgegevens : ");
                if (!hernummerd) {
                    volger.Persoon(namen.PersoonsRegel(nummer));
                    char cijfers[16];
                    const auto eind = std::to_chars(cijfers, cijfers + sizeof cijfers, nummer).ptr;
                    voortgang.append(cijfers, eind);
                } else {
                    volger.Persoon(namen.PersoonsRegel(nummer, nummerTekst));
                    voortgang.append(nummerTekst);
                }
                volger.Voortgang(voortgang);
            } else if (nummer >= 1 && regel.starts_with("1 SEX")) {
                // "1 SEX" alone, or with a value after a blank; "1 SEXE" is another tag.
                const std::string_view waarde = regel.substr(5);
                if (waarde.empty() || static_cast<unsigned char>(waarde.front()) <= ' ') {
                    doel.Namen.Geslachten->Zet(nummer, GeslachtUitWaarde(waarde));
                }
            }
        } else if (soort == RecordSoort::Gezin) {
            gezin.Regel(regel, eigen);
        } else if (soort == RecordSoort::Kop && IsAnselVerklaring(regel)) {
            volger.AnselNamen();
        }
    }
    if (soort == RecordSoort::Gezin) {
        gezin.Einde(doel.Familie, eigen);
    }
    if (!hernummerd && doel.Graaf != nullptr) {
        doel.Graaf->Maak(eigen.gezinnen, doel.Familie.Grens());
    }
    return recordGezien || !gegevens ? PasUitkomst::Gelezen : PasUitkomst::GeenGedcom;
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
    // Numbers above the list's persons get no node of their own: no search or report can reach
    // them, and millions of such references would otherwise cost a node each.
    const std::int32_t grens = familie.Grens();
    const auto heeftKnoop = [grens](std::int32_t nummer) { return nummer <= grens; };
    const std::int32_t geenPartner = familie.OntbrekendePartner();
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
        slotMan = familie.VoegPartnerToe(man, vrouw != 0 ? vrouw : geenPartner);
    }
    if (vrouwKnoop) {
        slotVrouw = familie.VoegPartnerToe(vrouw, man != 0 ? man : geenPartner);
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

// How many bytes of an entry one key holds, as 8-byte words. Person list entries are mostly
// shorter than this, so that nearly every entry is placed by its key alone; each entry's text
// is read again only where keys tie, and those reads land anywhere in memory.
constexpr std::size_t SleutelWoorden = 4;
constexpr std::size_t SleutelBytes = SleutelWoorden * 8;

// An entry's place in the sort, with its key: the bytes being compared, from `van` on.
struct Plaats {
    std::uint64_t sleutel[SleutelWoorden];
    std::uint32_t index;

    void ZetSleutel(const std::string& regel, std::size_t van) {
        for (std::size_t w = 0; w < SleutelWoorden; ++w) {
            sleutel[w] = SorteerSleutel(regel, van + 8 * w);
        }
    }
};

bool KleinereSleutel(const Plaats& a, const Plaats& b) {
    for (std::size_t w = 0; w + 1 < SleutelWoorden; ++w) {
        if (a.sleutel[w] != b.sleutel[w]) {
            return a.sleutel[w] < b.sleutel[w];
        }
    }
    return a.sleutel[SleutelWoorden - 1] < b.sleutel[SleutelWoorden - 1];
}

bool GelijkeSleutel(const Plaats& a, const Plaats& b) {
    return std::equal(std::begin(a.sleutel), std::end(a.sleutel), std::begin(b.sleutel));
}

// Sorts entries that agree in their first `van` bytes (after A-Z to a-z, zero bytes past the
// end), each holding its key at `van`: by that key, then by the key after it within each run of
// equal keys, and so on until a run's entries end; entries equal to their end keep the order
// of shorter first, then earlier first. That is the order of comparing them byte by byte, but
// each entry's text is read once per key instead of at every comparison, which matters where
// many entries share a name.
void SorteerVanaf(const std::vector<std::string>& regels, Plaats* begin, Plaats* eind) {
    struct Deel {
        Plaats* begin;
        Plaats* eind;
        std::size_t van;
    };
    // Parts still to be sorted, instead of recursion, whose depth would follow the length of
    // the longest shared name.
    std::vector<Deel> open{{begin, eind, 0}};
    while (!open.empty()) {
        const Deel deel = open.back();
        open.pop_back();
        std::sort(deel.begin, deel.eind, KleinereSleutel);
        for (Plaats* p = deel.begin; p < deel.eind;) {
            Plaats* q = p + 1;
            while (q < deel.eind && GelijkeSleutel(*q, *p)) {
                ++q;
            }
            if (q - p > 1) {
                const std::size_t verder = deel.van + SleutelBytes;
                const bool langer = std::any_of(
                    p, q, [&](const Plaats& x) { return regels[x.index].size() > verder; });
                if (langer) {
                    for (Plaats* x = p; x < q; ++x) {
                        x->ZetSleutel(regels[x->index], verder);
                    }
                    open.push_back({p, q, verder});
                } else {
                    std::sort(p, q, [&regels](const Plaats& a, const Plaats& b) {
                        const std::size_t x = regels[a.index].size(), y = regels[b.index].size();
                        return x != y ? x < y : a.index < b.index;
                    });
                }
            }
            p = q;
        }
    }
}

}  // namespace

void SorteerPersoonRegels(std::vector<std::string>& regels) {
    // Sorts small records of a key and a position instead of the strings themselves.
    std::vector<Plaats> volgorde(regels.size());
    for (std::size_t i = 0; i < regels.size(); ++i) {
        volgorde[i].ZetSleutel(regels[i], 0);
        volgorde[i].index = static_cast<std::uint32_t>(i);
    }
    SorteerVanaf(regels, volgorde.data(), volgorde.data() + volgorde.size());
    // The entries move into their places along the cycles of the order, in place. The order is
    // followed in a list of positions alone, small enough to stay close to the processor, since
    // each step of a cycle must wait for the one before it.
    std::vector<std::uint32_t> orde(volgorde.size());
    std::transform(volgorde.begin(), volgorde.end(), orde.begin(),
                   [](const Plaats& p) { return p.index; });
    volgorde = {};
    for (std::size_t begin = 0; begin < orde.size(); ++begin) {
        if (orde[begin] == begin) {
            continue;
        }
        std::string vastgehouden = std::move(regels[begin]);
        std::size_t plaats = begin;
        while (orde[plaats] != begin) {
            const std::size_t van = orde[plaats];
            regels[plaats] = std::move(regels[van]);
            orde[plaats] = static_cast<std::uint32_t>(plaats);
            plaats = van;
        }
        regels[plaats] = std::move(vastgehouden);
        orde[plaats] = static_cast<std::uint32_t>(plaats);
    }
}

bool LeesGedcomBestand(const std::string& bestandsNaam, GedcomDoel doel, GedcomVolger& volger) {
    return LeesGedcomBestand(bestandsNaam, doel, volger, [](const std::string& naam) {
        return std::unique_ptr<Bron>(std::make_unique<BestandBron>(naam));
    });
}

bool LeesGedcomBestand(const std::string& bestandsNaam, GedcomDoel doel, GedcomVolger& volger,
                       const BronOpener& opener) {
    PersoonsNummers eigenNummers;
    PersoonsNummers& nummers = doel.Nummers != nullptr ? *doel.Nummers : eigenNummers;
    nummers.Wis();
    nummers.ZetMaxSlots(doel.MaxSlots);
    doel.Familie.WisFamilieList();
    doel.Namen.MaakTabellen();
    if (doel.Graaf != nullptr) {
        doel.Graaf->Wis();
    }

    std::unique_ptr<Bron> bron = opener(bestandsNaam);  // an error here comes before Geopend
    volger.Geopend();

    // Out of memory, or more persons than slots can number: nothing of the file stays, so
    // that the program goes on with the memory free.
    const auto teGroot = [&] {
        bron.reset();
        nummers.Wis();
        doel.Familie.WisFamilieList();
        doel.Namen.MaakTabellen();
        if (doel.Graaf != nullptr) {
            doel.Graaf->Wis();
        }
        volger.Gewist();
        throw BestandsFout("Het bestand \"" + Zichtbaar(bestandsNaam) +
                           "\" is te groot voor het geheugen van deze computer.");
    };
    bool gelezen = false;
    try {
        Hernummering hernummering{nummers, {}, {}};
        bool hernummerd = false;
        try {
            PasUitkomst uitkomst;
            {
                GedcomTekst tekst(*bron);
                uitkomst = LeesRegels(tekst, doel, volger, hernummering, hernummerd);
            }
            if (hernummerd) {
                RondAf(doel, hernummering);
            }
            gelezen = uitkomst == PasUitkomst::Gelezen;
            if (gelezen && doel.VoorZoeken) {
                // The search's view of the links is made now, while they are still in the
                // cache, so that the first search costs what any later one does.
                doel.Familie.Buren();
            }
        } catch (const BestandsFout&) {
            // What was read stays, in its slots.
            if (hernummerd) {
                RondAf(doel, hernummering);
            }
            throw;
        }
    } catch (const std::bad_alloc&) {
        teGroot();
    } catch (const std::length_error&) {
        teGroot();
    }
    return gelezen;
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Person name tables and display names.
#include "genealogy/Namen.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "hulp/uFuncties.h"

namespace verwantis {

// Keeps what is known per person number in growable tables and joins the name parts into display
// names and list entries. A name write goes through a page of elements to a place in one shared
// text block, while sex and years sit in plain vectors indexed by number minus one. MaakTabellen
// has to run before names can be read through NaamTabellen; until then NaamMet yields "onbekend".
// NaamMet builds the display name and both forms of the list entry, and NummerUitRegel reads the
// number back from such an entry.
void Namen::Zet(std::int32_t nummer, std::string_view tekst) {
    if (!tekst.empty() && tekst.data() >= tekst_.data() &&
        tekst.data() < tekst_.data() + tekst_.size()) {
        // A text of this table itself: copied first, as writing may move the block.
        Zet(nummer, std::string(tekst));
        return;
    }
    if (nummer < 1) {
        throw std::out_of_range("geen persoonsnummer");
    }
    // Numbers start at 1 and places at 0: number 257 has index 256, which is element 0 of page 1.
    const auto index = static_cast<std::size_t>(nummer) - 1;
    if (index / PaginaGrootte >= paginas_.size()) {
        paginas_.resize(index / PaginaGrootte + 1);
    }
    std::unique_ptr<Element[]>& pagina = paginas_[index / PaginaGrootte];
    if (!pagina) {
        pagina = std::make_unique<Element[]>(PaginaGrootte);  // all empty
    }
    Element& e = pagina[index % PaginaGrootte];
    // From here levend_ already counts the new text, which is why the sum for vrij below takes it
    // off again.
    levend_ = levend_ - e.lengte + tekst.size();
    // An empty text fits any element, so clearing ends here: the length becomes 0 and the block
    // keeps its size.
    if (tekst.size() <= e.lengte) {
        // Fits where the old text stood.
        std::copy(tekst.begin(), tekst.end(), tekst_.begin() + e.begin);
        e.lengte = static_cast<std::uint32_t>(tekst.size());
        return;
    }
    if (e.begin + e.lengte == tekst_.size() && e.lengte > 0) {
        tekst_.resize(e.begin);  // the old text ends the block: write over it
    }
    // The old text must count as gone before the block is made again, or it would be copied along.
    e.lengte = 0;
    // A text written over leaves its old place behind. A table written again and again would
    // grow without end, so once those places outweigh the texts themselves the block is made
    // again with the texts only.
    const std::size_t vrij = tekst_.size() - (levend_ - tekst.size());
    // With a block of 200000 bytes, 90000 of them in use, and a new text of 10, vrij is 110000.
    // That exceeds both 65536 and levend_ (90010), so the block is made again.
    if (vrij > MinVrij && vrij > levend_) {
        MaakBlokOpnieuw();
    }
    // Elements hold 32-bit places, so the end of the block must fit in 32 bits too.
    if (tekst_.size() + tekst.size() > UINT32_MAX) {
        throw std::length_error("namen te lang");
    }
    // Read only now, since making the block again changes its size.
    e.begin = static_cast<std::uint32_t>(tekst_.size());
    e.lengte = static_cast<std::uint32_t>(tekst.size());
    tekst_.append(tekst);
}

void Namen::MaakBlokOpnieuw() {
    std::string blok;
    // levend_ includes the text Zet is about to append, so room is reserved for that as well.
    blok.reserve(levend_);
    for (const std::unique_ptr<Element[]>& pagina : paginas_) {
        if (!pagina) {
            continue;
        }
        for (std::size_t i = 0; i < PaginaGrootte; ++i) {
            Element& e = pagina[i];
            const auto begin = static_cast<std::uint32_t>(blok.size());
            blok.append(tekst_, e.begin, e.lengte);
            // Set after the append, which still needs the old place in tekst_.
            e.begin = begin;
        }
    }
    tekst_ = std::move(blok);
}

void NaamTabellen::MaakTabellen() {
    if (BestandGeladen) {
        GeefTabellenVrij();
    }
    BestandGeladen = true;
    Achternamen = std::make_unique<Namen>();
    Voornamen = std::make_unique<Namen>();
    Tussenvoegsels = std::make_unique<Namen>();
    Geslachten = std::make_unique<GeslachtTabel>();
    Jaren = std::make_unique<JarenTabel>();
}

// Bestaan looks at Achternamen alone and NaamMet then uses all three name tables, so they have to
// go together. A second call finds null pointers, on which reset does nothing.
void NaamTabellen::GeefTabellenVrij() {
    if (!BestandGeladen) {
        return;
    }
    Voornamen.reset();
    Tussenvoegsels.reset();
    Achternamen.reset();
    Geslachten.reset();
    Jaren.reset();
}

void GeslachtTabel::Zet(std::int32_t nummer, Geslacht geslacht) {
    if (nummer < 1) {
        throw std::out_of_range("geen persoonsnummer");
    }
    const auto index = static_cast<std::size_t>(nummer) - 1;
    if (index >= waarden_.size()) {
        if (geslacht == Geslacht::Onbekend) {
            return;  // what a number beyond the table reads already
        }
        waarden_.resize(index + 1, Geslacht::Onbekend);
    }
    // Within the table Onbekend is stored like any other value, so it can undo an earlier one.
    waarden_[index] = geslacht;
}

// Finds or makes the entry for a number; jaar only decides whether growing is worthwhile and is
// written by the caller. The pointer leads into waarden_, so it must be used before the vector
// grows again.
JarenTabel::Jaren* JarenTabel::Plaats(std::int32_t nummer, std::int16_t jaar) {
    if (nummer < 1) {
        throw std::out_of_range("geen persoonsnummer");
    }
    const auto index = static_cast<std::size_t>(nummer) - 1;
    if (index >= waarden_.size()) {
        if (jaar == 0) {
            return nullptr;  // what a number beyond the table reads already
        }
        waarden_.resize(index + 1);
    }
    return &waarden_[index];
}

void JarenTabel::ZetGeboorte(std::int32_t nummer, std::int16_t jaar) {
    if (Jaren* const jaren = Plaats(nummer, jaar)) {
        // A 0 for a number within the table replaces an earlier year; the year of death stays as
        // it was.
        jaren->Geboorte = jaar;
    }
}

void JarenTabel::ZetOverlijden(std::int32_t nummer, std::int16_t jaar) {
    if (Jaren* const jaren = Plaats(nummer, jaar)) {
        jaren->Overlijden = jaar;
    }
}

std::int16_t JaarUitDatum(std::string_view datum) {
    const auto cijfer = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < datum.size()) {
        if (!cijfer(datum[i])) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        // Takes the whole run of digits, so "18900" counts as five digits and never as the year
        // 1890.
        while (i < datum.size() && cijfer(datum[i])) {
            ++i;
        }
        const std::size_t lengte = i - begin;
        // A word of its own: no letter glued to either side ("4TH", "A1900" are no years).
        const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
        const bool los =
            (begin == 0 || !letter(datum[begin - 1])) && (i == datum.size() || !letter(datum[i]));
        // Four digits give at most 9999, which fits the 16-bit result. In "12 MAR 1890" the run
        // "12" is too short and the search goes on.
        if (los && (lengte == 3 || lengte == 4)) {
            int jaar = 0;
            for (std::size_t j = begin; j < i; ++j) {
                jaar = jaar * 10 + (datum[j] - '0');
            }
            // A run such as "000" names no year, and a later number may still do so.
            if (jaar > 0) {
                return static_cast<std::int16_t>(jaar);
            }
        }
    }
    return 0;
}

Geslacht GeslachtUitWaarde(std::string_view waarde) {
    waarde = Trim(waarde);
    if (waarde == "M" || waarde == "m") {
        return Geslacht::Man;
    }
    if (waarde == "F" || waarde == "f") {
        return Geslacht::Vrouw;
    }
    return Geslacht::Onbekend;
}

std::string NaamTabellen::NaamMet(std::int32_t nummer, std::string_view hekje,
                                  std::string_view cijfers) const {
    std::string_view a, v, t;
    if (Bestaan() && nummer >= 1) {
        a = (*Achternamen)[nummer];
        v = (*Voornamen)[nummer];
        t = (*Tussenvoegsels)[nummer];
    }
    const bool onbekend = a.empty() && v.empty() && t.empty();
    // Without given names the prefix follows the comma directly, as in "Berg, van den"; spatie is
    // then false.
    const bool komma = !a.empty() && (!v.empty() || !t.empty());
    const bool spatie = !v.empty() && !t.empty();
    const std::string_view onbekendTekst = "onbekend";
    // Must match the parts written below exactly, as zet checks no bounds. "Berg", "Jan" and "van
    // den" with " #" and "12" give 4 + 3 + 7 + 2 + 1 + 2 + 2 = 21.
    const std::size_t lengte =
        (onbekend ? onbekendTekst.size()
                  : a.size() + v.size() + t.size() + (komma ? 2 : 0) + (spatie ? 1 : 0)) +
        hekje.size() + cijfers.size();
    // Made at its full length at once: a list holds one of these per person, and a string
    // that grows by appending keeps room it never uses.
    std::string naam(lengte, '\0');
    char* p = naam.data();
    const auto zet = [&p](std::string_view deel) {
        if (!deel.empty()) {  // an empty part may have no data at all
            std::memcpy(p, deel.data(), deel.size());
            p += deel.size();
        }
    };
    if (onbekend) {
        zet(onbekendTekst);
    } else {
        zet(a);
        zet(komma ? ", " : "");
        zet(v);
        zet(spatie ? " " : "");
        zet(t);
    }
    zet(hekje);
    zet(cijfers);
    return naam;
}

std::string NaamTabellen::WeergaveNaam(std::int32_t nummer) const {
    return NaamMet(nummer, {}, {});
}

std::string NaamTabellen::PersoonsRegel(std::int32_t nummer, std::string_view nummerTekst) const {
    return NaamMet(nummer, " #", nummerTekst);
}

std::string NaamTabellen::PersoonsRegel(std::int32_t nummer) const {
    // The longest 32-bit number, "-2147483648", takes 11 characters, so to_chars has room enough.
    char cijfers[16];
    const auto eind = std::to_chars(cijfers, cijfers + sizeof cijfers, nummer).ptr;
    return PersoonsRegel(nummer, {cijfers, static_cast<std::size_t>(eind - cijfers)});
}

std::int32_t NummerUitRegel(std::string_view regel) {
    const auto hekje = regel.rfind('#');
    if (hekje == std::string_view::npos) {
        return 0;
    }
    const std::string_view cijfers = regel.substr(hekje + 1);
    std::int32_t nummer = 0;
    const auto [eind, fout] =
        std::from_chars(cijfers.data(), cijfers.data() + cijfers.size(), nummer);
    // The digits must run to the end of the entry: "#12a" parses as 12 but stops before the "a"
    // and gives 0. Empty text and numbers beyond 32 bits set fout.
    if (fout != std::errc() || eind != cijfers.data() + cijfers.size()) {
        return 0;
    }
    return nummer;
}

}  // namespace verwantis

// The main window's handlers and the reader's and the search's view of the window.
#include "venster/Hoofdvenster.h"

#include "genealogy/GedcomLezer.h"
#include "hulp/uFuncties.h"
#include "platform/Bestanden.h"
#include "platform/GetTickCount.h"
#include "records/ksKontroleTool.h"
#include "records/ksReg.h"
#include "search/Opslaan.h"
#include "search/Verslag.h"
#include "venster/Adressen.h"

namespace verwantis {

std::optional<std::string> GedcomUitSleep(const std::vector<std::string>& namen) {
    constexpr std::string_view Extensie = ".ged";
    for (const std::string& naam : namen) {
        if (naam.size() > Extensie.size() && KleineLetters(std::string_view(naam).substr(
                                                 naam.size() - Extensie.size())) == Extensie) {
            return naam;
        }
    }
    return std::nullopt;
}

void Hoofdvenster::Statusbalk::ToonBericht(std::string_view tekst) {
    scherm_.ZetStatusTekst(0, WeergaveUtf8(BerichtPaneelTekst(tekst)));
    scherm_.Herteken(Besturing::sbrVerwantis);
}

void Hoofdvenster::Statusbalk::ToonTijd(std::string_view tekst) {
    scherm_.ZetStatusTekst(1, WeergaveUtf8(TijdPaneelTekst(tekst)));
    scherm_.Herteken(Besturing::sbrVerwantis);
}

// The window as the GEDCOM reader sees it. A progress text left unpainted by the throttle is
// shown by the next paint: the reader's closing repaint, or the time text.
class Hoofdvenster::LeesVenster : public GedcomVenster {
  public:
    explicit LeesVenster(Hoofdvenster& v)
        : v_(v), s_(v.scherm_), rem_(v.LaadTekenInterval, v.Klok ? v.Klok : GetTickCount) {}
    ~LeesVenster() override { ZetWachtendBericht(); }

    void ToonBericht(std::string_view tekst) override {
        wachtendBericht_.assign(tekst);
        wacht_ = true;
        if (rem_.MagTekenen()) {
            ZetWachtendBericht();
            s_.Herteken(Besturing::sbrVerwantis);
            rem_.Getekend();
        }
    }
    void ToonTijd(std::string_view tekst) override {
        ZetWachtendBericht();
        v_.status_.ToonTijd(tekst);
        rem_.Getekend();
    }
    void LeegPersoonLijst() override { v_.Toon(Lijst::Personen, v_.personen_.Leeg()); }
    void ZetSorteren(bool aan) override { v_.Toon(Lijst::Personen, v_.personen_.ZetSorteren(aan)); }
    void LeegVerslagLijst() override { v_.Toon(Lijst::Verslag, v_.verslag_.Leeg()); }
    void LeegVelden() override {
        s_.ZetTekst(Besturing::edtOpenGedCombestand, "");
        v_.LeegPersoonVelden();
    }
    void ZetBestandsNaam(std::string_view naam) override {
        s_.ZetTekst(Besturing::edtOpenGedCombestand, BestandsNaamWeergave(naam));
    }
    void ZetTitel(std::string_view titel) override {
        s_.ZetTekst(Besturing::Venster, WeergaveUtf8(titel));
    }
    void Herteken() override {
        ZetWachtendBericht();
        s_.Herteken(Besturing::Venster);
        rem_.Getekend();
    }
    void ZetZandloper(bool aan) override { s_.ZetZandloper(aan); }
    void VoegPersoonRegelToe(std::string regel) override {
        v_.Toon(Lijst::Personen, v_.personen_.VoegToe(std::move(regel)));
    }
    void FocusOpOpenen() override { s_.ZetFocus(Besturing::bbtnOpenGedCombestand); }
    void ZetAnselNamen(bool aan) override {
        v_.Toon(Lijst::Personen, v_.personen_.ZetAnsel(aan));
        v_.Toon(Lijst::Verslag, v_.verslag_.ZetAnsel(aan));
    }

  private:
    void ZetWachtendBericht() {
        if (wacht_) {
            s_.ZetStatusTekst(0, WeergaveUtf8(BerichtPaneelTekst(wachtendBericht_)));
            wacht_ = false;
        }
    }

    Hoofdvenster& v_;
    HoofdvensterScherm& s_;
    TekenRem rem_;
    std::string wachtendBericht_;
    bool wacht_ = false;
};

// The window as "Uitvoeren" sees it: few texts, each painted at once.
class Hoofdvenster::ZoekVenster : public UitvoerenVenster {
  public:
    explicit ZoekVenster(Hoofdvenster& v) : v_(v) {}
    void ToonBericht(std::string_view tekst) override { v_.status_.ToonBericht(tekst); }
    void ToonTijd(std::string_view tekst) override { v_.status_.ToonTijd(tekst); }
    void LeegVerslagLijst() override { v_.Toon(Lijst::Verslag, v_.verslag_.Leeg()); }
    void ZetZandloper(bool aan) override { v_.scherm_.ZetZandloper(aan); }
    void VoegVerslagRegelToe(std::string regel) override {
        v_.Toon(Lijst::Verslag, v_.verslag_.VoegToe(std::move(regel)));
    }

  private:
    Hoofdvenster& v_;
};

Hoofdvenster::Hoofdvenster(HoofdvensterScherm& scherm, VensterGegevens& gegevens)
    : scherm_(scherm), g_(gegevens), status_(scherm) {}

void Hoofdvenster::Toon(Lijst lijst, bool gewijzigd) {
    if (gewijzigd) {
        scherm_.ToonLijst(lijst, Van(lijst).Aantal());
    }
}

void Hoofdvenster::LeegPersoonVelden() {
    scherm_.ZetTekst(Besturing::edtRelatieVanPersoon, "");
    scherm_.ZetTekst(Besturing::edtMetPersoon, "");
    relatieVan_.clear();
    met_.clear();
}

void Hoofdvenster::Lees(const std::string& bestandsNaam) {
    gedcomBestand_ = bestandsNaam;
    LeesVenster venster(*this);
    if (!LeesGedcomBestand(
            bestandsNaam, GedcomDoel{g_.Namen, g_.Familie, g_.Voorzetsels, &g_.Nummers}, venster)) {
        status_.ToonBericht("Het bestandsformaat is niet juist.");
    }
}

void Hoofdvenster::OpenGedcomBestand(const std::string& bestandsNaam) {
    Veilig([&] { Lees(bestandsNaam); });
}

void Hoofdvenster::KopieerSelectie(Besturing veld, std::string& nummer) {
    const auto gekozen = scherm_.GekozenRij(Lijst::Personen);
    if (personen_.Aantal() == 0 || !gekozen || *gekozen >= personen_.Aantal()) {
        return;
    }
    const std::string& regel = personen_.Regel(*gekozen);
    // The search reads the slot that holds the entry's number.
    nummer = g_.Nummers.ZoekRegel(regel);
    scherm_.ZetTekst(veld, personen_.ToonInVeld(regel));
}

void Hoofdvenster::Initialiseer() {
    StatusBalkResize();
    status_.ToonBericht("");
    status_.ToonTijd("");
    g_.ProgrammaMap = ZonderAfsluitendeBackslash(MapVanPad(ProgrammaPad()), MapScheiding);
    g_.Voorzetsels.LeesVoorzetsels(g_.ProgrammaMap, GebruikersMap());
}

void Hoofdvenster::Activeer() {
    ++activeringen_;
    TRegRead register_;
    Initialiseer();
    register_.ReadValue(HKEY_CURRENT_USER, ProductSleutel, "Programma", "Email", g_.MailAdres);
    register_.ReadValue(HKEY_CURRENT_USER, MakerSleutel, "", "Homepage", g_.HomepaginaAdres);
    // Only the first activation reads the command-line file: a later one (after the Help or
    // Info dialog) would throw away the persons chosen and the report, or put the tree given
    // at start back in place of one opened since.
    if (!startBestandGelezen_ && !Argumenten.empty()) {
        startBestandGelezen_ = true;
        const std::string& bestand = Argumenten.front();
        if (BestandBestaat(bestand)) {
            Lees(bestand);
        }
    }
}

void Hoofdvenster::FormCreate() {
    Veilig([this] {
        TStartUpControle().Start();
        g_.Namen.BestandGeladen = false;
    });
}

void Hoofdvenster::FormActivate() {
    Veilig([this] { Activeer(); });
}

void Hoofdvenster::HelpClick() {
    Veilig([this] {
        scherm_.ToonHelp();
        scherm_.Activeer();
        Activeer();
    });
}

void Hoofdvenster::InfoClick() {
    Veilig([this] {
        scherm_.ToonInfo();
        scherm_.Activeer();
        Activeer();
    });
}

void Hoofdvenster::EmailClick() {
    Veilig([this] { scherm_.OpenAdres(MailOpdracht(g_.MailAdres)); });
}

void Hoofdvenster::HomepaginaClick() {
    Veilig([this] {
        if (const auto adres = HomepaginaOpdracht(g_.HomepaginaAdres)) {
            scherm_.OpenAdres(*adres);
        }
    });
}

void Hoofdvenster::OpenenClick() {
    Veilig([this] {
        if (const auto gekozen = scherm_.KiesGedcomBestand()) {
            Lees(*gekozen);
        }
    });
}

void Hoofdvenster::RelatieVanPersoonClick() {
    Veilig([this] { KopieerSelectie(Besturing::edtRelatieVanPersoon, relatieVan_); });
}

void Hoofdvenster::MetPersoonClick() {
    Veilig([this] { KopieerSelectie(Besturing::edtMetPersoon, met_); });
}

void Hoofdvenster::UitvoerenClick() {
    Veilig([this] {
        ZoekVenster venster(*this);
        VoerUitvoerenUit(relatieVan_, met_, g_.Namen, g_.Familie, g_.Zoeken, venster);
    });
}

void Hoofdvenster::OpslaanClick() {
    Veilig([this] {
        if (verslag_.Aantal() == 0) {
            return;
        }
        const auto gekozen = scherm_.KiesTekstBestand();
        if (!gekozen) {
            return;
        }
        const std::string bestand = MetTxtExtensie(*gekozen);
        // The tree being read, a folder or a device is refused before anything is asked; the
        // field shows the name chosen all the same, as after a write that failed.
        try {
            ControleerOpslagDoel(bestand, gedcomBestand_);
        } catch (...) {
            scherm_.ZetTekst(Besturing::edtOpslaanInTekstbestand, BestandsNaamWeergave(bestand));
            throw;
        }
        // The dialog asked about the name as chosen; a name the ".txt" rule made is asked here.
        if (bestand != *gekozen && BestandBestaat(bestand) &&
            !scherm_.MagVervangen(BestandsNaamWeergave(bestand))) {
            return;
        }
        scherm_.ZetTekst(Besturing::edtOpslaanInTekstbestand, BestandsNaamWeergave(bestand));
        SchrijfVerslag(bestand, verslag_.Regels(), status_, gedcomBestand_);
    });
}

void Hoofdvenster::AfsluitenClick() {
    Veilig([this] {
        if (g_.Namen.BestandGeladen) {
            g_.Namen.GeefTabellenVrij();
            g_.Familie.WisFamilieList();
        }
        scherm_.Sluit();
    });
}

void Hoofdvenster::StatusBalkResize() {
    const auto breedtes = PaneelBreedtes(scherm_.StatusBalkBreedte());
    scherm_.ZetPaneelBreedtes(breedtes[0], breedtes[1]);
}

void Hoofdvenster::Sleep(const std::vector<std::string>& namen) {
    if (const auto naam = GedcomUitSleep(namen)) {
        OpenGedcomBestand(*naam);
    }
}

}  // namespace verwantis

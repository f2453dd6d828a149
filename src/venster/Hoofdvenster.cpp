// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's handlers, its load sequence around the reader, and the search's and the
// save's view of the window.
#include "venster/Hoofdvenster.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>
#include <utility>

#include "genealogy/GedcomLezer.h"
#include "genealogy/TekstRegels.h"
#include "hulp/Fouten.h"
#include "hulp/uFuncties.h"
#include "opdrachten/Laden.h"
#include "opdrachten/Relatie.h"
#include "opdrachten/VerslagOpslaan.h"
#include "platform/Bestanden.h"
#include "platform/GetTickCount.h"
#include "platform/GewoonBestand.h"
#include "records/ksKontroleTool.h"
#include "records/ksReg.h"
#include "search/KetenZoeker.h"
#include "search/Verwantschap.h"
#include "search/ZoekStop.h"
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

// A load on a thread of its own, so that the window goes on painting and answering: what the
// reader hands back to the window's thread, and the request to stop it.
struct Hoofdvenster::Laadtocht {
    std::uint64_t Nummer = 0;
    std::string Bestand;
    std::uint32_t Begin = 0;
    ZoekStop Stop;
    // The reader's persons, handed to the list at the end: a list that grew while the event
    // loop runs would be painted unsorted a million times.
    std::vector<std::string> Personen;
    // The last progress text, and whether the throttle left it unpainted.
    std::string LaatsteBericht;
    bool BerichtWacht = false;
    bool Ansel = false;
    bool Gelezen = false;
    bool Gestopt = false;
    std::atomic<bool> Geopend{false};
    std::exception_ptr Fout;
    std::thread Draad;
};

namespace {

// Not a std::exception: nothing in the reader may take it for an error of the file.
struct LadenGestopt {};

}  // namespace

// The reader's listener on its own thread: it keeps what the window shows at the end and sends
// the window the progress texts the throttle lets through, each with its own text, in order.
class Hoofdvenster::LaadVolger : public GedcomVolger {
  public:
    LaadVolger(Hoofdvenster& v, Laadtocht& t, TekenRem rem) : v_(v), t_(t), rem_(std::move(rem)) {}

    void KijkNaarStop() const {
        if (v_.BijStopVraag) {
            v_.BijStopVraag(t_.Stop);
        }
        if (t_.Stop.Gevraagd()) {
            throw LadenGestopt{};
        }
    }
    void Geopend() override {
        t_.Geopend = true;
        v_.scherm_.NaarVenster([&v = v_, nummer = t_.Nummer] {
            if (v.laadtocht_ && v.laadtocht_->Nummer == nummer) {
                v.scherm_.ZetZandloper(true);
            }
        });
    }
    void Persoon(std::string regel) override {
        KijkNaarStop();
        t_.Personen.push_back(std::move(regel));
    }
    void Voortgang(std::string_view tekst) override {
        KijkNaarStop();
        t_.LaatsteBericht.assign(tekst);
        t_.BerichtWacht = true;
        if (rem_.MagTekenen()) {
            t_.BerichtWacht = false;
            v_.scherm_.NaarVenster([&v = v_, nummer = t_.Nummer, bericht = t_.LaatsteBericht] {
                if (v.laadtocht_ && v.laadtocht_->Nummer == nummer) {
                    v.Veilig([&] {
                        v.scherm_.ZetStatusTekst(0, WeergaveUtf8(BerichtPaneelTekst(bericht)));
                        v.scherm_.Herteken(Besturing::sbrVerwantis);
                    });
                }
            });
            rem_.Getekend();
        }
    }
    void AnselNamen() override { t_.Ansel = true; }
    void Gewist() override { t_.Personen.clear(); }

  private:
    Hoofdvenster& v_;
    Laadtocht& t_;
    TekenRem rem_;
};

// The file as the window reads it: an ordinary file only, and each block read only while no
// stop is asked for.
class Hoofdvenster::LaadBron : public Bron {
  public:
    LaadBron(const LaadVolger& volger, const std::string& pad) : volger_(volger), pad_(pad) {
        volger_.KijkNaarStop();
        const GewoonBestand bestand = OpenGewoonBestand(pad);
        if (!bestand.Gewoon) {
            throw BestandsFout(GeenGewoonBestandTekst(pad));
        }
        if (bestand.Stroom == nullptr) {
            throw BestandsFout("Kan bestand niet openen", pad, bestand.FoutCode);
        }
        stroom_ = bestand.Stroom;
    }
    ~LaadBron() override { std::fclose(stroom_); }
    LaadBron(const LaadBron&) = delete;
    LaadBron& operator=(const LaadBron&) = delete;

    std::size_t Lees(char* buffer, std::size_t grootte) override {
        volger_.KijkNaarStop();
        return LeesStroom(stroom_, buffer, grootte, pad_);
    }

  private:
    const LaadVolger& volger_;
    std::string pad_;
    std::FILE* stroom_ = nullptr;
};

// The window as "Uitvoeren" sees it: few texts, each painted at once. The report's lines are
// shown together when the hourglass goes, which the command does after its lines however it
// is left: a chain of a million links would otherwise tell the list a million times that it grew.
class Hoofdvenster::ZoekVenster : public UitvoerenVenster {
  public:
    explicit ZoekVenster(Hoofdvenster& v) : v_(v) {}
    void ToonBericht(std::string_view tekst) override { v_.status_.ToonBericht(tekst); }
    void ToonTijd(std::string_view tekst) override { v_.status_.ToonTijd(tekst); }
    void LeegVerslagLijst() override { v_.LeegVerslag(); }
    void ZetZandloper(bool aan) override {
        if (!aan) {
            ToonRegels();
        }
        v_.scherm_.ZetZandloper(aan);
    }
    void VoegVerslagRegelToe(std::string regel) override {
        nieuw_ = v_.verslag_.VoegToe(std::move(regel)) || nieuw_;
    }

  private:
    void ToonRegels() {
        if (nieuw_) {
            nieuw_ = false;
            v_.Toon(Lijst::Verslag, true);
        }
    }

    Hoofdvenster& v_;
    bool nieuw_ = false;
};

// The window as "Opslaan" sees it: the status bar, the question and the file name field.
class Hoofdvenster::OpslagVenster : public OpslaanVenster {
  public:
    explicit OpslagVenster(Hoofdvenster& v) : v_(v) {}
    void ToonBericht(std::string_view tekst) override { v_.status_.ToonBericht(tekst); }
    void ToonTijd(std::string_view tekst) override { v_.status_.ToonTijd(tekst); }
    bool MagVervangen(const std::string& bestand) override {
        // The name goes before the question's words: set off from them.
        return v_.scherm_.MagVervangen(Isoleer(BestandsNaamWeergave(bestand)));
    }
    void ToonVerslagBestand(const std::string& bestand) override {
        v_.scherm_.ZetTekst(Besturing::edtOpslaanInTekstbestand, BestandsNaamWeergave(bestand));
    }

  private:
    Hoofdvenster& v_;
};

// A search on a thread of its own, so that the window goes on painting and answering: what it
// was given, and what it hands back to the window's thread.
struct Hoofdvenster::Zoektocht {
    // The texts the search shows (its failure), kept for its end, in their order.
    class Teksten : public StatusBalk {
      public:
        void ToonBericht(std::string_view tekst) override { Lijst.emplace_back(0, tekst); }
        void ToonTijd(std::string_view tekst) override { Lijst.emplace_back(1, tekst); }
        std::vector<std::pair<int, std::string>> Lijst;
    };

    std::uint64_t Nummer = 0;
    std::int32_t Van = 0, Met = 0;
    std::uint32_t Begin = 0;
    ZoekStop Stop;
    Teksten Status;
    RelatieVerslag Verslag;
    bool Gestopt = false;
    std::exception_ptr Fout;
    std::thread Draad;
};

Hoofdvenster::Hoofdvenster(HoofdvensterScherm& scherm, VensterGegevens& gegevens)
    : scherm_(scherm), g_(gegevens), status_(scherm) {}

Hoofdvenster::~Hoofdvenster() {
    // The window goes: the search or the load stops without showing anything.
    if (zoektocht_) {
        zoektocht_->Stop.Vraag();
        zoektocht_->Draad.join();
    }
    if (laadtocht_) {
        laadtocht_->Stop.Vraag();
        laadtocht_->Draad.join();
    }
}

void Hoofdvenster::Toon(Lijst lijst, bool gewijzigd) {
    if (gewijzigd) {
        scherm_.ToonLijst(lijst, Van(lijst).Aantal());
    }
}

void Hoofdvenster::LeegVerslag() {
    gezocht_ = {};
    Toon(Lijst::Verslag, verslag_.Leeg());
    ToonVerwantschap({});
}

void Hoofdvenster::ToonVerwantschap(Zin zin) {
    verwantschap_ = zin.Tekst();
    verwantschapDelen_ = std::move(zin);
    // The names in it are the file's bytes, shown as the report shows them.
    scherm_.ZetTekst(Besturing::edtVerwantschap, ToonZin(verwantschapDelen_, ZinNaamGrens));
}

std::string Hoofdvenster::ToonZin(const Zin& zin, std::size_t naamGrens) const {
    const auto naam = [this, naamGrens](std::string_view bytes) {
        return KorteWeergaveUtf8(bytes, verslag_.Ansel(), false, naamGrens);
    };
    const bool lang =
        std::any_of(zin.Delen.begin(), zin.Delen.end(),
                    [naamGrens](const ZinDeel& d) { return d.Naam && d.Tekst.size() > naamGrens; });
    std::string tekst = zin.Tekst();
    if (tekst.size() <= WeergaveGrens && !lang && !zin.StuurtRichting(naam)) {
        return verslag_.ToonRegel(tekst);
    }
    return zin.Toon(naam);
}

void Hoofdvenster::LeegPersoonVelden() {
    scherm_.ZetTekst(Besturing::edtRelatieVanPersoon, "");
    scherm_.ZetTekst(Besturing::edtMetPersoon, "");
    relatieVan_.reset();
    met_.reset();
}

void Hoofdvenster::Lees(const std::string& bestandsNaam) {
    if (Bezig()) {
        return;  // a search reads the tables a load would change; a load runs already
    }
    zoeker_.reset();  // the links it has seen go now
    gedcomBestand_ = bestandsNaam;
    auto tocht = std::make_unique<Laadtocht>();
    tocht->Nummer = ++laadtochten_;
    tocht->Bestand = bestandsNaam;
    tocht->Begin = GetTickCount();
    // The start: everything of the tree before goes, and the new file's name and caption are
    // painted before the file is opened.
    status_.ToonBericht("");
    status_.ToonTijd("");
    Toon(Lijst::Personen, personen_.Leeg());
    Toon(Lijst::Personen, personen_.ZetSorteren(false));
    LeegVerslag();
    scherm_.ZetTekst(Besturing::edtOpenGedCombestand, "");
    LeegPersoonVelden();
    Toon(Lijst::Personen, personen_.ZetAnsel(false));
    Toon(Lijst::Verslag, verslag_.ZetAnsel(false));
    scherm_.ZetTekst(Besturing::edtOpenGedCombestand, BestandsNaamWeergave(bestandsNaam));
    scherm_.ZetTekst(Besturing::Venster,
                     "Verwantis (" + Isoleer(WeergaveUtf8(NaamVanPad(bestandsNaam))) + ")");
    scherm_.Herteken(Besturing::Venster);

    Laadtocht& t = *tocht;
    // The throttle counts from the start's paint, as the status bar was painted just now.
    TekenRem rem(LaadTekenInterval, Klok ? Klok : GetTickCount);
    rem.Getekend();
    laadtocht_ = std::move(tocht);
    try {
        t.Draad = std::thread([this, &t, rem = std::move(rem)]() mutable {
            try {
                LaadVolger volger(*this, t, std::move(rem));
                try {
                    t.Gelezen =
                        LaadStamboom(t.Bestand, g_, volger, [&volger](const std::string& pad) {
                            return std::unique_ptr<Bron>(std::make_unique<LaadBron>(volger, pad));
                        });
                } catch (const LadenGestopt&) {
                    throw;
                } catch (...) {
                    t.Fout = std::current_exception();  // what was read stays, sorted too
                }
                // Sorted here, not on the window's thread: a million entries take a while.
                SorteerPersoonRegels(t.Personen);
            } catch (const LadenGestopt&) {
                t.Gestopt = true;
            } catch (...) {
                t.Fout = std::current_exception();
            }
            try {
                scherm_.NaarVenster([this, nummer = t.Nummer] {
                    if (laadtocht_ && laadtocht_->Nummer == nummer) {
                        Veilig([this] { RondLadenAf(); });
                    }
                });
            } catch (...) {
                // Not sent: Escape or closing the window still ends the load.
            }
        });
    } catch (...) {
        laadtocht_.reset();
        throw;
    }
}

void Hoofdvenster::RondLadenAf() {
    if (!laadtocht_) {
        return;
    }
    const std::unique_ptr<Laadtocht> t = std::move(laadtocht_);
    t->Draad.join();
    // Stopped also when the reader ended before it saw the request: the user asked for no tree.
    if (t->Gestopt || t->Stop.Gevraagd()) {
        // Half a tree would answer a search with a relation missing; the old one went at the
        // load's start. The window is left as before any load.
        g_.Nummers.Wis();
        g_.Familie.WisFamilieList();
        g_.Namen.MaakTabellen();
        g_.AnselNamen = false;
        gedcomBestand_.clear();
        scherm_.ZetZandloper(false);
        Toon(Lijst::Personen, personen_.ZetSorteren(true));
        scherm_.ZetTekst(Besturing::edtOpenGedCombestand, "");
        scherm_.ZetTekst(Besturing::Venster, "Verwantis");
        status_.ToonBericht(LadenGestoptTekst);
        status_.ToonTijd(TijdTekst(GetTickCount() - t->Begin));
        scherm_.Herteken(Besturing::Venster);
        scherm_.ZetFocus(Besturing::bbtnOpenGedCombestand);
        return;
    }
    if (t->Ansel) {
        Toon(Lijst::Personen, personen_.ZetAnsel(true));
        Toon(Lijst::Verslag, verslag_.ZetAnsel(true));
    }
    // The end, once the file was opened, also when the reading failed: the list sorted, the
    // elapsed time (with the last progress text the throttle held back), and the focus back on
    // "Openen".
    if (t->Geopend) {
        scherm_.ZetZandloper(false);
        // What was read stays, also when the reading failed half-way.
        Toon(Lijst::Personen, personen_.ZetGesorteerd(std::move(t->Personen)));
        if (t->BerichtWacht) {
            scherm_.ZetStatusTekst(0, WeergaveUtf8(BerichtPaneelTekst(t->LaatsteBericht)));
        }
        status_.ToonTijd(TijdTekst(GetTickCount() - t->Begin));
        scherm_.Herteken(Besturing::Venster);
        scherm_.ZetFocus(Besturing::bbtnOpenGedCombestand);
    }
    if (t->Fout) {
        std::rethrow_exception(t->Fout);
    }
    if (!t->Gelezen) {
        status_.ToonBericht(FormaatFoutTekst);
    }
}

void Hoofdvenster::StopLaden() {
    if (laadtocht_) {
        laadtocht_->Stop.Vraag();
        RondLadenAf();  // the reader sees the request within a block or a record
    }
}

void Hoofdvenster::WachtOpLaden() {
    Veilig([this] { RondLadenAf(); });
}

void Hoofdvenster::OpenGedcomBestand(const std::string& bestandsNaam) {
    Veilig([&] { Lees(bestandsNaam); });
}

void Hoofdvenster::KopieerSelectie(Besturing veld, std::optional<std::int32_t>& slot) {
    if (laadtocht_) {
        return;  // the numbers are the reader's until it ends
    }
    const auto gekozen = scherm_.GekozenRij(Lijst::Personen);
    if (personen_.Aantal() == 0 || !gekozen || *gekozen >= personen_.Aantal()) {
        return;
    }
    const std::string& regel = personen_.Regel(*gekozen);
    // The entry's text is what the user chose: its number is read back once, here.
    slot = g_.Nummers.SlotVanRegel(regel);
    scherm_.ZetTekst(veld, personen_.ToonInVeld(regel));
}

void Hoofdvenster::Initialiseer() {
    StatusBalkResize();
    status_.ToonBericht("");
    status_.ToonTijd("");
    LeesProgrammaVoorzetsels(g_);
}

void Hoofdvenster::Activeer() {
    ++activeringen_;
    if (Bezig()) {
        // The status texts stay those of the search or the load, and the tables (the prefixes
        // too) stay as they are; the next activation does what this one leaves.
        return;
    }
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
        if (Bezig()) {
            return;  // Escape stops a load that runs; then another file may be chosen
        }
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
        if (Bezig() || !relatieVan_ || !met_) {
            return;
        }
        if (!zoeker_) {
            zoeker_ = std::make_unique<KetenZoeker>(g_.Familie);
        }
        auto tocht = std::make_unique<Zoektocht>();
        tocht->Nummer = ++zoektochten_;
        tocht->Van = *relatieVan_;
        tocht->Met = *met_;
        ZoekVenster venster(*this);
        tocht->Begin = BeginUitvoeren(venster, GetTickCount);
        Zoektocht& t = *tocht;
        zoeker_->ZetStop(&t.Stop);
        zoektocht_ = std::move(tocht);
        try {
            t.Draad = std::thread([this, &t] {
                try {
                    t.Verslag = ZoekRelatieVerslag(t.Van, t.Met, g_.Namen, g_.Familie, g_.Zoeken,
                                                   t.Status, zoeker_.get(), &t.Stop);
                } catch (const ZoekenGestopt&) {
                    t.Gestopt = true;
                } catch (const std::bad_alloc&) {
                    // Shown by the window's thread once what the search held is free again.
                    t.Fout = std::make_exception_ptr(
                        GeheugenTekort("Onvoldoende geheugen om de relatie te zoeken."));
                } catch (...) {
                    t.Fout = std::current_exception();
                }
                try {
                    scherm_.NaarVenster([this, nummer = t.Nummer] {
                        if (zoektocht_ && zoektocht_->Nummer == nummer) {
                            Veilig([this] { RondZoekenAf(); });
                        }
                    });
                } catch (...) {
                    // Not sent: Escape or closing the window still ends the search.
                }
            });
        } catch (...) {
            zoektocht_.reset();
            zoeker_->ZetStop(nullptr);
            scherm_.ZetZandloper(false);
            throw;
        }
    });
}

void Hoofdvenster::RondZoekenAf() {
    if (!zoektocht_) {
        return;
    }
    const std::unique_ptr<Zoektocht> t = std::move(zoektocht_);
    t->Draad.join();
    zoeker_->ZetStop(nullptr);
    ZoekVenster venster(*this);
    for (const auto& [paneel, tekst] : t->Status.Lijst) {
        if (paneel == 0) {
            venster.ToonBericht(tekst);
        } else {
            venster.ToonTijd(tekst);
        }
    }
    // Stopped also when the search ended before it saw the request: the user asked for no
    // report.
    if (t->Gestopt || t->Stop.Gevraagd()) {
        if (t->Gestopt) {
            zoeker_.reset();  // left half-way, what it keeps is of no use
        }
        scherm_.ZetZandloper(false);
        status_.ToonBericht(ZoekenGestoptTekst);
        status_.ToonTijd(TijdTekst(GetTickCount() - t->Begin));
        return;
    }
    if (t->Fout) {
        scherm_.ZetZandloper(false);
        std::rethrow_exception(t->Fout);
    }
    const bool gevonden = t->Verslag.Uitkomst.Gevonden;
    EindigUitvoeren(std::move(t->Verslag.Regels), gevonden, t->Begin, venster, GetTickCount);
    ToonVerwantschap(
        VerwantschapDelen(g_.Namen, g_.Familie, g_.Nummers, t->Van, gevonden, t->Verslag.Keten));
    gezocht_.Van = t->Van;
    gezocht_.Met = t->Met;
    gezocht_.Gevonden = gevonden;
    gezocht_.Keten = std::move(t->Verslag.Keten);
}

void Hoofdvenster::StopZoeken() {
    if (zoektocht_) {
        zoektocht_->Stop.Vraag();
        RondZoekenAf();  // the search sees the request within a moment
    }
}

void Hoofdvenster::StopClick() {
    Veilig([this] {
        StopZoeken();
        StopLaden();
    });
}

void Hoofdvenster::WachtOpZoeken() {
    Veilig([this] { RondZoekenAf(); });
}

void Hoofdvenster::OpslaanClick() {
    Veilig([this] {
        if (Bezig() || verslag_.Aantal() == 0) {
            return;
        }
        if (const auto gekozen = scherm_.KiesTekstBestand()) {
            OpslagVenster venster(*this);
            SlaVerslagOp(*gekozen, gedcomBestand_, verslag_.Regels(), venster);
        }
    });
}

void Hoofdvenster::SchemaClick() {
    Veilig([this] {
        // A search that failed half-way left a report but no chain.
        if (Bezig() || verslag_.Aantal() == 0 || gezocht_.Van == 0) {
            return;
        }
        // Names are shown as the report shows them, the caption as the line under it, its
        // names cut only where a row would be.
        SchemaInvoer invoer = MaakSchemaInvoer(
            g_.Namen, g_.Nummers, gezocht_.Van, gezocht_.Met, gezocht_.Gevonden, gezocht_.Keten, "",
            [this](std::string_view tekst) { return verslag_.ToonRegel(tekst); });
        invoer.Bijschrift = gezocht_.Gevonden ? ToonZin(verwantschapDelen_, WeergaveGrens)
                                              : std::string("Geen relatie gevonden.");
        scherm_.ToonSchema(invoer, gedcomBestand_);
        scherm_.Activeer();
        Activeer();
    });
}

void Hoofdvenster::AfsluitenClick() {
    Veilig([this] {
        StopZoeken();  // before the tables it reads go
        StopLaden();   // before the tables it fills go
        if (g_.Namen.BestandGeladen) {
            zoeker_.reset();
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's behaviour, free of any toolkit: the handlers of its buttons, menu and
// events with the state they keep, the status bar, and the load sequence around the reader. A
// toolkit forwards its events here and draws what it is told through HoofdvensterScherm.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "search/StatusBalk.h"
#include "search/Verslag.h"
#include "search/Verwantschap.h"
#include "search/ZoekStop.h"
#include "venster/Gegevens.h"
#include "venster/RegelLijst.h"
#include "venster/Scherm.h"
#include "venster/TekenRem.h"

namespace verwantis {

class KetenZoeker;

// The first .ged file among the names of a drop (compared without regard to case).
std::optional<std::string> GedcomUitSleep(const std::vector<std::string>& namen);

class Hoofdvenster {
  public:
    Hoofdvenster(HoofdvensterScherm& scherm, VensterGegevens& gegevens);
    ~Hoofdvenster();

    // The program's arguments after the program name, as bytes; the first may name a GEDCOM
    // file.
    std::vector<std::string> Argumenten;
    // During a load, progress texts are painted at most this often (milliseconds; 0 paints
    // every text). The last text is always painted.
    int LaadTekenInterval = 20;
    // The clock of that throttle; the core's tick counter unless a test hands in its own.
    TekenRem::Klok Klok;

    // The handlers. Each runs inside the general error report.
    void FormCreate();
    void FormActivate();
    void HelpClick();
    void EmailClick();
    void HomepaginaClick();
    void InfoClick();
    void OpenenClick();
    void RelatieVanPersoonClick();
    void MetPersoonClick();
    void UitvoerenClick();
    void OpslaanClick();
    void AfsluitenClick();
    // The popup menu's "Schema" and a double-click on the report: the report's relation as a
    // chart. Does nothing while the report is empty.
    void SchemaClick();
    // Escape: a search that runs stops, says so on the status bar and leaves the report empty;
    // a load that runs stops, says so and leaves the window without a tree. Closing the window
    // stops either too.
    void StopClick();
    void StatusBalkResize();
    // A drop of files: the first .ged among them is read as "Openen" reads it.
    void Sleep(const std::vector<std::string>& namen);
    // Reads a GEDCOM file as "Openen" does with the file chosen in its dialog: on a thread of
    // its own, which tells the window its progress and its end through NaarVenster.
    void OpenGedcomBestand(const std::string& bestandsNaam);

    // True while a load runs on its own thread. Meanwhile every command that reads the tables
    // or would start another load does nothing, as during a search.
    bool Laadt() const { return laadtocht_ != nullptr; }
    // Waits for the load that runs and shows its outcome, as its end on the window's thread
    // would; the progress texts it sent and no toolkit ran are left unpainted.
    void WachtOpLaden();
    // For the tests: run on the reader's thread whenever the reader looks whether it is asked
    // to stop (at every block of the file and every progress text), just before it looks.
    std::function<void(const ZoekStop&)> BijStopVraag;

    // True while a search runs on its own thread. Meanwhile the commands that would read or
    // change the tables it reads do nothing: another "Uitvoeren", a load, saving, the chart.
    bool Zoekt() const { return zoektocht_ != nullptr; }
    // Waits for the search that runs and shows its outcome, as its end on the window's thread
    // would: for the tests, which search as the user does and then look at once.
    void WachtOpZoeken();

    // How often the activation handler has run.
    int Activeringen() const { return activeringen_; }
    const RegelLijst& Personen() const { return personen_; }
    const RegelLijst& Verslag() const { return verslag_; }
    // The relation the report's chain describes, in words; empty when no relation was found or
    // nothing has been searched since the last load. As bytes: the window shows it converted
    // as the report's rows are.
    const std::string& Verwantschap() const { return verwantschap_; }
    const RegelLijst& Van(Lijst lijst) const {
        return lijst == Lijst::Personen ? personen_ : verslag_;
    }
    // The status bar as the core's save and the window's own messages use it.
    StatusBalk& Status() { return status_; }

  private:
    class Statusbalk : public StatusBalk {
      public:
        explicit Statusbalk(HoofdvensterScherm& scherm) : scherm_(scherm) {}
        void ToonBericht(std::string_view tekst) override;
        void ToonTijd(std::string_view tekst) override;

      private:
        HoofdvensterScherm& scherm_;
    };
    class LaadVolger;
    class LaadBron;
    class ZoekVenster;
    class OpslagVenster;
    struct Zoektocht;
    struct Laadtocht;

    template <class Opdracht>
    void Veilig(Opdracht&& opdracht) {
        VoerVeiligUit(scherm_, std::forward<Opdracht>(opdracht));
    }
    void Activeer();
    void Initialiseer();
    void Lees(const std::string& bestandsNaam);
    void KopieerSelectie(Besturing veld, std::optional<std::int32_t>& slot);
    void LeegPersoonVelden();
    void Toon(Lijst lijst, bool gewijzigd);
    // Empties the report and, with it, the line that names its relation.
    void LeegVerslag();
    void ToonVerwantschap(Zin zin);
    // The sentence as the window shows it: as the report's rows show text where its names
    // neither run past `naamGrens` nor set a direction of their own, else name by name, each
    // cut and set off from the words.
    std::string ToonZin(const Zin& zin, std::size_t naamGrens) const;
    // The end of a search on the window's thread: waits for its thread and shows what it
    // found, or that it was stopped.
    void RondZoekenAf();
    // Stops the search that runs, waits for its thread and shows that it was stopped.
    void StopZoeken();
    // The end of a load on the window's thread: waits for its thread, hands its persons to the
    // list and shows the outcome, the error, or that it was stopped.
    void RondLadenAf();
    // Stops the load that runs, waits for its thread and shows that it was stopped.
    void StopLaden();
    // Whether a search or a load runs: the tables are not the window's to read or change.
    bool Bezig() const { return zoektocht_ != nullptr || laadtocht_ != nullptr; }

    HoofdvensterScherm& scherm_;
    VensterGegevens& g_;
    Statusbalk status_;
    RegelLijst personen_;
    RegelLijst verslag_;
    std::string verwantschap_;
    Zin verwantschapDelen_;  // the same in its parts
    // The search the report shows, for its chart: the two persons and the chain found.
    struct GezochteKeten {
        std::int32_t Van = 0, Met = 0;
        bool Gevonden = false;
        std::vector<Schakel> Keten;
    } gezocht_;
    int activeringen_ = 0;
    bool startBestandGelezen_ = false;
    // The persons in the two person fields, as their slots; nothing while a field is empty.
    std::optional<std::int32_t> relatieVan_;
    std::optional<std::int32_t> met_;
    // The GEDCOM file last read, as given; a save never writes over it.
    std::string gedcomBestand_;
    // The tool's search, made at the first "Uitvoeren" after a load: it keeps a view of the
    // links, so it goes whenever the links change.
    std::unique_ptr<KetenZoeker> zoeker_;
    // The search that runs, with its thread; nothing between searches.
    std::unique_ptr<Zoektocht> zoektocht_;
    // Numbers the searches, so that the end a thread sends finds its own search only.
    std::uint64_t zoektochten_ = 0;
    // The load that runs, with its thread; nothing between loads. Numbered as the searches.
    std::unique_ptr<Laadtocht> laadtocht_;
    std::uint64_t laadtochten_ = 0;
};

}  // namespace verwantis

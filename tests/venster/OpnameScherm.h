// SPDX-License-Identifier: GPL-3.0-or-later
// A recording stand-in for the toolkit: every drawing call in order, as text, and the dialog
// answers a test gives it. The window's behaviour is tested with it and no toolkit at all.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "venster/Hoofdvenster.h"

namespace verwantis::test {

inline const char* Naam(Besturing b) {
    switch (b) {
        case Besturing::Venster:
            return "Venster";
        case Besturing::edtOpenGedCombestand:
            return "edtOpenGedCombestand";
        case Besturing::edtRelatieVanPersoon:
            return "edtRelatieVanPersoon";
        case Besturing::edtMetPersoon:
            return "edtMetPersoon";
        case Besturing::edtOpslaanInTekstbestand:
            return "edtOpslaanInTekstbestand";
        case Besturing::bbtnOpenGedCombestand:
            return "bbtnOpenGedCombestand";
        case Besturing::sbrVerwantis:
            return "sbrVerwantis";
        case Besturing::edtVerwantschap:
            return "edtVerwantschap";
        default:
            return "?";
    }
}

class OpnameScherm : public HoofdvensterScherm {
  public:
    // What was drawn or asked, in order.
    std::vector<std::string> Oproepen;
    // The texts shown now.
    std::string Titel = "Verwantis";
    std::string Velden[5];  // file, relatie van, met, opslaan, the named relation
    std::string Status[2] = {"berichten", "(dd:uu:mm:ss)"};
    int Breedtes[2] = {630, 201};
    int BalkBreedte = 760;
    bool Zandloper = false;
    // The answers of the dialogs, taken in order; an empty queue cancels.
    std::deque<std::optional<std::string>> OpenAntwoorden;
    std::deque<std::optional<std::string>> OpslaanAntwoorden;
    bool VervangAntwoord = false;
    std::optional<std::size_t> Gekozen[2];
    std::vector<std::string> Fouten;
    std::vector<std::string> Adressen;
    bool Gesloten = false;
    // Run while a dialog is shown (the Help or Info dialog's lifetime).
    std::function<void()> BijDialoog;

    void ToonFout(std::string_view tekst) override {
        Zandloper = false;
        Fouten.emplace_back(tekst);
        Op("ToonFout", tekst);
    }
    void ZetTekst(Besturing b, std::string_view tekst) override {
        if (b == Besturing::Venster) {
            Titel = tekst;
        } else {
            Velden[Veld(b)] = tekst;
        }
        Op(std::string("ZetTekst ") + Naam(b), tekst);
    }
    void ZetStatusTekst(int paneel, std::string_view tekst) override {
        Status[paneel] = tekst;
        Op("ZetStatusTekst " + std::to_string(paneel), tekst);
    }
    void ZetPaneelBreedtes(int bericht, int tijd) override {
        Breedtes[0] = bericht;
        Breedtes[1] = tijd;
        Op("ZetPaneelBreedtes", std::to_string(bericht) + " " + std::to_string(tijd));
    }
    int StatusBalkBreedte() const override { return BalkBreedte; }
    void ToonLijst(Lijst lijst, std::size_t aantal) override {
        Op(lijst == Lijst::Personen ? "ToonLijst Personen" : "ToonLijst Verslag",
           std::to_string(aantal));
    }
    std::optional<std::size_t> GekozenRij(Lijst lijst) const override {
        return Gekozen[static_cast<int>(lijst)];
    }
    void ZetFocus(Besturing b) override { Op("ZetFocus", Naam(b)); }
    void ZetZandloper(bool aan) override {
        Zandloper = aan;
        Op("ZetZandloper", aan ? "aan" : "uit");
    }
    void Herteken(Besturing b) override { Op("Herteken", Naam(b)); }
    std::optional<std::string> KiesGedcomBestand() override {
        Op("KiesGedcomBestand", "");
        return Neem(OpenAntwoorden);
    }
    std::optional<std::string> KiesTekstBestand() override {
        Op("KiesTekstBestand", "");
        return Neem(OpslaanAntwoorden);
    }
    bool MagVervangen(std::string_view naam) override {
        Op("MagVervangen", naam);
        return VervangAntwoord;
    }
    void OpenAdres(std::string_view adres) override {
        Adressen.emplace_back(adres);
        Op("OpenAdres", adres);
    }
    void ToonHelp() override {
        Op("ToonHelp", "");
        if (BijDialoog) {
            BijDialoog();
        }
    }
    void ToonInfo() override {
        Op("ToonInfo", "");
        if (BijDialoog) {
            BijDialoog();
        }
    }
    void ToonSchema(const SchemaInvoer& invoer, const std::string& gedcom) override {
        Schemas.push_back(invoer);
        Op("ToonSchema", gedcom);
        if (BijDialoog) {
            BijDialoog();
        }
    }
    void Activeer() override { Op("Activeer", ""); }
    void Sluit() override {
        Gesloten = true;
        Op("Sluit", "");
    }
    // Kept, not recorded: it comes from the search's thread. The test runs the tasks as the
    // window's event loop would.
    void NaarVenster(std::function<void()> taak) override {
        {
            const std::lock_guard<std::mutex> slot(taken_->slot);
            taken_->rij.push_back(std::move(taak));
        }
        taken_->gezet.notify_all();
    }
    // Waits until `aantal` tasks have been sent in all, then runs those not yet run.
    void VoerTakenUit(std::size_t aantal) {
        std::vector<std::function<void()>> nu;
        {
            std::unique_lock<std::mutex> slot(taken_->slot);
            taken_->gezet.wait(slot, [&] { return taken_->rij.size() + taken_->gedaan >= aantal; });
            nu.swap(taken_->rij);
            taken_->gedaan += nu.size();
        }
        for (auto& taak : nu) {
            taak();
        }
    }

    // The window's event loop while a load runs: runs the tasks as they come, in order, until
    // `klaar` holds. These are not counted by VoerTakenUit, whose counts are the searches'.
    void VoerTakenUitTot(const std::function<bool()>& klaar) {
        while (!klaar()) {
            std::vector<std::function<void()>> nu;
            {
                std::unique_lock<std::mutex> slot(taken_->slot);
                taken_->gezet.wait(slot, [&] { return !taken_->rij.empty(); });
                nu.swap(taken_->rij);
            }
            for (auto& taak : nu) {
                taak();
            }
        }
    }
    // Runs the tasks sent so far, uncounted, without waiting for more.
    void VoerWachtendeTakenUit() {
        std::vector<std::function<void()>> nu;
        {
            const std::lock_guard<std::mutex> slot(taken_->slot);
            nu.swap(taken_->rij);
        }
        for (auto& taak : nu) {
            taak();
        }
    }

    // The charts shown, in order.
    std::vector<SchemaInvoer> Schemas;

    // The calls whose name starts with `begin`, in order.
    std::vector<std::string> Met(std::string_view begin) const {
        std::vector<std::string> uit;
        for (const auto& oproep : Oproepen) {
            if (oproep.rfind(begin, 0) == 0) {
                uit.push_back(oproep);
            }
        }
        return uit;
    }

  private:
    struct Taken {
        std::mutex slot;
        std::condition_variable gezet;
        std::vector<std::function<void()>> rij;
        std::size_t gedaan = 0;
    };
    // Apart, so that a test can start from a new recorder by assignment.
    std::shared_ptr<Taken> taken_ = std::make_shared<Taken>();

    static int Veld(Besturing b) {
        switch (b) {
            case Besturing::edtOpenGedCombestand:
                return 0;
            case Besturing::edtRelatieVanPersoon:
                return 1;
            case Besturing::edtMetPersoon:
                return 2;
            case Besturing::edtVerwantschap:
                return 4;
            default:
                return 3;
        }
    }
    static std::optional<std::string> Neem(std::deque<std::optional<std::string>>& rij) {
        if (rij.empty()) {
            return std::nullopt;
        }
        auto antwoord = std::move(rij.front());
        rij.pop_front();
        return antwoord;
    }
    void Op(std::string naam, std::string_view waarde) {
        if (!waarde.empty()) {
            naam += "(" + std::string(waarde) + ")";
        }
        Oproepen.push_back(std::move(naam));
    }
};

// Lets a load that runs end as the window's event loop would: its progress, then its end.
inline void LaadUit(OpnameScherm& scherm, const Hoofdvenster& venster) {
    scherm.VoerTakenUitTot([&] { return !venster.Laadt(); });
}

}  // namespace verwantis::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's behaviour without a toolkit: loading, choosing, searching, saving, errors,
// a drop, activation and the two addresses, each as steps and dialog answers against what the
// window was told to draw, the bytes written and the state kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "Instellingen.h"
#include "OpnameScherm.h"
#include "OpslagTestHulp.h"
#include "testhulp/TestHulp.h"

namespace verwantis::test {
namespace {

class LogicaTest : public ::testing::Test {
  protected:
    LogicaTest() : venster(scherm, gegevens) {
        venster.Klok = [this] { return klok; };
        venster.FormCreate();
        venster.FormActivate();
    }

    std::string Bestand(const std::string& naam, std::string_view inhoud) {
        SchrijfBestand(map / naam, inhoud);
        return map / naam;
    }
    void Open(const std::string& pad) {
        scherm.OpenAntwoorden.push_back(pad);
        venster.OpenenClick();
        LaadUit(scherm, venster);
    }
    // The row of the person list whose entry starts so.
    std::size_t Rij(std::string_view begin) const {
        const auto& regels = venster.Personen().Regels();
        for (std::size_t rij = 0; rij < regels.size(); ++rij) {
            if (regels[rij].rfind(begin, 0) == 0) {
                return rij;
            }
        }
        ADD_FAILURE() << "no entry starts with " << begin;
        return 0;
    }
    void ZoekTussen(std::string_view van, std::string_view met) {
        scherm.Gekozen[0] = Rij(van);
        venster.RelatieVanPersoonClick();
        scherm.Gekozen[0] = Rij(met);
        venster.MetPersoonClick();
        venster.UitvoerenClick();
        venster.WachtOpZoeken();
    }

    EigenOpslag opslag;
    TijdelijkeMap map;
    VensterGegevens gegevens;
    OpnameScherm scherm;
    std::uint32_t klok = 1000;
    Hoofdvenster venster;
};

TEST_F(LogicaTest, LoadingTellsTheWindowEachStepInOrder) {
    const std::string pad = Bestand("familie.ged", BroersEnZussen);
    scherm.Oproepen.clear();
    Open(pad);
    EXPECT_EQ(venster.Personen().Regels(),
              (std::vector<std::string>{"bakker, Bart #30", "Jansen, anna #10", "Jansen, Kees #11",
                                        "Jansen, Pieter #20", "Vries, Maria de #15"}));
    // The reader's start, then its end; progress texts in between.
    const std::vector<std::string> begin(scherm.Oproepen.begin(), scherm.Oproepen.begin() + 14);
    EXPECT_EQ(begin,
              (std::vector<std::string>{
                  "KiesGedcomBestand", "ZetStatusTekst 0(  berichten)", "Herteken(sbrVerwantis)",
                  "ZetStatusTekst 1(  (dd:uu:mm:ss))", "Herteken(sbrVerwantis)",
                  "ToonLijst Personen(0)", "ToonLijst Verslag(0)", "ZetTekst edtVerwantschap",
                  "ZetTekst edtOpenGedCombestand", "ZetTekst edtRelatieVanPersoon",
                  "ZetTekst edtMetPersoon", "ZetTekst edtOpenGedCombestand(" + pad + ")",
                  "ZetTekst Venster(Verwantis (familie.ged))", "Herteken(Venster)"}));
    EXPECT_EQ(scherm.Oproepen.back(), "ZetFocus(bbtnOpenGedCombestand)");
    EXPECT_EQ(scherm.Met("ToonLijst Personen").back(), "ToonLijst Personen(5)");
    EXPECT_FALSE(scherm.Zandloper);
    EXPECT_EQ(scherm.Velden[0], pad);
    EXPECT_TRUE(scherm.Fouten.empty());
}

// The load's end steps follow a file that was opened, in their order, and never one that could
// not be opened: that load stops after the start steps, with the error reported.
TEST_F(LogicaTest, TheLoadsEndStepsFollowAnOpenedFileOnly) {
    const auto positie = [this](std::string_view oproep) {
        const auto& o = scherm.Oproepen;
        return static_cast<std::size_t>(std::find(o.begin(), o.end(), oproep) - o.begin());
    };
    scherm.Oproepen.clear();
    Open(Bestand("familie.ged", BroersEnZussen));
    const auto& o = scherm.Oproepen;
    ASSERT_LT(positie("ZetZandloper(aan)"), positie("ZetZandloper(uit)"));
    std::vector<std::string> einde;
    for (std::size_t i = positie("ZetZandloper(uit)"); i < o.size(); ++i) {
        einde.push_back(o[i].substr(0, o[i].find('(')));
    }
    // The last progress text, held back by the throttle, is painted with the time.
    EXPECT_EQ(einde,
              (std::vector<std::string>{"ZetZandloper", "ToonLijst Personen", "ZetStatusTekst 0",
                                        "ZetStatusTekst 1", "Herteken", "Herteken", "ZetFocus"}));
    EXPECT_EQ(o[o.size() - 3], "Herteken(sbrVerwantis)");
    EXPECT_EQ(o[o.size() - 2], "Herteken(Venster)");

    scherm.Oproepen.clear();
    Open(map / "weg.ged");
    EXPECT_EQ(positie("ZetZandloper(aan)"), o.size());
    EXPECT_EQ(positie("ZetFocus(bbtnOpenGedCombestand)"), o.size());
    ASSERT_GE(o.size(), 2u);
    EXPECT_EQ(o[o.size() - 2], "Herteken(Venster)");
    EXPECT_EQ(o.back().substr(0, 9), "ToonFout(");
}

// Every case starts from a window that has read the family and chosen two persons.
TEST_F(LogicaTest, OpenenCases) {
    const struct {
        const char* naam;
        std::optional<std::string> antwoord;
        const char* titel;
        std::size_t personen;
        const char* bericht;  // nullptr: any
        std::size_t fouten;
    } gevallen[] = {
        {"another tree", "ander.ged", "Verwantis (ander.ged)", 1, nullptr, 0},
        {"cancelled", std::nullopt, "Verwantis (familie.ged)", 5, nullptr, 0},
        {"not a GEDCOM file", "leeg.ged", "Verwantis (leeg.ged)", 0,
         "  Het bestandsformaat is niet juist.", 0},
        {"a file that cannot be read", "weg.ged", "Verwantis (weg.ged)", 0, nullptr, 1},
    };
    Bestand("ander.ged", "0 @I1@ INDI\n1 NAME Jan /Klein/\n");
    Bestand("leeg.ged", "geen gedcom\n");
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        scherm.Fouten.clear();
        Open(Bestand("familie.ged", BroersEnZussen));
        ZoekTussen("Jansen, Kees", "Jansen, anna");
        ASSERT_EQ(venster.Verslag().Aantal(), 3u);
        if (g.antwoord) {
            Open(map / *g.antwoord);
        } else {
            scherm.OpenAntwoorden.push_back(std::nullopt);
            venster.OpenenClick();
        }
        EXPECT_EQ(scherm.Titel, g.titel);
        EXPECT_EQ(venster.Personen().Aantal(), g.personen);
        if (g.bericht) {
            EXPECT_EQ(scherm.Status[0], g.bericht);
        }
        EXPECT_EQ(scherm.Fouten.size(), g.fouten);
        EXPECT_FALSE(scherm.Zandloper);
        // Only a cancel keeps the chosen persons and the report.
        const bool blijft = !g.antwoord;
        EXPECT_EQ(scherm.Velden[1].empty(), !blijft);
        EXPECT_EQ(venster.Verslag().Aantal(), blijft ? 3u : 0u);
    }
}

TEST_F(LogicaTest, ChooseButtonsCopyTheSelectedEntry) {
    const struct {
        const char* naam;
        bool laden;
        std::optional<std::size_t> rij;
        const char* verwacht;
    } gevallen[] = {
        {"before a load", false, 0, ""},
        {"without a selection", true, std::nullopt, ""},
        {"with a selection", true, 2, "Jansen, Kees #11"},
        {"a row beyond the list", true, 9, ""},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        if (g.laden) {
            Open(Bestand("familie.ged", BroersEnZussen));
        }
        scherm.Velden[1] = scherm.Velden[2] = "";
        scherm.Gekozen[0] = g.rij;
        venster.RelatieVanPersoonClick();
        venster.MetPersoonClick();
        EXPECT_EQ(scherm.Velden[1], g.verwacht);
        EXPECT_EQ(scherm.Velden[2], g.verwacht);
    }
    EXPECT_TRUE(scherm.Fouten.empty());
}

TEST_F(LogicaTest, SearchFillsTheReportAndStatus) {
    Open(Bestand("familie.ged", BroersEnZussen));
    ZoekTussen("Jansen, Kees", "Jansen, anna");
    EXPECT_EQ(venster.Verslag().Regels(),
              (std::vector<std::string>{"Jansen, Kees", "child of Vries, Maria de",
                                        "parent of Jansen, anna"}));
    EXPECT_EQ(scherm.Status[0], "  relatie gevonden");
    EXPECT_EQ(scherm.Met("ToonLijst Verslag").back(), "ToonLijst Verslag(3)");
    EXPECT_FALSE(scherm.Zandloper);
}

// The search runs on a thread of its own. Until its end is run on the window's thread, the
// window shows that it searches and every command that would read or change the tables it
// reads does nothing; its end then shows the report as a search in place would.
TEST_F(LogicaTest, TheSearchRunsBesideTheWindow) {
    Open(Bestand("familie.ged", BroersEnZussen));
    Bestand("ander.ged", "0 @I1@ INDI\n1 NAME Jan /Klein/\n");
    scherm.Gekozen[0] = Rij("Jansen, Kees");
    venster.RelatieVanPersoonClick();
    scherm.Gekozen[0] = Rij("Jansen, anna");
    venster.MetPersoonClick();
    venster.UitvoerenClick();
    EXPECT_TRUE(venster.Zoekt());
    EXPECT_TRUE(scherm.Zandloper);
    EXPECT_EQ(scherm.Status[0], "  bezig met zoeken naar een relatie");
    EXPECT_EQ(venster.Verslag().Aantal(), 0u);

    scherm.Oproepen.clear();
    scherm.OpenAntwoorden.push_back(map / "ander.ged");
    scherm.OpslaanAntwoorden.push_back(map / "verslag.txt");
    venster.OpenenClick();
    venster.OpenGedcomBestand(map / "ander.ged");
    venster.Sleep({map / "ander.ged"});
    venster.UitvoerenClick();
    venster.OpslaanClick();
    venster.SchemaClick();
    venster.FormActivate();
    EXPECT_EQ(scherm.Oproepen, std::vector<std::string>{});
    EXPECT_EQ(venster.Personen().Aantal(), 5u);
    scherm.OpenAntwoorden.clear();
    scherm.OpslaanAntwoorden.clear();

    scherm.VoerTakenUit(1);
    EXPECT_FALSE(venster.Zoekt());
    EXPECT_FALSE(scherm.Zandloper);
    EXPECT_EQ(venster.Verslag().Regels(),
              (std::vector<std::string>{"Jansen, Kees", "child of Vries, Maria de",
                                        "parent of Jansen, anna"}));
    EXPECT_EQ(scherm.Status[0], "  relatie gevonden");
    EXPECT_NE(scherm.Velden[4], "");
    EXPECT_TRUE(scherm.Fouten.empty());
}

// Escape stops a search however far it got: the report stays empty and the status bar says
// so. The end its thread sent later finds nothing to do, not even once the next search runs;
// closing the window stops a search before the tables go.
TEST_F(LogicaTest, EscapeAndClosingStopTheSearch) {
    Open(Bestand("familie.ged", BroersEnZussen));
    scherm.Gekozen[0] = Rij("Jansen, Kees");
    venster.RelatieVanPersoonClick();
    scherm.Gekozen[0] = Rij("Jansen, anna");
    venster.MetPersoonClick();
    venster.UitvoerenClick();
    venster.StopClick();
    EXPECT_FALSE(venster.Zoekt());
    EXPECT_FALSE(scherm.Zandloper);
    EXPECT_EQ(venster.Verslag().Aantal(), 0u);
    EXPECT_EQ(scherm.Status[0], "  zoeken naar een relatie gestopt");
    EXPECT_EQ(scherm.Velden[4], "");
    venster.SchemaClick();
    EXPECT_TRUE(scherm.Schemas.empty());

    venster.UitvoerenClick();
    scherm.VoerTakenUit(1);  // the stopped search's end
    EXPECT_TRUE(venster.Zoekt());
    scherm.VoerTakenUit(2);
    EXPECT_FALSE(venster.Zoekt());
    EXPECT_EQ(venster.Verslag().Aantal(), 3u);
    EXPECT_EQ(scherm.Status[0], "  relatie gevonden");

    // Without a search Escape does nothing.
    scherm.Oproepen.clear();
    venster.StopClick();
    EXPECT_EQ(scherm.Oproepen, std::vector<std::string>{});
    EXPECT_EQ(venster.Verslag().Aantal(), 3u);

    venster.UitvoerenClick();
    venster.AfsluitenClick();
    EXPECT_FALSE(venster.Zoekt());
    EXPECT_TRUE(scherm.Gesloten);
    EXPECT_EQ(gegevens.Familie.Aantal(), 0u);
    EXPECT_TRUE(scherm.Fouten.empty());
}

TEST_F(LogicaTest, SaveCases) {
    const std::string verslag =
        "Jansen, Kees\r\nchild of Vries, Maria de\r\nparent of Jansen, anna\r\n";
    const struct {
        const char* naam;
        bool zoeken;
        std::optional<std::string> antwoord;  // in the test's folder
        bool bestaatAl;                       // "verslag.txt" exists before
        bool vervangen;
        bool gevraagd;     // the replace question was asked
        const char* veld;  // the save field afterwards, in the folder
        bool geschreven;
        std::size_t fouten;
    } gevallen[] = {
        {"nothing to save", false, "verslag", false, false, false, "", false, 0},
        {"cancelled", true, std::nullopt, false, false, false, "", false, 0},
        {"a new name gets .txt", true, "verslag", false, false, false, "verslag.txt", true, 0},
        {"the name as chosen is replaced unasked", true, "verslag.txt", true, false, false,
         "verslag.txt", true, 0},
        {"a made name is asked and refused", true, "verslag", true, false, true, "", false, 0},
        {"a made name is asked and replaced", true, "verslag", true, true, true, "verslag.txt",
         true, 0},
        {"a folder is refused, the field shows its name", true, "map.txt", false, false, false,
         "map.txt", false, 1},
        {"a folder that is missing", true, "geen-map/verslag", false, false, false,
         "geen-map/verslag.txt", false, 1},
    };
    std::filesystem::create_directory(map / "map.txt");
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::filesystem::remove(map / "verslag.txt");
        if (g.bestaatAl) {
            SchrijfBestand(map / "verslag.txt", "oud\r\n");
        }
        scherm = OpnameScherm();
        Open(Bestand("familie.ged", BroersEnZussen));
        if (g.zoeken) {
            ZoekTussen("Jansen, Kees", "Jansen, anna");
        }
        if (g.antwoord) {
            scherm.OpslaanAntwoorden.push_back(map / *g.antwoord);
        } else {
            scherm.OpslaanAntwoorden.push_back(std::nullopt);
        }
        scherm.VervangAntwoord = g.vervangen;
        venster.OpslaanClick();
        EXPECT_EQ(scherm.Met("KiesTekstBestand").size(), g.zoeken ? 1u : 0u);
        EXPECT_EQ(scherm.Met("MagVervangen").size(), g.gevraagd ? 1u : 0u);
        EXPECT_EQ(scherm.Velden[3], *g.veld ? map / g.veld : std::string());
        if (g.geschreven) {
            EXPECT_EQ(LeesBestand(map / "verslag.txt"), verslag);
        } else if (g.bestaatAl) {
            EXPECT_EQ(LeesBestand(map / "verslag.txt"), "oud\r\n");
        } else {
            EXPECT_FALSE(std::filesystem::exists(map / "verslag.txt"));
        }
        EXPECT_EQ(scherm.Fouten.size(), g.fouten);
        EXPECT_EQ(LeesBestand(map / "familie.ged"), BroersEnZussen);
        EXPECT_FALSE(scherm.Zandloper);
    }
}

TEST_F(LogicaTest, ADropReadsTheFirstGedcomFile) {
    const struct {
        const char* naam;
        std::vector<std::string> namen;
        const char* titel;
    } gevallen[] = {
        {"no GEDCOM file", {"notities.txt", "ged"}, "Verwantis"},
        {"the first .ged of any case",
         {"notities.txt", "Eerste.GED", "tweede.ged"},
         "Verwantis (Eerste.GED)"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::vector<std::string> paden;
        for (const auto& naam : g.namen) {
            paden.push_back(Bestand(naam, BroersEnZussen));
        }
        venster.Sleep(paden);
        LaadUit(scherm, venster);
        EXPECT_EQ(scherm.Titel, g.titel);
    }
}

TEST_F(LogicaTest, EmailAndHomepagina) {
    const struct {
        const char* naam;
        const char* mail;
        const char* homepagina;
        std::vector<std::string> geopend;
    } gevallen[] = {
        {"both addresses",
         "hulp@example.org",
         "https://www.example.org/",
         {"Mailto:hulp@example.org", "https://www.example.org/"}},
        {"empty addresses", "", "", {"Mailto:"}},
        {"a program instead of a homepage", "a@b.c", "/usr/bin/xterm", {"Mailto:a@b.c"}},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        scherm.Adressen.clear();
        gegevens.MailAdres = g.mail;
        gegevens.HomepaginaAdres = g.homepagina;
        venster.EmailClick();
        venster.HomepaginaClick();
        EXPECT_EQ(scherm.Adressen, g.geopend);
    }
}

TEST_F(LogicaTest, AfsluitenReleasesTheTablesAndCloses) {
    Open(Bestand("familie.ged", BroersEnZussen));
    ASSERT_TRUE(gegevens.Namen.Bestaan());
    venster.AfsluitenClick();
    EXPECT_TRUE(scherm.Gesloten);
    EXPECT_FALSE(gegevens.Namen.Bestaan());
    EXPECT_EQ(gegevens.Familie.Aantal(), 0u);
}

TEST_F(LogicaTest, StatusBarPanelsFollowTheBarsWidth) {
    for (const auto& [breedte, bericht, tijd] :
         {std::tuple{760, 570, 190}, {763, 572, 190}, {761, 570, 190}, {0, 0, 0}}) {
        scherm.BalkBreedte = breedte;
        venster.StatusBalkResize();
        EXPECT_EQ(scherm.Breedtes[0], bericht) << breedte;
        EXPECT_EQ(scherm.Breedtes[1], tijd) << breedte;
    }
}

// The first activation sets the bar, reads both addresses and the command-line file.
TEST_F(LogicaTest, FirstActivation) {
    const std::string pad = Bestand("start.ged", BroersEnZussen);
    const struct {
        const char* naam;
        std::vector<std::string> argumenten;
        std::size_t personen;
        const char* bericht;
    } gevallen[] = {
        {"no arguments", {}, 0, "  berichten"},
        {"a GEDCOM file and another", {pad, "tweede.ged"}, 5, nullptr},
        {"a missing file", {map / "weg.ged"}, 0, "  berichten"},
        {"a folder", {map.Pad().string()}, 0, "  berichten"},
        {"not a GEDCOM file",
         {Bestand("leeg.ged", "geen\n")},
         0,
         "  Het bestandsformaat is niet juist."},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        OpnameScherm eigen;
        VensterGegevens tabellen;
        Hoofdvenster nieuw(eigen, tabellen);
        nieuw.Argumenten = g.argumenten;
        nieuw.FormCreate();
        nieuw.FormActivate();
        LaadUit(eigen, nieuw);
        EXPECT_EQ(nieuw.Activeringen(), 1);
        EXPECT_EQ(nieuw.Personen().Aantal(), g.personen);
        if (g.bericht) {
            EXPECT_EQ(eigen.Status[0], g.bericht);
        }
        EXPECT_EQ(eigen.Breedtes[0], 570);
        EXPECT_EQ(tabellen.MailAdres, instellingen::ProductEmail);
        EXPECT_EQ(tabellen.HomepaginaAdres, instellingen::MakerHomepage);
        EXPECT_FALSE(tabellen.ProgrammaMap.empty());
        EXPECT_TRUE(eigen.Fouten.empty());
    }
}

// Later activations (after the Help or Info dialog) set the bar and read the addresses again,
// and keep the tree, the chosen persons and the report: the command-line file is read at the
// first activation only.
TEST_F(LogicaTest, LaterActivationsKeepTheUsersWork) {
    const std::string start = Bestand("start.ged", BroersEnZussen);
    const std::string ander = Bestand("ander.ged", "0 @I1@ INDI\n1 NAME Jan /Klein/\n");
    const struct {
        const char* naam;
        bool metArgument;
        bool openAnder;
        bool info;  // else Help
        const char* titel;
        std::size_t personen;
    } gevallen[] = {
        {"command-line file, then Help", true, false, false, "Verwantis (start.ged)", 5},
        {"command-line file, then Info", true, false, true, "Verwantis (start.ged)", 5},
        {"command-line file, Openen another, then Help", true, true, false, "Verwantis (ander.ged)",
         1},
        {"no arguments, Openen, then Info", false, true, true, "Verwantis (ander.ged)", 1},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        OpnameScherm eigen;
        VensterGegevens tabellen;
        Hoofdvenster nieuw(eigen, tabellen);
        if (g.metArgument) {
            nieuw.Argumenten = {start};
        }
        nieuw.FormCreate();
        nieuw.FormActivate();
        LaadUit(eigen, nieuw);
        if (g.openAnder) {
            eigen.OpenAntwoorden.push_back(ander);
            nieuw.OpenenClick();
            LaadUit(eigen, nieuw);
        }
        eigen.Gekozen[0] = 0;
        nieuw.RelatieVanPersoonClick();
        nieuw.MetPersoonClick();
        nieuw.UitvoerenClick();
        nieuw.WachtOpZoeken();
        const std::string gekozen = eigen.Velden[1];
        ASSERT_FALSE(gekozen.empty());
        ASSERT_EQ(nieuw.Verslag().Aantal(), 1u);
        tabellen.MailAdres.clear();
        eigen.Oproepen.clear();
        g.info ? nieuw.InfoClick() : nieuw.HelpClick();
        EXPECT_EQ(eigen.Oproepen.at(0), g.info ? "ToonInfo" : "ToonHelp");
        EXPECT_EQ(eigen.Oproepen.at(1), "Activeer");
        EXPECT_EQ(nieuw.Activeringen(), 2);
        EXPECT_EQ(eigen.Titel, g.titel);
        EXPECT_EQ(nieuw.Personen().Aantal(), g.personen);
        EXPECT_EQ(eigen.Velden[1], gekozen);
        EXPECT_EQ(eigen.Velden[2], gekozen);
        EXPECT_EQ(nieuw.Verslag().Aantal(), 1u);
        EXPECT_EQ(eigen.Status[0], "  berichten");
        EXPECT_EQ(eigen.Status[1], "  (dd:uu:mm:ss)");
        EXPECT_EQ(tabellen.MailAdres, instellingen::ProductEmail);
        EXPECT_TRUE(eigen.Met("ToonLijst").empty());
    }
}

// Progress texts are painted at most once per interval of the clock; the last is always shown.
TEST_F(LogicaTest, ProgressTextsAreThrottledByTheClock) {
    std::string gedcom;
    for (int n = 1; n <= 200; ++n) {
        gedcom += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME Jan /Jansen/\n";
    }
    const std::string pad = Bestand("voortgang.ged", gedcom);
    const struct {
        const char* naam;
        int interval;
        std::uint32_t stap;  // the clock's advance per reading
        std::size_t minste, meeste;
    } gevallen[] = {
        {"every text", 0, 0, 200, 1000},
        {"a clock that stands still", 20, 0, 3, 4},
        {"a tick per reading", 20, 1, 10, 60},
    };
    std::string laatste;
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        venster.LaadTekenInterval = g.interval;
        venster.Klok = [this, stap = g.stap] { return klok += stap; };
        scherm.Oproepen.clear();
        Open(pad);
        const std::size_t verven = scherm.Met("Herteken(sbrVerwantis)").size();
        EXPECT_GE(verven, g.minste);
        EXPECT_LE(verven, g.meeste);
        // Whatever was painted, the panel ends on the reader's last text.
        if (laatste.empty()) {
            laatste = scherm.Status[0];
        }
        EXPECT_EQ(scherm.Status[0], laatste);
    }
}

// Holds the reader at its `pauze`-th look for a stop request until the request comes, so that
// a test acts while the load surely runs; counts the looks that follow the request, of which
// there should be none.
class LaadPauze {
  public:
    explicit LaadPauze(OpnameScherm& scherm, int pauze) : scherm_(scherm), pauze_(pauze) {}

    std::function<void(const ZoekStop&)> Haak() {
        return [this](const ZoekStop& stop) {
            if (stop.Gevraagd()) {
                ++naStop_;
                return;
            }
            if (++blikken_ != pauze_) {
                return;
            }
            gepauzeerd_ = true;
            scherm_.NaarVenster([] {});  // wakes the test's event loop
            while (!stop.Gevraagd()) {
                std::this_thread::yield();
            }
        };
    }
    bool Gepauzeerd() const { return gepauzeerd_; }
    // The looks after the request, the one that saw it first excluded.
    int NaStop() const { return naStop_; }

  private:
    OpnameScherm& scherm_;
    int pauze_;
    int blikken_ = 0;
    std::atomic<bool> gepauzeerd_{false};
    std::atomic<int> naStop_{0};
};

// Escape stops a load, however it began (Openen, a drop, the command-line file) and wherever
// the reader was (before the file opened, at its first block, amid the records): the window
// is left without a tree, says so, and the reader looked at nothing more once asked. While
// the load runs every command that reads the tables or loads does nothing; once stopped a
// load works as ever, and the end the reader sent meanwhile does nothing.
TEST_F(LogicaTest, EscapeStopsALoadAndLeavesNoTree) {
    // Couples all the way, so that a stop amid the records leaves links behind unless they go.
    std::string gedcom;
    for (int n = 1; n <= 300; ++n) {
        gedcom += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME Jan /Jansen/\n";
        if (n % 2 == 0) {
            gedcom += "0 @F" + std::to_string(n) + "@ FAM\n1 HUSB @I" + std::to_string(n - 1) +
                      "@\n1 WIFE @I" + std::to_string(n) + "@\n";
        }
    }
    const std::string groot = Bestand("groot.ged", gedcom);
    const std::string familie = Bestand("familie.ged", BroersEnZussen);
    enum class Weg { Openen, Slepen, Startbestand };
    const struct {
        const char* naam;
        Weg weg;
        int pauze;
    } gevallen[] = {
        {"Openen, before the file opens", Weg::Openen, 1},
        {"Openen, at the first block", Weg::Openen, 2},
        {"Openen, amid the records", Weg::Openen, 200},
        {"a drop, amid the records", Weg::Slepen, 200},
        {"the command-line file, amid the records", Weg::Startbestand, 200},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        OpnameScherm eigen;
        VensterGegevens tabellen;
        Hoofdvenster nieuw(eigen, tabellen);
        LaadPauze pauze(eigen, g.pauze);
        nieuw.BijStopVraag = pauze.Haak();
        if (g.weg == Weg::Startbestand) {
            nieuw.Argumenten = {groot};
        }
        nieuw.FormCreate();
        nieuw.FormActivate();
        if (g.weg != Weg::Startbestand) {
            // A tree and a report before, which the load throws away at its start.
            nieuw.BijStopVraag = {};
            eigen.OpenAntwoorden.push_back(familie);
            nieuw.OpenenClick();
            LaadUit(eigen, nieuw);
            nieuw.BijStopVraag = pauze.Haak();
            if (g.weg == Weg::Openen) {
                eigen.OpenAntwoorden.push_back(groot);
                nieuw.OpenenClick();
            } else {
                nieuw.Sleep({"notities.txt", groot});
            }
        }
        ASSERT_TRUE(nieuw.Laadt());
        eigen.VoerTakenUitTot([&] { return pauze.Gepauzeerd() || !nieuw.Laadt(); });
        ASSERT_TRUE(nieuw.Laadt());
        EXPECT_EQ(eigen.Titel, "Verwantis (groot.ged)");

        // The reader is held: the load surely runs.
        eigen.Oproepen.clear();
        eigen.OpenAntwoorden.push_back(familie);
        eigen.OpslaanAntwoorden.push_back(map / "verslag.txt");
        eigen.Gekozen[0] = 0;
        nieuw.OpenenClick();
        nieuw.OpenGedcomBestand(familie);
        nieuw.Sleep({familie});
        nieuw.RelatieVanPersoonClick();
        nieuw.MetPersoonClick();
        nieuw.UitvoerenClick();
        nieuw.OpslaanClick();
        nieuw.SchemaClick();
        nieuw.FormActivate();
        EXPECT_EQ(eigen.Oproepen, std::vector<std::string>{});
        EXPECT_TRUE(nieuw.Laadt());
        EXPECT_FALSE(nieuw.Zoekt());
        eigen.OpenAntwoorden.clear();
        eigen.OpslaanAntwoorden.clear();

        nieuw.StopClick();
        EXPECT_FALSE(nieuw.Laadt());
        EXPECT_EQ(pauze.NaStop(), 0);
        EXPECT_EQ(nieuw.Personen().Aantal(), 0u);
        EXPECT_EQ(nieuw.Verslag().Aantal(), 0u);
        EXPECT_EQ(eigen.Status[0], "  inlezen van het bestand gestopt");
        EXPECT_EQ(eigen.Titel, "Verwantis");
        EXPECT_EQ(eigen.Velden[0], "");
        EXPECT_FALSE(eigen.Zandloper);
        EXPECT_EQ(tabellen.Familie.Aantal(), 0u);
        EXPECT_EQ(eigen.Oproepen.back(), "ZetFocus(bbtnOpenGedCombestand)");
        EXPECT_TRUE(eigen.Fouten.empty());

        // What the reader sent before it stopped changes nothing now.
        eigen.Oproepen.clear();
        eigen.VoerWachtendeTakenUit();
        EXPECT_EQ(eigen.Oproepen, std::vector<std::string>{});

        nieuw.BijStopVraag = {};
        eigen.OpenAntwoorden.push_back(familie);
        nieuw.OpenenClick();
        LaadUit(eigen, nieuw);
        EXPECT_EQ(nieuw.Personen().Aantal(), 5u);
        EXPECT_EQ(eigen.Titel, "Verwantis (familie.ged)");
    }
}

// Afsluiten and closing the window stop a load too, before the tables go.
TEST_F(LogicaTest, AfsluitenAndClosingStopALoad) {
    std::string gedcom;
    for (int n = 1; n <= 50; ++n) {
        gedcom += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME Jan /Jansen/\n";
    }
    const std::string pad = Bestand("groot.ged", gedcom);
    for (const bool afsluiten : {true, false}) {
        SCOPED_TRACE(afsluiten ? "Afsluiten" : "the window goes");
        OpnameScherm eigen;
        VensterGegevens tabellen;
        auto nieuw = std::make_unique<Hoofdvenster>(eigen, tabellen);
        LaadPauze pauze(eigen, 20);
        nieuw->BijStopVraag = pauze.Haak();
        nieuw->FormCreate();
        nieuw->FormActivate();
        eigen.OpenAntwoorden.push_back(pad);
        nieuw->OpenenClick();
        eigen.VoerTakenUitTot([&] { return pauze.Gepauzeerd() || !nieuw->Laadt(); });
        ASSERT_TRUE(nieuw->Laadt());
        if (afsluiten) {
            nieuw->AfsluitenClick();
            EXPECT_TRUE(eigen.Gesloten);
            EXPECT_FALSE(nieuw->Laadt());
            EXPECT_EQ(tabellen.Familie.Aantal(), 0u);
        }
        nieuw.reset();  // joins the reader, which the request ends
        EXPECT_EQ(pauze.NaStop(), 0);
    }
}

#ifndef _WIN32
// What is no ordinary file is refused with the one clear message, before anything is read:
// a FIFO without a writer (which would hold a plain open for ever), a device, a file the system
// makes up, a folder. A drop and the command-line file meet the same refusal or pass it over.
TEST_F(LogicaTest, SpecialFilesAreRefusedWithoutWaiting) {
    const std::string fifo = map / "pijp.ged";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Should the refusal break, the reader waits in open for a writer: this one comes after
    // ten seconds and lets it go on, so the test fails instead of hanging.
    // Its open succeeds only while a reader waits on the FIFO: then the refusal came too late.
    std::atomic<bool> klaar{false}, ingegrepen{false};
    std::thread waakhond([&] {
        const auto tot = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!klaar && std::chrono::steady_clock::now() < tot) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        while (!klaar) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ingegrepen = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const struct {
        const char* naam;
        std::string pad;
        bool slepen;
    } gevallen[] = {
        {"a FIFO", fifo, false},
        {"a FIFO dropped", fifo, true},
        {"a character device", "/dev/null", false},
        {"a file of /proc", "/proc/self/status", false},
        {"a folder", map.Pad().string(), false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        scherm.Fouten.clear();
        Open(Bestand("familie.ged", BroersEnZussen));
        if (g.slepen) {
            venster.Sleep({g.pad});
        } else {
            scherm.OpenAntwoorden.push_back(g.pad);
            venster.OpenenClick();
        }
        LaadUit(scherm, venster);
        ASSERT_EQ(scherm.Fouten.size(), 1u);
        EXPECT_EQ(scherm.Fouten[0], "\"" + g.pad +
                                        "\" is geen gewoon bestand op schijf (maar bijvoorbeeld "
                                        "een map, een pipe of een apparaat) en wordt niet "
                                        "ingelezen.");
        EXPECT_EQ(venster.Personen().Aantal(), 0u);
        EXPECT_FALSE(scherm.Zandloper);
    }
    // The command-line file is read only when it is an ordinary file.
    OpnameScherm eigen;
    VensterGegevens tabellen;
    Hoofdvenster nieuw(eigen, tabellen);
    nieuw.Argumenten = {fifo};
    nieuw.FormCreate();
    nieuw.FormActivate();
    EXPECT_FALSE(nieuw.Laadt());
    EXPECT_TRUE(eigen.Fouten.empty());
    klaar = true;
    waakhond.join();
    EXPECT_FALSE(ingegrepen);
}
#endif

// An error that leaves a handler is reported once, with the hourglass off, and the window
// goes on.
TEST_F(LogicaTest, ErrorsReachTheReport) {
    scherm.OpenAntwoorden.push_back(map / "weg.ged");
    venster.OpenenClick();
    LaadUit(scherm, venster);
    ASSERT_EQ(scherm.Fouten.size(), 1u);
    EXPECT_NE(scherm.Fouten[0].find("weg.ged"), std::string::npos) << scherm.Fouten[0];
    EXPECT_FALSE(scherm.Zandloper);
    Open(Bestand("familie.ged", BroersEnZussen));
    EXPECT_EQ(venster.Personen().Aantal(), 5u);
}

}  // namespace
}  // namespace verwantis::test

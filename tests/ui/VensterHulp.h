// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests share: a stand-in for the desktop's dialogs, waiting on conditions,
// answering modal dialogs, and a main window fixture with small GEDCOM files.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tBureaublad.h"
#include "testhulp/TestHulp.h"
#include "uFunctiesVenster.h"
#include "uVerwantis.h"

namespace verwantis::test {

// Answers the dialogs as a test tells it and records what the program asked for.
class TStandIn : public TBureaublad {
  public:
    std::optional<QString> OpenAntwoord;
    std::optional<QString> OpslaanAntwoord;
    std::optional<QString> AfbeeldingAntwoord;
    bool VervangAntwoord = false;
    std::vector<QString> VervangVragen;
    std::vector<QUrl> GeopendeAdressen;
    int OpenVragen = 0;
    int OpslaanVragen = 0;

    std::optional<QString> KiesGedcomBestand(QWidget*) override {
        ++OpenVragen;
        return OpenAntwoord;
    }
    std::optional<QString> KiesTekstBestand(QWidget*) override {
        ++OpslaanVragen;
        return OpslaanAntwoord;
    }
    std::optional<QString> KiesAfbeeldingBestand(QWidget*) override { return AfbeeldingAntwoord; }
    bool MagVervangen(QWidget*, const QString& naam) override {
        VervangVragen.push_back(naam);
        return VervangAntwoord;
    }
    void OpenAdres(const QUrl& adres) override { GeopendeAdressen.push_back(adres); }
};

inline bool WachtOp(const std::function<bool()>& voorwaarde, int ms = 5000) {
    return QTest::qWaitFor(voorwaarde, ms);
}

// Once a modal dialog of type T is up, runs `doe` on it (which should close it). Returns a
// flag that tells whether it was found.
template <class T>
std::shared_ptr<bool> BijDialoog(std::function<void(T*)> doe) {
    auto gevonden = std::make_shared<bool>(false);
    auto* klok = new QTimer;
    klok->setInterval(10);
    QObject::connect(klok, &QTimer::timeout, [klok, doe, gevonden] {
        if (auto* dialoog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            klok->stop();
            klok->deleteLater();
            *gevonden = true;
            doe(dialoog);
        }
    });
    klok->start();
    return gevonden;
}

class VensterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Every test starts from its own empty store.
        qputenv("VERWANTIS_HKCU", QByteArray::fromStdString(map / "hkcu.sqlite3"));
        NieuwVenster({});
    }

    // A fresh main window with these arguments, shown, active and past its first activation.
    void NieuwVenster(const QStringList& argumenten) {
        std::vector<std::string> bytes;
        for (const QString& argument : argumenten) {
            bytes.push_back(argument.toStdString());
        }
        NieuwVensterMetBytes(bytes);
    }
    // The same with arguments given as the bytes the system passed.
    void NieuwVensterMetBytes(const std::vector<std::string>& argumenten) {
        venster.reset();
        venster = std::make_unique<TfrmVerwantis>();
        venster->Argumenten = argumenten;
        auto standIn = std::make_unique<TStandIn>();
        bureaublad = standIn.get();
        venster->ZetBureaublad(std::move(standIn));
        venster->show();
        venster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(venster.get()));
        ASSERT_TRUE(WachtOp([this] { return venster->Activeringen() == 1; }));
        WachtOpLaden();
    }
    // Lets a load that runs end, through the event loop as the user's window would.
    void WachtOpLaden() {
        ASSERT_TRUE(WachtOp([this] { return !venster->Logica().Laadt(); }, 60000));
    }
    void TearDown() override {
        venster.reset();
        QApplication::processEvents();
    }

    // Writes a GEDCOM file into the test's folder and gives its full path.
    std::string Bestand(const std::string& naam, std::string_view inhoud) {
        SchrijfBestand(map / naam, inhoud);
        return map / naam;
    }
    // Loads a file the way "Openen" does.
    void Open(const std::string& pad) {
        bureaublad->OpenAntwoord = QString::fromStdString(pad);
        QTest::mouseClick(venster->bbtnOpenGedCombestand, Qt::LeftButton);
        WachtOpLaden();
    }
    void Kies(const QString& begin) {
        auto* model = venster->lbxGedComBestand->model();
        for (int rij = 0; rij < model->rowCount(); ++rij) {
            if (model->index(rij, 0).data().toString().startsWith(begin)) {
                venster->lbxGedComBestand->setCurrentIndex(model->index(rij, 0));
                return;
            }
        }
        ADD_FAILURE() << "no entry starts with " << begin.toStdString();
    }
    // Picks both persons with the "..." buttons and presses "Uitvoeren".
    void ZoekTussen(const QString& van, const QString& met) {
        Kies(van);
        QTest::mouseClick(venster->bbtnRelatieVanPersoon, Qt::LeftButton);
        Kies(met);
        QTest::mouseClick(venster->bbtnMetPersoon, Qt::LeftButton);
        KlikUitvoeren();
    }
    // Presses "Uitvoeren" and waits for its search, whose end the event loop would show.
    void KlikUitvoeren() {
        QTest::mouseClick(venster->bbtnUitvoeren, Qt::LeftButton);
        venster->Logica().WachtOpZoeken();
    }
    QStringList Rijen(QListView* lijst) const {
        QStringList rijen;
        for (int rij = 0; rij < lijst->model()->rowCount(); ++rij) {
            rijen << lijst->model()->index(rij, 0).data().toString();
        }
        return rijen;
    }
    QString Bericht() const { return venster->sbrVerwantis->PaneelTekst(0); }
    QString Tijd() const { return venster->sbrVerwantis->PaneelTekst(1); }

    TijdelijkeMap map;
    std::unique_ptr<TfrmVerwantis> venster;
    TStandIn* bureaublad = nullptr;
};

}  // namespace verwantis::test

// SPDX-License-Identifier: GPL-3.0-or-later
// The Info dialog.
#include "ksInfoTool.h"

#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <map>
#include <string_view>

#include "tFoutMelding.h"
#include "tPanelen.h"
#include "tStijl.h"
#include "venster/Dialogen.h"

namespace verwantis {

namespace {

QLabel* MaakLabel(const char* naam, QWidget* ouder, QRect plaats, const QString& tekst,
                  const QFont& lettertype) {
    auto* label = new QLabel(tekst, ouder);
    label->setObjectName(QString::fromLatin1(naam));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(lettertype);
    label->setGeometry(plaats);
    return label;
}

QFont Lettertype(int pixels, bool vet = false) {
    return VensterLettertype(pixels, vet);
}

QRect Plaats(const Rechthoek& r) {
    return {r.Links, r.Boven, r.Breedte, r.Hoogte};
}

void ZetKleur(QLabel* label, Kleur kleur) {
    QPalette palet = label->palette();
    palet.setColor(QPalette::WindowText, QColor(kleur.Rood, kleur.Groen, kleur.Blauw));
    label->setPalette(palet);
}

}  // namespace

TfrmksInfoTool::TfrmksInfoTool(QWidget* ouder)
    : QDialog(ouder, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint) {
    ZetLettertypen();
    ZetLeesbareKleuren();
    setObjectName(QStringLiteral("frmksInfoTool"));
    setWindowTitle(QString::fromUtf8(InfoTitel));
    setFont(Lettertype(13));
    setFixedSize(InfoGrootte.Breedte, InfoGrootte.Hoogte);

    using Rand = TPaneel::Rand;
    pnlInfo = new TPaneel("pnlInfo", this);
    pnlInfo->setGeometry(0, 0, InfoGrootte.Breedte, InfoGrootte.Hoogte);
    std::map<InfoPaneel, TPaneel*> panelen;
    for (const InfoPaneelOntwerp& ontwerp : InfoPanelen()) {
        auto* paneel = new TPaneel(ontwerp.Naam, pnlInfo, Rand::VerlaagdVerhoogd);
        paneel->setGeometry(Plaats(ontwerp.Plaats));
        panelen[ontwerp.Paneel] = paneel;
    }
    pnlProgramma = panelen[InfoPaneel::Programma];
    pnlCopyRight = panelen[InfoPaneel::CopyRight];
    pnlMmv = panelen[InfoPaneel::Mmv];
    std::map<std::string_view, QLabel*> labels;
    for (const InfoLabel& label : InfoLabels()) {
        labels[label.Naam] =
            MaakLabel(label.Naam, panelen[label.Paneel], Plaats(label.Plaats),
                      QString::fromUtf8(label.Tekst), Lettertype(label.LetterHoogte, label.Vet));
    }
    lblProgrammaNaam = labels["lblProgrammaNaam"];
    lblVersieNummer = labels["lblVersieNummer"];
    lblVersieDatum = labels["lblVersieDatum"];
    lblCopyRight = labels["lblCopyRight"];
    lblNaam = labels["lblNaam"];
    lblAdres = labels["lblAdres"];
    lblWoonplaats = labels["lblWoonplaats"];
    lblTelefoon = labels["lblTelefoon"];
    lblMetMedewerkingVan = labels["lblMetMedewerkingVan"];
    lblMedewerker = labels["lblMedewerker"];
    QFont merk(QStringLiteral("Garamond"));
    merk.setPixelSize(MerkOntwerpLetterHoogte);
    merk.setItalic(true);
    lblSoftware = MaakLabel("lblSoftware", pnlCopyRight, Plaats(MerkOntwerpPlaats),
                            QStringLiteral("Kestrova"), merk);

    bbtnSluiten = new QPushButton(QStringLiteral("Sluiten"), pnlInfo);
    bbtnSluiten->setObjectName(QStringLiteral("bbtnSluiten"));
    bbtnSluiten->setFont(Lettertype(11, true));
    bbtnSluiten->setGeometry(Plaats(InfoSluitenPlaats));
    LaatEnterKlikken(bbtnSluiten);
    connect(bbtnSluiten, &QPushButton::clicked, this,
            [this] { VoerVeiligUit(FoutMelding(), [this] { bbtnSluitenClick(); }); });
    bbtnSluiten->setFocus();
}

void TfrmksInfoTool::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (geactiveerd_) {
        return;
    }
    geactiveerd_ = true;
    // Activation runs once the dialog is on screen, so the brand is seen sliding.
    NaVertoning(this, [this] { VoerVeiligUit(FoutMelding(), [this] { FormActivate(); }); });
}

void TfrmksInfoTool::ToonGegevens() {
    const auto teksten = LeesInfoTeksten();
    QLabel* const labels[AantalInfoTeksten] = {lblProgrammaNaam, lblVersieNummer, lblVersieDatum,
                                               lblNaam,          lblAdres,        lblWoonplaats,
                                               lblTelefoon,      lblSoftware};
    for (std::size_t i = 0; i < teksten.size(); ++i) {
        labels[i]->setText(QString::fromStdString(teksten[i]));
    }
}

void TfrmksInfoTool::FormActivate() {
    ToonGegevens();
    using A = MerkAnimatie;
    lblSoftware->setGeometry(Plaats(A::Begin));
    QFont merk(QString::fromUtf8(A::Lettertype));
    merk.setPointSize(A::Punten);
    merk.setBold(true);
    merk.setItalic(true);
    lblSoftware->setFont(merk);
    ZetKleur(lblSoftware, A::Onderweg);
    for (int stap = 1; stap <= A::Stappen; ++stap) {
        lblSoftware->setGeometry(Plaats(A::Na(stap)));
        repaint();
        QThread::msleep(static_cast<unsigned long>(AnimatiePauze));
    }
    ZetKleur(lblSoftware, A::Aangekomen);
}

void TfrmksInfoTool::bbtnSluitenClick() {
    done(QDialog::Accepted);
}

}  // namespace verwantis

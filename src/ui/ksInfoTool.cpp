// The Info dialog.
#include "ksInfoTool.h"

#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "Instellingen.h"
#include "records/ksKontroleTool.h"
#include "records/ksReg.h"
#include "tFoutMelding.h"
#include "tPanelen.h"
#include "tStijl.h"
#include "tWeergave.h"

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

void ZetKleur(QLabel* label, const QColor& kleur) {
    QPalette palet = label->palette();
    palet.setColor(QPalette::WindowText, kleur);
    label->setPalette(palet);
}

}  // namespace

TfrmksInfoTool::TfrmksInfoTool(QWidget* ouder)
    : QDialog(ouder, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint) {
    ZetLettertypen();
    ZetLeesbareKleuren();
    setObjectName(QStringLiteral("frmksInfoTool"));
    setWindowTitle(QStringLiteral("Informatie"));
    setFont(Lettertype(13));
    setFixedSize(184, 287);

    using Rand = TPaneel::Rand;
    pnlInfo = new TPaneel("pnlInfo", this);
    pnlInfo->setGeometry(0, 0, 184, 287);
    pnlProgramma = new TPaneel("pnlProgramma", pnlInfo, Rand::VerlaagdVerhoogd);
    pnlProgramma->setGeometry(6, 9, 171, 61);
    lblProgrammaNaam = MaakLabel("lblProgrammaNaam", pnlProgramma, {8, 6, 150, 15},
                                 QStringLiteral("Programma naam"), Lettertype(11, true));
    lblVersieNummer = MaakLabel("lblVersieNummer", pnlProgramma, {8, 22, 150, 15},
                                QStringLiteral("Versie nummer"), Lettertype(11));
    lblVersieDatum = MaakLabel("lblVersieDatum", pnlProgramma, {8, 38, 150, 16},
                               QStringLiteral("Versie datum"), Lettertype(11));

    pnlCopyRight = new TPaneel("pnlCopyRight", pnlInfo, Rand::VerlaagdVerhoogd);
    pnlCopyRight->setGeometry(6, 75, 171, 123);
    lblCopyRight = MaakLabel("lblCopyRight", pnlCopyRight, {8, 9, 150, 15},
                             QStringLiteral("Inlichtingen bij :"), Lettertype(11, true));
    lblNaam = MaakLabel("lblNaam", pnlCopyRight, {8, 25, 150, 16}, {}, Lettertype(12));
    lblAdres = MaakLabel("lblAdres", pnlCopyRight, {8, 39, 150, 15}, {}, Lettertype(11));
    lblWoonplaats = MaakLabel("lblWoonplaats", pnlCopyRight, {8, 54, 150, 16}, {}, Lettertype(11));
    lblTelefoon = MaakLabel("lblTelefoon", pnlCopyRight, {8, 69, 150, 16}, {}, Lettertype(11));
    QFont merk(QStringLiteral("Garamond"));
    merk.setPixelSize(37);
    merk.setItalic(true);
    lblSoftware =
        MaakLabel("lblSoftware", pnlCopyRight, {8, 125, 155, 36}, QStringLiteral("Kestrova"), merk);

    bbtnSluiten = new QPushButton(QStringLiteral("Sluiten"), pnlInfo);
    bbtnSluiten->setObjectName(QStringLiteral("bbtnSluiten"));
    bbtnSluiten->setFont(Lettertype(11, true));
    bbtnSluiten->setGeometry(45, 252, 99, 27);
    LaatEnterKlikken(bbtnSluiten);
    connect(bbtnSluiten, &QPushButton::clicked, this,
            [this] { VoerVeiligUit([this] { bbtnSluitenClick(); }); });

    pnlMmv = new TPaneel("pnlMmv", pnlInfo, Rand::VerlaagdVerhoogd);
    pnlMmv->setGeometry(6, 204, 171, 41);
    lblMetMedewerkingVan = MaakLabel("lblMetMedewerkingVan", pnlMmv, {8, 6, 150, 13},
                                     QStringLiteral("Met medewerking van"), Lettertype(11, true));
    lblMedewerker = MaakLabel("lblMedewerker", pnlMmv, {8, 21, 150, 16},
                              Weergave(instellingen::Medewerker), Lettertype(12));
    bbtnSluiten->setFocus();
}

void TfrmksInfoTool::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (geactiveerd_) {
        return;
    }
    geactiveerd_ = true;
    // Activation runs once the dialog is on screen, so the brand is seen sliding.
    NaVertoning(this, [this] { VoerVeiligUit([this] { FormActivate(); }); });
}

void TfrmksInfoTool::ToonGegevens() {
    TRegRead register_;
    const char* const product = ProductSleutel;
    const char* const maker = MakerSleutel;
    std::string waarde;
    const auto lees = [&](const char* sleutel, const char* subSleutel, const char* naam) {
        register_.ReadValue(HKEY_CURRENT_USER, sleutel, subSleutel, naam, waarde);
        return waarde;
    };
    lblProgrammaNaam->setText(Weergave(lees(product, "Programma", "Naam")));
    lblVersieNummer->setText(QStringLiteral("versie ") +
                             Weergave(lees(product, "Programma", "Versie")));
    lblVersieDatum->setText(Weergave(lees(product, "Programma", "Datum")));
    lblNaam->setText(Weergave(lees(maker, "", "Naam")));
    lblAdres->setText(Weergave(lees(maker, "", "Adres")));
    const std::string postCode = lees(maker, "", "PostCode");
    lblWoonplaats->setText(Weergave(postCode + "  " + lees(maker, "", "Plaats")));
    lblTelefoon->setText(Weergave(lees(maker, "", "Telefoon")));
    lblSoftware->setText(Weergave(lees(maker, "", "Logo")));
}

void TfrmksInfoTool::FormActivate() {
    ToonGegevens();
    lblSoftware->setGeometry(6, 127, 159, 33);
    QFont merk(QStringLiteral("Comic Sans MS"));
    merk.setPointSize(21);
    merk.setBold(true);
    merk.setItalic(true);
    lblSoftware->setFont(merk);
    ZetKleur(lblSoftware, QColor(0, 128, 128));
    for (int stap = 0; stap < 15; ++stap) {
        lblSoftware->move(lblSoftware->x(), lblSoftware->y() - 3);
        repaint();
        QThread::msleep(static_cast<unsigned long>(AnimatiePauze));
    }
    ZetKleur(lblSoftware, QColor(0, 0, 255));
}

void TfrmksInfoTool::bbtnSluitenClick() {
    done(QDialog::Accepted);
}

}  // namespace verwantis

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

// The parent owns the label, so nobody deletes it by hand, and `plaats` counts from the parent's
// top left corner. Plain text is forced because a QLabel otherwise guesses the format: a record
// text holding something like <b> would be shown as markup.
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

// Changes one role in a copy of the label's own palette, for all its colour groups, so that its
// other colours stay as they were.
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
    // Serves twice: for the members below and as the parent of each label. A kind that
    // InfoPanelen() lacks would come out as a null pointer.
    std::map<InfoPaneel, TPaneel*> panelen;
    for (const InfoPaneelOntwerp& ontwerp : InfoPanelen()) {
        auto* paneel = new TPaneel(ontwerp.Naam, pnlInfo, Rand::VerlaagdVerhoogd);
        paneel->setGeometry(Plaats(ontwerp.Plaats));
        panelen[ontwerp.Paneel] = paneel;
    }
    pnlProgramma = panelen[InfoPaneel::Programma];
    pnlCopyRight = panelen[InfoPaneel::CopyRight];
    pnlMmv = panelen[InfoPaneel::Mmv];
    // The keys only view the names, so their characters must outlive this map.
    std::map<std::string_view, QLabel*> labels;
    for (const InfoLabel& label : InfoLabels()) {
        labels[label.Naam] =
            MaakLabel(label.Naam, panelen[label.Paneel], Plaats(label.Plaats),
                      QString::fromUtf8(label.Tekst), Lettertype(label.LetterHoogte, label.Vet));
    }
    // Found by exact spelling. A name missing from InfoLabels() would silently give a null pointer
    // here, which TScherm would later follow.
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
    QFont merk(QString::fromUtf8(MerkOntwerpLettertype));
    merk.setPixelSize(MerkOntwerpLetterHoogte);
    merk.setItalic(true);
    lblSoftware = MaakLabel("lblSoftware", pnlCopyRight, Plaats(MerkOntwerpPlaats),
                            QString::fromUtf8(MerkOntwerpTekst), merk);

    bbtnSluiten = new QPushButton(QString::fromUtf8(SluitenTekst), pnlInfo);
    bbtnSluiten->setObjectName(QStringLiteral("bbtnSluiten"));
    bbtnSluiten->setFont(Lettertype(11, true));
    bbtnSluiten->setGeometry(Plaats(InfoSluitenPlaats));
    LaatEnterKlikken(bbtnSluiten);
    connect(bbtnSluiten, &QPushButton::clicked, this,
            [this] { VoerVeiligUit(FoutMelding(), [this] { bbtnSluitenClick(); }); });
    bbtnSluiten->setFocus();
}

// A dialog gets a show event each time it is shown again, so the flag keeps the activation to the
// first one. It is set before the work is scheduled, so a second event arriving in between cannot
// queue it twice.
void TfrmksInfoTool::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (geactiveerd_) {
        return;
    }
    geactiveerd_ = true;
    // Activation runs once the dialog is on screen, so the brand is seen sliding.
    NaVertoning(this, [this] { VoerVeiligUit(FoutMelding(), [this] { FormActivate(); }); });
}

// The activation's steps done on this dialog's labels.
class TfrmksInfoTool::TScherm : public InfoScherm {
  public:
    explicit TScherm(TfrmksInfoTool& d) : d_(d) {}
    // The enum value is the index, so the array must keep the order of InfoTekst: value 0 sets
    // lblProgrammaNaam, value 7 lblSoftware.
    void ZetInfoTekst(InfoTekst label, std::string_view tekst) override {
        QLabel* const labels[AantalInfoTeksten] = {
            d_.lblProgrammaNaam, d_.lblVersieNummer, d_.lblVersieDatum, d_.lblNaam,
            d_.lblAdres,         d_.lblWoonplaats,   d_.lblTelefoon,    d_.lblSoftware};
        // The length goes along because a string_view need not end in a null character.
        labels[label]->setText(
            QString::fromUtf8(tekst.data(), static_cast<qsizetype>(tekst.size())));
    }
    // The place counts from pnlCopyRight, the label's parent, which also clips whatever part of
    // the brand lies outside it.
    void PlaatsMerk(Rechthoek plaats) override { d_.lblSoftware->setGeometry(Plaats(plaats)); }
    // Sized in points, where the constructor's font for this label is in pixels, so its height on
    // screen follows the screen's resolution.
    void ZetMerkLettertype() override {
        using A = MerkAnimatie;
        QFont merk(QString::fromUtf8(A::Lettertype));
        merk.setPointSize(A::Punten);
        merk.setBold(true);
        merk.setItalic(true);
        d_.lblSoftware->setFont(merk);
    }
    void KleurMerk(Kleur kleur) override { ZetKleur(d_.lblSoftware, kleur); }
    // repaint() draws at once. update() would wait for the event loop, which does not run while
    // Wacht sleeps, so steps in between would never be seen.
    void Herteken(bool alleenMerk) override {
        if (alleenMerk) {
            d_.lblSoftware->repaint();
        } else {
            d_.repaint();
        }
    }
    // Blocks the window's own thread: a click on the close button during a pause is handled only
    // after control returns to the event loop. The value must not be negative, as the cast would
    // make it an enormous wait.
    void Wacht(int milliseconden) override {
        QThread::msleep(static_cast<unsigned long>(milliseconden));
    }

  private:
    TfrmksInfoTool& d_;
};

// The screen object lives only for this call. AnimatiePauze is read here, so a value set before
// the activation still counts.
void TfrmksInfoTool::FormActivate() {
    TScherm scherm(*this);
    ActiveerInfo(scherm, AnimatiePauze);
}

void TfrmksInfoTool::bbtnSluitenClick() {
    done(QDialog::Accepted);
}

}  // namespace verwantis

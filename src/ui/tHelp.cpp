// SPDX-License-Identifier: GPL-3.0-or-later
// The Help dialog, built from the window behaviour's text and places.
#include "tHelp.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "tFoutMelding.h"
#include "tStijl.h"
#include "venster/Dialogen.h"

namespace verwantis {

// Builds a fixed-size Help dialog whose final measurements come from its own text. The heading,
// the read-only text box and its lines are set up first at their design places. SchikHelp then
// gets the font's line widths and the box's margin and frame, and its answer sizes the dialog and
// the box and places the close button. So the box's font, margin and frame must be settled before
// that call. The button's click runs bbtnSluitenClick through the shared error reporter.
TfrmHelp::TfrmHelp(QWidget* ouder)
    : QDialog(ouder, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    ZetLettertypen();
    ZetLeesbareKleuren();
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QString::fromUtf8(HelpTitel));
    setFont(VensterLettertype(11));
    setFixedSize(HelpGrootte.Breedte, HelpGrootte.Hoogte);

    lblHelp = new QLabel(QString::fromUtf8(HelpKop), this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setFont(VensterLettertype(11, true));
    lblHelp->move(HelpKopPlaats.Links, HelpKopPlaats.Boven);
    lblHelp->adjustSize();

    const Rechthoek tekst = HelpTekstPlaats;
    mmHelp = new QPlainTextEdit(this);
    mmHelp->setObjectName(QStringLiteral("mmHelp"));
    mmHelp->setGeometry(tekst.Links, tekst.Boven, tekst.Breedte, tekst.Hoogte);
    mmHelp->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // With both scroll bars off and interaction disabled, the reader cannot reach a line outside
    // the box, so the box has to be large enough for all of them.
    mmHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmHelp->setWordWrapMode(QTextOption::WordWrap);
    mmHelp->setReadOnly(true);
    mmHelp->setTextInteractionFlags(Qt::NoTextInteraction);
    QStringList regels;
    for (const char* regel : HelpRegels()) {
        regels << QString::fromUtf8(regel);
    }
    // The same 2 pixels are passed to SchikHelp below; change both together, or the computed box
    // no longer matches the real one.
    mmHelp->document()->setDocumentMargin(2);
    mmHelp->setPlainText(regels.join(QLatin1Char('\n')));
    // A stand-in font wider than the one the box was made for would wrap lines out of view.
    const QFontMetrics maten(mmHelp->font());
    const HelpSchikking schikking = SchikHelp(
        [&maten](const char* regel) { return maten.horizontalAdvance(QString::fromUtf8(regel)); },
        2, mmHelp->frameWidth());
    // Replaces the provisional fixed size set at the start.
    setFixedSize(schikking.Dialoog.Breedte, schikking.Dialoog.Hoogte);
    mmHelp->resize(schikking.Tekst.Breedte, schikking.Tekst.Hoogte);
    // Disabled text keeps the normal window background behind it.
    QPalette palet = mmHelp->palette();
    palet.setColor(QPalette::Disabled, QPalette::Base,
                   palet.color(QPalette::Active, QPalette::Base));
    mmHelp->setPalette(palet);
    mmHelp->setEnabled(false);

    bbtnSluiten = new QPushButton(QString::fromUtf8(SluitenTekst), this);
    bbtnSluiten->setObjectName(QStringLiteral("bbtnSluiten"));
    bbtnSluiten->setFont(VensterLettertype(11, true));
    const Rechthoek sluiten = schikking.Sluiten;
    bbtnSluiten->setGeometry(sluiten.Links, sluiten.Boven, sluiten.Breedte, sluiten.Hoogte);
    LaatEnterKlikken(bbtnSluiten);
    bbtnSluiten->setFocus();
    // An exception must not travel through Qt's signal delivery, so the handler is run by
    // VoerVeiligUit.
    connect(bbtnSluiten, &QPushButton::clicked, this,
            [this] { VoerVeiligUit(FoutMelding(), [this] { bbtnSluitenClick(); }); });
}

void TfrmHelp::bbtnSluitenClick() {
    close();
}

}  // namespace verwantis

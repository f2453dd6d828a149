// The Help dialog and its twenty lines of instructions.
#include "tHelp.h"

#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "tFoutMelding.h"
#include "uVerwantis.h"

namespace verwantis {

namespace {

const char* const HelpTekst[] = {
    "Met het programma Verwantis kan met behulp van een GedCombestand gekeken",
    "   worden hoe een relatie ligt tussen personen die voorkomen in het GedCombestand.",
    "   - Geef in het vakje \"open GedCombestand\" de plaats op van het te gebruiken",
    "     GedCombestand. Het GedCombestand wordt ingelezen en er wordt een alfabetisch",
    "     overzicht aangemaakt in het bovenste venster;",
    "   - Kies vervolgens in dat venster de persoon waarvan de relatie vastgesteld moet worden",
    "     en klik daarna op de knop naast het vakje \"relatie van persoon\";",
    "   - Kies vervolgens de persoon waarmee de relatie bekeken moet worden en klik daarna",
    "     op de knop naast het vakje \"met persoon\";",
    "   - Klik vervolgens op \"Uitvoeren\", zodat er bekeken kan gaan worden of en hoe een",
    "     relatie ligt, het resultaat wordt in het onderste venster getoont;",
    "   - Geef in het vakje \"opslaan in tekstbestand\" de plaats en naam op van een",
    "     Tekstbestand waarin de gevonden gegevens opgeslagen moet worden.",
    "",
    "In het basis GedCombestand worden GEEN wijzigingen aangebracht.",
    "",
    "* Een GedCombestand kan ook geopend worden wanneer het bestand gesleept wordt",
    "     naar dit programma Verwantis en daarop losgelaten wordt.",
    "",
    "Via e-mail kunnen problemen, wensen, maar ook goedkeuring en dergelijke geuit worden.",
};

}  // namespace

TfrmHelp::TfrmHelp(QWidget* ouder)
    : QDialog(ouder, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint) {
    ZetLettertypen();
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setFont(VensterLettertype(11));
    setFixedSize(457, 314);

    lblHelp = new QLabel(QStringLiteral("Uitleg bij dit programma :"), this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setFont(VensterLettertype(11, true));
    lblHelp->move(12, 12);
    lblHelp->adjustSize();

    mmHelp = new QPlainTextEdit(this);
    mmHelp->setObjectName(QStringLiteral("mmHelp"));
    mmHelp->setGeometry(12, 30, 432, 268);
    mmHelp->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    mmHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mmHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmHelp->setWordWrapMode(QTextOption::WordWrap);
    mmHelp->setReadOnly(true);
    mmHelp->setTextInteractionFlags(Qt::NoTextInteraction);
    QStringList regels;
    for (const char* regel : HelpTekst) {
        regels << QString::fromUtf8(regel);
    }
    mmHelp->document()->setDocumentMargin(2);
    mmHelp->setPlainText(regels.join(QLatin1Char('\n')));
    // Where "MS Sans Serif" itself is missing its wider stand-in would wrap the longer lines
    // and push the last ones out of the box; the narrow cut of the same family keeps all
    // twenty lines in view.
    if (QFontInfo(font()).family() != QLatin1String("MS Sans Serif")) {
        QFont smal(QStringLiteral("Liberation Sans Narrow"));
        smal.setPixelSize(11);
        if (QFontInfo(smal).family() == smal.family()) {
            mmHelp->setFont(smal);
        }
    }
    // Disabled text keeps the normal window background behind it.
    QPalette palet = mmHelp->palette();
    palet.setColor(QPalette::Disabled, QPalette::Base,
                   palet.color(QPalette::Active, QPalette::Base));
    mmHelp->setPalette(palet);
    mmHelp->setEnabled(false);

    bbtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    bbtnSluiten->setObjectName(QStringLiteral("bbtnSluiten"));
    bbtnSluiten->setFont(VensterLettertype(11, true));
    bbtnSluiten->setGeometry(369, 3, 75, 25);
    bbtnSluiten->setAutoDefault(true);
    bbtnSluiten->setDefault(true);
    bbtnSluiten->setFocus();
    connect(bbtnSluiten, &QPushButton::clicked, this,
            [this] { VoerVeiligUit([this] { bbtnSluitenClick(); }); });
}

void TfrmHelp::bbtnSluitenClick() {
    close();
}

}  // namespace verwantis

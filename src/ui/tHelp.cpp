// The Help dialog and its twenty lines of instructions.
#include "tHelp.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "tFoutMelding.h"
#include "tStijl.h"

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
    ZetLeesbareKleuren();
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
    // The box was made for "MS Sans Serif", whose twenty lines fit it unwrapped. A stand-in of
    // the same height is wider, and each wrapped line would push the last ones out of view:
    // the box and the dialog grow by what its widest line needs, and keep their height.
    const QFontMetrics maten(mmHelp->font());
    int breedste = 0;
    for (const QString& regel : regels) {
        breedste = std::max(breedste, maten.horizontalAdvance(regel));
    }
    // Both document margins, the frame on both sides, and the cursor's pixel at the line end.
    const int nodig = breedste + 2 * 2 + 2 * mmHelp->frameWidth() + 1;
    const int extra = std::max(0, nodig - mmHelp->width());
    setFixedSize(457 + extra, 314);
    mmHelp->resize(432 + extra, 268);
    // Disabled text keeps the normal window background behind it.
    QPalette palet = mmHelp->palette();
    palet.setColor(QPalette::Disabled, QPalette::Base,
                   palet.color(QPalette::Active, QPalette::Base));
    mmHelp->setPalette(palet);
    mmHelp->setEnabled(false);

    bbtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    bbtnSluiten->setObjectName(QStringLiteral("bbtnSluiten"));
    bbtnSluiten->setFont(VensterLettertype(11, true));
    bbtnSluiten->setGeometry(369 + extra, 3, 75, 25);
    LaatEnterKlikken(bbtnSluiten);
    bbtnSluiten->setFocus();
    connect(bbtnSluiten, &QPushButton::clicked, this,
            [this] { VoerVeiligUit([this] { bbtnSluitenClick(); }); });
}

void TfrmHelp::bbtnSluitenClick() {
    close();
}

}  // namespace verwantis

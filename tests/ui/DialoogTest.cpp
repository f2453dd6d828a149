// SPDX-License-Identifier: GPL-3.0-or-later
// The Help and Info dialogs: their texts, closing them, the brand animation, the stand-in fonts,
// and the main window's activation after each.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "Instellingen.h"
#include "VensterHulp.h"
#include "ksInfoTool.h"
#include "opdrachten/StamboomGegevens.h"
#include "records/ksKontroleTool.h"
#include "records/ksReg.h"
#include "tHelp.h"
#include "tPanelen.h"

namespace verwantis::test {
namespace {

// Reads the memo's text back and splits it at newlines, so a wrapped line still counts as one and
// the comparison does not depend on the width. Layout is checked before the dialog is shown, the
// scroll range after.
TEST(Help, ShowsTheTwentyLinesAsWritten) {
    // Two adjacent literals without a comma join into one element, as in the sixth entry ("moet "
    // and "worden"). That leaves twenty entries, which the fixed bound of the loop below relies
    // on: a comma lost between two others would make the array shorter than the loop.
    const char* const regels[] = {
        "Met het programma Verwantis kan met behulp van een GedCombestand gekeken",
        "   worden hoe een relatie ligt tussen personen die voorkomen in het GedCombestand.",
        "   - Geef in het vakje \"open GedCombestand\" de plaats op van het te gebruiken",
        "     GedCombestand. Het GedCombestand wordt ingelezen en er wordt een alfabetisch",
        "     overzicht aangemaakt in het bovenste venster;",
        "   - Kies vervolgens in dat venster de persoon waarvan de relatie vastgesteld moet "
        "worden",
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
    TfrmHelp help;
    const QStringList getoond = help.mmHelp->toPlainText().split(QLatin1Char('\n'));
    // Stops the test on a wrong count, because the loop indexes both lists up to 19.
    ASSERT_EQ(getoond.size(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(getoond[i], QString::fromUtf8(regels[i])) << "line " << i + 1;
    }
    EXPECT_EQ(help.windowTitle(), "Help");
    // A stand-in font wider than "MS Sans Serif" widens the box and the dialog alike, by what
    // the widest line needs; the height and every other place stay as designed.
    const int extra = help.width() - 457;
    EXPECT_GE(extra, 0);
    EXPECT_LT(extra, 40);
    // The 457 here and in extra is the designed width. With an extra of 10 the dialog is 467 wide,
    // the box 442 wide and the button starts at 379. Box and button keep a common right edge, 12 +
    // 432 = 369 + 75 = 444, moved by the same extra.
    EXPECT_EQ(help.size(), QSize(457 + extra, 314));
    EXPECT_EQ(help.lblHelp->text(), "Uitleg bij dit programma :");
    EXPECT_TRUE(help.lblHelp->font().bold());
    EXPECT_EQ(help.mmHelp->geometry(), QRect(12, 30, 432 + extra, 268));
    // A disabled memo takes no keys or mouse and both scroll bars are off, so a line that falls
    // outside the box could not be reached. The scroll range check at the end guards that.
    EXPECT_FALSE(help.mmHelp->isEnabled());
    EXPECT_EQ(help.mmHelp->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(help.mmHelp->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(help.bbtnSluiten->geometry(), QRect(369 + extra, 3, 75, 25));
    EXPECT_TRUE(help.bbtnSluiten->font().bold());

    // All twenty lines are in view at the dialog's own font, not a narrower or smaller one:
    // nothing is left to scroll to.
    const QFontInfo tekst(help.mmHelp->font()), dialoog(help.font());
    // QFontInfo describes the font that is really used after substitution, while QFont gives what
    // was asked for. The stretch is compared on the QFont itself, so that text squeezed to fit is
    // noticed too.
    EXPECT_EQ(tekst.family(), dialoog.family());
    EXPECT_EQ(tekst.pixelSize(), dialoog.pixelSize());
    EXPECT_EQ(help.mmHelp->font().stretch(), help.font().stretch());
    help.show();
    // The scroll range belongs to the text as laid out in its final viewport, so it is read after
    // the dialog is on screen. A maximum of 0 means there is no position to scroll to.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_EQ(help.mmHelp->verticalScrollBar()->maximum(), 0);
}

TEST(Lettertypen, MissingWindowsFontsHaveStandIns) {
    ZetLettertypen();
    const struct {
        const char* gevraagd;
        const char* vervanger;
    } gevallen[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Garamond", "EB Garamond"},
        {"Comic Sans MS", "Comic Neue"},
    };
    for (const auto& g : gevallen) {
        QFont lettertype{QString::fromLatin1(g.gevraagd)};
        lettertype.setPixelSize(11);
        EXPECT_EQ(QFontInfo(lettertype).family(), g.vervanger) << g.gevraagd;
    }
}

// Both dialogs open from every control of the main window; closing them runs its activation.
TEST_F(VensterTest, HelpClosesBySluitenEnterSpaceOrEscape) {
    // Each way of closing is aimed at the button. A push button that is not held down ignores
    // Escape, so that key travels on to the dialog, which closes on it.
    const struct {
        const char* naam;
        std::function<void(QPushButton*)> sluit;
    } gevallen[] = {
        {"click", [](QPushButton* knop) { QTest::mouseClick(knop, Qt::LeftButton); }},
        {"Enter", [](QPushButton* knop) { QTest::keyClick(knop, Qt::Key_Return); }},
        {"space", [](QPushButton* knop) { QTest::keyClick(knop, Qt::Key_Space); }},
        {"Escape", [](QPushButton* knop) { QTest::keyClick(knop, Qt::Key_Escape); }},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        // Taken before the dialog opens, so that the difference afterwards counts only what this
        // round caused.
        const int voor = venster->Activeringen();
        bool focusOpKnop = false;
        const auto gevonden = BijDialoog<TfrmHelp>([&](TfrmHelp* help) {
            // The outcome is kept and checked after the dialog has gone. The closing action runs
            // even if the focus never arrived; otherwise the dialog would stay open and the key
            // click that opened it could not finish.
            focusOpKnop =
                WachtOp([help] { return QApplication::focusWidget() == help->bbtnSluiten; });
            g.sluit(help->bbtnSluiten);
        });
        // The action for the dialog has to be in place before this key is sent: the checks below
        // count on the dialog being closed again when keyClick returns.
        QTest::keyClick(venster->lbxGedComBestand, Qt::Key_F1);
        EXPECT_TRUE(*gevonden);
        EXPECT_TRUE(focusOpKnop);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(venster->Activeringen(), voor + 1);
        // The next round starts from an active window; without this wait a late activation could
        // be counted in the wrong round.
        ASSERT_TRUE(QTest::qWaitForWindowActive(venster.get()));
    }
}

// Sends F1 and F12 to the controls in turn, which shows that the keys work wherever the focus is.
// "Afsluiten" is only focused, not clicked, so the window stays open for the rest of the list.
TEST_F(VensterTest, DialogKeysWorkFromEveryControl) {
    QWidget* besturingen[] = {venster->lbxGedComBestand,      venster->lbxTekstBestand,
                              venster->bbtnUitvoeren,         venster->bbtnAfsluiten,
                              venster->bbtnOpenGedCombestand, venster->bbtnOpslaanInTekstbestand,
                              venster->bbtnRelatieVanPersoon, venster->bbtnMetPersoon};
    for (QWidget* besturing : besturingen) {
        SCOPED_TRACE(besturing->objectName().toStdString());
        besturing->setFocus();
        const int voor = venster->Activeringen();
        const auto help =
            BijDialoog<TfrmHelp>([](TfrmHelp* dialoog) { dialoog->bbtnSluiten->click(); });
        QTest::keyClick(besturing, Qt::Key_F1);
        EXPECT_TRUE(*help);
        ASSERT_TRUE(QTest::qWaitForWindowActive(venster.get()));
        const auto info = BijDialoog<TfrmksInfoTool>(
            [](TfrmksInfoTool* dialoog) { dialoog->bbtnSluiten->click(); });
        QTest::keyClick(besturing, Qt::Key_F12);
        EXPECT_TRUE(*info);
        ASSERT_TRUE(QTest::qWaitForWindowActive(venster.get()));
        // One activation for each dialog closed: a count of 3 before the round has to be 5 here.
        EXPECT_EQ(venster->Activeringen(), voor + 2);
    }
}

// Place, font and colour are copied while the dialog is open and compared after it has closed, so
// a failed check cannot leave it on screen.
TEST_F(VensterTest, InfoBrandSlidesUpAndTurnsBlue) {
    QRect plaats;
    QFont lettertype;
    QColor kleur;
    bool escapeSloot = false;
    const auto gevonden = BijDialoog<TfrmksInfoTool>([&](TfrmksInfoTool* info) {
        // Activation runs once the dialog is on screen; wait until the brand has arrived.
        WachtOp([info] {
            return info->lblSoftware->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
        });
        plaats = info->lblSoftware->geometry();
        lettertype = info->lblSoftware->font();
        kleur = info->lblSoftware->palette().color(QPalette::WindowText);
        QTest::keyClick(info, Qt::Key_Escape);
        // Escape has to close the dialog at once. If it does not, the button closes it so that the
        // test can go on, and the flag still reports the failure.
        escapeSloot = !info->isVisible();
        if (!escapeSloot) {
            info->bbtnSluiten->click();
        }
    });
    QTest::keyClick(venster->bbtnUitvoeren, Qt::Key_F12);
    // Without the dialog the copied values are still their defaults, and comparing them would say
    // nothing.
    ASSERT_TRUE(*gevonden);
    // The end of the slide. LayoutAsDesigned gives the start as (8, 125, 155, 36), so the label
    // rises 43 pixels, moves 2 to the left, and becomes 4 wider and 3 lower.
    EXPECT_EQ(plaats, QRect(6, 82, 159, 33));
    EXPECT_EQ(lettertype.family(), "Comic Sans MS");
    EXPECT_EQ(QFontInfo(lettertype).family(), "Comic Neue");
    EXPECT_TRUE(lettertype.bold());
    EXPECT_TRUE(lettertype.italic());
    EXPECT_EQ(lettertype.pointSize(), 21);
    EXPECT_EQ(kleur, QColor(0, 0, 255));
    EXPECT_TRUE(escapeSloot);
}

// The dialog is built but not shown, so its activation has not run and the brand label is still at
// the place where its slide starts.
TEST(Info, LayoutAsDesigned) {
    TfrmksInfoTool info;
    EXPECT_EQ(info.windowTitle(), "Informatie");
    EXPECT_EQ(info.size(), QSize(184, 287));
    EXPECT_FALSE(info.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(info.windowFlags() & Qt::WindowSystemMenuHint);
    const struct {
        QWidget* besturing;
        QRect plaats;
    } gevallen[] = {
        {info.pnlProgramma, {6, 9, 171, 61}},   {info.pnlCopyRight, {6, 75, 171, 123}},
        {info.pnlMmv, {6, 204, 171, 41}},       {info.bbtnSluiten, {45, 252, 99, 27}},
        {info.lblSoftware, {8, 125, 155, 36}},  {info.lblTelefoon, {8, 69, 150, 16}},
        {info.lblMedewerker, {8, 21, 150, 16}},
    };
    // geometry() is relative to the parent widget, so giving a control another parent changes what
    // these numbers mean.
    for (const auto& g : gevallen) {
        EXPECT_EQ(g.besturing->geometry(), g.plaats) << g.besturing->objectName().toStdString();
    }
    EXPECT_EQ(info.lblCopyRight->text(), "Inlichtingen bij :");
    EXPECT_EQ(info.lblMetMedewerkingVan->text(), "Met medewerking van");
    EXPECT_FALSE(info.lblMedewerker->text().isEmpty());
}

}  // namespace
}  // namespace verwantis::test

namespace verwantis::test {
namespace {

// The eight record-fed labels as the Info dialog shows them once its animation has ended.
QStringList InfoLabels(QWidget* besturing) {
    QStringList labels;
    const auto gevonden = BijDialoog<TfrmksInfoTool>([&](TfrmksInfoTool* info) {
        WachtOp([info] {
            return info->lblSoftware->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
        });
        // Callers pick labels by position: 4 is the address, 5 the postcode with the town, 7 the
        // brand. A new label belongs at the end, and the size check of 8 has to follow.
        for (QLabel* label :
             {info->lblProgrammaNaam, info->lblVersieNummer, info->lblVersieDatum, info->lblNaam,
              info->lblAdres, info->lblWoonplaats, info->lblTelefoon, info->lblSoftware}) {
            labels << label->text();
        }
        info->bbtnSluiten->click();
    });
    QTest::keyClick(besturing, Qt::Key_F12);
    // An ASSERT cannot be used in a function that returns a value, so the list comes back empty
    // when no dialog was found. Callers that index it check its size first.
    EXPECT_TRUE(*gevonden);
    return labels;
}

TEST_F(VensterTest, InfoShowsTheStoredRecords) {
    namespace in = instellingen;
    const QString maker = QString::fromUtf8(in::MakerNaam);
    const QString woonplaats =
        QString::fromUtf8(in::MakerPostcode) + "  " + QString::fromUtf8(in::MakerPlaats);
    EXPECT_EQ(InfoLabels(venster->lbxGedComBestand),
              QStringList({"Verwantis", "versie 1.00", "10 september 2006", maker,
                           QString::fromUtf8(in::MakerAdres), woonplaats,
                           QString::fromUtf8(in::MakerTelefoon), "Kestrova"}));

    // A maker record newer than ours keeps its own contact details, and they are shown.
    std::filesystem::remove(map / "hkcu.sqlite3");
    // These values go into a fresh store before the new window starts, so its start finds a maker
    // record with version 5 already there.
    TRegWrite schrijf;
    schrijf.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "", "Adres", "Nieuwe Gracht 7");
    schrijf.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "", "Postcode", "9999 ZZ");
    schrijf.WriteValue(HKEY_CURRENT_USER, MakerSleutel, "", "Versie", "5");
    NieuwVenster({});
    const QStringList nieuwer = InfoLabels(venster->bbtnUitvoeren);
    ASSERT_EQ(nieuwer.size(), 8);
    EXPECT_EQ(nieuwer[4], "Nieuwe Gracht 7");
    // No town was written, so only the postcode and the two separating spaces remain: the start
    // does not fill gaps in a newer record with its own values.
    EXPECT_EQ(nieuwer[5], "9999 ZZ  ");
    EXPECT_EQ(nieuwer[7], "Kestrova");

    // With an empty store only the fixed parts remain.
    ASSERT_TRUE(QTest::qWaitForWindowActive(venster.get()));
    // Points to another store while the window stays open. No new window is made, as its start
    // would write the records again; the dialog has to read the store each time it opens.
    qputenv("VERWANTIS_HKCU", QByteArray::fromStdString(map / "leeg.sqlite3"));
    // The brand text is empty here too, but the label still turns blue, which is what InfoLabels
    // waits for.
    EXPECT_EQ(InfoLabels(venster->bbtnAfsluiten),
              QStringList({"", "versie ", "", "", "", "  ", "", ""}));
}

TEST_F(VensterTest, ActivationReadsTheAddressesFromTheRecords) {
    // Emptied so that the address checked below can only come from the activation that follows
    // closing Help, not from the window's start.
    ProcesGegevens().MailAdres.clear();
    const auto help =
        BijDialoog<TfrmHelp>([](TfrmHelp* dialoog) { dialoog->bbtnSluiten->click(); });
    QTest::keyClick(venster->bbtnUitvoeren, Qt::Key_F1);
    ASSERT_TRUE(*help);
    EXPECT_EQ(ProcesGegevens().MailAdres, instellingen::ProductEmail);
    EXPECT_EQ(ProcesGegevens().HomepaginaAdres, instellingen::MakerHomepage);
}

}  // namespace
}  // namespace verwantis::test

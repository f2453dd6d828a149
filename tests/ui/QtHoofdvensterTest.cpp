// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user would: start-up, loading, choosing persons, the search,
// saving, the error report, activation, the function keys and resizing.
#include <atomic>
#include <thread>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

#include "VensterHulp.h"
#include "opdrachten/StamboomGegevens.h"
#include "tHelp.h"
#include "tPanelen.h"
#include "tStijl.h"
#include "tWeergave.h"

namespace verwantis::test {
namespace {

// Every text in the status bar starts with two spaces, and the bar splits its width three to one:
// 3 * 760 / 4 = 570 for the message and 760 / 4 = 190 for the time.
TEST_F(VensterTest, StartsWithDefaultTextsAndDividedPanels) {
    EXPECT_EQ(venster->windowTitle(), "Verwantis");
    EXPECT_EQ(Bericht(), "  berichten");
    EXPECT_EQ(Tijd(), "  (dd:uu:mm:ss)");
    EXPECT_EQ(venster->sbrVerwantis->width(), 760);
    EXPECT_EQ(venster->sbrVerwantis->PaneelBreedte(0), 570);
    EXPECT_EQ(venster->sbrVerwantis->PaneelBreedte(1), 190);
    EXPECT_TRUE(venster->lbxGedComBestand->hasFocus());
    EXPECT_EQ(venster->lbxGedComBestand->model()->rowCount(), 0);
}

// The places are relative to each control's parent and add up: 241 + 519 = 760 wide, 300 + 3 + 233
// = 536 high, and 30 more for the status bar. Inside a panel an edge of 1 pixel stays free, so the
// report panel holds 1 + 210 + 21 + 1 = 233. Changing one height means changing its neighbours
// too.
TEST_F(VensterTest, LayoutAsDesigned) {
    const struct {
        QWidget* besturing;
        QRect plaats;
    } gevallen[] = {
        {venster->pnlGegevens, {0, 0, 241, 536}},
        {venster->pnlUitvoer, {241, 0, 519, 536}},
        {venster->pnlGedComBestand, {0, 0, 519, 300}},
        {venster->lbxGedComBestand, {1, 1, 517, 298}},
        {venster->splUitvoer, {0, 300, 519, 3}},
        {venster->pnlTekstBestand, {0, 303, 519, 233}},
        {venster->lbxTekstBestand, {1, 1, 517, 210}},
        {venster->edtVerwantschap, {1, 211, 517, 21}},
        {venster->pnlStatusbar, {0, 536, 760, 30}},
        {venster->edtOpenGedCombestand, {9, 27, 222, 21}},
        {venster->bbtnOpenGedCombestand, {9, 54, 75, 25}},
        {venster->edtRelatieVanPersoon, {9, 135, 189, 21}},
        {venster->bbtnRelatieVanPersoon, {207, 134, 25, 25}},
        {venster->edtMetPersoon, {9, 174, 189, 21}},
        {venster->bbtnMetPersoon, {207, 173, 25, 25}},
        {venster->bbtnUitvoeren, {9, 201, 75, 25}},
        {venster->edtOpslaanInTekstbestand, {9, 285, 222, 21}},
        {venster->bbtnOpslaanInTekstbestand, {9, 312, 75, 25}},
        {venster->bbtnAfsluiten, {9, 502, 75, 25}},
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(g.besturing->geometry(), g.plaats) << g.besturing->objectName().toStdString();
    }
    for (auto* veld : venster->findChildren<QLineEdit*>()) {
        // The fields only show; the named relation can be selected, not typed into.
        const bool verwantschap = veld == venster->edtVerwantschap;
        EXPECT_EQ(veld->isEnabled(), verwantschap) << veld->objectName().toStdString();
        // Reads as "the named relation is read-only"; for the other fields being disabled is
        // enough, so their read-only state is left open.
        EXPECT_TRUE(veld->isReadOnly() || !verwantschap);
    }
    for (auto* knop : venster->findChildren<QPushButton*>()) {
        EXPECT_TRUE(knop->font().bold()) << knop->objectName().toStdString();
        EXPECT_FALSE(knop->isDefault());
    }
    // pixelSize() gives -1 for a font set in points, so this also checks that the size is set in
    // pixels, which the fixed places of the layout depend on.
    EXPECT_EQ(venster->font().pixelSize(), 11);
}

TEST_F(VensterTest, TabGoesThroughListsThenColumnButtons) {
    // The first control stands at the end again, so the last step checks that Tab wraps round.
    // None of the line edits is in the ring, not even the enabled one with the named relation.
    const QWidget* volgorde[] = {venster->lbxGedComBestand,      venster->lbxTekstBestand,
                                 venster->bbtnUitvoeren,         venster->bbtnAfsluiten,
                                 venster->bbtnOpenGedCombestand, venster->bbtnOpslaanInTekstbestand,
                                 venster->bbtnRelatieVanPersoon, venster->bbtnMetPersoon,
                                 venster->lbxGedComBestand};
    venster->lbxGedComBestand->setFocus();
    for (std::size_t i = 1; i < std::size(volgorde); ++i) {
        // The key goes to whatever has the focus now, so each step builds on the one before; after
        // a first wrong step the later failures say little.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), volgorde[i]) << "step " << i;
    }
}

TEST_F(VensterTest, TypingInTheListGoesToTheRowItBegins) {
    Open(Bestand("familie.ged", BroersEnZussen));
    // Every key of the case follows the one before it in time.
    const int interval = QApplication::keyboardInputInterval();
    // An item view joins typed characters into one search text until this interval, in
    // milliseconds, has passed. With a minute, a slow run cannot split "jansen, p" into several
    // searches. The setting belongs to the whole application, so the old value is put back at the
    // end.
    QApplication::setKeyboardInputInterval(60000);
    QListView* lijst = venster->lbxGedComBestand;
    lijst->setFocus();
    // Typed in lower case, yet it must find "Jansen, Pieter"; up to the last letter the text fits
    // anna and Kees as well, so only the "p" decides.
    QTest::keyClicks(lijst, "jansen, p");
    QTest::mouseClick(venster->bbtnRelatieVanPersoon, Qt::LeftButton);
    EXPECT_EQ(venster->edtRelatieVanPersoon->text(), "Jansen, Pieter #20");
    // A fresh beginning, as after a pause, looks on from the row reached.
    lijst->setFocus();
    // An empty text makes the view drop the characters gathered so far. Without it "v" would be
    // added to "jansen, p" within the long interval, no row would fit and Pieter would stay
    // selected.
    lijst->keyboardSearch(QString());
    QTest::keyClicks(lijst, "v");
    QTest::mouseClick(venster->bbtnMetPersoon, Qt::LeftButton);
    EXPECT_EQ(venster->edtMetPersoon->text(), "Vries, Maria de #15");
    QApplication::setKeyboardInputInterval(interval);
}

TEST_F(VensterTest, LoadFillsSortedListAndResetsFields) {
    // Something to empty first: a chosen person and a report.
    Open(Bestand("eerste.ged", BroersEnZussen));
    // Part of an entry is enough to select it: the row is "Jansen, Kees #11".
    Kies("Jansen, Kees");
    QTest::mouseClick(venster->bbtnRelatieVanPersoon, Qt::LeftButton);
    QTest::mouseClick(venster->bbtnMetPersoon, Qt::LeftButton);
    KlikUitvoeren();
    // Makes sure there is a report to lose; otherwise the check for an empty list after the second
    // load would prove nothing.
    ASSERT_EQ(venster->lbxTekstBestand->model()->rowCount(), 1);
    // Moves the focus away from the open button, so that finding it there afterwards is the result
    // of opening the file.
    venster->lbxGedComBestand->setFocus();

    const std::string pad = Bestand("familie.ged", BroersEnZussen);
    Open(pad);
    // Sorting ignores case: in plain byte order "Jansen" would come before "bakker" and "Kees"
    // before "anna". A name with "de" is placed under its main part, with "de" after the given
    // name.
    EXPECT_EQ(Rijen(venster->lbxGedComBestand),
              QStringList({"bakker, Bart #30", "Jansen, anna #10", "Jansen, Kees #11",
                           "Jansen, Pieter #20", "Vries, Maria de #15"}));
    EXPECT_EQ(venster->windowTitle(), "Verwantis (familie.ged)");
    // The field shows the whole path, while the title shows just the file's name.
    EXPECT_EQ(venster->edtOpenGedCombestand->text().toStdString(), pad);
    EXPECT_EQ(venster->edtRelatieVanPersoon->text(), "");
    EXPECT_EQ(venster->edtMetPersoon->text(), "");
    EXPECT_EQ(venster->lbxTekstBestand->model()->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), venster->bbtnOpenGedCombestand);
    // How long a load takes differs from run to run, so the form is checked, two spaces and four
    // pairs of digits, and not the value.
    EXPECT_TRUE(QRegularExpression("^  \\d\\d:\\d\\d:\\d\\d:\\d\\d$").match(Tijd()).hasMatch())
        << Tijd().toStdString();
    // Qt keeps override cursors on a stack, so each one set needs its own restore. A null pointer
    // means that none is left behind by either load.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Progress texts are painted at most once per interval; the last one must still be shown.
TEST_F(VensterTest, LoadEndsShowingTheReadersLastProgressText) {
    // Two thousand persons give the reader a good number of progress texts, and a family record
    // follows them, so that the last text comes after a long series.
    std::string gedcom;
    for (int n = 1; n <= 2000; ++n) {
        gedcom += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME Jan /Jansen/\n";
    }
    gedcom += "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n";
    const std::string pad = Bestand("voortgang.ged", gedcom);
    // The same file is first read directly, without a window, with a follower that records the
    // calls. The expected text thus comes from the reader itself, and a change in its wording does
    // not break this test.
    NaamTabellen namen;
    FamilieList familie;
    VoorzetselLijst voorzetsels;
    voorzetsels.StandaardVoorzetsels();
    OpnameVolger opname;
    LeesGedcomBestand(pad, {namen, familie, voorzetsels}, opname);
    std::string laatste;
    for (const auto& oproep : opname.Oproepen) {
        // rfind with position 0 tests for a prefix. "Voortgang(" has 10 characters and the closing
        // bracket is one more, hence 11: "Voortgang(abc)" has 14, and substr(10, 3) leaves "abc".
        // Each match replaces the one before, so the last one remains.
        if (oproep.rfind("Voortgang(", 0) == 0) {
            laatste = oproep.substr(10, oproep.size() - 11);
        }
    }
    ASSERT_FALSE(laatste.empty());
    // With 0 no text is held back. The largest value is there to keep the interval from running
    // out during the load, so that the last text has to be shown because the load ends.
    for (int interval : {20, 0, 100000}) {
        SCOPED_TRACE(interval);
        // Set before the file is opened, as it governs the painting during that load.
        venster->LaadTekenInterval = interval;
        Open(pad);
        EXPECT_EQ(Bericht(), QString::fromStdString("  " + laatste));
    }
}

TEST_F(VensterTest, CancelledOpenChangesNothing) {
    Open(Bestand("familie.ged", BroersEnZussen));
    // An answer without a value stands for a file dialog that was cancelled.
    bureaublad->OpenAntwoord.reset();
    QTest::mouseClick(venster->bbtnOpenGedCombestand, Qt::LeftButton);
    // One question came from the Open of the first file and one from this click, so the dialog was
    // really shown and its cancelling is what is tested.
    EXPECT_EQ(bureaublad->OpenVragen, 2);
    EXPECT_EQ(venster->lbxGedComBestand->model()->rowCount(), 5);
    EXPECT_EQ(venster->windowTitle(), "Verwantis (familie.ged)");
}

TEST_F(VensterTest, RejectedFileShowsFormatMessage) {
    // The name has the right extension; it is the content, which has no GEDCOM line in it, that
    // gets the file refused.
    Open(Bestand("leeg.ged", "geen gedcom\n"));
    EXPECT_EQ(Bericht(), "  Het bestandsformaat is niet juist.");
}

// Each case starts with a fresh window through SetUp, so an entry chosen in one cannot show up in
// the next. The case with a selection has to stay last, because the steps after the loop go on
// with its window, its loaded file and its filled fields.
TEST_F(VensterTest, ChooseButtonsCopyTheSelectedEntry) {
    struct Geval {
        const char* naam;
        bool laden;
        const char* kiezen;  // nullptr: no selection
        const char* verwacht;
    };
    const Geval gevallen[] = {
        {"before a load", false, nullptr, ""},
        {"without a selection", true, nullptr, ""},
        {"with a selection", true, "Jansen, Kees", "Jansen, Kees #11"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        SetUp();
        if (g.laden) {
            Open(Bestand("familie.ged", BroersEnZussen));
        }
        if (g.kiezen) {
            Kies(g.kiezen);
        }
        QTest::mouseClick(venster->bbtnRelatieVanPersoon, Qt::LeftButton);
        QTest::mouseClick(venster->bbtnMetPersoon, Qt::LeftButton);
        EXPECT_EQ(venster->edtRelatieVanPersoon->text(), g.verwacht);
        EXPECT_EQ(venster->edtMetPersoon->text(), g.verwacht);
    }
    // A second press after another selection replaces the field's text.
    Kies("bakker");
    QTest::mouseClick(venster->bbtnMetPersoon, Qt::LeftButton);
    EXPECT_EQ(venster->edtMetPersoon->text(), "bakker, Bart #30");
    // The first field keeps its old person: each button writes to its own field alone.
    EXPECT_EQ(venster->edtRelatieVanPersoon->text(), "Jansen, Kees #11");
}

// The first line of the report names the person started from, and each further line tells what the
// previous person is to the next: Kees is a child of Maria, and Maria is a parent of anna. The
// siblings are linked through the parent, which takes two steps.
TEST_F(VensterTest, SearchShowsTheChainBetweenSiblings) {
    Open(Bestand("familie.ged", BroersEnZussen));
    ZoekTussen("Jansen, Kees", "Jansen, anna");
    EXPECT_EQ(Rijen(venster->lbxTekstBestand),
              QStringList({"Jansen, Kees", "child of Vries, Maria de", "parent of Jansen, anna"}));
    EXPECT_EQ(Bericht(), "  relatie gevonden");
    // A search among five persons takes well under a second, so here the exact time can be
    // expected, unlike after a load.
    EXPECT_EQ(Tijd(), "  00:00:00:00");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // With one field empty nothing changes: the report and the texts stay.
    SetUp();
    Open(Bestand("familie.ged", BroersEnZussen));
    Kies("Jansen, Kees");
    QTest::mouseClick(venster->bbtnRelatieVanPersoon, Qt::LeftButton);
    // A text that the program does not show by itself: if the click did start a search, its
    // message would replace this one.
    venster->sbrVerwantis->ToonBericht("vorige");
    KlikUitvoeren();
    EXPECT_EQ(venster->lbxTekstBestand->model()->rowCount(), 0);
    EXPECT_EQ(Bericht(), "  vorige");
}

// The search runs beside the event loop: its end comes through the loop, and Escape from any
// control stops it, as closing the window does.
TEST_F(VensterTest, TheSearchEndsThroughTheEventLoopAndEscapeStopsIt) {
    Open(Bestand("familie.ged", BroersEnZussen));
    Kies("Jansen, Kees");
    QTest::mouseClick(venster->bbtnRelatieVanPersoon, Qt::LeftButton);
    Kies("Jansen, anna");
    QTest::mouseClick(venster->bbtnMetPersoon, Qt::LeftButton);
    // The click is made here and not through KlikUitvoeren, so that the window can be looked at
    // while the search is under way. The end is handled by the event loop, which does not run
    // before QTRY_VERIFY, so the next two checks cannot come too late.
    QTest::mouseClick(venster->bbtnUitvoeren, Qt::LeftButton);
    EXPECT_EQ(Bericht(), "  bezig met zoeken naar een relatie");
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    // QTRY_VERIFY keeps the event loop running while it waits. A wait that blocked this thread
    // would hold up the very event that ends the search.
    QTRY_VERIFY(!venster->Logica().Zoekt());
    EXPECT_EQ(venster->lbxTekstBestand->model()->rowCount(), 3);
    EXPECT_EQ(Bericht(), "  relatie gevonden");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A list, a disabled field and a button, since each of them treats keys in its own way before
    // the window gets to see them.
    for (QWidget* van : {static_cast<QWidget*>(venster->lbxGedComBestand),
                         static_cast<QWidget*>(venster->edtMetPersoon),
                         static_cast<QWidget*>(venster->bbtnUitvoeren)}) {
        SCOPED_TRACE(van->objectName().toStdString());
        // The two person fields still hold the names of the first search, so one click starts it
        // again.
        QTest::mouseClick(venster->bbtnUitvoeren, Qt::LeftButton);
        van->setFocus();
        QTest::keyClick(van, Qt::Key_Escape);
        // Checked straight after the key, without running the event loop: the search must already
        // have ended when the key has been handled.
        EXPECT_FALSE(venster->Logica().Zoekt());
        // The three lines of the first search are gone too: a new search empties the report when
        // it starts, and a stopped one puts nothing in its place.
        EXPECT_EQ(venster->lbxTekstBestand->model()->rowCount(), 0);
        EXPECT_EQ(Bericht(), "  zoeken naar een relatie gestopt");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The end its thread sent changes nothing.
        QApplication::processEvents();
        EXPECT_EQ(venster->lbxTekstBestand->model()->rowCount(), 0);
    }

    // The search is stopped within close() itself, so no events are processed before the check.
    QTest::mouseClick(venster->bbtnUitvoeren, Qt::LeftButton);
    venster->close();
    EXPECT_FALSE(venster->Logica().Zoekt());
}

// A load runs beside the event loop too, its progress painted meanwhile; Escape stops it and
// so does closing the window. The reader is held at a record until the request comes, so the
// load surely runs when the key is pressed.
TEST_F(VensterTest, ALoadRunsBesideTheEventLoopAndEscapeStopsIt) {
    std::string gedcom;
    for (int n = 1; n <= 300; ++n) {
        gedcom += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME Jan /Jansen/\n";
    }
    const std::string pad = Bestand("groot.ged", gedcom);
    // Closing comes last, because both rounds use the same window and the first still needs it
    // open.
    for (const bool sluiten : {false, true}) {
        SCOPED_TRACE(sluiten ? "closing" : "Escape");
        // Fills the list with five persons and sets the title, so that an empty list and a bare
        // title afterwards are the result of the stopped load. This is done before the hook is
        // set, so the count starts with the large file.
        Open(Bestand("familie.ged", BroersEnZussen));
        venster->LaadTekenInterval = 0;  // every text is sent, so the first surely is
        // Atomic because the hook runs on the reader's thread. The hook refers to this local
        // variable, which is why it is taken away at the end of the round, before the variable
        // goes out of scope.
        std::atomic<int> blikken{0};
        venster->Logica().BijStopVraag = [&blikken](const ZoekStop& stop) {
            // Exactly one look gets the value 200, so the reader is held once. It waits there
            // until a stop is asked for and then goes on, to find the request itself. The file has
            // to be long enough to reach that look.
            if (++blikken == 200) {
                while (!stop.Gevraagd()) {
                    std::this_thread::yield();
                }
            }
        };
        // The dialog is answered and the button pressed by hand: Open comes back with the file
        // loaded, and with the reader held that moment would not come.
        bureaublad->OpenAntwoord = QString::fromStdString(pad);
        QTest::mouseClick(venster->bbtnOpenGedCombestand, Qt::LeftButton);
        // Held at its 200th look, the reader has sent progress, which the loop paints.
        ASSERT_TRUE(WachtOp([this] { return Bericht().contains(QStringLiteral("inlezen")); }));
        EXPECT_TRUE(venster->Logica().Laadt());
        // The title already names the new file while it is being read, which is why a stopped load
        // has to take it back.
        EXPECT_EQ(venster->windowTitle(), "Verwantis (groot.ged)");
        if (sluiten) {
            venster->close();
        } else {
            venster->lbxGedComBestand->setFocus();
            QTest::keyClick(venster->lbxGedComBestand, Qt::Key_Escape);
        }
        // Once the key or the closing has been handled the load is over; no event loop is needed
        // for that.
        EXPECT_FALSE(venster->Logica().Laadt());
        EXPECT_EQ(Bericht(), "  inlezen van het bestand gestopt");
        // Neither the persons read so far nor those of the previous file are left: a stopped load
        // ends with no file open, and the title agrees.
        EXPECT_EQ(venster->lbxGedComBestand->model()->rowCount(), 0);
        EXPECT_EQ(venster->windowTitle(), "Verwantis");
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Lets progress texts or an end still waiting in the queue arrive; they must not replace
        // the message about the stop.
        QApplication::processEvents();
        EXPECT_EQ(Bericht(), "  inlezen van het bestand gestopt");
        venster->Logica().BijStopVraag = {};
    }
}

// The relation in words, under the report, without another click: selectable and copied as
// shown; emptied by the next load. It follows the splitter and the window's size.
TEST_F(VensterTest, TheNamedRelationUnderTheReport) {
    Open(Bestand("familie.ged", BroersEnZussen));
    EXPECT_EQ(venster->edtVerwantschap->text(), "");
    ZoekTussen("Jansen, Kees", "Jansen, anna");
    const QString zin = venster->edtVerwantschap->text();
    // Two steps, from Kees up to Maria and down to anna, make the second degree. Only the
    // beginning is compared, so what may follow in the sentence is left open.
    EXPECT_TRUE(
        zin.startsWith("Kees Jansen is de broer of zus van anna Jansen: bloedverwant in "
                       "de 2e graad, zijlijn; gemeenschappelijke voorouder Maria de "
                       "Vries (#15)"))
        << zin.toStdString();
    venster->edtVerwantschap->setFocus();
    venster->edtVerwantschap->selectAll();
    EXPECT_EQ(venster->edtVerwantschap->selectedText(), zin);
    venster->edtVerwantschap->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), zin);
    // The field is enabled and has the focus, so it is its being read-only that keeps the "x" out.
    QTest::keyClicks(venster->edtVerwantschap, "x");
    EXPECT_EQ(venster->edtVerwantschap->text(), zin);
    // Readable as every other text.
    const QPalette palet = venster->edtVerwantschap->palette();
    EXPECT_GE(Contrast(palet.color(QPalette::Active, QPalette::Text),
                       palet.color(QPalette::Active, QPalette::Base)),
              MinimumContrast);

    // At 700 high, 30 go to the status bar, 300 to the person list and 3 to the splitter, which
    // leaves a report panel of 367. The field is 21 high with 1 pixel under it, so it starts at
    // 367 - 22 = 345. Its width is 900 - 241 - 2 = 657.
    venster->resize(900, 700);
    EXPECT_EQ(venster->edtVerwantschap->geometry(), QRect(1, 700 - 30 - 300 - 3 - 22, 657, 21));
    // Sends the splitter's own signal in place of a drag. A person list of 100 leaves 567 for the
    // report panel: the field moves to 545 and the list above it becomes 567 - 2 - 21 = 544 high.
    emit venster->splUitvoer->HoogteGekozen(100);
    EXPECT_EQ(venster->edtVerwantschap->geometry(), QRect(1, 700 - 30 - 100 - 3 - 22, 657, 21));
    EXPECT_EQ(venster->lbxTekstBestand->height(), 700 - 30 - 100 - 3 - 2 - 21);

    Open(Bestand("familie.ged", BroersEnZussen));
    EXPECT_EQ(venster->edtVerwantschap->text(), "");
}

// A search without a result still gives a report of one line, so the list is not empty, while the
// field with the named relation is.
TEST_F(VensterTest, UnrelatedPersonsGiveNoRelation) {
    Open(Bestand("familie.ged", BroersEnZussen));
    ZoekTussen("Jansen, Kees", "bakker");
    EXPECT_EQ(Rijen(venster->lbxTekstBestand), QStringList({"Geen relatie gevonden."}));
    EXPECT_EQ(Bericht(), "  geen relatie gevonden");
    EXPECT_EQ(venster->edtVerwantschap->text(), "");
}

// Loads the siblings, runs the search and leaves the three-line report in place.
class OpslaanTest : public VensterTest {
  protected:
    void SetUp() override {
        VensterTest::SetUp();
        Open(Bestand("familie.ged", BroersEnZussen));
        ZoekTussen("Jansen, Kees", "Jansen, anna");
    }
    // Answers the save dialog with the given name and presses the button. The name is what the
    // user chose, before the rule for the extension is applied to it.
    void Sla(const std::string& naam) {
        bureaublad->OpslaanAntwoord = QString::fromStdString(naam);
        QTest::mouseClick(venster->bbtnOpslaanInTekstbestand, Qt::LeftButton);
    }
    // The rows of the report as the file must hold them: CR LF after each line, the last one
    // included.
    const std::string verslag =
        "Jansen, Kees\r\nchild of Vries, Maria de\r\nparent of Jansen, anna\r\n";
};

// A name without an extension gets ".txt", another extension is replaced by it, and ".txt" itself
// stays. The field shows the name that was really written, not the one chosen.
TEST_F(OpslaanTest, WritesCrLfLinesAndShowsTheName) {
    const struct {
        const char* gekozen;
        const char* geschreven;
    } gevallen[] = {
        {"verslag", "verslag.txt"},
        {"verslag.doc", "verslag.txt"},
        {"rapport.txt", "rapport.txt"},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.gekozen);
        // The first two cases write to the same file. If it stayed, the second would bring up the
        // question about replacing, and the old content could pass for the new.
        std::filesystem::remove(map / g.geschreven);
        Sla(map / g.gekozen);
        EXPECT_EQ(LeesBestand(map / g.geschreven), verslag);
        EXPECT_EQ(venster->edtOpslaanInTekstbestand->text().toStdString(), map / g.geschreven);
        EXPECT_EQ(Bericht(), "  geschreven regels : 3");
    }
    EXPECT_TRUE(bureaublad->VervangVragen.empty());
}

TEST_F(OpslaanTest, AsksBeforeReplacingANameTheExtensionRuleMade) {
    // The user chose "verslag", which does not exist, so the file dialog had no reason to ask. The
    // rule turns it into "verslag.txt", which does exist, and then the program has to ask by
    // itself.
    SchrijfBestand(map / "verslag.txt", "oud\r\n");
    bureaublad->VervangAntwoord = false;
    Sla(map / "verslag");
    ASSERT_EQ(bureaublad->VervangVragen.size(), 1u);
    EXPECT_EQ(bureaublad->VervangVragen[0].toStdString(), map / "verslag.txt");
    EXPECT_EQ(LeesBestand(map / "verslag.txt"), "oud\r\n");
    // After a refusal the file keeps its old content and the field stays empty, as nothing was
    // saved.
    EXPECT_EQ(venster->edtOpslaanInTekstbestand->text(), "");

    bureaublad->VervangAntwoord = true;
    Sla(map / "verslag");
    EXPECT_EQ(LeesBestand(map / "verslag.txt"), verslag);

    // The dialog itself asked about a name that the rule leaves alone.
    Sla(map / "verslag.txt");
    // Still the two questions of the earlier saves, the refused one and the accepted one.
    EXPECT_EQ(bureaublad->VervangVragen.size(), 2u);
}

TEST_F(OpslaanTest, NothingToSaveOrCancelledDoesNothing) {
    bureaublad->OpslaanAntwoord.reset();
    QTest::mouseClick(venster->bbtnOpslaanInTekstbestand, Qt::LeftButton);
    // The dialog was shown once and cancelled; the message of the search is still there, so
    // nothing was written.
    EXPECT_EQ(bureaublad->OpslaanVragen, 1);
    EXPECT_EQ(Bericht(), "  relatie gevonden");

    // The base class is named on purpose: the SetUp of this class would load and search again and
    // so fill the report. The count of questions starts at zero again with it.
    VensterTest::SetUp();  // a fresh window: the report list is empty
    Sla(map / "leeg");
    EXPECT_EQ(bureaublad->OpslaanVragen, 0);
    EXPECT_FALSE(std::filesystem::exists(map / "leeg.txt"));
}

// Both input/output failures reach the one error report and the program goes on.
TEST_F(OpslaanTest, ErrorsAreReportedInAMessageBox) {
    // The first case fails because the directory in the path does not exist, the second because
    // the file does not. The second has to stay last, since the checks after the loop look at the
    // title and list it leaves.
    const struct {
        const char* naam;
        std::function<void()> doe;
    } gevallen[] = {
        {"file that cannot be written", [this] { Sla(map / "geen-map/verslag"); }},
        {"file that cannot be read", [this] { Open(map / "bestaat-niet.ged"); }},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        QString titel, tekst;
        QMessageBox::Icon symbool = QMessageBox::NoIcon;
        // Set up before the action, because a message box waits for its answer and the test's own
        // steps stand still until then. The function reads the box while it is open and closes it
        // with Return.
        const auto gevonden = BijDialoog<QMessageBox>([&](QMessageBox* melding) {
            titel = melding->windowTitle();
            tekst = melding->text();
            symbool = melding->icon();
            QTest::keyClick(melding, Qt::Key_Return);
        });
        g.doe();
        // Reading runs beside the event loop, so its failure can arrive after Open was started;
        // hence a wait and not a single look.
        ASSERT_TRUE(WachtOp([&] { return *gevonden; }));
        EXPECT_EQ(titel, "Verwantis");
        EXPECT_FALSE(tekst.isEmpty());
        EXPECT_EQ(symbool, QMessageBox::Critical);
        // The busy cursor has to go after a failure just as after a good end.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // What the reader's start steps did stays; the window goes on working.
    EXPECT_EQ(venster->windowTitle(), "Verwantis (bestaat-niet.ged)");
    EXPECT_EQ(venster->lbxGedComBestand->model()->rowCount(), 0);
    Open(Bestand("familie.ged", BroersEnZussen));
    EXPECT_EQ(venster->lbxGedComBestand->model()->rowCount(), 5);
}

// The tree being read is refused before any question, with a message naming why; the save field
// shows the name chosen, as it does when a write fails.
TEST_F(OpslaanTest, TheOpenGedcomIsNeverATarget) {
    // The GEDCOM file is named ".txt" on purpose, so that both names lead to it: "stamboom"
    // through the rule for the extension and "stamboom.txt" directly.
    const std::string boom = Bestand("stamboom.txt", BroersEnZussen);
    Open(boom);
    ZoekTussen("Jansen, Kees", "Jansen, anna");
    for (const char* gekozen : {"stamboom", "stamboom.txt"}) {
        SCOPED_TRACE(gekozen);
        QString tekst;
        const auto gevonden = BijDialoog<QMessageBox>([&](QMessageBox* melding) {
            tekst = melding->text();
            QTest::keyClick(melding, Qt::Key_Return);
        });
        Sla(map / gekozen);
        ASSERT_TRUE(WachtOp([&] { return *gevonden; }));
        EXPECT_TRUE(tekst.contains("geopende GedCombestand")) << tekst.toStdString();
        EXPECT_EQ(venster->edtOpslaanInTekstbestand->text().toStdString(), boom);
        // Compares the content, so that a refusal that came after the file had been emptied would
        // be noticed.
        EXPECT_EQ(LeesBestand(boom), BroersEnZussen);
        EXPECT_TRUE(bureaublad->VervangVragen.empty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// Names in a file's own 8-bit text are shown decoded and saved byte for byte.
TEST_F(VensterTest, EightBitNamesKeepTheirBytes) {
    // One file with two encodings: \xFC by itself is not valid UTF-8 and is shown as Windows-1252,
    // while \xC3\xA9 is valid UTF-8 for one letter. The choice is made for each name, not for the
    // whole file.
    const std::string gedcom = std::string("0 @I1@ INDI\n1 NAME J\xFCrgen /M\xFCller/\n") +
                               "0 @I2@ INDI\n1 NAME Ren\xC3\xA9 /Dubois/\n" +
                               "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n";
    Open(Bestand("bytes.ged", gedcom));
    EXPECT_EQ(Rijen(venster->lbxGedComBestand),
              QStringList({"Dubois, Ren\u00e9 #2", "M\u00fcller, J\u00fcrgen #1"}));
    ZoekTussen("Dubois", "M\u00fcller");
    bureaublad->OpslaanAntwoord = QString::fromStdString(map / "bytes");
    QTest::mouseClick(venster->bbtnOpslaanInTekstbestand, Qt::LeftButton);
    // Both names come back in the bytes they were read with. Saving the shown text in one encoding
    // would change one of the two.
    EXPECT_EQ(LeesBestand(map / "bytes.txt"),
              "Dubois, Ren\xC3\xA9\r\nchild of M\xFCller, J\xFCrgen\r\n");
}

// Text that is valid UTF-8 is read as such, and otherwise all of it as Windows-1252. There 0x80 is
// the euro sign and 0x9F a Y with diaeresis; 0x81 has no character and keeps its own number,
// U+0081.
TEST(Weergave, DecodesUtf8ElseWindows1252) {
    const struct {
        const char* bytes;
        const char16_t* tekst;
    } gevallen[] = {
        {"Jansen", u"Jansen"},         {"Ren\xC3\xA9", u"Ren\u00e9"},
        {"M\xFCller", u"M\u00fcller"}, {"\x80 \x9F \x81", u"\u20ac \u0178 \u0081"},
        {"\xC3", u"\u00c3"},  // a cut-off UTF-8 sequence is no UTF-8
    };
    for (const auto& g : gevallen) {
        EXPECT_EQ(Weergave(g.bytes), QString::fromUtf16(g.tekst)) << g.bytes;
    }
}

TEST_F(VensterTest, DroppedGedcomFileIsRead) {
    // The extension is in capitals, so this also checks that its case makes no difference.
    const std::string pad = Bestand("gesleept.GED", BroersEnZussen);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(pad))});
    QDragEnterEvent binnen(QPoint(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(venster.get(), &binnen);
    EXPECT_TRUE(binnen.isAccepted());
    QDropEvent los(QPointF(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(venster.get(), &los);
    // The drop starts a load that runs beside the event loop, so the rows are waited for.
    ASSERT_TRUE(WachtOp([this] { return venster->lbxGedComBestand->model()->rowCount() == 5; }));
    EXPECT_EQ(venster->windowTitle(), "Verwantis (gesleept.GED)");

    QMimeData tekst;
    tekst.setUrls({QUrl::fromLocalFile(QString::fromStdString(map / "notities.txt"))});
    QDragEnterEvent anders(QPoint(300, 100), Qt::CopyAction, &tekst, Qt::LeftButton,
                           Qt::NoModifier);
    // Gives the event a known start, not accepted, so that the answer afterwards can come only
    // from the window taking it.
    anders.ignore();
    QApplication::sendEvent(venster.get(), &anders);
    EXPECT_FALSE(anders.isAccepted());
}

// Activeringen counts the activations the window acts on. The focus is taken away and given back
// in two ways, by bare events and through setActiveWindow, and neither may raise the count or
// replace the message. Closing the Help dialog does raise it, by one, and brings back the message
// of the start.
TEST_F(VensterTest, ActivationAfterHelpButNotAfterSwitchingPrograms) {
    venster->sbrVerwantis->ToonBericht("tussendoor");
    const int voor = venster->Activeringen();

    // Another program takes the focus and gives it back.
    QEvent weg(QEvent::WindowDeactivate);
    QApplication::sendEvent(venster.get(), &weg);
    QEvent terug(QEvent::WindowActivate);
    QApplication::sendEvent(venster.get(), &terug);
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(venster.get());
    QApplication::processEvents();
    EXPECT_EQ(venster->Activeringen(), voor);
    EXPECT_EQ(Bericht(), "  tussendoor");

    const auto gevonden = BijDialoog<TfrmHelp>([](TfrmHelp* help) { help->bbtnSluiten->click(); });
    QTest::keyClick(venster->bbtnUitvoeren, Qt::Key_F1);
    // No waiting is needed: the key press returns after the dialog has been closed.
    ASSERT_TRUE(*gevonden);
    EXPECT_EQ(venster->Activeringen(), voor + 1);
    EXPECT_EQ(Bericht(), "  berichten");
}

TEST_F(VensterTest, CommandLineFileIsReadAtTheFirstActivationOnly) {
    const std::string pad = Bestand("start.ged", BroersEnZussen);
    const struct {
        // Of several arguments the first is the file that is read: the second name in the first
        // case adds nothing to the five persons. A missing file and a directory leave an empty
        // list.
        const char* naam;
        QStringList argumenten;
        int personen;
    } gevallen[] = {
        {"a GEDCOM file", {QString::fromStdString(pad), QStringLiteral("tweede.ged")}, 5},
        {"a missing file", {QString::fromStdString(map / "weg.ged")}, 0},
        {"a directory", {QString::fromStdString(map.Pad().string())}, 0},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        NieuwVenster(g.argumenten);
        EXPECT_EQ(venster->lbxGedComBestand->model()->rowCount(), g.personen);
    }
    // The Help dialog's closing does not read the file again: the chosen person stays.
    NieuwVenster({QString::fromStdString(pad)});
    Kies("Jansen, Kees");
    QTest::mouseClick(venster->bbtnRelatieVanPersoon, Qt::LeftButton);
    BijDialoog<TfrmHelp>([](TfrmHelp* help) { help->bbtnSluiten->click(); });
    QTest::keyClick(venster->bbtnRelatieVanPersoon, Qt::Key_F1);
    // A second load would have emptied this field, so the name in it shows that the file was not
    // read again; the five rows alone would not tell.
    EXPECT_EQ(venster->edtRelatieVanPersoon->text(), "Jansen, Kees #11");
    EXPECT_EQ(venster->lbxGedComBestand->model()->rowCount(), 5);
}

TEST_F(VensterTest, EmailAndHomepageKeysFromAnyControl) {
    // These data belong to the process and not to the window, so the test fills them in itself for
    // each round.
    VensterGegevens& g = ProcesGegevens();
    QWidget* besturingen[] = {venster->lbxGedComBestand, venster->lbxTekstBestand,
                              venster->bbtnAfsluiten, venster->bbtnMetPersoon};
    for (QWidget* besturing : besturingen) {
        SCOPED_TRACE(besturing->objectName().toStdString());
        g.MailAdres = "hulp@example.org";
        g.HomepaginaAdres = "https://www.example.org/";
        // The calls are counted per control, so those of the round before are dropped first.
        bureaublad->GeopendeAdressen.clear();
        besturing->setFocus();
        QTest::keyClick(besturing, Qt::Key_F10);
        QTest::keyClick(besturing, Qt::Key_F11);
        ASSERT_EQ(bureaublad->GeopendeAdressen.size(), 2u);
        EXPECT_EQ(bureaublad->GeopendeAdressen[0], QUrl("mailto:hulp@example.org"));
        EXPECT_EQ(bureaublad->GeopendeAdressen[1], QUrl("https://www.example.org/"));
        // The keys work while the menu is closed; they belong to its items but do not open it.
        EXPECT_FALSE(venster->pmnuVerwantis->isVisible());
    }
}

TEST_F(VensterTest, OnlyWebAddressesAreOpened) {
    const struct {
        const char* adres;
        bool geopend;
    } gevallen[] = {
        {"https://www.example.org/", true},
        {"http://example.org/pad?x=1", true},
        {"HTTP://EXAMPLE.ORG", true},
        {"", false},
        {"www.example.org", false},
        {"file:///bin/sh", false},
        {"/usr/bin/xterm", false},
        {"C:\\Windows\\system32\\calc.exe", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"http://", false},
    };
    VensterGegevens& gegevens = ProcesGegevens();
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.adres);
        gegevens.HomepaginaAdres = g.adres;
        bureaublad->GeopendeAdressen.clear();
        venster->pmnuVerwantisHomepaginaClick();
        if (g.geopend) {
            ASSERT_EQ(bureaublad->GeopendeAdressen.size(), 1u);
            EXPECT_EQ(bureaublad->GeopendeAdressen[0], QUrl(QString::fromLatin1(g.adres)));
        } else {
            EXPECT_TRUE(bureaublad->GeopendeAdressen.empty());
        }
    }
    // The mail item does not follow the rule for web addresses: with no address set it opens a
    // mail link with nothing after the colon.
    gegevens.MailAdres = "";
    bureaublad->GeopendeAdressen.clear();
    venster->pmnuVerwantisEmailClick();
    ASSERT_EQ(bureaublad->GeopendeAdressen.size(), 1u);
    EXPECT_EQ(bureaublad->GeopendeAdressen[0], QUrl("mailto:"));
}

TEST_F(VensterTest, ResizingKeepsTheColumnAndRedividesTheBar) {
    // The width 761 tries the rounding down: 3 * 761 / 4 = 570 and 761 / 4 = 190, one pixel less
    // than the whole. The other two sizes are a larger and a smaller window than the designed one.
    const struct { int breedte, hoogte; } maten[] = {{1000, 700}, {761, 566}, {640, 420}};
    for (const auto& m : maten) {
        SCOPED_TRACE(m.breedte);
        venster->resize(m.breedte, m.hoogte);
        QApplication::processEvents();
        EXPECT_EQ(venster->pnlGegevens->width(), 241);
        EXPECT_EQ(venster->pnlGedComBestand->height(), 300);
        EXPECT_EQ(venster->sbrVerwantis->width(), m.breedte);
        EXPECT_EQ(venster->sbrVerwantis->PaneelBreedte(0), 3 * m.breedte / 4);
        EXPECT_EQ(venster->sbrVerwantis->PaneelBreedte(1), m.breedte / 4);
        const QRect afsluiten = venster->bbtnAfsluiten->geometry();
        // QRect::bottom() is the last row inside the rectangle, so one more is taken off to get
        // the free pixels below the button. In the design this is 536 - (502 + 25) = 9, and the
        // button keeps that distance to the bottom at each size.
        EXPECT_EQ(venster->pnlGegevens->height() - afsluiten.bottom() - 1, 9);
        EXPECT_EQ(venster->pnlStatusbar->geometry(), QRect(0, m.hoogte - 30, m.breedte, 30));
    }
}

TEST_F(VensterTest, TheWindowShrinksNoFurtherThanEveryControlWhole) {
    // Asks for far less than the minimum; the window must stop at the size that
    // MinimaleClientGrootte gives.
    venster->resize(100, 100);
    QApplication::processEvents();
    EXPECT_EQ(venster->size(),
              QSize(MinimaleClientGrootte().Breedte, MinimaleClientGrootte().Hoogte));
    const QRect afsluiten = venster->bbtnAfsluiten->geometry();
    EXPECT_LE(afsluiten.bottom() + 1, venster->pnlGegevens->height());
}

TEST_F(VensterTest, SplitterKeepsThirtyPixelRules) {
    // The lists' part is 536 high: the report keeps at least 30 below the 3-pixel splitter.
    const struct {
        const char* naam;
        int naar;  // where the drag ends, as the person list panel's height it asks for
        int hoogte;
    } gevallen[] = {
        {"ordinary drag", 200, 200},          {"just above the minimum", 31, 31},
        {"at the minimum closes", 30, 0},     {"beyond the top closes", -50, 0},
        {"down from closed opens", 120, 120}, {"the report keeps thirty", 530, 503},
    };
    // The cases share one window, and each drag starts where the one before ended. Their order
    // matters: "down from closed opens" needs the list closed by the case before it.
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TSplitter* splitter = venster->splUitvoer;
        // The middle of the splitter, which is 3 pixels high, so row 1.
        const QPoint midden(splitter->width() / 2, 1);
        const int van = venster->pnlGedComBestand->height();
        QTest::mousePress(splitter, Qt::LeftButton, Qt::NoModifier, midden);
        // The place is relative to the splitter, which stays put during the drag. From 300 to 200
        // that gives 1 + 200 - 300 = -99. The event is built by hand so that it carries the left
        // button as held down.
        QMouseEvent beweeg(QEvent::MouseMove, QPointF(midden.x(), 1 + g.naar - van),
                           splitter->mapToGlobal(QPointF(midden.x(), 1 + g.naar - van)),
                           Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(splitter, &beweeg);
        // Only the hatched line moves while the button is held.
        EXPECT_EQ(venster->pnlGedComBestand->height(), van);
        auto* lijn = venster->pnlUitvoer->findChild<QWidget*>("splUitvoerLijn");
        ASSERT_NE(lijn, nullptr);
        EXPECT_TRUE(lijn->isVisible());
        // The line already shows where the drag will end, with the limits applied. For the last
        // case, 530 asked becomes 536 - 3 - 30 = 503; a height of 30 or less becomes 0, while 31
        // is kept.
        EXPECT_EQ(lijn->y(), g.hoogte);
        QTest::mouseRelease(splitter, Qt::LeftButton, Qt::NoModifier,
                            QPoint(midden.x(), 1 + g.naar - van));
        EXPECT_EQ(venster->pnlGedComBestand->height(), g.hoogte);
        EXPECT_EQ(venster->splUitvoer->y(), g.hoogte);
        // The report panel takes what is left: at 200 that is 536 - 200 - 3 = 333.
        EXPECT_EQ(venster->pnlTekstBestand->height(), 536 - g.hoogte - 3);
    }
}

TEST_F(VensterTest, ContextMenuHoldsItsItems) {
    QStringList items;
    for (QAction* item : venster->pmnuVerwantis->actions()) {
        // Text and key are joined in one string, so a change in the order, the name or the
        // shortcut of an item shows up in a single comparison.
        items << (item->isSeparator() ? QStringLiteral("-")
                                      : item->text() + " " + item->shortcut().toString());
    }
    EXPECT_EQ(items, QStringList({"Help F1", "-", "Schema F2", "-", "Email F10", "Homepagina F11",
                                  "-", "Info F12"}));

    // The right mouse button opens it over any control, a disabled field included.
    for (QWidget* besturing : {static_cast<QWidget*>(venster->lbxGedComBestand->viewport()),
                               static_cast<QWidget*>(venster->edtMetPersoon),
                               static_cast<QWidget*>(venster->sbrVerwantis)}) {
        SCOPED_TRACE(besturing->objectName().toStdString());
        QContextMenuEvent rechts(QContextMenuEvent::Mouse, QPoint(5, 5),
                                 besturing->mapToGlobal(QPoint(5, 5)));
        // The event goes to the control itself, for the list to its viewport, as that is the part
        // of a scroll area under the mouse. The window has to get it from there.
        QApplication::sendEvent(besturing, &rechts);
        EXPECT_TRUE(WachtOp([this] { return venster->pmnuVerwantis->isVisible(); }));
        // Closes the menu again, so that the next control has to open it itself.
        venster->pmnuVerwantis->hide();
    }
}

TEST_F(VensterTest, AfsluitenReleasesTheTablesAndCloses) {
    Open(Bestand("familie.ged", BroersEnZussen));
    // Without loaded tables the check that they are gone would pass for nothing.
    ASSERT_TRUE(ProcesGegevens().Namen.Bestaan());
    QTest::mouseClick(venster->bbtnAfsluiten, Qt::LeftButton);
    EXPECT_FALSE(venster->isVisible());
    // The tables are kept in the data of the process and would outlast the window, so closing has
    // to release them explicitly.
    EXPECT_FALSE(ProcesGegevens().Namen.Bestaan());
    EXPECT_EQ(ProcesGegevens().Familie.Aantal(), 0u);
}

}  // namespace
// A file numbered far beyond the tables shows its own numbers; "..." turns an entry's number
// into the slot the search works on.
TEST_F(VensterTest, RenumberedFileShowsItsOwnNumbersAndSearchesBySlot) {
    // The long numbers do not fit in 32 bits, so they cannot serve as places in a table. Kees is
    // the third person in the file but has number 1 there, and the list must show that 1 and not
    // his place.
    Open(Bestand("online.ged",
                 "0 @I152733931767@ INDI\n1 NAME Anna /Jansen/\n"
                 "0 @I152733931768@ INDI\n1 NAME Jan /Jansen/\n"
                 "0 @I1@ INDI\n1 NAME Kees /Klein/\n"
                 "0 @F1@ FAM\n1 HUSB @I152733931768@\n1 CHIL @I152733931767@\n"));
    EXPECT_EQ(
        Rijen(venster->lbxGedComBestand),
        QStringList({"Jansen, Anna #152733931767", "Jansen, Jan #152733931768", "Klein, Kees #1"}));
    // Each entry's long number has to be brought back to the slot of its person; the family record
    // refers to the same long numbers, so a wrong step in either would break this chain.
    ZoekTussen("Jansen, Anna", "Jansen, Jan");
    EXPECT_EQ(venster->edtRelatieVanPersoon->text(), "Jansen, Anna #152733931767");
    EXPECT_EQ(venster->edtMetPersoon->text(), "Jansen, Jan #152733931768");
    EXPECT_EQ(Rijen(venster->lbxTekstBestand),
              QStringList({"Jansen, Anna", "child of Jansen, Jan"}));
    // The same person on both sides gives a chain without steps: one line with the name.
    ZoekTussen("Klein", "Klein");
    EXPECT_EQ(Rijen(venster->lbxTekstBestand), QStringList({"Klein, Kees"}));
}

// Names of a file that declares ANSEL are shown as the letters they stand for; the entries
// keep the bytes as read. The next file is shown as before.
TEST_F(VensterTest, AnselNamesAreShownDecodedAndKeptAsRead) {
    // In ANSEL an accent comes before its letter: \xe2 with "e" is an e with an acute accent, \xe8
    // with "u" a u with diaeresis. The string is cut after \xe2 because "e" is also a hexadecimal
    // digit and would be taken into the escape.
    Open(Bestand("ansel.ged",
                 "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Jos\xe2"
                 "e /M\xe8uller/\n"));
    const QString naam = QString::fromUtf8("M\xc3\xbcller, Jos\xc3\xa9");
    EXPECT_EQ(Rijen(venster->lbxGedComBestand), QStringList({naam + " #1"}));
    // The entry behind the row still holds the bytes of the file, with the accent before its
    // letter; decoding is done for showing alone.
    EXPECT_EQ(venster->PersoonLijst()->Regel(0),
              "M\xe8uller, Jos\xe2"
              "e #1");
    ZoekTussen("M", "M");
    EXPECT_EQ(venster->edtRelatieVanPersoon->text(), naam + " #1");
    EXPECT_EQ(Rijen(venster->lbxTekstBestand), QStringList({naam}));

    // This file declares no character set and has the same name in Windows-1252. If the ANSEL
    // setting were carried over from the file before, \xe9 and \xfc would not come out as these
    // letters.
    Open(Bestand("gewoon.ged", "0 @I1@ INDI\n1 NAME Jos\xe9 /M\xfcller/\n"));
    EXPECT_EQ(Rijen(venster->lbxGedComBestand), QStringList({naam + " #1"}));
}

}  // namespace verwantis::test

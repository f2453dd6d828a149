// SPDX-License-Identifier: GPL-3.0-or-later
// The window for every user: readable disabled text, long entries shown from their start,
// Enter on a focused button, file names that are no UTF-8, a store held by another program
// and a name of megabytes.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <filesystem>

#include "VensterHulp.h"
#include "ksInfoTool.h"
#include "records/ksReg.h"
#include "tHelp.h"
#include "tStijl.h"
#include "tWeergave.h"
#include "testhulp/VergrendeldeOpslag.h"

namespace verwantis::test {
namespace {

TEST_F(VensterTest, DisabledTextIsReadableEverywhere) {
    TfrmHelp help;
    const struct {
        const char* naam;
        QWidget* besturing;
    } gevallen[] = {
        {"edtOpenGedCombestand", venster->edtOpenGedCombestand},
        {"edtRelatieVanPersoon", venster->edtRelatieVanPersoon},
        {"edtMetPersoon", venster->edtMetPersoon},
        {"edtOpslaanInTekstbestand", venster->edtOpslaanInTekstbestand},
        {"mmHelp", help.mmHelp},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        ASSERT_FALSE(g.besturing->isEnabled());
        const QPalette& palet = g.besturing->palette();
        const QColor tekst = palet.color(QPalette::Disabled, QPalette::Text);
        const QColor achtergrond = palet.color(QPalette::Disabled, QPalette::Base);
        EXPECT_GE(Contrast(tekst, achtergrond), MinimumContrast)
            << tekst.name().toStdString() << " on " << achtergrond.name().toStdString();
        // Still told apart from text that can be worked with.
        EXPECT_NE(tekst, palet.color(QPalette::Active, QPalette::Text));
    }
    // Labels and buttons that are ever disabled draw on the window and button colours.
    const QPalette palet = QApplication::palette();
    EXPECT_GE(Contrast(palet.color(QPalette::Disabled, QPalette::WindowText),
                       palet.color(QPalette::Disabled, QPalette::Window)),
              MinimumContrast);
    EXPECT_GE(Contrast(palet.color(QPalette::Disabled, QPalette::ButtonText),
                       palet.color(QPalette::Disabled, QPalette::Button)),
              MinimumContrast);
}

TEST(Contrast, FollowsTheGuidelinesFormula) {
    EXPECT_NEAR(Contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(Contrast(QColor(0xbe, 0xbe, 0xbe), QColor(0xef, 0xef, 0xef)), 1.62, 0.01);
    EXPECT_NEAR(Contrast(QColor(0x6d, 0x6d, 0x6d), Qt::white), 5.17, 0.01);
}

TEST_F(VensterTest, LongEntryInAPersonFieldShowsItsStart) {
    Open(Bestand("lang.ged",
                 "0 @I63@ INDI\n1 NAME John Francis \"Honey Fitz\" Bernard Patrick /Fitzgerald/\n"
                 "0 @I2@ INDI\n1 NAME Rose Elizabeth Mary Josephine Anne /Fitzgerald/\n"));
    Kies("Fitzgerald, John");
    QTest::mouseClick(venster->bbtnRelatieVanPersoon, Qt::LeftButton);
    Kies("Fitzgerald, Rose");
    QTest::mouseClick(venster->bbtnMetPersoon, Qt::LeftButton);
    for (QLineEdit* veld : {venster->edtRelatieVanPersoon, venster->edtMetPersoon}) {
        SCOPED_TRACE(veld->objectName().toStdString());
        ASSERT_GT(veld->fontMetrics().horizontalAdvance(veld->text()), veld->width());
        EXPECT_TRUE(veld->text().startsWith("Fitzgerald, "));
        EXPECT_EQ(veld->cursorPosition(), 0);
    }
}

// A selected row is text on the highlight: it meets the same contrast as every other text, in
// the style's light palette and in a dark one.
TEST(Contrast, SelectedRowsAreReadableInLightAndDarkPalettes) {
    ZetLeesbareKleuren();
    QPalette donker;
    donker.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    donker.setColor(QPalette::WindowText, Qt::white);
    donker.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
    donker.setColor(QPalette::Text, Qt::white);
    donker.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    donker.setColor(QPalette::ButtonText, Qt::white);
    donker.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    donker.setColor(QPalette::HighlightedText, Qt::white);
    for (const auto rol : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        donker.setColor(QPalette::Disabled, rol, QColor(0x6a, 0x6a, 0x6a));
    }
    ASSERT_LT(Contrast(Qt::white, QColor(0x2a, 0x82, 0xda)), MinimumContrast);
    const struct {
        const char* naam;
        QPalette palet;
    } gevallen[] = {{"light", QApplication::palette()}, {"dark", LeesbaarPalet(donker)}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        for (const auto groep : {QPalette::Active, QPalette::Inactive}) {
            const QColor tekst = g.palet.color(groep, QPalette::HighlightedText);
            const QColor achtergrond = g.palet.color(groep, QPalette::Highlight);
            EXPECT_GE(Contrast(tekst, achtergrond), MinimumContrast)
                << tekst.name().toStdString() << " on " << achtergrond.name().toStdString();
        }
        EXPECT_GE(Contrast(g.palet.color(QPalette::Disabled, QPalette::Text),
                           g.palet.color(QPalette::Disabled, QPalette::Base)),
                  MinimumContrast);
    }
    // The dark palette stays dark and keeps its hue.
    const QColor blauw = LeesbaarPalet(donker).color(QPalette::Active, QPalette::Highlight);
    EXPECT_GT(blauw.blue(), blauw.red());
    EXPECT_LT(blauw.lightness(), 128);
}

// An entry wider than its list or field is shortened in its name: the number that tells two
// persons of one name apart stays in view, and the whole entry is the tooltip.
TEST_F(VensterTest, AnEntryWiderThanItsListKeepsItsNumber) {
    const std::string naam(120, 'x');
    Open(Bestand("breed.ged", "0 @I185@ INDI\n1 NAME " + naam + " /Breed/\n"));
    const QModelIndex rij = venster->lbxGedComBestand->model()->index(0, 0);
    const QString getoond = rij.data().toString();
    ASSERT_TRUE(getoond.endsWith(" #185"));
    EXPECT_EQ(rij.data(Qt::ToolTipRole).toString(), PlatteTip(getoond));
    EXPECT_EQ(rij.data(NummerRol).toString(), " #185");
    EXPECT_NE(dynamic_cast<TRegelTekenaar*>(venster->lbxGedComBestand->itemDelegate()), nullptr);
    const QFontMetrics maten = venster->lbxGedComBestand->fontMetrics();
    const int breedte = venster->lbxGedComBestand->viewport()->width();
    ASSERT_GT(maten.horizontalAdvance(getoond), breedte);
    const QString kort = TekstMetNummer(maten, getoond, " #185", breedte);
    EXPECT_TRUE(kort.startsWith("Breed, xxx")) << kort.toStdString();
    EXPECT_TRUE(kort.endsWith(QString(QChar(0x2026)) + " #185")) << kort.toStdString();
    EXPECT_LE(maten.horizontalAdvance(kort), breedte);
    // A row cut before it reached the screen gets its number from the entry.
    const QString afgekapt = QStringLiteral("Groot, aaaa") + QChar(0x2026);
    EXPECT_TRUE(
        TekstMetNummer(maten, afgekapt, " #1", 1000).endsWith(QChar(0x2026) + QString(" #1")));
    // A name set off from its number is closed again after the cut: the number stays outside.
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    const QString isolaat = fsi + QString(200, QLatin1Char('m')) + QChar(0x202E) + pdi + " #7";
    const QString isolaatKort = TekstMetNummer(maten, isolaat, " #7", 100);
    EXPECT_TRUE(isolaatKort.startsWith(fsi + "mm")) << isolaatKort.toStdString();
    EXPECT_TRUE(isolaatKort.contains(QChar(0x2026))) << isolaatKort.toStdString();
    EXPECT_TRUE(isolaatKort.endsWith(pdi + " #7")) << isolaatKort.toStdString();
    EXPECT_EQ(isolaatKort.count(fsi), isolaatKort.count(pdi)) << isolaatKort.toStdString();

    Kies("Breed");
    QTest::mouseClick(venster->bbtnRelatieVanPersoon, Qt::LeftButton);
    EXPECT_EQ(venster->edtRelatieVanPersoon->text(), getoond);
    EXPECT_EQ(venster->edtRelatieVanPersoon->toolTip(), PlatteTip(getoond));
    EXPECT_NE(dynamic_cast<TVeld*>(venster->edtRelatieVanPersoon), nullptr);
}

TEST_F(VensterTest, EnterAndReturnClickTheFocusedButton) {
    Open(Bestand("familie.ged", BroersEnZussen));
    // After a load the focus is on "Openen": Enter asks for the next file.
    ASSERT_EQ(QApplication::focusWidget(), venster->bbtnOpenGedCombestand);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(bureaublad->OpenVragen, 2);

    QPushButton* knoppen[] = {
        venster->bbtnOpenGedCombestand, venster->bbtnRelatieVanPersoon,     venster->bbtnMetPersoon,
        venster->bbtnUitvoeren,         venster->bbtnOpslaanInTekstbestand, venster->bbtnAfsluiten};
    for (QPushButton* knop : knoppen) {
        SCOPED_TRACE(knop->objectName().toStdString());
        EXPECT_FALSE(knop->isDefault());
        EXPECT_FALSE(knop->autoDefault());
        for (const Qt::Key toets : {Qt::Key_Return, Qt::Key_Enter}) {
            if (knop == venster->bbtnAfsluiten && toets == Qt::Key_Return) {
                continue;  // one click of "Afsluiten" is enough: it closes the window
            }
            QSignalSpy klikken(knop, &QPushButton::clicked);
            knop->setFocus();
            QTest::keyClick(knop, toets,
                            toets == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_EQ(klikken.count(), 1) << (toets == Qt::Key_Enter ? "Enter" : "Return");
        }
    }
    EXPECT_FALSE(venster->isVisible());
}

TEST_F(VensterTest, EnterAndReturnCloseBothDialogs) {
    for (const Qt::Key toets : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(toets == Qt::Key_Enter ? "Enter" : "Return");
        bool geenStandaard = false;
        const auto help = BijDialoog<TfrmHelp>([&](TfrmHelp* dialoog) {
            geenStandaard = !dialoog->bbtnSluiten->isDefault();
            WachtOp([dialoog] { return QApplication::focusWidget() == dialoog->bbtnSluiten; });
            QTest::keyClick(dialoog->bbtnSluiten, toets);
        });
        QTest::keyClick(venster->lbxGedComBestand, Qt::Key_F1);
        EXPECT_TRUE(*help);
        EXPECT_TRUE(geenStandaard);
        ASSERT_TRUE(QTest::qWaitForWindowActive(venster.get()));

        const auto info = BijDialoog<TfrmksInfoTool>([&](TfrmksInfoTool* dialoog) {
            geenStandaard = !dialoog->bbtnSluiten->isDefault();
            WachtOp([dialoog] { return QApplication::focusWidget() == dialoog->bbtnSluiten; });
            QTest::keyClick(dialoog->bbtnSluiten, toets);
        });
        QTest::keyClick(venster->lbxGedComBestand, Qt::Key_F12);
        EXPECT_TRUE(*info);
        EXPECT_TRUE(geenStandaard);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(venster.get()));
    }
}

#ifndef _WIN32
// A drop's data as the platform hands it over: the URL list as the bytes the source sent. (A
// QMimeData filled by setData keeps URLs as QUrl, which has already lost such a name.)
class TSleepData : public QMimeData {
  public:
    explicit TSleepData(QByteArray uriLijst) : uriLijst_(std::move(uriLijst)) {}
    QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }
    bool hasFormat(const QString& formaat) const override {
        return formaat == QLatin1String("text/uri-list");
    }

  protected:
    QVariant retrieveData(const QString& formaat, QMetaType) const override {
        return formaat == QLatin1String("text/uri-list") ? QVariant(uriLijst_) : QVariant();
    }

  private:
    QByteArray uriLijst_;
};

// Names in a Latin-1 folder of an older disk: the bytes name the file, there is no text.
TEST_F(VensterTest, FileNamesThatAreNoUtf8OpenExactlyThatFile) {
    const std::string pad = map.Pad().string() + "/M\xFCller.ged";
    SchrijfBestand(pad, BroersEnZussen);
    const std::string verwacht = "Verwantis (M\xFCller.ged)";

    // From the command line.
    NieuwVensterMetBytes({pad});
    EXPECT_EQ(venster->lbxGedComBestand->model()->rowCount(), 5);
    EXPECT_EQ(venster->windowTitle(), Weergave(verwacht));

    // Dropped: the URL list holds the name percent-encoded byte for byte.
    NieuwVenster({});
    TSleepData data("# from a file manager\r\nfile://" +
                    QByteArray::fromStdString(pad).toPercentEncoding("/") + "\r\n");
    QDragEnterEvent binnen(QPoint(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(venster.get(), &binnen);
    EXPECT_TRUE(binnen.isAccepted());
    QDropEvent los(QPointF(300, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(venster.get(), &los);
    ASSERT_TRUE(WachtOp([this] { return venster->lbxGedComBestand->model()->rowCount() == 5; }));
    EXPECT_EQ(venster->windowTitle(), Weergave(verwacht));

    // Chosen in the open dialog, which hands the name back as Qt shows it.
    NieuwVenster({});
    bureaublad->OpenAntwoord = QFile::decodeName(QByteArray::fromStdString(pad));
    ASSERT_TRUE(bureaublad->OpenAntwoord->contains(QChar::ReplacementCharacter));
    QTest::mouseClick(venster->bbtnOpenGedCombestand, Qt::LeftButton);
    WachtOpLaden();
    EXPECT_EQ(venster->lbxGedComBestand->model()->rowCount(), 5);
    EXPECT_EQ(venster->windowTitle(), Weergave(verwacht));
}

// Another program holding the store delays the window by one short wait at most; the start's
// records are then written whole at a later start.
TEST_F(VensterTest, AStoreHeldByAnotherProgramDoesNotHoldUpTheWindow) {
    const std::string bestand = map / "hkcu.sqlite3";
    const char* const product = "Software\\Kestrova\\Verwantis\\1.00\\";
    const auto productNaam = [product] {
        std::string naam;
        TRegRead().ReadValue(HKEY_CURRENT_USER, product, "Programma", "Naam", naam);
        return naam;
    };
    const struct {
        const char* naam;
        VergrendelendProces::Slot slot;
    } gevallen[] = {{"exclusive lock", VergrendelendProces::Slot::Schrijvend},
                    {"long read", VergrendelendProces::Slot::Lezend}};
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TRegDeleteBool().DeleteKey(HKEY_CURRENT_USER, product, "Programma");
        {
            VergrendelendProces slot(bestand, g.slot);
            ASSERT_TRUE(slot.Vast());
            QElapsedTimer klok;
            klok.start();
            NieuwVenster({});
            // Not a speed check: waiting once per store operation, as the fault this guards
            // against does, takes minutes. The benchmark bench_opslag gives the figure.
            EXPECT_LT(klok.elapsed(), 5000);
        }
        EXPECT_EQ(productNaam(), "");
        NieuwVenster({});
        EXPECT_EQ(productNaam(), "Verwantis");
    }
}
#endif

// A name of 16 MB: the screen shows its start, the report and the saved file every byte.
TEST_F(VensterTest, EnormousNameIsCutOnScreenOnly) {
    const std::string voornamen(16 << 20, 'a');
    Open(Bestand("groot.ged", "0 @I1@ INDI\n1 NAME " + voornamen + " /Groot/\n" +
                                  "0 @I2@ INDI\n1 NAME Piet /Klein/\n" +
                                  "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"));
    const std::string regel = "Groot, " + voornamen + " #1";
    ASSERT_EQ(venster->PersoonLijst()->Regel(0), regel);
    const QString getoond = venster->lbxGedComBestand->model()->index(0, 0).data().toString();
    EXPECT_TRUE(getoond.startsWith("Groot, aaaa"));
    EXPECT_TRUE(getoond.endsWith(QChar(0x2026)));
    EXPECT_LE(getoond.size(), static_cast<qsizetype>(WeergaveGrens) + 1);

    ZoekTussen("Groot", "Klein");
    EXPECT_TRUE(venster->edtRelatieVanPersoon->text().startsWith("Groot, aaaa"));
    EXPECT_LE(venster->edtRelatieVanPersoon->text().size(),
              static_cast<qsizetype>(WeergaveGrens) + 1);
    ASSERT_EQ(venster->VerslagLijst()->Aantal(), 2);
    EXPECT_EQ(venster->VerslagLijst()->Regel(0), "Groot, " + voornamen);
    bureaublad->OpslaanAntwoord = QString::fromStdString(map / "groot.txt");
    QTest::mouseClick(venster->bbtnOpslaanInTekstbestand, Qt::LeftButton);
    EXPECT_TRUE(LeesBestand(map / "groot.txt") ==
                "Groot, " + voornamen + "\r\nchild of Klein, Piet\r\n");
}

}  // namespace
}  // namespace verwantis::test

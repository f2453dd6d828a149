// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window: opened by "Schema", F2 and a double-click on the report, closed by Escape,
// saved as SVG and PNG; and the Qt painter against an SVG library's rendering of the same chart.
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QXmlStreamReader>
#include <cmath>
#include <filesystem>

#ifdef VERWANTIS_SVG_BIBLIOTHEEK
#include <QPainter>
#include <QSvgRenderer>
#endif

#include "VensterHulp.h"
#include "schema/SchemaSvg.h"
#include "search/uFamilie.h"
#include "tSchema.h"

namespace verwantis::test {
namespace {

// Opens the chart by `doe` and gives what the window showed: whether it opened, its chart's
// boxes, and whether Escape closed it.
struct Geopend {
    bool Gevonden = false;
    std::size_t Vakken = 0;
    bool VlakZoGrootAlsSchema = false;
};

Geopend OpenSchema(const std::function<void()>& doe) {
    Geopend uit;
    const auto gevonden = BijDialoog<TfrmSchema>([&uit](TfrmSchema* schema) {
        uit.Vakken = schema->Tekening().Vakken.size();
        uit.VlakZoGrootAlsSchema =
            schema->sbxSchema->viewport()->width() >=
                static_cast<int>(schema->Tekening().Breedte) &&
            schema->sbxSchema->viewport()->height() >= static_cast<int>(schema->Tekening().Hoogte);
        QTest::keyClick(schema, Qt::Key_Escape);
    });
    doe();
    uit.Gevonden = WachtOp([&] { return *gevonden; }, 2000);
    WachtOp([] { return QApplication::activeModalWidget() == nullptr; });
    return uit;
}

TEST_F(VensterTest, TheChartOpensFromTheMenuItsKeyAndTheReport) {
    Open(Bestand("familie.ged", BroersEnZussen));
    // Nothing to draw: nothing opens. The command runs to its end before trigger() returns, so
    // a window it opened would be open then (and closed by the timer, to end the wait).
    {
        bool geopend = false;
        QTimer sluiter;
        QObject::connect(&sluiter, &QTimer::timeout, [&geopend] {
            if (QWidget* dialoog = QApplication::activeModalWidget()) {
                geopend = true;
                dialoog->close();
            }
        });
        sluiter.start(20);
        venster->pmnuVerwantisSchema->trigger();
        QTest::keyClick(venster->lbxGedComBestand, Qt::Key_F2);
        EXPECT_FALSE(geopend);
    }

    ZoekTussen("Jansen, anna", "Jansen, Kees");
    ASSERT_EQ(venster->lbxTekstBestand->model()->rowCount(), 3);
    const std::function<void()> manieren[] = {
        [this] { venster->pmnuVerwantisSchema->trigger(); },
        [this] { QTest::keyClick(venster->lbxGedComBestand, Qt::Key_F2); },
        [this] {
            QWidget* rijen = venster->lbxTekstBestand->viewport();
            const QRect rij = venster->lbxTekstBestand->visualRect(
                venster->lbxTekstBestand->model()->index(1, 0));
            // A double-click is a click and a second press that the system calls double.
            QTest::mouseClick(rijen, Qt::LeftButton, {}, rij.center());
            QTest::mouseDClick(rijen, Qt::LeftButton, {}, rij.center());
        },
    };
    for (const auto& manier : manieren) {
        // The keys reach the window once it is active again after the last chart.
        ASSERT_TRUE(QTest::qWaitForWindowActive(venster.get()));
        const Geopend geopend = OpenSchema(manier);
        EXPECT_TRUE(geopend.Gevonden);
        EXPECT_EQ(geopend.Vakken, 3u);
        EXPECT_TRUE(geopend.VlakZoGrootAlsSchema);
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

SchemaInvoer KleineKeten() {
    SchemaInvoer invoer;
    invoer.Personen = {{"Jansen, <Piet>", "11", 1901, 1980},
                       {"Smit & Zn, Marie", "15", 1875, 0},
                       {"Jansen, \"Anna\"\x01", "10", 0, 1950},
                       {"Vries, Kees de", "12", 0, 0}};
    invoer.Soorten = {Kind, Ouder, Partner};
    invoer.Bijschrift = "Jansen, <Piet> is de broer van Jansen, \"Anna\".";
    return invoer;
}

TEST_F(VensterTest, TheChartIsSavedAsItsNameSays) {
    TBureaublad& stand = *bureaublad;
    TfrmSchema schema(KleineKeten(), map / "boom.ged", stand);
    const struct {
        const char* naam;
        std::string gekozen, geschreven;
        bool png;
    } gevallen[] = {
        {"svg", "schema.svg", "schema.svg", false},
        {"png", "schema.png", "schema.png", true},
        {"no extension", "plaatje", "plaatje.svg", false},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        bureaublad->AfbeeldingAntwoord = QString::fromStdString(map / g.gekozen);
        schema.bbtnOpslaan->click();
        const std::string inhoud = LeesBestand(map / g.geschreven);
        if (g.png) {
            QImage beeld;
            ASSERT_TRUE(beeld.loadFromData(QByteArray::fromStdString(inhoud), "PNG"));
            EXPECT_EQ(beeld.width(), static_cast<int>(std::ceil(schema.Tekening().Breedte * 2)));
            continue;
        }
        // Well-formed XML with every name as its text.
        QXmlStreamReader xml(QByteArray::fromStdString(inhoud));
        QStringList teksten;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text") {
                teksten << xml.readElementText();
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        for (const char* naam :
             {"Jansen, <Piet>", "Smit & Zn, Marie", "Jansen, \"Anna\"\xEF\xBF\xBD", "#12"}) {
            EXPECT_TRUE(teksten.contains(QString::fromUtf8(naam))) << naam;
        }
    }
    // Cancelled: nothing written.
    const auto bestanden = [this] {
        return std::distance(std::filesystem::directory_iterator(map.Pad()), {});
    };
    const auto voor = bestanden();
    bureaublad->AfbeeldingAntwoord.reset();
    schema.bbtnOpslaan->click();
    EXPECT_EQ(bestanden(), voor);
}

// A chart that fits opens whole, without scroll bars.
TEST_F(VensterTest, ASmallChartShowsWhole) {
    TfrmSchema schema(KleineKeten(), {}, *bureaublad);
    schema.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&schema));
    EXPECT_TRUE(WachtOp([&] { return !schema.sbxSchema->horizontalScrollBar()->isVisible(); }))
        << schema.sbxSchema->horizontalScrollBar()->maximum();
    EXPECT_FALSE(schema.sbxSchema->verticalScrollBar()->isVisible());
    EXPECT_GE(schema.sbxSchema->viewport()->width(), static_cast<int>(schema.Tekening().Breedte));
    EXPECT_GE(schema.sbxSchema->viewport()->height(), static_cast<int>(schema.Tekening().Hoogte));
}

// A chart much larger than the screen scrolls at its full size.
TEST_F(VensterTest, ALongChainScrolls) {
    SchemaInvoer invoer;
    for (int i = 0; i <= 200; ++i) {
        invoer.Personen.push_back({"Persoon " + std::to_string(i), std::to_string(i), 0, 0});
        if (i > 0) {
            invoer.Soorten.push_back(i % 3 == 0 ? Partner : Kind);
        }
    }
    TfrmSchema schema(invoer, {}, *bureaublad);
    schema.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&schema));
    EXPECT_LE(schema.width(), 1000);
    EXPECT_GT(schema.sbxSchema->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(schema.sbxSchema->verticalScrollBar()->maximum(), 0);
    // At its full size: the bar runs over every pixel of it.
    EXPECT_EQ(
        schema.sbxSchema->horizontalScrollBar()->maximum() + schema.sbxSchema->viewport()->width(),
        static_cast<int>(std::ceil(schema.Tekening().Breedte)));
    schema.resize(1400, 900);
    EXPECT_TRUE(WachtOp([&] { return schema.sbxSchema->viewport()->width() > 1200; }));
}

// A chart far beyond the toolkit's largest widget (a zigzag of 330,000 links, about 20 million
// units wide and high): the bars reach its far end, where the marked box is drawn, and a paint
// draws only the few parts it shows.
TEST_F(VensterTest, AChartOfAnySizeReachesItsEndAndPaintsWhatItShows) {
    SchemaInvoer invoer;
    for (int i = 0; i <= 330000; ++i) {
        invoer.Personen.push_back({"P" + std::to_string(i), std::to_string(i), 0, 0});
        if (i > 0) {
            invoer.Soorten.push_back(i % 2 ? Partner : Ouder);
        }
    }
    TfrmSchema schema(invoer, {}, *bureaublad);
    schema.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&schema));
    const SchemaTekening& t = schema.Tekening();
    ASSERT_GT(t.Breedte, QWIDGETSIZE_MAX);
    ASSERT_GT(t.Hoogte, QWIDGETSIZE_MAX);
    TSchemaVlak* vlak = schema.sbxSchema;
    vlak->horizontalScrollBar()->setValue(vlak->horizontalScrollBar()->maximum());
    vlak->verticalScrollBar()->setValue(vlak->verticalScrollBar()->maximum());
    const QPointF oorsprong = vlak->Oorsprong();
    const SchemaVak& met = t.Vakken.back();
    EXPECT_LE(oorsprong.x(), met.X);
    EXPECT_GE(oorsprong.x() + vlak->viewport()->width(), met.X + met.Breedte);
    EXPECT_LE(oorsprong.y(), met.Y);
    EXPECT_GE(oorsprong.y() + vlak->viewport()->height(), met.Y + met.Hoogte);
    vlak->viewport()->repaint();
    EXPECT_FALSE(vlak->Getekend().Vakken.empty());
    EXPECT_EQ(vlak->Getekend().Vakken.back(), t.Vakken.size() - 1);
    EXPECT_LT(vlak->Getekend().Teksten.size(), 200u);
    EXPECT_LT(vlak->Vergeleken(), 2000u);
}

// A name far wider than the view is drawn, in the pieces the view shows, over its box: black
// letters on the box's filling wherever the view shows a stretch of it.
TEST_F(VensterTest, ANameWiderThanTheViewShowsOnItsBox) {
    std::string naam;
    for (int i = 0; naam.size() < 200000; ++i) {
        naam += "Willem" + std::to_string(i % 10) + ' ';
    }
    SchemaInvoer invoer;
    invoer.Personen = {{naam, "1", 1900, 0}, {"Kind", "2", 0, 0}};
    invoer.Soorten = {Ouder};
    TfrmSchema schema(invoer, {}, *bureaublad);
    schema.resize(600, 400);
    schema.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&schema));
    TSchemaVlak* vlak = schema.sbxSchema;
    const SchemaVak& vak = schema.Tekening().Vakken.front();
    for (const double deel : {0.25, 0.75}) {
        vlak->horizontalScrollBar()->setValue(static_cast<int>(vak.X + deel * vak.Breedte));
        vlak->verticalScrollBar()->setValue(static_cast<int>(vak.Y) - 10);
        const QImage beeld = vlak->viewport()->grab().toImage();
        // The name's line: from the box's top to its first line's foot.
        const int boven = static_cast<int>(vak.Y - vlak->Oorsprong().y()) + 4;
        const int onder = boven + static_cast<int>(StijlGrootte(SchemaStijl::Naam) * 1.3);
        int zwart = 0;
        for (int y = std::max(0, boven); y < std::min(onder, beeld.height()); ++y) {
            for (int x = 0; x < beeld.width(); ++x) {
                zwart += qGray(beeld.pixel(x, y)) < 60 ? 1 : 0;
            }
        }
        EXPECT_GT(zwart, beeld.width() / 4) << "at " << deel << " of the name";
    }
}

// A chain of thousands of links is too large for an image: said so, and nothing written.
TEST_F(VensterTest, AChartTooLargeForPngIsRefused) {
    SchemaInvoer invoer;
    for (int i = 0; i <= 2000; ++i) {
        invoer.Personen.push_back({"Persoon " + std::to_string(i), std::to_string(i), 0, 0});
        if (i > 0) {
            invoer.Soorten.push_back(i % 2 ? Partner : Kind);
        }
    }
    TfrmSchema schema(invoer, {}, *bureaublad);
    bureaublad->AfbeeldingAntwoord = QString::fromStdString(map / "groot.png");
    QString melding;
    const auto gevonden = BijDialoog<QMessageBox>([&melding](QMessageBox* box) {
        melding = box->text();
        box->accept();
    });
    schema.bbtnOpslaan->click();
    EXPECT_TRUE(WachtOp([&] { return *gevonden; }));
    EXPECT_TRUE(melding.contains(QStringLiteral("te groot voor een PNG"))) << melding.toStdString();
    EXPECT_FALSE(std::filesystem::exists(map / "groot.png"));
}
// The window's measure answers as Qt lays the text out in the style's font, whatever texts it
// measured before in any style: kerned pairs, letters beyond ASCII, characters it leaves to Qt,
// bytes that are no UTF-8, and a text longer than the pieces Qt lays out apart.
TEST(SchemaMaat, TheWindowsMeasureIsQtsOwn) {
    std::string lang;
    while (lang.size() < 10000) {
        lang += "AV";  // every pair kerned, also where Qt's pieces meet
    }
    const std::vector<std::string> teksten = {
        "AVATAR, Tj",
        "Achternaam12, Voornaam",
        "#4711",
        "* 1890",
        "1890\u20131950",
        "\u2020 1950",
        "\u00C6r\u00F8skj\u00F8bing, \u0141uk\u00E1sz",
        "WA\u00ADVE",                // a soft hyphen, which Qt kerns across
        "Wang \u738B \u0391\u03B8",  // beyond the table: Han, Greek
        "Caf\xC3",                   // cut off in the middle of a character
        "A\xE0\x81\x81V",            // an overlong form of "A"
        "A\xC0\x81V",
        "",
        lang,
    };
    const QtSchemaMaat maat;
    for (int ronde = 0; ronde < 8; ++ronde) {  // the first answers are checked, later ones not
        for (const SchemaStijl stijl :
             {SchemaStijl::Naam, SchemaStijl::Gegevens, SchemaStijl::Bijschrift}) {
            const QFontMetricsF qt(SchemaLettertype(stijl));
            for (const std::string& tekst : teksten) {
                EXPECT_EQ(maat.Breedte(tekst, stijl),
                          qt.horizontalAdvance(QString::fromUtf8(
                              tekst.data(), static_cast<qsizetype>(tekst.size()))))
                    << tekst.substr(0, 40) << " in style " << static_cast<int>(stijl) << ", round "
                    << ronde;
            }
        }
    }
    // This font only kerns pairs: no check found a sum that differed, so all of it was summed.
    for (const SchemaStijl stijl :
         {SchemaStijl::Naam, SchemaStijl::Gegevens, SchemaStijl::Bijschrift}) {
        EXPECT_TRUE(maat.TeltOp(stijl)) << static_cast<int>(stijl);
    }
}

#ifdef VERWANTIS_SVG_BIBLIOTHEEK
// The Qt painter and the SVG writer draw the same chart: rendered by an SVG library, the SVG
// differs from the painter's image in a few percent of its pixels at most (the letters' edges).
TEST(SchemaSchilders, QtPainterMatchesTheSvgRenderedByALibrary) {
    const SchemaTekening tekening = MaakSchema(KleineKeten(), GeschatteMaat());
    const QImage qt = SchemaAfbeelding(tekening).convertToFormat(QImage::Format_RGB32);

    // This library takes the font list as one family's name and falls back on its own font;
    // named alone, the family the painter uses gives both the same letters.
    QByteArray document = QByteArray::fromStdString(SchemaAlsSvg(tekening));
    const QByteArray lijst = "'Liberation Sans', Arial, Helvetica, sans-serif";
    ASSERT_TRUE(document.contains(lijst));
    document.replace(lijst, "Liberation Sans");
    QSvgRenderer svg(document);
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.defaultSize(), qt.size());
    QImage gelezen(qt.size(), QImage::Format_RGB32);
    gelezen.fill(Qt::white);
    {
        QPainter painter(&gelezen);
        svg.render(&painter, QRectF(0, 0, qt.width(), qt.height()));
    }
    qint64 anders = 0, donker = 0;
    for (int y = 0; y < qt.height(); ++y) {
        for (int x = 0; x < qt.width(); ++x) {
            const QRgb a = qt.pixel(x, y), b = gelezen.pixel(x, y);
            const int verschil =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b))});
            anders += verschil > 24 ? 1 : 0;
            donker += qGray(a) < 128 ? 1 : 0;
        }
    }
    if (qEnvironmentVariableIsSet("VERWANTIS_SCHEMA_BEELDEN")) {
        qt.save(qEnvironmentVariable("VERWANTIS_SCHEMA_BEELDEN") + "/qt.png");
        gelezen.save(qEnvironmentVariable("VERWANTIS_SCHEMA_BEELDEN") + "/svg.png");
    }
    const double deel = static_cast<double>(anders) / (qt.width() * qt.height());
    EXPECT_LT(deel, 0.05) << anders << " of " << qt.width() * qt.height();
    EXPECT_GT(donker, 500);  // there is something drawn to compare
}
#endif

}  // namespace
}  // namespace verwantis::test

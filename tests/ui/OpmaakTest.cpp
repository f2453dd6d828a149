// SPDX-License-Identifier: GPL-3.0-or-later
// Names and file names that look like markup are shown as the characters they are: in the
// tooltips of the fields and the lists, in the error report and the question before a file is
// replaced, and in the window's title.
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QWindow>

#include "VensterHulp.h"
#include "tFoutMelding.h"
#include "tWeergave.h"

namespace verwantis::test {
namespace {

// What a tooltip shows: Qt renders it as markup when it guesses it is markup, else as is.
QString ZoAlsGetoond(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

const QString Img = QStringLiteral("<img src=\"&#47;dev&#47;zero\">");
const QString Font = QStringLiteral("<font color=red size=7>X");

// The person fields, the line under the report, the file field and every row of both lists
// hold the names; each tooltip shows exactly the text, none of it read as markup.
TEST_F(VensterTest, TooltipsShowMarkupAsText) {
    const std::string pad =
        Bestand("<b>vet<&#47;b>.ged",
                "0 @I1@ INDI\n1 NAME " + Font.toStdString() + " /" + Img.toStdString() +
                    "/\n1 SEX M\n0 @I2@ INDI\n1 NAME Piet  &amp; /Bos/\n1 SEX M\n"
                    "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n");
    Open(pad);
    ZoekTussen(Img, QStringLiteral("Bos"));
    ASSERT_FALSE(venster->edtVerwantschap->text().isEmpty());
    for (QLineEdit* veld : {venster->edtOpenGedCombestand, venster->edtRelatieVanPersoon,
                            venster->edtMetPersoon, venster->edtVerwantschap}) {
        SCOPED_TRACE(veld->objectName().toStdString());
        EXPECT_FALSE(veld->text().isEmpty());
        EXPECT_EQ(ZoAlsGetoond(veld->toolTip()), veld->text());
    }
    EXPECT_TRUE(venster->edtRelatieVanPersoon->text().contains(Img));
    for (QListView* lijst : {venster->lbxGedComBestand, venster->lbxTekstBestand}) {
        SCOPED_TRACE(lijst->objectName().toStdString());
        const auto* model = lijst->model();
        ASSERT_GT(model->rowCount(), 0);
        for (int rij = 0; rij < model->rowCount(); ++rij) {
            const QModelIndex index = model->index(rij, 0);
            EXPECT_EQ(ZoAlsGetoond(index.data(Qt::ToolTipRole).toString()),
                      index.data(Qt::DisplayRole).toString());
        }
    }
}

// The error report and the question quote names as plain text.
TEST_F(VensterTest, MessageBoxesShowMarkupAsText) {
    const struct {
        const char* waarom;
        std::function<void()> doe;
    } gevallen[] = {
        {"the error report", [] { ToonFoutMelding(Font + Img); }},
        {"an unreadable file", [this] { Open(map / (Font + Img).toStdString()); }},
        {"the question before replacing",
         [this] { TBureaublad().MagVervangen(venster.get(), Font + Img); }},
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.waarom);
        Qt::TextFormat vorm = Qt::RichText;
        QString tekst;
        const auto gevonden = BijDialoog<QMessageBox>([&](QMessageBox* melding) {
            vorm = melding->textFormat();
            tekst = melding->text();
            QTest::keyClick(melding, Qt::Key_Escape);
        });
        g.doe();
        ASSERT_TRUE(WachtOp([&] { return *gevonden; }));
        EXPECT_EQ(vorm, Qt::PlainText);
        EXPECT_TRUE(tekst.contains(QStringLiteral("<font"))) << tekst.toStdString();
    }
}

// "[*]" in a file's name is no mark of a changed document.
TEST_F(VensterTest, TheTitleShowsTheFileNameAsItIs) {
    Open(Bestand("a[*]b.ged", "0 @I1@ INDI\n1 NAME Jan /Aa/\n"));
    ASSERT_NE(venster->windowHandle(), nullptr);
    EXPECT_EQ(venster->windowHandle()->title(), QStringLiteral("Verwantis (a[*]b.ged)"));
    EXPECT_EQ(VensterTitel(QStringLiteral("[*][*]")), QStringLiteral("[*][*][*][*]"));
}

}  // namespace
}  // namespace verwantis::test

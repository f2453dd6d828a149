// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of a relation in the Qt window: the painter over the shared layout, its text
// measure, and the window that shows, saves and prints it.
#pragma once

#include <QAbstractScrollArea>
#include <QDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QWidget>
#include <string>
#include <unordered_map>
#include <vector>

#include "schema/Schema.h"
#include "schema/SchemaZicht.h"

class QPainter;
class QPushButton;

namespace verwantis {

class TBureaublad;

// The font of a style, sized in design units (Qt's logical pixels).
QFont SchemaLettertype(SchemaStijl stijl);

// Texts measured with the fonts the painter draws them in. Qt lays out a whole text to measure
// it, which a chain of a million boxes cannot wait for: a text of Latin letters is measured as
// the sum of its characters' advances and the kerning of each neighbouring pair, each measured
// by Qt once, which is Qt's own answer for fonts that only kern pairs. The first answers of
// each style are checked against Qt's, and a style whose font does more is measured by Qt.
class QtSchemaMaat : public TekstMaat {
  public:
    QtSchemaMaat();
    double Breedte(std::string_view tekst, SchemaStijl stijl) const override;
    // Whether the style's texts are still summed, for the tests.
    bool TeltOp(SchemaStijl stijl) const {
        return stijlen_[static_cast<std::size_t>(stijl)].optellen;
    }

  private:
    struct Stijl {
        QFontMetricsF maat;
        // By character and by pair of characters of the table's range, NaN until measured.
        mutable std::vector<double> voorsprong;
        mutable std::vector<float> paren;
        mutable int gecontroleerd = 0;  // answers checked against Qt's, the sample first
        mutable bool optellen = true;   // false once a sum differed from Qt's answer
    };
    double Som(const Stijl& s, std::string_view tekst) const;
    std::vector<Stijl> stijlen_;  // one a style, made once: a chart measures many texts
};

// Paints the chart with its top-left corner at the painter's origin, one design unit to one of
// the painter's units: every part, or only the parts `delen` names (what a view shows).
void TekenSchema(QPainter& painter, const SchemaTekening& tekening,
                 const SchemaDelen* delen = nullptr);

// The chart as an image, `schaal` pixels to a design unit, on its white background.
QImage SchemaAfbeelding(const SchemaTekening& tekening, double schaal = 1);

// The chart's surface: a view onto the chart at its full size, however large. Its scroll bars
// run over the chart in logical pixels (design units), in larger steps only where a scroll bar
// could not hold them, and a paint draws only the parts the exposed rectangle shows, found
// through the chart's index.
class TSchemaVlak : public QAbstractScrollArea {
    Q_OBJECT
  public:
    TSchemaVlak(const SchemaTekening& tekening, QWidget* ouder);
    QSize sizeHint() const override;
    // The chart's point at the view's top-left corner, in design units.
    QPointF Oorsprong() const;
    // How many rectangles the last paint's search compared, and the parts it drew.
    std::size_t Vergeleken() const { return vergeleken_; }
    const SchemaDelen& Getekend() const { return delen_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void WerkSchuifbalkenBij();
    // Draws a text far wider than the view in pieces, only those the view `zicht` shows.
    void TekenLangeTekst(QPainter& painter, std::size_t tekst, const QRectF& zicht);

    // A long text as pieces: the text, where each piece starts in it, and their edges.
    struct Stukken {
        QString tekst;
        std::vector<qsizetype> begin;
        std::vector<double> randen;
    };
    std::unordered_map<std::size_t, Stukken> stukken_;
    const SchemaTekening& tekening_;
    SchemaIndex index_;
    SchemaSchuif horizontaal_, verticaal_;
    SchemaDelen delen_;
    std::size_t vergeleken_ = 0;
};

// The chart window: the chart scrolled when it does not fit, "Opslaan als afbeelding" (SVG or
// PNG by the name's extension, never over `gedcom`), "Afdrukken" and "Sluiten"; Escape closes.
class TfrmSchema : public QDialog {
    Q_OBJECT
  public:
    TfrmSchema(const SchemaInvoer& invoer, std::string gedcom, TBureaublad& bureaublad,
               QWidget* ouder = nullptr);

    const SchemaTekening& Tekening() const { return tekening_; }

    TSchemaVlak* sbxSchema;
    QPushButton* bbtnOpslaan;
    QPushButton* bbtnAfdrukken;
    QPushButton* bbtnSluiten;

    void bbtnOpslaanClick();
    void bbtnAfdrukkenClick();

  private:
    SchemaInvoer invoer_;
    SchemaTekening tekening_;
    std::string gedcom_;
    TBureaublad& bureaublad_;
};

}  // namespace verwantis

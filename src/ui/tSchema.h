// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of a relation in the Qt window: the painter over the shared layout, its text
// measure, and the window that shows, saves and prints it.
#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <QWidget>
#include <string>

#include "schema/Schema.h"

class QPainter;
class QPushButton;
class QScrollArea;

namespace verwantis {

class TBureaublad;

// The font of a style, sized in design units (Qt's logical pixels).
QFont SchemaLettertype(SchemaStijl stijl);

// Texts measured with the fonts the painter draws them in.
class QtSchemaMaat : public TekstMaat {
  public:
    double Breedte(std::string_view tekst, SchemaStijl stijl) const override;
};

// Paints the chart with its top-left corner at the painter's origin, one design unit to one of
// the painter's units.
void TekenSchema(QPainter& painter, const SchemaTekening& tekening);

// The chart as an image, `schaal` pixels to a design unit, on its white background.
QImage SchemaAfbeelding(const SchemaTekening& tekening, double schaal = 1);

// The chart's surface inside the scroll area: as large as the chart, never scaled down.
class TSchemaVlak : public QWidget {
    Q_OBJECT
  public:
    TSchemaVlak(const SchemaTekening& tekening, QWidget* ouder);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const SchemaTekening& tekening_;
};

// The chart window: the chart scrolled when it does not fit, "Opslaan als afbeelding" (SVG or
// PNG by the name's extension, never over `gedcom`), "Afdrukken" and "Sluiten"; Escape closes.
class TfrmSchema : public QDialog {
    Q_OBJECT
  public:
    TfrmSchema(const SchemaInvoer& invoer, std::string gedcom, TBureaublad& bureaublad,
               QWidget* ouder = nullptr);

    const SchemaTekening& Tekening() const { return tekening_; }

    QScrollArea* sbxSchema;
    TSchemaVlak* pbxSchema;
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

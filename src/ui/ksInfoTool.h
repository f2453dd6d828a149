// SPDX-License-Identifier: GPL-3.0-or-later
// The Info dialog: the product record, the maker's contact details, the contributor's credit
// and the maker's brand sliding up into view.
#pragma once

#include <QDialog>

#include "venster/Dialogen.h"

class QLabel;
class QPushButton;

namespace verwantis {

class TPaneel;

class TfrmksInfoTool : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmksInfoTool(QWidget* ouder = nullptr);

    TPaneel* pnlInfo;
    TPaneel* pnlProgramma;
    QLabel* lblProgrammaNaam;
    QLabel* lblVersieNummer;
    QLabel* lblVersieDatum;
    TPaneel* pnlCopyRight;
    QLabel* lblCopyRight;
    QLabel* lblNaam;
    QLabel* lblAdres;
    QLabel* lblWoonplaats;
    QLabel* lblTelefoon;
    QLabel* lblSoftware;
    QPushButton* bbtnSluiten;
    TPaneel* pnlMmv;
    QLabel* lblMetMedewerkingVan;
    QLabel* lblMedewerker;

    // Reads both records again and lets the brand slide up from below.
    void FormActivate();
    void bbtnSluitenClick();
    // Pause between the brand's steps, in milliseconds.
    int AnimatiePauze = MerkAnimatie::PauzeMs;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    class TScherm;
    bool geactiveerd_ = false;
};

}  // namespace verwantis

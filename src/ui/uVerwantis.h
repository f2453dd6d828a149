// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in Qt: the controls built from the window's tables, each event handed to the
// window's behaviour (venster/Hoofdvenster), and the drawing and asking it needs done.
#pragma once

#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tStijl.h"
#include "venster/Gegevens.h"
#include "venster/Hoofdvenster.h"

class QAction;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;

namespace verwantis {

class TBureaublad;
class TPaneel;
class TRegelLijst;
class TSplitter;
class TStatusBalk;

class TfrmVerwantis : public QWidget {
    Q_OBJECT
    class TScherm;
    // First, so that the fields below that stand for the behaviour's own can be bound to it.
    std::unique_ptr<TScherm> scherm_;
    Hoofdvenster logica_;

  public:
    // The window works on the tables it is handed; the desktop program hands it its own.
    explicit TfrmVerwantis(QWidget* ouder = nullptr, VensterGegevens& gegevens = ProcesGegevens());
    ~TfrmVerwantis() override;

    // Controls, named as the rest of the program and the tests know them.
    TPaneel* pnlVerwantis;
    TPaneel* pnlGegevens;
    TPaneel* pnlUitvoer;
    TPaneel* pnlGedComBestand;
    QListView* lbxGedComBestand;
    TSplitter* splUitvoer;
    TPaneel* pnlTekstBestand;
    QListView* lbxTekstBestand;
    QLineEdit* edtVerwantschap;  // the named relation, under the report
    TPaneel* pnlStatusbar;
    TStatusBalk* sbrVerwantis;
    QLabel* lblOpenGedCombestand;
    QLineEdit* edtOpenGedCombestand;
    QPushButton* bbtnOpenGedCombestand;
    QLabel* lblRelatieVanPersoon;
    QLineEdit* edtRelatieVanPersoon;
    QPushButton* bbtnRelatieVanPersoon;
    QLabel* lblMetPersoon;
    QLineEdit* edtMetPersoon;
    QPushButton* bbtnMetPersoon;
    QPushButton* bbtnUitvoeren;
    QLabel* lblOpslaanInTekstbestand;
    QLineEdit* edtOpslaanInTekstbestand;
    QPushButton* bbtnOpslaanInTekstbestand;
    QPushButton* bbtnAfsluiten;
    QMenu* pmnuVerwantis;
    QAction* pmnuVerwantisHelp;
    QAction* pmnuVerwantisLijn01;
    QAction* pmnuVerwantisEmail;
    QAction* pmnuVerwantisHomepagina;
    QAction* pmnuVerwantisLijn02;
    QAction* pmnuVerwantisSchema;
    QAction* pmnuVerwantisLijn03;
    QAction* pmnuVerwantisInfo;

    // The two lists' entries, as bytes.
    TRegelLijst* PersoonLijst() const { return persoonLijst_; }
    TRegelLijst* VerslagLijst() const { return verslagLijst_; }

    // The program's arguments after the program name, as bytes; the first may name a GEDCOM
    // file. Taken from Qt's own list, which on POSIX systems has already decoded them: the
    // program entry puts the untouched bytes of argv in its place, so that a name that is no
    // valid UTF-8 still opens.
    std::vector<std::string>& Argumenten;
    // The file dialogs, the replace question and opening addresses.
    void ZetBureaublad(std::unique_ptr<TBureaublad> bureaublad);
    // During a load, progress texts are painted at most this often (milliseconds; 0 paints
    // every text). The last text is always painted.
    int& LaadTekenInterval;
    // The window's behaviour, which this window draws.
    Hoofdvenster& Logica() { return logica_; }

    // Reads a GEDCOM file as "Openen" does with the file chosen in its dialog.
    void OpenGedcomBestand(const std::string& bestandsNaam);
    // How often FormActivate has run.
    int Activeringen() const { return logica_.Activeringen(); }

    // The hourglass over the whole program while the reader or the search works.
    void ToonZandloper(bool aan);

    // The thirteen handlers.
    void FormCreate();
    void FormActivate();
    void pmnuVerwantisHelpClick();
    void pmnuVerwantisEmailClick();
    void pmnuVerwantisHomepaginaClick();
    void pmnuVerwantisInfoClick();
    void pmnuVerwantisSchemaClick();
    void bbtnOpenGedCombestandClick();
    void bbtnRelatieVanPersoonClick();
    void bbtnMetPersoonClick();
    void bbtnUitvoerenClick();
    void bbtnOpslaanInTekstbestandClick();
    void bbtnAfsluitenClick();
    void sbrVerwantisResize();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void MaakBesturing();
    void SchikBesturing();

    VensterGegevens& g_;
    TRegelLijst* persoonLijst_;
    TRegelLijst* verslagLijst_;
    std::unique_ptr<TBureaublad> bureaublad_;
    std::map<Besturing, QWidget*> besturingen_;
    int hoogteBoven_ =
        OntwerpPersoonLijstHoogte;  // the person list panel's, as the splitter left it
    bool eersteVertoning_ = true;
};

}  // namespace verwantis

// The core's windows as the main window implements them: the reader's and the search's view
// of it. The status bar's part is the status bar control's own (uFunctiesVenster).
#pragma once

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <string_view>

#include "Vensters.h"
#include "tWeergave.h"
#include "uFuncties.h"
#include "uFunctiesVenster.h"
#include "uVerwantis.h"

namespace verwantis {

// The window as the GEDCOM reader sees it. Progress texts come once per name line, up to
// 75,000 of them; painting each would cost a hundred times the reading, so a text is painted
// only when the last paint is an interval old. A text left unpainted is shown by the next
// paint: the reader's closing repaint, or the time text.
class TLeesVenster : public GedcomVenster {
  public:
    explicit TLeesVenster(TfrmVerwantis& venster) : v_(venster) {}
    ~TLeesVenster() override { ZetWachtendBericht(); }

    void ToonBericht(std::string_view tekst) override {
        wachtendBericht_.assign(tekst);
        wacht_ = true;
        if (v_.LaadTekenInterval <= 0 || !klok_.isValid() ||
            klok_.elapsed() >= v_.LaadTekenInterval) {
            ZetWachtendBericht();
            v_.sbrVerwantis->repaint();
            klok_.start();
        }
    }
    void ToonTijd(std::string_view tekst) override {
        ZetWachtendBericht();
        v_.sbrVerwantis->ToonTijd(tekst);
        klok_.start();
    }
    void LeegPersoonLijst() override { v_.PersoonLijst()->Leeg(); }
    void ZetSorteren(bool aan) override { v_.PersoonLijst()->ZetSorteren(aan); }
    void LeegVerslagLijst() override { v_.VerslagLijst()->Leeg(); }
    void LeegVelden() override {
        v_.edtOpenGedCombestand->clear();
        v_.LeegPersoonVelden();
    }
    void ZetBestandsNaam(std::string_view naam) override {
        v_.edtOpenGedCombestand->setText(Weergave(naam));
        // A long path shows its beginning, as a classic edit box does.
        v_.edtOpenGedCombestand->setCursorPosition(0);
    }
    void ZetTitel(std::string_view titel) override { v_.setWindowTitle(Weergave(titel)); }
    void Herteken() override {
        ZetWachtendBericht();
        v_.repaint();
        klok_.start();
    }
    void ZetZandloper(bool aan) override { v_.ZetZandloper(aan); }
    void VoegPersoonRegelToe(std::string regel) override {
        v_.PersoonLijst()->VoegToe(std::move(regel));
    }
    void FocusOpOpenen() override { v_.bbtnOpenGedCombestand->setFocus(); }
    void ZetAnselNamen(bool aan) override {
        v_.PersoonLijst()->ZetAnsel(aan);
        v_.VerslagLijst()->ZetAnsel(aan);
    }

  private:
    void ZetWachtendBericht() {
        if (wacht_) {
            v_.sbrVerwantis->ZetTekst(0, Weergave(BerichtPaneelTekst(wachtendBericht_)));
            wacht_ = false;
        }
    }

    TfrmVerwantis& v_;
    QElapsedTimer klok_;
    std::string wachtendBericht_;
    bool wacht_ = false;
};

// The window as "Uitvoeren" sees it: few texts, each painted at once.
class TZoekVenster : public UitvoerenVenster {
  public:
    explicit TZoekVenster(TfrmVerwantis& venster) : v_(venster) {}
    void ToonBericht(std::string_view tekst) override { v_.sbrVerwantis->ToonBericht(tekst); }
    void ToonTijd(std::string_view tekst) override { v_.sbrVerwantis->ToonTijd(tekst); }
    void LeegVerslagLijst() override { v_.VerslagLijst()->Leeg(); }
    void ZetZandloper(bool aan) override { v_.ZetZandloper(aan); }
    void VoegVerslagRegelToe(std::string regel) override {
        v_.VerslagLijst()->VoegToe(std::move(regel));
    }

  private:
    TfrmVerwantis& v_;
};

}  // namespace verwantis

// The status bar of the main window: a message panel and a time panel, and the procedures
// that set their texts and widths, painting at once so progress shows while the thread is busy.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <string_view>

#include "uFuncties.h"

class QSizeGrip;

namespace verwantis {

class TStatusBalk : public QWidget, public StatusBalk {
    Q_OBJECT
  public:
    explicit TStatusBalk(QWidget* ouder);

    // Set the panel's text and repaint the bar before returning.
    void ToonBericht(std::string_view tekst) override;
    void ToonTijd(std::string_view tekst) override;

    // Sets a panel's text without painting it now; the event loop's next paint shows it.
    void ZetTekst(int paneel, const QString& tekst);
    QString PaneelTekst(int paneel) const { return panelen_.at(paneel).Tekst; }
    int PaneelBreedte(int paneel) const { return panelen_.at(paneel).Breedte; }
    void ZetPaneelBreedte(int paneel, int breedte);

  signals:
    void Resize();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Paneel {
        QString Tekst;
        int Breedte;
    };
    std::array<Paneel, 2> panelen_;
    QSizeGrip* greep_;
};

// On the status bar of frmVerwantis.
void ZetPaneelBreedtes();
void ToonBericht(std::string_view tekst);
void ToonTijd(std::string_view tekst);

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The status bar of the main window: a message panel and a time panel, their texts and widths,
// painted at once so progress shows while the thread is busy.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <string_view>

#include "search/StatusBalk.h"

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

// The message panel three quarters of the bar, the time panel the rest.
void ZetPaneelBreedtes(TStatusBalk& balk);

}  // namespace verwantis

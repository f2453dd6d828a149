// SPDX-License-Identifier: GPL-3.0-or-later
// The two-panel status bar and the procedures on the main window's bar.
#include "uFunctiesVenster.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QSizeGrip>

#include "tWeergave.h"
#include "venster/Indeling.h"

namespace verwantis {

// Paints a status bar of two panels whose texts and widths live in panelen_, filled at first from
// the design tables. ToonBericht and ToonTijd store a text and repaint before returning, so it
// shows while the event loop is kept waiting; ZetTekst and ZetPaneelBreedte only ask for a later
// paint. A resize moves the size grip and then emits Resize, so that whoever owns the bar can
// divide the new width over the panels.
TStatusBalk::TStatusBalk(QWidget* ouder)
    : QWidget(ouder),
      panelen_{{{QString::fromUtf8(OntwerpPaneelTeksten[0]), OntwerpPaneelBreedtes[0]},
                {QString::fromUtf8(OntwerpPaneelTeksten[1]), OntwerpPaneelBreedtes[1]}}},
      greep_(new QSizeGrip(this)) {
    setObjectName(QStringLiteral("sbrVerwantis"));
    greep_->resize(greep_->sizeHint());
}

void TStatusBalk::ToonBericht(std::string_view tekst) {
    ZetTekst(0, Weergave(BerichtPaneelTekst(tekst)));
    repaint();
}

void TStatusBalk::ToonTijd(std::string_view tekst) {
    ZetTekst(1, Weergave(TijdPaneelTekst(tekst)));
    repaint();
}

void TStatusBalk::ZetTekst(int paneel, const QString& tekst) {
    // Panel 0 is the message and 1 the time; at throws std::out_of_range for another number.
    panelen_.at(paneel).Tekst = tekst;
    update();
}

void TStatusBalk::ZetPaneelBreedte(int paneel, int breedte) {
    panelen_.at(paneel).Breedte = breedte;
    update();
}

void TStatusBalk::paintEvent(QPaintEvent*) {
    QPainter p(this);
    int links = 0;
    for (std::size_t i = 0; i < panelen_.size(); ++i) {
        // The last panel reaches to the bar's right end, as on the classic status bar.
        const bool laatste = i + 1 == panelen_.size();
        // On a bar 400 wide with a first panel of 300, the last panel gets 100 whatever its stored
        // Breedte says. When the first panel is wider than the bar, the difference is negative and
        // becomes 0, and nothing is drawn for the last.
        const int breedte = laatste ? std::max(0, width() - links) : panelen_[i].Breedte;
        const QRect vak(links, 2, breedte - 2, height() - 2);
        if (vak.width() > 0) {
            qDrawShadePanel(&p, vak, palette(), true, 1);
            p.save();
            const QRect tekstVak = vak.adjusted(2, 1, laatste ? -greep_->width() : -2, -1);
            p.setClipRect(tekstVak);
            p.drawText(tekstVak, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       panelen_[i].Tekst);
            p.restore();
        }
        links += breedte;
    }
}

void TStatusBalk::resizeEvent(QResizeEvent*) {
    greep_->move(width() - greep_->width(), height() - greep_->height());
    emit Resize();
}

void ZetPaneelBreedtes(TStatusBalk& balk) {
    const auto breedtes = PaneelBreedtes(balk.width());
    balk.ZetPaneelBreedte(0, breedtes[0]);
    balk.ZetPaneelBreedte(1, breedtes[1]);
}

}  // namespace verwantis

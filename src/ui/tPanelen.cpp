// SPDX-License-Identifier: GPL-3.0-or-later
// Bevelled panels and the splitter of the main window.
#include "tPanelen.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "venster/Indeling.h"

namespace verwantis {

// Provides bevelled containers and a splitter that previews a drag before anything is resized. A
// panel insets its filling child by the bevel's width, both when the child is given and on each
// resize. The splitter notes the mouse position and upper panel's height on a press, moves a
// hatched line during the drag, and on release emits the chosen height. It resizes no panel
// itself; that is left to whoever handles HoogteGekozen.
TPaneel::TPaneel(const char* naam, QWidget* ouder, Rand rand) : QWidget(ouder), rand_(rand) {
    setObjectName(QString::fromLatin1(naam));
}

// The geometry is in this panel's coordinates, so the widget should be its child. The QPointer
// becomes null if that widget is destroyed, which resizeEvent checks.
void TPaneel::ZetVulling(QWidget* vulling) {
    vulling_ = vulling;
    const int r = RandBreedte();
    vulling->setGeometry(rect().adjusted(r, r, -r, -r));
}

// Must agree with the rings paintEvent draws, one pixel each: with two rings a 100 by 40 panel
// leaves 96 by 36 for the child.
int TPaneel::RandBreedte() const {
    switch (rand_) {
        case Rand::Geen:
            return 0;
        case Rand::Verhoogd:
            return 1;
        case Rand::VerlaagdVerhoogd:
            return 2;
    }
    return 0;
}

void TPaneel::paintEvent(QPaintEvent*) {
    if (rand_ == Rand::Geen) {
        return;
    }
    QPainter p(this);
    if (rand_ == Rand::Verhoogd) {
        qDrawShadePanel(&p, rect(), palette(), false, 1);
    } else {
        qDrawShadePanel(&p, rect(), palette(), true, 1);
        qDrawShadePanel(&p, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
    }
}

void TPaneel::resizeEvent(QResizeEvent*) {
    if (vulling_) {
        const int r = RandBreedte();
        vulling_->setGeometry(rect().adjusted(r, r, -r, -r));
    }
}

namespace {

class THarceerLijn : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // This pattern leaves about half the pixels unpainted; the white laid down first shows
        // through there.
        p.fillRect(rect(), QBrush(Qt::black, Qt::Dense4Pattern));
    }
};

}  // namespace

TSplitter::TSplitter(const char* naam, QWidget* ouder, QWidget* boven, int minimum)
    : QWidget(ouder), boven_(boven), minimum_(minimum) {
    setObjectName(QString::fromLatin1(naam));
    setCursor(Qt::SizeVerCursor);
}

// Measures from the height stored at the last press, so the result means something only after one.
int TSplitter::NieuweHoogte(int verschuiving) const {
    const int ruimte = parentWidget() ? parentWidget()->height() : 0;
    return SplitterNieuweHoogte(beginHoogte_, verschuiving, ruimte, height(), minimum_);
}

void TSplitter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Screen coordinates, as in the move and release handlers, so that the differences are
    // comparable.
    beginY_ = event->globalPosition().toPoint().y();
    beginHoogte_ = boven_->height();
    if (!lijn_) {
        // A child of the splitter's parent, since as a child of the splitter it would be clipped
        // to that narrow strip. Made once and reused; its visibility marks a drag in progress.
        lijn_ = new THarceerLijn(parentWidget());
        lijn_->setObjectName(QStringLiteral("splUitvoerLijn"));
        lijn_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    lijn_->setGeometry(geometry());
    lijn_->show();
    lijn_->raise();
}

void TSplitter::mouseMoveEvent(QMouseEvent* event) {
    if (!lijn_ || !lijn_->isVisible()) {
        return;
    }
    const int hoogte = NieuweHoogte(event->globalPosition().toPoint().y() - beginY_);
    // The line's top sits where the upper panel would end: a panel at y 40 with a new height of
    // 225 puts it at 265.
    lijn_->move(x(), boven_->y() + hoogte);
}

void TSplitter::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !lijn_ || !lijn_->isVisible()) {
        return;
    }
    lijn_->hide();
    emit HoogteGekozen(NieuweHoogte(event->globalPosition().toPoint().y() - beginY_));
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the program's icon.
#include "tIcoon.h"

#include <QPainter>
#include <QPainterPath>

namespace verwantis {

// Paints the family tree tile on a 64 by 64 design grid and scales it to the size asked for, so
// one set of coordinates serves every size. VerwantisIcoon calls this once per icon size.
QImage VerwantisAfbeelding(int grootte) {
    QImage beeld(grootte, grootte, QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    // At 16 pixels the factor is 0.25, which makes the 60-unit tile 15 pixels wide.
    p.scale(grootte / 64.0, grootte / 64.0);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 128));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

    // Two parents joined, a line down to a child, and the child's partner beside it.
    QPen lijn(QColor(255, 255, 255), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(lijn);
    p.setBrush(Qt::NoBrush);
    QPainterPath pad;
    pad.moveTo(18, 19);
    pad.lineTo(46, 19);
    pad.moveTo(32, 19);
    pad.lineTo(32, 44);
    pad.moveTo(32, 44);
    pad.lineTo(48, 44);
    p.drawPath(pad);

    p.setPen(QPen(QColor(0, 90, 90), 2));
    // Drawn after the lines, so each disc covers the line end beneath it: the left one spans x 9
    // to 23 and hides the end at 18.
    const auto knoop = [&p](double x, double y, const QColor& kleur) {
        p.setBrush(kleur);
        p.drawEllipse(QPointF(x, y), 7, 7);
    };
    knoop(16, 19, QColor(255, 255, 255));
    knoop(48, 19, QColor(255, 255, 255));
    knoop(32, 46, QColor(255, 215, 90));
    knoop(50, 46, QColor(255, 255, 255));
    return beeld;
}

QIcon VerwantisIcoon() {
    QIcon icoon;
    // Each size is painted afresh, not shrunk from a larger picture, which keeps its edges sharp.
    for (int grootte : {16, 32, 48, 64, 128, 256}) {
        icoon.addPixmap(QPixmap::fromImage(VerwantisAfbeelding(grootte)));
    }
    return icoon;
}

}  // namespace verwantis

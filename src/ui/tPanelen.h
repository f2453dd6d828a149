// SPDX-License-Identifier: GPL-3.0-or-later
// Panels with the classic bevels and the splitter between the two lists of the main window.
#pragma once

#include <QPointer>
#include <QWidget>

namespace verwantis {

// A plain container. Its bevel is drawn inside its own rectangle; a child given as Vulling
// fills what the bevel leaves.
class TPaneel : public QWidget {
    Q_OBJECT
  public:
    enum class Rand { Geen, Verhoogd, VerlaagdVerhoogd };

    TPaneel(const char* naam, QWidget* ouder, Rand rand = Rand::Geen);
    void ZetVulling(QWidget* vulling);
    int RandBreedte() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    Rand rand_;
    QPointer<QWidget> vulling_;
};

// Drags the border below the panel above it. Only a hatched line follows the mouse; the
// panel takes its new height on release. Heights up to the minimum close the panel (0);
// the panel below keeps at least the minimum.
class TSplitter : public QWidget {
    Q_OBJECT
  public:
    TSplitter(const char* naam, QWidget* ouder, QWidget* boven, int minimum = 30);

    // The height the panel above would take for a drag of `verschuiving` pixels.
    int NieuweHoogte(int verschuiving) const;

  signals:
    void HoogteGekozen(int hoogte);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QWidget* boven_;
    int minimum_;
    int beginY_ = 0;
    int beginHoogte_ = 0;
    QWidget* lijn_ = nullptr;  // the hatched line while dragging
};

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The display rules of the window's behaviour as Qt texts, and the list model that shows one
// of the window's byte-keeping lists.
#pragma once

#include <QAbstractListModel>
#include <QLineEdit>
#include <QListView>
#include <QString>
#include <QStyledItemDelegate>
#include <string>
#include <string_view>
#include <vector>

#include "venster/RegelLijst.h"
#include "venster/Weergave.h"

namespace verwantis {

// WeergaveUtf8, AnselWeergaveUtf8 and KorteWeergaveUtf8 as QString.
QString Weergave(std::string_view bytes);
QString AnselWeergave(std::string_view bytes);
QString KorteWeergave(std::string_view bytes, bool ansel = false);

// A text shortened to `breedte` pixels in its name part, never in its last " #number": with
// the number given apart when the text itself was cut before it (an enormous entry).
QString TekstMetNummer(const QFontMetrics& maten, const QString& tekst, const QString& nummer,
                       int breedte);

// Text from a file or a path as a tooltip: Qt guesses whether a tooltip is markup, so the
// text goes as markup that shows exactly its characters (spaces and line breaks kept). Empty
// stays empty (no tooltip).
QString PlatteTip(const QString& tekst);

// A window's title for a text from outside: Qt reads "[*]" in a title as the place of its
// "modified" mark, and shows "[*][*]" as "[*]".
QString VensterTitel(QString tekst);

// The row's last " #number" (empty for none), for painting it whatever the row's width.
inline constexpr int NummerRol = Qt::UserRole + 1;

// Paints a list's rows with their numbers in view; the whole entry is the row's tooltip.
class TRegelTekenaar : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& optie,
               const QModelIndex& index) const override;
};

// An edit box that shows an entry too wide for it shortened in the name, with its number in
// view; the whole entry is its tooltip.
class TVeld : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// A list box's rows: the count and texts of one of the window's lists, read when painted.
class TRegelLijst : public QAbstractListModel {
    Q_OBJECT
  public:
    TRegelLijst(const RegelLijst& lijst, QObject* ouder);

    // The list has changed: the view takes its rows anew.
    void Ververs();
    QString Toon(std::string_view regel) const {
        return QString::fromStdString(lijst_.ToonRegel(regel));
    }

    const RegelLijst& Lijst() const { return lijst_; }
    int Aantal() const { return static_cast<int>(lijst_.Aantal()); }
    const std::string& Regel(int rij) const { return lijst_.Regel(static_cast<std::size_t>(rij)); }
    const std::vector<std::string>& Regels() const { return lijst_.Regels(); }

    int rowCount(const QModelIndex& ouder = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rol) const override;

  private:
    const RegelLijst& lijst_;
};

// A list box over one of those lists that goes to the row whose first letters are typed, by
// the window's rule (TypVooruit) instead of Qt's own.
class TLijstBox : public QListView {
  public:
    TLijstBox(TRegelLijst* regels, QWidget* ouder);
    void keyboardSearch(const QString& tekens) override;

  private:
    TRegelLijst* regels_;
    TypVooruit typen_;
};

}  // namespace verwantis

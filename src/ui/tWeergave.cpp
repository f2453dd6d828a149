// SPDX-License-Identifier: GPL-3.0-or-later
// Display texts as QString and the list model over the window's lists.
#include "tWeergave.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace verwantis {

// Turns stored bytes into the texts that widgets show, and keeps a row's closing number visible
// where space is short. TRegelLijst hands out a row's text and its number under separate roles;
// TRegelTekenaar fetches both and lets TekstMetNummer shorten the name, and TVeld does the same
// for its own text. The model holds a reference to its list, so the list must outlive it, and
// Ververs must follow a change. TLijstBox reads that same list to find the row for typed letters.
QString Weergave(std::string_view bytes) {
    return QString::fromStdString(WeergaveUtf8(bytes));
}

QString AnselWeergave(std::string_view bytes) {
    return QString::fromStdString(AnselWeergaveUtf8(bytes));
}

QString KorteWeergave(std::string_view bytes, bool ansel) {
    return QString::fromStdString(KorteWeergaveUtf8(bytes, ansel));
}

QString PlatteTip(const QString& tekst) {
    if (tekst.isEmpty()) {
        return tekst;
    }
    // Escaping turns "<b>" into "&lt;b&gt;", so markup characters in the text are shown instead of
    // obeyed.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + tekst.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QString VensterTitel(QString tekst) {
    return tekst.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

namespace {

// A name cut short loses the isolate's end that set it off (IsoleerNaam): it is closed again.
QString SluitIsolaties(QString tekst) {
    qsizetype open = 0;
    for (const QChar c : tekst) {
        if (c.unicode() >= 0x2066 && c.unicode() <= 0x2068) {
            ++open;
        } else if (c.unicode() == 0x2069 && open > 0) {
            // An end without an open isolate is not counted, so it cannot cancel one that opens
            // later.
            --open;
        }
    }
    return tekst + QString(open, QChar(0x2069));
}

}  // namespace

QString TekstMetNummer(const QFontMetrics& maten, const QString& tekst, const QString& nummer,
                       int breedte) {
    // False when the text was cut before its number; it then goes on as a bare name, even if it
    // would fit.
    const bool heeftNummer = !nummer.isEmpty() && tekst.endsWith(nummer);
    if (nummer.isEmpty() || (heeftNummer && maten.horizontalAdvance(tekst) <= breedte)) {
        return tekst;
    }
    const QString naam = heeftNummer ? tekst.left(tekst.size() - nummer.size()) : tekst;
    // The number is reserved first: of 100 pixels with a number 30 wide, the name gets 70. A
    // number wider than the whole space leaves 0 for the name and is still returned in full.
    const int ruimte = std::max(0, breedte - maten.horizontalAdvance(nummer));
    QString kort = maten.elidedText(naam, Qt::ElideRight, ruimte);
    if (!heeftNummer && !kort.endsWith(QChar(0x2026))) {
        kort += QChar(0x2026);  // cut before it was shown: the cut still shows
    }
    // The isolates are closed before the number is added, so the number stays outside the name's
    // text direction.
    return SluitIsolaties(kort) + nummer;
}

void TRegelTekenaar::paint(QPainter* painter, const QStyleOptionViewItem& optie,
                           const QModelIndex& index) const {
    QStyleOptionViewItem o(optie);
    initStyleOption(&o, index);
    const QStyle* stijl = o.widget ? o.widget->style() : QApplication::style();
    // Qt's styles inset an item's text by this margin on both sides. Without subtracting it twice
    // below, the style would find the text too wide and elide it again, taking the number off.
    const int marge = stijl->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, o.widget) + 1;
    const QRect vak = stijl->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget);
    o.text = TekstMetNummer(o.fontMetrics, o.text, index.data(NummerRol).toString(),
                            vak.width() - 2 * marge);
    // Drawn through the style directly: the base class's paint() would call initStyleOption again
    // and overwrite the shortened text.
    stijl->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
}

void TVeld::paintEvent(QPaintEvent* event) {
    const QString tekst = text();
    // Copied within one statement, because the string that SplitsNummer reads is a temporary that
    // ends with it.
    const QString nummer =
        QString::fromStdString(std::string(SplitsNummer(tekst.toStdString()).Nummer));
    QStyleOptionFrame optie;
    initStyleOption(&optie);
    // The text's place inside the frame, as the edit box itself lays it out.
    const QRect vak =
        style()->subElementRect(QStyle::SE_LineEditContents, &optie, this).adjusted(2, 0, -2, 0);
    // A text that fits, or has no number, gets Qt's own painting with cursor and selection. The
    // shortened form below draws neither; text() itself stays whole.
    if (nummer.isEmpty() || fontMetrics().horizontalAdvance(tekst) <= vak.width()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &optie, &p, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(vak, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               TekstMetNummer(fontMetrics(), tekst, nummer, vak.width()));
}

TRegelLijst::TRegelLijst(const RegelLijst& lijst, QObject* ouder)
    : QAbstractListModel(ouder), lijst_(lijst) {}

void TRegelLijst::Ververs() {
    // A reset makes the view drop its current row and selection, so a caller that wants them back
    // must set them again.
    beginResetModel();
    endResetModel();
}

int TRegelLijst::rowCount(const QModelIndex& ouder) const {
    // The list is flat: a valid parent is a row, and rows have no children.
    return ouder.isValid() ? 0 : Aantal();
}

QVariant TRegelLijst::data(const QModelIndex& index, int rol) const {
    // The count is read live, so an index from before the list shrank gets an empty answer instead
    // of reading past the end.
    if (!index.isValid() || index.row() >= Aantal()) {
        return {};
    }
    const auto rij = static_cast<std::size_t>(index.row());
    switch (rol) {
        case Qt::DisplayRole:
            return QString::fromStdString(lijst_.Toon(rij));
        case Qt::ToolTipRole:
            return PlatteTip(QString::fromStdString(lijst_.Toon(rij)));
        case NummerRol:
            return QString::fromStdString(std::string(lijst_.Nummer(rij)));
        default:
            return {};
    }
}

TLijstBox::TLijstBox(TRegelLijst* regels, QWidget* ouder) : QListView(ouder), regels_(regels) {
    // setModel does not take ownership; the model must be kept alive elsewhere.
    setModel(regels);
}

void TLijstBox::keyboardSearch(const QString& tekens) {
    // An empty search text is Qt's request to start over, so the letters typed so far are
    // forgotten.
    if (tekens.isEmpty()) {
        typen_.Vergeet();
        return;
    }
    const QModelIndex nu = currentIndex();
    const auto huidig =
        nu.isValid() ? std::optional(static_cast<std::size_t>(nu.row())) : std::nullopt;
    // typen_ keeps its state between key presses, with Qt's input interval in milliseconds passed
    // along. Without a match the current row stays.
    if (const auto rij = typen_.Typ(tekens.toStdString(), huidig, regels_->Lijst(),
                                    QApplication::keyboardInputInterval())) {
        setCurrentIndex(regels_->index(static_cast<int>(*rij)));
    }
}

}  // namespace verwantis

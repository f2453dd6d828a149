// Display texts as QString and the list model over the window's lists.
#include "tWeergave.h"

namespace verwantis {

QString Weergave(std::string_view bytes) {
    return QString::fromStdString(WeergaveUtf8(bytes));
}

QString AnselWeergave(std::string_view bytes) {
    return QString::fromStdString(AnselWeergaveUtf8(bytes));
}

QString KorteWeergave(std::string_view bytes, bool ansel) {
    return QString::fromStdString(KorteWeergaveUtf8(bytes, ansel));
}

TRegelLijst::TRegelLijst(const RegelLijst& lijst, QObject* ouder)
    : QAbstractListModel(ouder), lijst_(lijst) {}

void TRegelLijst::Ververs() {
    beginResetModel();
    endResetModel();
}

int TRegelLijst::rowCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : Aantal();
}

QVariant TRegelLijst::data(const QModelIndex& index, int rol) const {
    if (!index.isValid() || index.row() >= Aantal() || rol != Qt::DisplayRole) {
        return {};
    }
    return QString::fromStdString(lijst_.Toon(static_cast<std::size_t>(index.row())));
}

}  // namespace verwantis

// Display decoding of 8-bit texts and the byte-keeping list model behind both list boxes.
#include "tWeergave.h"

#include <QStringDecoder>
#include <algorithm>

#include "genealogy/Ansel.h"
#include "genealogy/GedcomLezer.h"

namespace verwantis {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned codes keep their
// Latin-1 control meaning, as the system's own conversion does.
constexpr char16_t Cp1252[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString AlsCp1252(std::string_view bytes) {
    QString uit(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* doel = uit.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *doel++ = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252[b - 0x80]) : QChar(b);
    }
    return uit;
}

}  // namespace

QString Weergave(std::string_view bytes) {
    const auto grootte = static_cast<qsizetype>(bytes.size());
    if (IsAscii(bytes)) {
        return QString::fromLatin1(bytes.data(), grootte);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8.decode(QByteArrayView(bytes.data(), grootte));
    return utf8.hasError() ? AlsCp1252(bytes) : tekst;
}

QString AnselWeergave(std::string_view bytes) {
    if (IsAscii(bytes)) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // Composed where Unicode has the letter with its mark, as fonts show those best.
    return QString::fromStdString(AnselNaarUtf8(bytes)).normalized(QString::NormalizationForm_C);
}

QString KorteWeergave(std::string_view bytes, bool ansel) {
    if (bytes.size() <= WeergaveGrens) {
        return ansel ? AnselWeergave(bytes) : Weergave(bytes);
    }
    std::size_t lengte = WeergaveGrens;
    // Back to the start of a character: UTF-8 continuation bytes are 10xxxxxx, at most three.
    for (int stap = 0; stap < 3 && (static_cast<unsigned char>(bytes[lengte]) & 0xC0) == 0x80;
         ++stap) {
        --lengte;
    }
    const std::string_view begin = bytes.substr(0, lengte);
    return (ansel ? AnselWeergave(begin) : Weergave(begin)) + QChar(0x2026);
}

TRegelLijst::TRegelLijst(QObject* ouder) : QAbstractListModel(ouder) {}

void TRegelLijst::Leeg() {
    beginResetModel();
    regels_.clear();
    wachtend_.clear();
    endResetModel();
}

void TRegelLijst::VoegToe(std::string regel) {
    if (sorteren_ || uitgesteld_) {
        wachtend_.push_back(std::move(regel));
        if (sorteren_) {
            NeemWachtendeOp();
        }
        return;
    }
    const int rij = Aantal();
    beginInsertRows(QModelIndex(), rij, rij);
    regels_.push_back(std::move(regel));
    endInsertRows();
}

void TRegelLijst::ZetSorteren(bool aan) {
    sorteren_ = aan;
    uitgesteld_ = !aan;
    if (aan) {
        NeemWachtendeOp();
    }
}

void TRegelLijst::NeemWachtendeOp() {
    beginResetModel();
    if (regels_.empty()) {
        regels_.swap(wachtend_);
    } else {
        for (auto& regel : wachtend_) {
            regels_.push_back(std::move(regel));
        }
    }
    wachtend_.clear();
    SorteerPersoonRegels(regels_);
    endResetModel();
}

int TRegelLijst::rowCount(const QModelIndex& ouder) const {
    return ouder.isValid() ? 0 : Aantal();
}

QVariant TRegelLijst::data(const QModelIndex& index, int rol) const {
    if (!index.isValid() || index.row() >= Aantal() || rol != Qt::DisplayRole) {
        return {};
    }
    return Toon(Regel(index.row()));
}

void TRegelLijst::ZetAnsel(bool aan) {
    if (aan != ansel_) {
        beginResetModel();
        ansel_ = aan;
        endResetModel();
    }
}

QString TRegelLijst::Toon(std::string_view regel) const {
    return KorteWeergave(regel, ansel_);
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time tool: writes the program's icon as PNG files for installing, and as the Windows
// icon file the Windows program carries (src/win32/verwantis.ico is made with it).
// Usage: verwantis-icoon FOLDER  (writes verwantis-SIZE.png for the usual sizes and verwantis.ico)
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstdio>
#include <vector>

#include "tIcoon.h"

namespace {

template <class T>
void Schrijf(QByteArray& uit, T waarde) {
    const T le = qToLittleEndian(waarde);
    uit.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// One image of an icon file: the small sizes as an uncompressed 32-bit bitmap with its mask,
// which every Windows version reads; the largest as PNG, as Windows keeps it.
QByteArray IcoonBeeld(int grootte) {
    const QImage beeld =
        verwantis::VerwantisAfbeelding(grootte).convertToFormat(QImage::Format_ARGB32);
    QByteArray uit;
    if (grootte >= 256) {
        QBuffer buffer(&uit);
        buffer.open(QIODevice::WriteOnly);
        beeld.save(&buffer, "PNG");
        return uit;
    }
    const int maskRij = ((grootte + 31) / 32) * 4;
    Schrijf<quint32>(uit, 40);
    Schrijf<qint32>(uit, grootte);
    Schrijf<qint32>(uit, grootte * 2);  // the colours and the mask below them
    Schrijf<quint16>(uit, 1);
    Schrijf<quint16>(uit, 32);
    Schrijf<quint32>(uit, 0);
    Schrijf<quint32>(uit, static_cast<quint32>(grootte * grootte * 4 + maskRij * grootte));
    for (int i = 0; i < 4; ++i) {
        Schrijf<quint32>(uit, 0);
    }
    for (int y = grootte - 1; y >= 0; --y) {
        for (int x = 0; x < grootte; ++x) {
            Schrijf<quint32>(uit, beeld.pixel(x, y));  // ARGB as the bytes B, G, R, A
        }
    }
    for (int y = grootte - 1; y >= 0; --y) {
        QByteArray rij(maskRij, '\0');
        for (int x = 0; x < grootte; ++x) {
            if (qAlpha(beeld.pixel(x, y)) == 0) {
                rij[x / 8] = static_cast<char>(rij[x / 8] | (0x80 >> (x % 8)));
            }
        }
        uit.append(rij);
    }
    return uit;
}

bool SchrijfIco(const QString& naam) {
    const std::vector<int> groottes{16, 24, 32, 48, 256};
    std::vector<QByteArray> beelden;
    for (int grootte : groottes) {
        beelden.push_back(IcoonBeeld(grootte));
    }
    QByteArray uit;
    Schrijf<quint16>(uit, 0);
    Schrijf<quint16>(uit, 1);
    Schrijf<quint16>(uit, static_cast<quint16>(groottes.size()));
    quint32 plaats = 6 + 16 * static_cast<quint32>(groottes.size());
    for (std::size_t i = 0; i < groottes.size(); ++i) {
        const int g = groottes[i] >= 256 ? 0 : groottes[i];
        uit.append(static_cast<char>(g));
        uit.append(static_cast<char>(g));
        uit.append('\0');
        uit.append('\0');
        Schrijf<quint16>(uit, 1);
        Schrijf<quint16>(uit, 32);
        Schrijf<quint32>(uit, static_cast<quint32>(beelden[i].size()));
        Schrijf<quint32>(uit, plaats);
        plaats += static_cast<quint32>(beelden[i].size());
    }
    for (const QByteArray& beeld : beelden) {
        uit.append(beeld);
    }
    QFile bestand(naam);
    return bestand.open(QIODevice::WriteOnly) && bestand.write(uit) == uit.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "gebruik: verwantis-icoon MAP\n");
        return 2;
    }
    const QDir map(QString::fromLocal8Bit(argv[1]));
    for (int grootte : {16, 32, 48, 64, 128, 256}) {
        const QString naam = map.filePath(QStringLiteral("verwantis-%1.png").arg(grootte));
        if (!verwantis::VerwantisAfbeelding(grootte).save(naam, "PNG")) {
            std::fprintf(stderr, "kan %s niet schrijven\n", qPrintable(naam));
            return 1;
        }
    }
    const QString ico = map.filePath(QStringLiteral("verwantis.ico"));
    if (!SchrijfIco(ico)) {
        std::fprintf(stderr, "kan %s niet schrijven\n", qPrintable(ico));
        return 1;
    }
    return 0;
}

// Build-time tool: writes the program's icon as PNG files for installing.
// Usage: verwantis-icoon FOLDER  (writes verwantis-SIZE.png for the usual sizes)
#include <QDir>
#include <cstdio>

#include "tIcoon.h"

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
    return 0;
}

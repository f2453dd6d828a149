// The general error report.
#include "tFoutMelding.h"

#include <QApplication>
#include <QMessageBox>

namespace verwantis {

void ToonFoutMelding(const QString& tekst) {
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    QMessageBox melding(QMessageBox::Critical, QStringLiteral("Verwantis"), tekst, QMessageBox::Ok,
                        QApplication::activeWindow());
    melding.setObjectName(QStringLiteral("Foutmelding"));
    melding.exec();
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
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
    // A message may quote a name from a file or a path: never read as markup.
    melding.setTextFormat(Qt::PlainText);
    melding.exec();
}

namespace {

class TFoutMelder : public FoutMelder {
  public:
    void ToonFout(std::string_view tekst) override {
        ToonFoutMelding(QString::fromUtf8(tekst.data(), static_cast<qsizetype>(tekst.size())));
    }
};

}  // namespace

FoutMelder& FoutMelding() {
    static TFoutMelder melder;
    return melder;
}

}  // namespace verwantis

// The general error report as a Qt message box, for the window's handlers and the dialogs'
// own buttons.
#pragma once

#include <QString>
#include <utility>

#include "venster/Scherm.h"

namespace verwantis {

// A message box with the text, the caption "Verwantis", an error symbol and an OK button. Puts
// back the normal cursor first: the interrupted command may have left the hourglass.
void ToonFoutMelding(const QString& tekst);

class TFoutMelder : public FoutMelder {
  public:
    void ToonFout(std::string_view tekst) override {
        ToonFoutMelding(QString::fromUtf8(tekst.data(), static_cast<qsizetype>(tekst.size())));
    }
};

// Runs a command of the Qt layer itself inside the general error report.
template <class Opdracht>
void VoerVeiligUit(Opdracht&& opdracht) noexcept {
    TFoutMelder melder;
    VoerVeiligUit(melder, std::forward<Opdracht>(opdracht));
}

}  // namespace verwantis

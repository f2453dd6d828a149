// The general error report: one place where an error that escaped a command is shown, so that
// no exception ever unwinds through the toolkit's own frames.
#pragma once

#include <QString>
#include <exception>
#include <utility>

namespace verwantis {

// A message box with the text, the caption "Verwantis", an error symbol and an OK button. Puts
// back the normal cursor first: the interrupted command may have left the hourglass.
void ToonFoutMelding(const QString& tekst);

// Runs a command; an error that leaves it ends it and is reported, and the program goes on.
// Every event handler of the program is connected through this.
template <class Opdracht>
void VoerVeiligUit(Opdracht&& opdracht) noexcept {
    try {
        std::forward<Opdracht>(opdracht)();
    } catch (const std::exception& fout) {
        ToonFoutMelding(QString::fromLocal8Bit(fout.what()));
    } catch (...) {
        ToonFoutMelding(QStringLiteral("Er is een onbekende fout opgetreden."));
    }
}

}  // namespace verwantis

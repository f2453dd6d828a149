// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks of the desktop: the file dialogs, the replace question and opening an
// address. A test puts a stand-in in its place that answers as it is told.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace verwantis {

class TBureaublad {
  public:
    virtual ~TBureaublad() = default;
    // The open dialog odlgVerwantis: the chosen file's full path, or nothing when cancelled.
    virtual std::optional<QString> KiesGedcomBestand(QWidget* ouder);
    // The save dialog sdlgVerwantis, which asks itself before an existing file is replaced.
    virtual std::optional<QString> KiesTekstBestand(QWidget* ouder);
    // The save dialog of a chart, SVG or PNG, which asks itself before an existing file is
    // replaced.
    virtual std::optional<QString> KiesAfbeeldingBestand(QWidget* ouder);
    // Asks whether the existing file `naam` may be replaced.
    virtual bool MagVervangen(QWidget* ouder, const QString& naam);
    // Hands the address to the desktop; the outcome is not looked at.
    virtual void OpenAdres(const QUrl& adres);
};

// The bytes of a name a file dialog gave. Qt's dialogs list a file whose name is no valid UTF-8
// with U+FFFD in place of each such byte, and hand that text back; where no file of the
// encoded name exists, the one file of its folder that Qt shows under that text is meant.
// When two names show alike the dialog cannot tell them apart, and the text is kept as given.
std::string GekozenBestand(const QString& gekozen);

}  // namespace verwantis

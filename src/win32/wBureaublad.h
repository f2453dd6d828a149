// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows desktop's dialogs and services the main window asks for: the common file dialogs,
// the replace question, the error box and the shell's open request. A test hands the window its
// own answers instead.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace verwantis {

class WBureaublad {
  public:
    virtual ~WBureaublad() = default;
    // The chosen file's full name as Windows gives it, or nothing when cancelled.
    virtual std::optional<std::wstring> KiesGedcomBestand(HWND eigenaar);
    // Asks itself before an existing file of the name chosen is replaced.
    virtual std::optional<std::wstring> KiesTekstBestand(HWND eigenaar);
    // The save dialog of a chart, SVG or PNG, ".svg" added to a name without an extension;
    // asks itself before an existing file is replaced.
    virtual std::optional<std::wstring> KiesAfbeeldingBestand(HWND eigenaar);
    virtual bool MagVervangen(HWND eigenaar, std::wstring_view naam);
    virtual void ToonFoutMelding(HWND eigenaar, std::wstring_view tekst);
    virtual void OpenAdres(std::wstring_view adres);
};

}  // namespace verwantis

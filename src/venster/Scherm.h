// SPDX-License-Identifier: GPL-3.0-or-later
// What a toolkit does for the window's behaviour: drawing and asking, nothing else. The Qt
// window implements it, a native window can, and the tests record it.
//
// Texts cross in UTF-8. The program's texts are bytes from files and the store, held as
// std::string everywhere, and the display rules turn them into UTF-8 once; the logic and its
// tests then compare plain strings. A toolkit converts at its own edge: Qt with
// QString::fromUtf8, Win32 with one MultiByteToWideChar(CP_UTF8) where a control's text is set.
// UTF-16 would put a second string type through the logic for the sake of one toolkit.
// File names are the exception: they cross as the bytes the core opens files by (on Windows
// the ANSI code page's), never as text, so a name that is no valid UTF-8 still opens.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "hulp/Fouten.h"
#include "schema/Schema.h"
#include "venster/Indeling.h"
#include "venster/Weergave.h"

namespace verwantis {

enum class Lijst : std::uint8_t { Personen, Verslag };

// The general error report: one place where an error that escaped a command is shown, so that
// no exception ever unwinds through the toolkit's frames.
class FoutMelder {
  public:
    virtual ~FoutMelder() = default;
    // A message box with the text, the caption "Verwantis", an error symbol and an OK button,
    // after the normal cursor is put back (the interrupted command may have left the
    // hourglass).
    virtual void ToonFout(std::string_view tekst) = 0;
};

// Runs a command; an error that leaves it ends it and is reported, and the program goes on.
template <class Opdracht>
void VoerVeiligUit(FoutMelder& melder, Opdracht&& opdracht) noexcept {
    try {
        std::forward<Opdracht>(opdracht)();
    } catch (const GeheugenTekort& fout) {
        melder.ToonFout(fout.what());
    } catch (const std::bad_alloc&) {
        // Not "std::bad_alloc": the user hears what happened, in the program's language.
        melder.ToonFout(GeheugenTekortTekst);
    } catch (const std::exception& fout) {
        melder.ToonFout(WeergaveUtf8(fout.what()));
    } catch (...) {
        melder.ToonFout("Er is een onbekende fout opgetreden.");
    }
}

class HoofdvensterScherm : public FoutMelder {
  public:
    // The caption (Besturing::Venster) or a field's text. A field shows
    // its text from the first character, as a classic edit box does.
    virtual void ZetTekst(Besturing besturing, std::string_view tekst) = 0;
    // The status bar's two panels: 0 the messages, 1 the time.
    virtual void ZetStatusTekst(int paneel, std::string_view tekst) = 0;
    virtual void ZetPaneelBreedtes(int bericht, int tijd) = 0;
    virtual int StatusBalkBreedte() const = 0;
    // The list now has `aantal` rows; the toolkit reads their texts back from the window's
    // lists when it paints them.
    virtual void ToonLijst(Lijst lijst, std::size_t aantal) = 0;
    // The selected row of a list, if any.
    virtual std::optional<std::size_t> GekozenRij(Lijst lijst) const = 0;
    virtual void ZetFocus(Besturing besturing) = 0;
    // The hourglass over the whole program while the reader or the search works.
    virtual void ZetZandloper(bool aan) = 0;
    // Paints the control (the window, or only the status bar) at once, before returning.
    virtual void Herteken(Besturing besturing) = 0;
    // The open dialog: the chosen file, or nothing when cancelled.
    virtual std::optional<std::string> KiesGedcomBestand() = 0;
    // The save dialog, which asks itself before an existing file is replaced.
    virtual std::optional<std::string> KiesTekstBestand() = 0;
    // Asks whether the existing file (its name as shown) may be replaced.
    virtual bool MagVervangen(std::string_view naam) = 0;
    // Hands the address to the desktop; the outcome is not looked at.
    virtual void OpenAdres(std::string_view adres) = 0;
    // The dialogs, shown modally; they return when closed. The main window then becomes the
    // active window again.
    virtual void ToonHelp() = 0;
    virtual void ToonInfo() = 0;
    // The chart of the report's relation in a window of its own, which saves it as an image
    // (never over `gedcom`, the file being read).
    virtual void ToonSchema(const SchemaInvoer& invoer, const std::string& gedcom) = 0;
    virtual void Activeer() = 0;
    virtual void Sluit() = 0;
    // Runs `taak` on the window's thread once the window handles its events again; called
    // from the search's own thread when it ends. A task for a window that has gone is dropped.
    virtual void NaarVenster(std::function<void()> taak) = 0;
};

}  // namespace verwantis

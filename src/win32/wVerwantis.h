// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in Win32: its controls built from the window's tables, each event handed to
// the window's behaviour (venster/Hoofdvenster), and the drawing and asking it needs done.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "venster/Gegevens.h"
#include "venster/Hoofdvenster.h"
#include "wBureaublad.h"
#include "wDialogen.h"
#include "wStijl.h"

namespace verwantis {

inline constexpr const wchar_t* HoofdvensterKlasse = L"TfrmVerwantis";
// Every control of the main window has the number of its name in the tables, plus this.
inline constexpr int BesturingBasisId = 100;
inline int BesturingId(Besturing b) {
    return BesturingBasisId + static_cast<int>(b);
}

class TfrmVerwantis {
    class TScherm;
    // First, so that the fields below that stand for the behaviour's own can be bound to it.
    std::unique_ptr<TScherm> scherm_;
    Hoofdvenster logica_;

  public:
    // Creates the window, hidden, with its controls; the creation handler runs. The window
    // works on the tables it is handed; the desktop program hands it its own.
    explicit TfrmVerwantis(VensterGegevens& gegevens = ProcesGegevens());
    ~TfrmVerwantis();
    TfrmVerwantis(const TfrmVerwantis&) = delete;
    TfrmVerwantis& operator=(const TfrmVerwantis&) = delete;

    HWND Handvat() const { return hwnd_; }
    HWND Besturingselement(Besturing b) const { return besturingen_[static_cast<std::size_t>(b)]; }
    Hoofdvenster& Logica() { return logica_; }
    // The program's arguments after its name, as bytes; the first may name a GEDCOM file.
    std::vector<std::string>& Argumenten;
    // The dialogs, questions and the shell; a test hands in its own answers.
    void ZetBureaublad(std::unique_ptr<WBureaublad> bureaublad) {
        bureaublad_ = std::move(bureaublad);
    }
    // Called with the Help or Info dialog or the chart window once it is on screen.
    NaTonen DialoogGetoond;
    // Whether closing the window ends the program's message loop; a test keeps its own.
    bool SluitProgramma = true;

    // Shows the window and runs its first activation.
    void Toon(int hoe = SW_SHOWNORMAL);
    // Handles one message of the program's loop: the function keys, Tab, Return or Enter on a
    // button. False when it is for TranslateMessage and DispatchMessage.
    bool VerwerkBericht(MSG& bericht);
    // The person list panel's height (design pixels), as the splitter left it.
    int PersoonLijstHoogte() const { return hoogteBoven_; }
    const Schaal& HuidigeSchaal() const { return schaal_; }
    HMENU Menu() const { return menu_; }
    // Every place of the main window as it is now, in design pixels of its client area.
    HoofdvensterSchikking Schikking() const;

  private:
    static LRESULT CALLBACK VensterProc(HWND hwnd, UINT bericht, WPARAM w, LPARAM l);
    LRESULT Verwerk(UINT bericht, WPARAM w, LPARAM l);
    void MaakBesturing();
    void MaakLettertypen();
    void SchikBesturing();
    Grootte ClientGrootte() const;
    RECT SplitterVlak() const;
    void TekenSleepLijn(int y);
    void ZetLijstAantal(Lijst lijst, std::size_t aantal);
    LRESULT LijstMelding(NMHDR& melding);
    void Opdracht(int id);
    void Sleep(HDROP sleep);

    VensterGegevens& g_;
    std::unique_ptr<WBureaublad> bureaublad_;
    HWND hwnd_ = nullptr;
    std::array<HWND, static_cast<std::size_t>(Besturing::sbrVerwantis) + 1> besturingen_{};
    HMENU menu_ = nullptr;
    HACCEL toetsen_ = nullptr;
    // The control that had the focus when another window became active (a dialog, a message
    // box, another program); it gets the focus back when this window is active again.
    HWND focus_ = nullptr;
    HFONT lettertype_ = nullptr;
    HFONT vetLettertype_ = nullptr;
    Schaal schaal_;
    int hoogteBoven_ = OntwerpPersoonLijstHoogte;
    bool zandloper_ = false;
    // The splitter while it is dragged: where it started (screen pixels of the client area),
    // and the hatched line last drawn.
    bool slepen_ = false;
    int sleepBegin_ = 0;
    int sleepLijn_ = -1;
    int statusBreedte_ = -1;
    std::wstring lijstTekst_;  // the row text handed to a list while it paints
};

}  // namespace verwantis

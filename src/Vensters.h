// The whole contract between the core and the window: what the reader, the search and saving
// ask of the screen. The window implements it; tests and the command-line tool record or drop
// the calls. Nothing here knows the toolkit.
#pragma once

#include <string>
#include <string_view>

namespace verwantis {

// The two panels of the status bar. The window paints every text at once; tests and the
// command-line tool record or drop them. An empty text puts back the panel's default text.
class StatusBalk {
  public:
    virtual ~StatusBalk() = default;
    virtual void ToonBericht(std::string_view tekst) = 0;
    virtual void ToonTijd(std::string_view tekst) = 0;
};

// What the reader and the search both do to the window while they work.
class WerkVenster : public StatusBalk {
  public:
    virtual void LeegVerslagLijst() = 0;
    // The hourglass cursor on or off.
    virtual void ZetZandloper(bool aan) = 0;
};

// The window as the reader sees it. The calls come in exactly this order:
//   start: ToonBericht(""), ToonTijd(""), LeegPersoonLijst(), ZetSorteren(false),
//          LeegVerslagLijst(), LeegVelden(), ZetAnselNamen(false), ZetBestandsNaam(name),
//          ZetTitel(caption), Herteken(), [file opened], ZetZandloper(true)
//   pass:  ZetAnselNamen(true) when the header declares "1 CHAR ANSEL",
//          VoegPersoonRegelToe(entry) and ToonBericht(progress) per NAME line,
//          ToonBericht(progress) per family record
//   end:   ZetZandloper(false), ZetSorteren(true), ToonTijd(time), Herteken(), FocusOpOpenen()
// When the file cannot be opened the start calls up to Herteken() are made and no more.
class GedcomVenster : public WerkVenster {
  public:
    virtual void LeegPersoonLijst() = 0;
    // Off while entries are added; switching it on sorts the entries once, now.
    virtual void ZetSorteren(bool aan) = 0;
    // Empties the file name field and the two person fields.
    virtual void LeegVelden() = 0;
    virtual void ZetBestandsNaam(std::string_view naam) = 0;
    virtual void ZetTitel(std::string_view titel) = 0;
    // Repaints the window at once.
    virtual void Herteken() = 0;
    virtual void VoegPersoonRegelToe(std::string regel) = 0;
    virtual void FocusOpOpenen() = 0;
    // Whether the names of this file are ANSEL, for showing them; the bytes stay as read.
    virtual void ZetAnselNamen(bool) {}
};

// The window as the "Uitvoeren" command sees it.
class UitvoerenVenster : public WerkVenster {
  public:
    virtual void VoegVerslagRegelToe(std::string regel) = 0;
};

}  // namespace verwantis

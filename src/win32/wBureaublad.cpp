// SPDX-License-Identifier: GPL-3.0-or-later
// The common dialogs, message boxes and the shell, as the main window uses them.
#include "wBureaublad.h"

#include <commdlg.h>
#include <shellapi.h>

#include <vector>

#include "venster/Dialogen.h"
#include "wStijl.h"

namespace verwantis {

namespace {

// Long paths included: the dialog fills at most this many characters.
constexpr DWORD NaamRuimte = 32768;

std::optional<std::wstring> KiesBestand(HWND eigenaar, const wchar_t* titel, const wchar_t* filter,
                                        DWORD opties, bool opslaan,
                                        const wchar_t* extensie = nullptr) {
    // The zeros matter: the dialog reads this buffer first as the name to propose, and an empty
    // one proposes nothing.
    std::vector<wchar_t> naam(NaamRuimte, L'\0');
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = eigenaar;
    // Pairs of description and pattern, each ended by a NUL. The list ends at a double NUL, the
    // second being the literal's own terminator.
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = naam.data();
    ofn.nMaxFile = NaamRuimte;
    ofn.lpstrTitle = titel;
    // With null here the dialog adds no extension to a typed name.
    ofn.lpstrDefExt = extensie;
    ofn.Flags = OFN_EXPLORER | opties;
    const BOOL gekozen = opslaan ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    // The result is also zero when the dialog itself fails, so the caller sees that as a cancel.
    if (!gekozen) {
        return std::nullopt;
    }
    // Copies up to the first NUL, leaving the rest of the large buffer behind.
    return std::wstring(naam.data());
}

}  // namespace

std::optional<std::wstring> WBureaublad::KiesGedcomBestand(HWND eigenaar) {
    // Only the two checks; every other option is off, as the read-only box that shows.
    return KiesBestand(eigenaar, Breed(OpenenTitel).c_str(), L"GedCombestanden (*.ged)\0*.ged\0",
                       OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, false);
}

std::optional<std::wstring> WBureaublad::KiesTekstBestand(HWND eigenaar) {
    // The widened title is a temporary that lives until the full expression ends, so its pointer
    // holds while the modal dialog is open.
    return KiesBestand(eigenaar, Breed(OpslaanTitel).c_str(), L"GedCombestanden (*.txt)\0*.txt\0",
                       OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, true);
}

std::optional<std::wstring> WBureaublad::KiesAfbeeldingBestand(HWND eigenaar) {
    return KiesBestand(eigenaar, L"Opslaan als afbeelding",
                       L"SVG-afbeelding (*.svg)\0*.svg\0PNG-afbeelding (*.png)\0*.png\0",
                       OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, true, L"svg");
}

bool WBureaublad::MagVervangen(HWND eigenaar, std::wstring_view naam) {
    const std::wstring vraag = std::wstring(naam) + Breed(VervangVraagNaNaam);
    // "No" is the default button, so a hasty Enter keeps the file. Any result but IDYES, a failed
    // box included, counts as no.
    return MessageBoxW(eigenaar, vraag.c_str(), Breed(OpslaanTitel).c_str(),
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void WBureaublad::ToonFoutMelding(HWND eigenaar, std::wstring_view tekst) {
    // A string_view need not end in a NUL, which the Windows call requires, hence the copy.
    const std::wstring t(tekst);
    MessageBoxW(eigenaar, t.c_str(), L"Verwantis", MB_OK | MB_ICONERROR);
}

void WBureaublad::OpenAdres(std::wstring_view adres) {
    // Copied for its terminating NUL, as in ToonFoutMelding.
    const std::wstring a(adres);
    ShellExecuteW(GetDesktopWindow(), L"Open", a.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The Help and Info dialogs, their modal loop, and the panel class.
#include "wDialogen.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "venster/Dialogen.h"
#include "wStijl.h"

namespace verwantis {

int AnimatiePauze = MerkAnimatie::PauzeMs;

namespace {

constexpr const wchar_t* PaneelKlasse = L"TPaneel";
constexpr const wchar_t* HelpKlasse = L"TfrmHelp";
constexpr const wchar_t* InfoKlasse = L"TfrmksInfoTool";
constexpr UINT KlaarBericht = WM_APP + 1;  // the dialog is on screen: run its activation
constexpr int SluitenId = 1001;

HINSTANCE Instantie() {
    return GetModuleHandleW(nullptr);
}

LRESULT CALLBACK PaneelProc(HWND paneel, UINT bericht, WPARAM w, LPARAM l) {
    switch (bericht) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(paneel, &ps);
            RECT r;
            GetClientRect(paneel, &r);
            const auto rand = static_cast<PaneelRand>(GetWindowLongPtrW(paneel, GWLP_USERDATA));
            if (rand == PaneelRand::Verhoogd) {
                DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
            } else if (rand == PaneelRand::VerlaagdVerhoogd) {
                DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
            }
            EndPaint(paneel, &ps);
            return 0;
        }
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CONTEXTMENU:
            return SendMessageW(GetParent(paneel), bericht, w, l);
        default:
            return DefWindowProcW(paneel, bericht, w, l);
    }
}

HWND MaakBesturing(HWND ouder, const wchar_t* klasse, const wchar_t* tekst, DWORD stijl, int id = 0,
                   DWORD exStijl = 0) {
    return CreateWindowExW(exStijl, klasse, tekst, WS_CHILD | WS_VISIBLE | stijl, 0, 0, 0, 0, ouder,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instantie(), nullptr);
}

// A top-level dialog window of this client size, centred on the work area of the main
// window's screen.
HWND MaakDialoog(HWND hoofd, const wchar_t* klasse, const wchar_t* titel, DWORD stijl,
                 DWORD exStijl, const Schaal& schaal, Grootte client) {
    RECT r{0, 0, schaal.Scherm(client.Breedte), schaal.Scherm(client.Hoogte)};
    AdjustWindowRectExForDpi(&r, stijl, FALSE, exStijl, schaal.Dpi());
    MONITORINFO scherm{};
    scherm.cbSize = sizeof scherm;
    GetMonitorInfoW(MonitorFromWindow(hoofd, MONITOR_DEFAULTTOPRIMARY), &scherm);
    const RECT& vrij = scherm.rcWork;
    const int breedte = r.right - r.left;
    const int hoogte = r.bottom - r.top;
    const int links = vrij.left + (vrij.right - vrij.left - breedte) / 2;
    const int boven = vrij.top + (vrij.bottom - vrij.top - hoogte) / 2;
    return CreateWindowExW(exStijl, klasse, titel, stijl, links, boven, breedte, hoogte, nullptr,
                           nullptr, Instantie(), nullptr);
}

// The dialog's own state, kept in its window.
struct DialoogStaat {
    Schaal schaal;
    std::map<std::wstring, HWND> besturingen;
    std::vector<HFONT> lettertypen;  // every font the dialog made, freed with it
    HFONT merk = nullptr;
    COLORREF merkKleur = GetSysColor(COLOR_WINDOWTEXT);
    const NaTonen* naTonen = nullptr;

    HFONT Lettertype(int pixels, bool vet) {
        lettertypen.push_back(MaakLettertype(schaal, VensterLettertypeNaam, pixels, vet));
        return lettertypen.back();
    }
    ~DialoogStaat() {
        for (HFONT f : lettertypen) {
            DeleteObject(f);
        }
        if (merk != nullptr) {
            DeleteObject(merk);
        }
    }
};

DialoogStaat* StaatVan(HWND dialoog) {
    return reinterpret_cast<DialoogStaat*>(GetWindowLongPtrW(dialoog, GWLP_USERDATA));
}

void ZetLettertype(HWND besturing, HFONT lettertype) {
    SendMessageW(besturing, WM_SETFONT, reinterpret_cast<WPARAM>(lettertype), FALSE);
}

void ToonModaal(HWND dialoog, HWND hoofd, const NaTonen& naTonen) {
    if (dialoog == nullptr) {
        return;
    }
    StaatVan(dialoog)->naTonen = &naTonen;
    const bool hoofdAan = hoofd != nullptr && IsWindowEnabled(hoofd);
    if (hoofdAan) {
        EnableWindow(hoofd, FALSE);
    }
    ShowWindow(dialoog, SW_SHOW);
    UpdateWindow(dialoog);
    PostMessageW(dialoog, KlaarBericht, 0, 0);
    MSG m;
    while (IsWindow(dialoog)) {
        const BOOL r = GetMessageW(&m, nullptr, 0, 0);
        if (r <= 0) {
            if (r == 0) {
                PostQuitMessage(static_cast<int>(m.wParam));  // for the main loop to see
            }
            DestroyWindow(dialoog);
            break;
        }
        if (!VerwerkDialoogToets(dialoog, m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    if (hoofdAan) {
        EnableWindow(hoofd, TRUE);
    }
}

LRESULT DialoogStandaard(HWND dialoog, UINT bericht, WPARAM w, LPARAM l) {
    DialoogStaat* staat = StaatVan(dialoog);
    switch (bericht) {
        case WM_COMMAND:
            // "Sluiten", and Escape, which the dialog keys turn into IDCANCEL, as in every
            // dialog (the Info dialog has no close box, but the key still closes it).
            if ((LOWORD(w) == SluitenId && HIWORD(w) == BN_CLICKED) || LOWORD(w) == IDCANCEL) {
                DestroyWindow(dialoog);
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(w);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            const auto label = reinterpret_cast<HWND>(l);
            const bool isMerk = staat != nullptr && staat->besturingen.count(L"lblSoftware") &&
                                staat->besturingen[L"lblSoftware"] == label;
            SetTextColor(dc, isMerk ? staat->merkKleur : GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_NCDESTROY:
            delete staat;
            SetWindowLongPtrW(dialoog, GWLP_USERDATA, 0);
            break;
        default:
            break;
    }
    return DefWindowProcW(dialoog, bericht, w, l);
}

// Help ---------------------------------------------------------------------------------------

void MaakHelp(HWND dialoog, DialoogStaat& s) {
    const Schaal& schaal = s.schaal;
    HWND kop = MaakBesturing(dialoog, L"STATIC", Breed(HelpKop).c_str(), SS_LEFT | SS_NOPREFIX);
    HFONT vet = s.Lettertype(11, true);
    HFONT gewoon = s.Lettertype(11, false);
    ZetLettertype(kop, vet);
    {
        // A label sizes itself to its caption.
        HDC dc = GetDC(kop);
        const HGDIOBJ oud = SelectObject(dc, vet);
        SIZE maat{};
        const std::wstring t = Breed(HelpKop);
        GetTextExtentPoint32W(dc, t.c_str(), static_cast<int>(t.size()), &maat);
        SelectObject(dc, oud);
        ReleaseDC(kop, dc);
        MoveWindow(kop, schaal.Scherm(HelpKopPlaats.Links), schaal.Scherm(HelpKopPlaats.Boven),
                   maat.cx, maat.cy, FALSE);
    }
    std::wstring tekst;
    for (const char* regel : HelpRegels()) {
        if (!tekst.empty()) {
            tekst += L"\r\n";
        }
        tekst += Breed(regel);
    }
    HWND memo = MaakBesturing(dialoog, L"EDIT", tekst.c_str(),
                              ES_MULTILINE | ES_READONLY | WS_DISABLED, 0, WS_EX_CLIENTEDGE);
    ZetLettertype(memo, gewoon);
    LaatLeesbaarTekenen(memo, true);
    // The box was made for "MS Sans Serif"; a wider stand-in widens the box and the dialog by
    // what the widest line needs, so no line wraps out of view.
    int breedste = 0;
    {
        HDC dc = GetDC(memo);
        const HGDIOBJ oud = SelectObject(dc, gewoon);
        for (const char* regel : HelpRegels()) {
            const std::wstring r = Breed(regel);
            SIZE maat{};
            GetTextExtentPoint32W(dc, r.c_str(), static_cast<int>(r.size()), &maat);
            breedste = std::max(breedste, static_cast<int>(maat.cx));
        }
        SelectObject(dc, oud);
        ReleaseDC(memo, dc);
    }
    // One pixel more than the text's margin, as the text is painted one pixel inside it.
    const int extra = HelpExtraBreedte(schaal.Ontwerp(breedste), 3, 2);
    Rechthoek memoPlaats = HelpTekstPlaats;
    memoPlaats.Breedte += extra;
    Plaats(memo, schaal, memoPlaats);
    HWND sluiten =
        MaakBesturing(dialoog, L"BUTTON", L"Sluiten", BS_PUSHBUTTON | WS_TABSTOP, SluitenId);
    ZetLettertype(sluiten, vet);
    Rechthoek sluitenPlaats = HelpSluitenPlaats;
    sluitenPlaats.Links += extra;
    Plaats(sluiten, schaal, sluitenPlaats);
    s.besturingen = {{L"lblHelp", kop}, {L"mmHelp", memo}, {L"bbtnSluiten", sluiten}};
    ZetNaam(kop, "lblHelp");
    ZetNaam(memo, "mmHelp");
    ZetNaam(sluiten, "bbtnSluiten");
    if (extra > 0) {
        RECT buiten{0, 0, schaal.Scherm(HelpGrootte.Breedte + extra),
                    schaal.Scherm(HelpGrootte.Hoogte)};
        AdjustWindowRectExForDpi(&buiten, static_cast<DWORD>(GetWindowLongPtrW(dialoog, GWL_STYLE)),
                                 FALSE, static_cast<DWORD>(GetWindowLongPtrW(dialoog, GWL_EXSTYLE)),
                                 schaal.Dpi());
        RECT nu;
        GetWindowRect(dialoog, &nu);
        const int breedte = buiten.right - buiten.left;
        MoveWindow(dialoog, nu.left - (breedte - (nu.right - nu.left)) / 2, nu.top, breedte,
                   nu.bottom - nu.top, FALSE);
    }
}

LRESULT CALLBACK HelpProc(HWND dialoog, UINT bericht, WPARAM w, LPARAM l) {
    if (bericht == KlaarBericht) {
        DialoogStaat* s = StaatVan(dialoog);
        SetFocus(s->besturingen[L"bbtnSluiten"]);
        if (s->naTonen != nullptr && *s->naTonen) {
            (*s->naTonen)(dialoog);
        }
        return 0;
    }
    return DialoogStandaard(dialoog, bericht, w, l);
}

// Info ---------------------------------------------------------------------------------------

void MaakInfo(HWND dialoog, DialoogStaat& s) {
    const Schaal& schaal = s.schaal;
    HWND info = MaakPaneel(dialoog, L"pnlInfo", PaneelRand::Geen);
    Plaats(info, schaal, {0, 0, InfoGrootte.Breedte, InfoGrootte.Hoogte});
    s.besturingen[L"pnlInfo"] = info;
    std::map<InfoPaneel, HWND> panelen;
    for (const InfoPaneelOntwerp& ontwerp : InfoPanelen()) {
        HWND paneel = MaakPaneel(info, Breed(ontwerp.Naam).c_str(), PaneelRand::VerlaagdVerhoogd);
        Plaats(paneel, schaal, ontwerp.Plaats);
        panelen[ontwerp.Paneel] = paneel;
        s.besturingen[Breed(ontwerp.Naam)] = paneel;
        ZetNaam(paneel, ontwerp.Naam);
    }
    for (const InfoLabel& label : InfoLabels()) {
        HWND l = MaakBesturing(panelen[label.Paneel], L"STATIC", Breed(label.Tekst).c_str(),
                               SS_CENTER | SS_NOPREFIX);
        ZetLettertype(l, s.Lettertype(label.LetterHoogte, label.Vet));
        Plaats(l, schaal, label.Plaats);
        s.besturingen[Breed(label.Naam)] = l;
        ZetNaam(l, label.Naam);
    }
    HWND merk = MaakBesturing(panelen[InfoPaneel::CopyRight], L"STATIC", L"Kestrova",
                              SS_CENTER | SS_NOPREFIX);
    s.merk = MaakLettertype(schaal, L"Garamond", MerkOntwerpLetterHoogte, false, true);
    ZetLettertype(merk, s.merk);
    Plaats(merk, schaal, MerkOntwerpPlaats);
    s.besturingen[L"lblSoftware"] = merk;
    ZetNaam(merk, "lblSoftware");
    HWND sluiten =
        MaakBesturing(info, L"BUTTON", L"Sluiten", BS_PUSHBUTTON | WS_TABSTOP, SluitenId);
    ZetLettertype(sluiten, s.Lettertype(11, true));
    Plaats(sluiten, schaal, InfoSluitenPlaats);
    s.besturingen[L"bbtnSluiten"] = sluiten;
    ZetNaam(sluiten, "bbtnSluiten");
    ZetNaam(info, "pnlInfo");
}

// Reads the records afresh and lets the brand slide up into view.
void InfoActiveer(HWND dialoog, DialoogStaat& s) {
    const auto teksten = LeesInfoTeksten();
    for (std::size_t i = 0; i < teksten.size(); ++i) {
        SetWindowTextW(s.besturingen[Breed(InfoTekstLabels[i])], Breed(teksten[i]).c_str());
    }
    using A = MerkAnimatie;
    HWND merk = s.besturingen[L"lblSoftware"];
    Plaats(merk, s.schaal, A::Begin);
    if (s.merk != nullptr) {
        DeleteObject(s.merk);
    }
    // Points, not pixels: 21 points at this DPI.
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(A::Punten, static_cast<int>(s.schaal.Dpi()), 72);
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = TRUE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(lf.lfFaceName, Breed(A::Lettertype).c_str(), LF_FACESIZE);
    s.merk = CreateFontIndirectW(&lf);
    ZetLettertype(merk, s.merk);
    s.merkKleur = RGB(A::Onderweg.Rood, A::Onderweg.Groen, A::Onderweg.Blauw);
    for (int stap = 1; stap <= A::Stappen; ++stap) {
        Plaats(merk, s.schaal, A::Na(stap));
        RedrawWindow(dialoog, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Sleep(static_cast<DWORD>(AnimatiePauze));
    }
    s.merkKleur = RGB(A::Aangekomen.Rood, A::Aangekomen.Groen, A::Aangekomen.Blauw);
    RedrawWindow(merk, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LRESULT CALLBACK InfoProc(HWND dialoog, UINT bericht, WPARAM w, LPARAM l) {
    if (bericht == KlaarBericht) {
        DialoogStaat* s = StaatVan(dialoog);
        SetFocus(s->besturingen[L"bbtnSluiten"]);
        InfoActiveer(dialoog, *s);
        if (s->naTonen != nullptr && *s->naTonen) {
            (*s->naTonen)(dialoog);
        }
        return 0;
    }
    return DialoogStandaard(dialoog, bericht, w, l);
}

template <class Bouw>
HWND MaakDialoogMet(HWND hoofd, const wchar_t* klasse, const wchar_t* titel, DWORD stijl,
                    DWORD exStijl, Grootte grootte, UINT lettertypeHoogte, Bouw bouw) {
    auto* staat = new DialoogStaat;
    staat->schaal = Schaal(hoofd != nullptr ? DpiVan(hoofd) : GetDpiForSystem());
    HWND dialoog = MaakDialoog(hoofd, klasse, titel, stijl, exStijl, staat->schaal, grootte);
    if (dialoog == nullptr) {
        delete staat;
        return nullptr;
    }
    SetWindowLongPtrW(dialoog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(staat));
    ZetLettertype(dialoog, staat->Lettertype(static_cast<int>(lettertypeHoogte), false));
    bouw(dialoog, *staat);
    return dialoog;
}

}  // namespace

HWND MaakPaneel(HWND ouder, const wchar_t* naam, PaneelRand rand) {
    HWND paneel = CreateWindowExW(WS_EX_CONTROLPARENT, PaneelKlasse, naam,
                                  WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, ouder,
                                  nullptr, Instantie(), nullptr);
    SetWindowLongPtrW(paneel, GWLP_USERDATA, static_cast<LONG_PTR>(rand));
    return paneel;
}

void ToonHelpDialoog(HWND hoofd, const NaTonen& naTonen) {
    HWND dialoog =
        MaakDialoogMet(hoofd, HelpKlasse, Breed(HelpTitel).c_str(),
                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                       WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, HelpGrootte, 11, MaakHelp);
    ToonModaal(dialoog, hoofd, naTonen);
}

void ToonInfoDialoog(HWND hoofd, const NaTonen& naTonen) {
    // A single fixed border and a title bar without any box: only "Sluiten" closes it.
    HWND dialoog = MaakDialoogMet(hoofd, InfoKlasse, Breed(InfoTitel).c_str(),
                                  WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                                  InfoGrootte, 13, MaakInfo);
    ToonModaal(dialoog, hoofd, naTonen);
}

void RegistreerVensterKlassen(HINSTANCE instantie) {
    static const bool klaar = [instantie] {
        WNDCLASSEXW k{};
        k.cbSize = sizeof k;
        k.hInstance = instantie;
        k.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        k.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        k.lpfnWndProc = PaneelProc;
        k.lpszClassName = PaneelKlasse;
        RegisterClassExW(&k);
        k.hIcon = LoadIconW(instantie, MAKEINTRESOURCEW(1));
        k.lpfnWndProc = HelpProc;
        k.lpszClassName = HelpKlasse;
        RegisterClassExW(&k);
        k.lpfnWndProc = InfoProc;
        k.lpszClassName = InfoKlasse;
        RegisterClassExW(&k);
        return true;
    }();
    (void)klaar;
}

}  // namespace verwantis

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

// Read each time the Info dialog is activated, so a changed value takes effect at the next
// activation.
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

// Draws the panel's edge and passes its children's messages up. Controls notify their direct
// parent, so without this a click on "Sluiten" in the Info dialog would end at pnlInfo and not
// reach DialoogStandaard.
LRESULT CALLBACK PaneelProc(HWND paneel, UINT bericht, WPARAM w, LPARAM l) {
    switch (bericht) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(paneel, &ps);
            RECT r;
            GetClientRect(paneel, &r);
            // MaakPaneel puts the edge style in the window's user data.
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
            // Sent, not posted, because the answer counts: for the colour messages it is the brush
            // the control paints with. Nested panels repeat the step until the dialog is reached.
            return SendMessageW(GetParent(paneel), bericht, w, l);
        default:
            return DefWindowProcW(paneel, bericht, w, l);
    }
}

// A top-level dialog window of this client size, centred on the work area of the main
// window's screen.
HWND MaakDialoog(HWND hoofd, const wchar_t* klasse, const wchar_t* titel, DWORD stijl,
                 DWORD exStijl, const Schaal& schaal, Grootte client) {
    RECT r{0, 0, schaal.Scherm(client.Breedte), schaal.Scherm(client.Hoogte)};
    // Grows the client rectangle by the frame and caption. Its left and top become negative, so
    // the outer size must be taken as a difference.
    AdjustWindowRectExForDpi(&r, stijl, FALSE, exStijl, schaal.Dpi());
    MONITORINFO scherm{};
    scherm.cbSize = sizeof scherm;
    GetMonitorInfoW(MonitorFromWindow(hoofd, MONITOR_DEFAULTTOPRIMARY), &scherm);
    const RECT& vrij = scherm.rcWork;
    const int breedte = r.right - r.left;
    const int hoogte = r.bottom - r.top;
    // The work area's own left edge is added because a second screen need not start at 0. On a
    // work area from 0 to 1920, a window 400 wide starts at 760.
    const int links = vrij.left + (vrij.right - vrij.left - breedte) / 2;
    const int boven = vrij.top + (vrij.bottom - vrij.top - hoogte) / 2;
    // The styles passed in leave out WS_VISIBLE, so the window stays hidden while its controls are
    // built, until ToonModaal shows it. It has no owner; disabling the main window is what makes
    // it modal.
    return CreateWindowExW(exStijl, klasse, titel, stijl, links, boven, breedte, hoogte, nullptr,
                           nullptr, Instantie(), nullptr);
}

// The dialog's own state, kept in its window.
struct DialoogStaat {
    Schaal schaal;
    std::map<std::wstring, HWND> besturingen;
    std::vector<HFONT> lettertypen;  // every font the dialog made, freed with it
    // Not in `lettertypen`, because ZetMerkLettertype deletes and replaces this font; listed there
    // as well it would be deleted twice.
    HFONT merk = nullptr;
    COLORREF merkKleur = GetSysColor(COLOR_WINDOWTEXT);
    // Points at the caller's function and does not own it. ToonModaal sets it and keeps running
    // while the dialog exists, so the reference it was given outlives the use.
    const NaTonen* naTonen = nullptr;

    // The state keeps ownership of the font returned, so callers must not delete it.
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

// Null for messages that arrive while CreateWindowExW is still running, as MaakDialoogMet stores
// the pointer afterwards, and null again once WM_NCDESTROY has cleared it.
DialoogStaat* StaatVan(HWND dialoog) {
    return reinterpret_cast<DialoogStaat*>(GetWindowLongPtrW(dialoog, GWLP_USERDATA));
}

void ZetLettertype(HWND besturing, HFONT lettertype) {
    SendMessageW(besturing, WM_SETFONT, reinterpret_cast<WPARAM>(lettertype), FALSE);
}

// Shows a dialog built by MaakDialoogMet and runs a message loop of its own until that window is
// gone. The state must already be attached, as it is used without a check.
void ToonModaal(HWND dialoog, HWND hoofd, const NaTonen& naTonen) {
    if (dialoog == nullptr) {
        return;
    }
    StaatVan(dialoog)->naTonen = &naTonen;
    // Remembers whether the main window was enabled, so that one already disabled by someone else
    // is not switched on at the end.
    const bool hoofdAan = hoofd != nullptr && IsWindowEnabled(hoofd);
    if (hoofdAan) {
        EnableWindow(hoofd, FALSE);
    }
    ShowWindow(dialoog, SW_SHOW);
    UpdateWindow(dialoog);
    // Posted, so the activation runs from the loop below, after UpdateWindow has painted the
    // dialog. The Info animation would otherwise start on a window not yet drawn.
    PostMessageW(dialoog, KlaarBericht, 0, 0);
    MSG m;
    while (IsWindow(dialoog)) {
        // No window filter: messages for the thread's other windows are handled here too, so the
        // disabled main window still repaints.
        const BOOL r = GetMessageW(&m, nullptr, 0, 0);
        if (r <= 0) {
            // Zero means WM_QUIT, which this loop has now taken from the queue. It is posted again
            // with the same exit code, or the main loop would go on waiting. A negative result is
            // an error and just closes the dialog.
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

// The handling both dialogs share. HelpProc and InfoProc pass on everything but KlaarBericht.
LRESULT DialoogStandaard(HWND dialoog, UINT bericht, WPARAM w, LPARAM l) {
    DialoogStaat* staat = StaatVan(dialoog);
    switch (bericht) {
        case WM_COMMAND:
            // "Sluiten", and Escape, which the dialog keys turn into IDCANCEL, as in every
            // dialog (the Info dialog has no close box, but the key still closes it).
            if ((LOWORD(w) == SluitenId && HIWORD(w) == BN_CLICKED) || LOWORD(w) == IDCANCEL) {
                // WM_NCDESTROY is handled inside this call and deletes the state, so `staat` must
                // not be used after it.
                DestroyWindow(dialoog);
                return 0;
            }
            break;
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(w);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            const auto label = reinterpret_cast<HWND>(l);
            // Looks the label up with count first, since operator[] would add an empty entry in
            // the Help dialog, which has no lblSoftware. The state can still be null here.
            const bool isMerk = staat != nullptr && staat->besturingen.count(L"lblSoftware") &&
                                staat->besturingen[L"lblSoftware"] == label;
            SetTextColor(dc, isMerk ? staat->merkKleur : GetSysColor(COLOR_WINDOWTEXT));
            // A system brush, which belongs to Windows and must not be deleted. It matches the
            // background colour set above, so no box shows behind the letters.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_NCDESTROY:
            // This is the window's last message and its child controls are already gone, so no
            // control still uses the fonts the state frees. Without a state the delete does
            // nothing.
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
    HFONT vet = s.Lettertype(11, true);
    HFONT gewoon = s.Lettertype(11, false);
    HWND kop = MaakBesturingselement(dialoog, {.Tekst = Breed(HelpKop),
                                               .Stijl = SS_LEFT | SS_NOPREFIX,
                                               .Naam = "lblHelp",
                                               .Lettertype = vet});
    {
        // A label sizes itself to its caption.
        HDC dc = GetDC(kop);
        // Text is measured in the font selected into the device context, so the label's own font
        // goes in first. The old one is put back before the context is released.
        const HGDIOBJ oud = SelectObject(dc, vet);
        SIZE maat{};
        const std::wstring t = Breed(HelpKop);
        GetTextExtentPoint32W(dc, t.c_str(), static_cast<int>(t.size()), &maat);
        SelectObject(dc, oud);
        ReleaseDC(kop, dc);
        // The position is in design units and is scaled; the size was measured in screen pixels
        // and must not be scaled again.
        MoveWindow(kop, schaal.Scherm(HelpKopPlaats.Links), schaal.Scherm(HelpKopPlaats.Boven),
                   maat.cx, maat.cy, FALSE);
    }
    std::wstring tekst;
    for (const char* regel : HelpRegels()) {
        // The break goes between lines, not after the last one, which would leave an empty line at
        // the end. An edit control needs both characters.
        if (!tekst.empty()) {
            tekst += L"\r\n";
        }
        tekst += Breed(regel);
    }
    HWND memo = MaakBesturingselement(dialoog, {.Klasse = L"EDIT",
                                                .Tekst = tekst,
                                                .Stijl = ES_MULTILINE | ES_READONLY | WS_DISABLED,
                                                .ExStijl = WS_EX_CLIENTEDGE,
                                                .Naam = "mmHelp",
                                                .Lettertype = gewoon});
    LaatLeesbaarTekenen(memo, true);
    HelpSchikking schikking;
    {
        HDC dc = GetDC(memo);
        const HGDIOBJ oud = SelectObject(dc, gewoon);
        // One pixel more than the text's margin, as the text is painted one pixel inside it.
        schikking = SchikHelp(
            [dc, &schaal](const char* regel) {
                const std::wstring r = Breed(regel);
                SIZE maat{};
                GetTextExtentPoint32W(dc, r.c_str(), static_cast<int>(r.size()), &maat);
                // SchikHelp works in design units, so the measured pixels are converted back.
                // Plaats scales the resulting rectangles up again.
                return schaal.Ontwerp(maat.cx);
            },
            3, 2);
        SelectObject(dc, oud);
        ReleaseDC(memo, dc);
    }
    Plaats(memo, schaal, schikking.Tekst);
    HWND sluiten = MaakBesturingselement(dialoog,
                                         {.Klasse = L"BUTTON",
                                          .Tekst = Breed(SluitenTekst),
                                          .Stijl = BS_PUSHBUTTON | WS_TABSTOP,
                                          .Id = SluitenId,
                                          .Naam = "bbtnSluiten",
                                          .Plaats = schikking.Sluiten,
                                          .Lettertype = vet},
                                         schaal);
    s.besturingen = {{L"lblHelp", kop}, {L"mmHelp", memo}, {L"bbtnSluiten", sluiten}};
    // The longest lines may need more width than the design. The window then grows equally on both
    // sides and stays centred: going from 400 to 460 wide at left 760 moves it to 730. Its height
    // and top stay as they were.
    if (schikking.Extra > 0) {
        RECT buiten{0, 0, schaal.Scherm(schikking.Dialoog.Breedte),
                    schaal.Scherm(schikking.Dialoog.Hoogte)};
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

// Handles the message ToonModaal posts once the dialog is on screen: the focus goes to "Sluiten",
// then the caller's function runs if one was given. An empty std::function is tested for, as
// calling it would throw.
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
    // This panel covers the whole client area and is the parent of the button and the inner
    // panels, so their messages pass through PaneelProc on the way to the dialog.
    HWND info = MaakPaneel(dialoog, L"pnlInfo", PaneelRand::Geen);
    Plaats(info, schaal, {0, 0, InfoGrootte.Breedte, InfoGrootte.Hoogte});
    s.besturingen[L"pnlInfo"] = info;
    std::map<InfoPaneel, HWND> panelen;
    // The panels come before the labels, which look up their parent in `panelen`; a panel not yet
    // entered would give a null parent.
    for (const InfoPaneelOntwerp& ontwerp : InfoPanelen()) {
        HWND paneel = MaakPaneel(info, Breed(ontwerp.Naam).c_str(), PaneelRand::VerlaagdVerhoogd);
        Plaats(paneel, schaal, ontwerp.Plaats);
        panelen[ontwerp.Paneel] = paneel;
        s.besturingen[Breed(ontwerp.Naam)] = paneel;
        ZetNaam(paneel, ontwerp.Naam);
    }
    for (const InfoLabel& label : InfoLabels()) {
        s.besturingen[Breed(label.Naam)] =
            MaakBesturingselement(panelen[label.Paneel],
                                  {.Tekst = Breed(label.Tekst),
                                   .Stijl = SS_CENTER | SS_NOPREFIX,
                                   .Naam = label.Naam,
                                   .Plaats = label.Plaats,
                                   .Lettertype = s.Lettertype(label.LetterHoogte, label.Vet)},
                                  schaal);
    }
    // The font of the design, held until ZetMerkLettertype puts another in its place or the dialog
    // closes.
    s.merk = MaakLettertype(schaal, Breed(MerkOntwerpLettertype).c_str(), MerkOntwerpLetterHoogte,
                            false, true);
    s.besturingen[L"lblSoftware"] = MaakBesturingselement(panelen[InfoPaneel::CopyRight],
                                                          {.Tekst = Breed(MerkOntwerpTekst),
                                                           .Stijl = SS_CENTER | SS_NOPREFIX,
                                                           .Naam = "lblSoftware",
                                                           .Plaats = MerkOntwerpPlaats,
                                                           .Lettertype = s.merk},
                                                          schaal);
    s.besturingen[L"bbtnSluiten"] = MaakBesturingselement(info,
                                                          {.Klasse = L"BUTTON",
                                                           .Tekst = Breed(SluitenTekst),
                                                           .Stijl = BS_PUSHBUTTON | WS_TABSTOP,
                                                           .Id = SluitenId,
                                                           .Naam = "bbtnSluiten",
                                                           .Plaats = InfoSluitenPlaats,
                                                           .Lettertype = s.Lettertype(11, true)},
                                                          schaal);
    ZetNaam(info, "pnlInfo");
}

// The activation's steps done on this dialog's controls.
class InfoVenster : public InfoScherm {
  public:
    // Looks up the brand label once, so MaakInfo must have filled `besturingen` before this is
    // made. It borrows the dialog's state, and InfoProc keeps it just for the length of one
    // message.
    InfoVenster(HWND dialoog, DialoogStaat& s)
        : dialoog_(dialoog), s_(s), merk_(s.besturingen[L"lblSoftware"]) {}

    void ZetInfoTekst(InfoTekst label, std::string_view tekst) override {
        SetWindowTextW(s_.besturingen[Breed(InfoTekstLabels[label])], Breed(tekst).c_str());
    }
    void PlaatsMerk(Rechthoek plaats) override { Plaats(merk_, s_.schaal, plaats); }
    void ZetMerkLettertype() override {
        using A = MerkAnimatie;
        if (s_.merk != nullptr) {
            DeleteObject(s_.merk);
        }
        // Points, not pixels: 21 points at this DPI.
        LOGFONTW lf{};
        // A negative height asks for the size of the letters without the extra line space. A point
        // is 1/72 inch, so 21 points are 28 pixels at 96 DPI and 42 at 144.
        lf.lfHeight = -MulDiv(A::Punten, static_cast<int>(s_.schaal.Dpi()), 72);
        lf.lfWeight = FW_BOLD;
        lf.lfItalic = TRUE;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = CLEARTYPE_QUALITY;
        // Cuts a longer name to fit the fixed array, with its terminating NUL included.
        lstrcpynW(lf.lfFaceName, Breed(A::Lettertype).c_str(), LF_FACESIZE);
        s_.merk = CreateFontIndirectW(&lf);
        ZetLettertype(merk_, s_.merk);
    }
    void KleurMerk(Kleur kleur) override {
        // Stores the colour without painting. DialoogStandaard hands it out when the label next
        // asks for its colours, so the change shows after a Herteken.
        s_.merkKleur = RGB(kleur.Rood, kleur.Groen, kleur.Blauw);
    }
    // RDW_UPDATENOW paints before the call returns. Wacht sleeps without handling messages, so a
    // repaint left in the queue would not appear during the pause and the animation's steps would
    // be lost.
    void Herteken(bool alleenMerk) override {
        if (alleenMerk) {
            RedrawWindow(merk_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        } else {
            RedrawWindow(dialoog_, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    void Wacht(int milliseconden) override { Sleep(static_cast<DWORD>(milliseconden)); }

  private:
    HWND dialoog_;
    DialoogStaat& s_;
    HWND merk_;
};

// As HelpProc, but the activation runs between setting the focus and calling the caller's
// function, so that function finds the dialog after its animation.
LRESULT CALLBACK InfoProc(HWND dialoog, UINT bericht, WPARAM w, LPARAM l) {
    if (bericht == KlaarBericht) {
        DialoogStaat* s = StaatVan(dialoog);
        SetFocus(s->besturingen[L"bbtnSluiten"]);
        InfoVenster scherm(dialoog, *s);
        ActiveerInfo(scherm, AnimatiePauze);
        if (s->naTonen != nullptr && *s->naTonen) {
            (*s->naTonen)(dialoog);
        }
        return 0;
    }
    return DialoogStandaard(dialoog, bericht, w, l);
}

// Creates the state, then the window, then lets `bouw` add the controls. The state comes first
// because its scale, taken from the main window's DPI or else the system's, decides the window's
// size.
template <class Bouw>
HWND MaakDialoogMet(HWND hoofd, const wchar_t* klasse, const wchar_t* titel, DWORD stijl,
                    DWORD exStijl, Grootte grootte, UINT lettertypeHoogte, Bouw bouw) {
    auto* staat = new DialoogStaat;
    staat->schaal = Schaal(hoofd != nullptr ? DpiVan(hoofd) : GetDpiForSystem());
    HWND dialoog = MaakDialoog(hoofd, klasse, titel, stijl, exStijl, staat->schaal, grootte);
    // No window took over the state, so it is freed here. After the pointer is stored below,
    // WM_NCDESTROY does that.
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
    // WS_EX_CONTROLPARENT lets the dialog keys look inside the panel; without it Tab would not
    // find a button placed there. The name becomes the window's text, which PaneelProc does not
    // draw.
    HWND paneel = MaakBesturingselement(ouder, {.Klasse = PaneelKlasse,
                                                .Tekst = naam,
                                                .Stijl = WS_CLIPCHILDREN,
                                                .ExStijl = WS_EX_CONTROLPARENT});
    SetWindowLongPtrW(paneel, GWLP_USERDATA, static_cast<LONG_PTR>(rand));
    return paneel;
}

void ToonHelpDialoog(HWND hoofd, const NaTonen& naTonen) {
    HWND dialoog =
        MaakDialoogMet(hoofd, HelpKlasse, Breed(HelpTitel).c_str(),
                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                       WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, HelpGrootte, 11, MaakHelp);
    // A failed creation arrives here as null, and ToonModaal then returns at once.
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
    // The static's initialiser runs once, so later calls do nothing, even with another instance.
    // The first call must come before any panel or dialog is made, since windows are created by
    // these class names.
    static const bool klaar = [instantie] {
        WNDCLASSEXW k{};
        k.cbSize = sizeof k;
        k.hInstance = instantie;
        k.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // Windows takes a system colour here as its index plus one, in place of a real brush
        // handle.
        k.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        k.lpfnWndProc = PaneelProc;
        k.lpszClassName = PaneelKlasse;
        RegisterClassExW(&k);
        // RegisterClassExW copies what it needs, so one structure serves in turn. The icon is set
        // after the panel class and goes to the two dialogs.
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

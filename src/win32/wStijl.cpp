// SPDX-License-Identifier: GPL-3.0-or-later
// Text conversion, scale, fonts, readable disabled text and dialog keys for the Windows program.
#include "wStijl.h"

#include <commctrl.h>
#include <shellapi.h>

#include "venster/Kleuren.h"

namespace verwantis {

// Converts text between UTF-8 and UTF-16 and gives the windows their shared helpers for controls,
// fonts and keys. Text goes through the Windows converters in two calls, one for the length and
// one for the content; empty text returns early because those converters refuse a length of zero.
// A control's name hangs on it as a window property, which the lookup by name reads back. The
// readable painting of disabled fields is a window subclass that takes over painting and passes
// the other messages on.
std::wstring Breed(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring tekst(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), tekst.data(), n);
    return tekst;
}

namespace {

// The length goes in explicitly, so neither the count nor the result includes a terminating null.
// Both trailing nullptr arguments must stay: with CP_UTF8 the call refuses a default character.
std::string NaarBytes(UINT codeTabel, std::wstring_view tekst) {
    if (tekst.empty()) {
        return {};
    }
    const int n = WideCharToMultiByte(codeTabel, 0, tekst.data(), static_cast<int>(tekst.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(codeTabel, 0, tekst.data(), static_cast<int>(tekst.size()), bytes.data(), n,
                        nullptr, nullptr);
    return bytes;
}

}  // namespace

std::string Utf8(std::wstring_view tekst) {
    return NaarBytes(CP_UTF8, tekst);
}

std::string BestandsBytes(std::wstring_view naam) {
    return NaarBytes(CP_ACP, naam);
}

std::vector<std::string> ArgumentenUit(const wchar_t* opdrachtRegel) {
    std::vector<std::string> argumenten;
    int aantal = 0;
    wchar_t** lijst = CommandLineToArgvW(opdrachtRegel, &aantal);
    if (lijst == nullptr) {
        return argumenten;
    }
    // Entry 0 is the program's own name. The array and its strings are one block, so a single
    // LocalFree releases them once the texts are copied.
    for (int i = 1; i < aantal; ++i) {
        argumenten.push_back(BestandsBytes(lijst[i]));
    }
    LocalFree(lijst);
    return argumenten;
}

std::string LeesTekst(HWND besturing) {
    // The extra character holds the null that GetWindowTextW writes. The length asked first may be
    // too high, so the text is cut to the count really copied.
    std::wstring tekst(static_cast<std::size_t>(GetWindowTextLengthW(besturing)) + 1, L'\0');
    tekst.resize(static_cast<std::size_t>(
        GetWindowTextW(besturing, tekst.data(), static_cast<int>(tekst.size()))));
    return Utf8(tekst);
}

namespace {
constexpr const wchar_t* NaamEigenschap = L"VerwantisNaam";
}

void ZetNaam(HWND besturing, const char* naam) {
    SetPropW(besturing, NaamEigenschap, const_cast<char*>(naam));
}

const char* NaamVan(HWND besturing) {
    return static_cast<const char*>(GetPropW(besturing, NaamEigenschap));
}

HWND ZoekBesturing(HWND ouder, std::string_view naam) {
    struct Zoek {
        std::string_view naam;
        HWND gevonden = nullptr;
    } zoek{naam};
    // The callback captures nothing, so the search travels through the LPARAM. Names are compared
    // by content; returning FALSE ends the walk at the first match, which therefore wins over a
    // later control of the same name.
    EnumChildWindows(
        ouder,
        [](HWND h, LPARAM l) -> BOOL {
            auto& z = *reinterpret_cast<Zoek*>(l);
            const char* n = NaamVan(h);
            if (n != nullptr && z.naam == n) {
                z.gevonden = h;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&zoek));
    return zoek.gevonden;
}

UINT DpiVan(HWND venster) {
    return GetDpiForWindow(venster);
}

void Plaats(HWND besturing, const Schaal& schaal, const Rechthoek& r) {
    const RECT s = schaal.Scherm(r);
    MoveWindow(besturing, s.left, s.top, s.right - s.left, s.bottom - s.top, TRUE);
}

HWND MaakBesturingselement(HWND ouder, const BesturingBeschrijving& b, const Schaal& schaal) {
    // Without a place the control starts at zero size and stays unseen until the layout moves it.
    const RECT r = b.Plaats ? schaal.Scherm(*b.Plaats) : RECT{0, 0, 0, 0};
    HWND besturing = CreateWindowExW(
        b.ExStijl, b.Klasse, b.Tekst.c_str(), WS_CHILD | WS_VISIBLE | b.Stijl, r.left, r.top,
        r.right - r.left, r.bottom - r.top, ouder,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(b.Id)), GetModuleHandleW(nullptr), nullptr);
    if (b.Lettertype != nullptr) {
        SendMessageW(besturing, WM_SETFONT, reinterpret_cast<WPARAM>(b.Lettertype), FALSE);
    }
    if (b.Naam != nullptr) {
        ZetNaam(besturing, b.Naam);
    }
    return besturing;
}

HFONT MaakLettertype(const Schaal& schaal, const wchar_t* naam, int pixels, bool vet,
                     bool cursief) {
    LOGFONTW lf{};
    // A negative height asks for the height of the characters, not of the cell with its leading.
    // At 144 DPI, 11 designed pixels become 16.5, rounded to 17, so lfHeight is -17.
    lf.lfHeight = -schaal.Scherm(pixels);
    lf.lfWeight = vet ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = cursief ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(lf.lfFaceName, naam, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

namespace {

Kleur AlsKleur(COLORREF c) {
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

// Subclass procedure of a field drawn in the readable colour; `meerRegels` is the value given at
// SetWindowSubclass. Border, text storage and the rest remain the control's own work.
LRESULT CALLBACK LeesbaarVeldProc(HWND veld, UINT bericht, WPARAM w, LPARAM l, UINT_PTR,
                                  DWORD_PTR meerRegels) {
    switch (bericht) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(veld, &ps);
            RECT r;
            GetClientRect(veld, &r);
            // A one-line field has the face colour behind it, as a disabled edit box has; the
            // Help text has the normal window background.
            const int achtergrond = meerRegels ? COLOR_WINDOW : COLOR_BTNFACE;
            FillRect(dc, &r, GetSysColorBrush(achtergrond));
            const HGDIOBJ oud =
                SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(veld, WM_GETFONT, 0, 0)));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, LeesbareUitgeschakeldKleur());
            std::wstring tekst(static_cast<std::size_t>(GetWindowTextLengthW(veld)) + 1, L'\0');
            tekst.resize(static_cast<std::size_t>(
                GetWindowTextW(veld, tekst.data(), static_cast<int>(tekst.size()))));
            // Two designed pixels: 2 at 96 DPI, 3 at 144.
            const int marge = MulDiv(2, static_cast<int>(DpiVan(veld)), 96);
            RECT tekstVlak{r.left + marge, r.top + (meerRegels ? marge : 0), r.right - marge,
                           r.bottom};
            const UINT vorm = meerRegels ? DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX
                                         : DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
            DrawTextW(dc, tekst.c_str(), static_cast<int>(tekst.size()), &tekstVlak, vorm);
            SelectObject(dc, oud);
            EndPaint(veld, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            // WM_PAINT fills the whole background itself, so erasing first would only add flicker.
            return 1;
        case WM_SETTEXT: {
            // The control stores the new text first; the repaint that follows then reads it back
            // and covers whatever the control drew itself.
            const LRESULT gedaan = DefSubclassProc(veld, bericht, w, l);
            InvalidateRect(veld, nullptr, TRUE);
            return gedaan;
        }
        case WM_NCDESTROY:
            // The property and the subclass must both be taken off before the window is gone; this
            // is the last message it receives.
            RemovePropW(veld, NaamEigenschap);
            RemoveWindowSubclass(veld, LeesbaarVeldProc, 1);
            break;
        default:
            break;
    }
    return DefSubclassProc(veld, bericht, w, l);
}

}  // namespace

COLORREF LeesbareUitgeschakeldKleur() {
    // Single-line fields lie on the button face and multi-line ones on the window colour, so the
    // one colour is chosen with both backgrounds given.
    const Kleur achtergronden[] = {AlsKleur(GetSysColor(COLOR_BTNFACE)),
                                   AlsKleur(GetSysColor(COLOR_WINDOW))};
    const Kleur k = LeesbareKleur(AlsKleur(GetSysColor(COLOR_GRAYTEXT)),
                                  AlsKleur(GetSysColor(COLOR_WINDOWTEXT)), achtergronden);
    return RGB(k.Rood, k.Groen, k.Blauw);
}

void LaatLeesbaarTekenen(HWND veld, bool meerRegels) {
    // The id 1 together with the procedure identifies this subclass, and the removal at
    // WM_NCDESTROY must name the same pair. A second call for the same field only replaces
    // `meerRegels`.
    SetWindowSubclass(veld, LeesbaarVeldProc, 1, meerRegels ? 1 : 0);
}

bool VerwerkDialoogToets(HWND venster, MSG& bericht) {
    if (bericht.message == WM_KEYDOWN && (bericht.wParam == VK_RETURN)) {
        HWND focus = GetFocus();
        wchar_t soort[16] = {};
        // IsDialogMessageW takes Return as the key of a default button, so a focused button has to
        // be caught before it. With Alt, Ctrl or Shift held the key still goes there.
        if (focus != nullptr && IsChild(venster, focus) && GetClassNameW(focus, soort, 16) > 0 &&
            lstrcmpiW(soort, L"Button") == 0) {
            const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
            const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
            const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
            if (!alt && !ctrl && !shift && IsWindowEnabled(focus)) {
                // Bit 30 tells that the key was already down. Repeats are swallowed without a
                // click, so holding Return presses the button once.
                if ((bericht.lParam & (1 << 30)) == 0) {  // not a key held down and repeating
                    SendMessageW(focus, BM_CLICK, 0, 0);
                }
                return true;
            }
        }
    }
    return IsDialogMessageW(venster, &bericht) != FALSE;
}

// A row as drawn `breedte` pixels wide: whole when it fits, else its name cut short with "..."
// before its " #number", which tells two persons of one name apart and so stays in view.
std::wstring RijMetNummer(HDC dc, const std::wstring& tekst, const std::wstring& nummer,
                          int breedte) {
    const auto maat = [dc](const std::wstring& t) {
        SIZE s{};
        GetTextExtentPoint32W(dc, t.c_str(), static_cast<int>(t.size()), &s);
        return static_cast<int>(s.cx);
    };
    // The size test guards the subtraction below, which expects `tekst` to end in `nummer`.
    if (nummer.empty() || tekst.size() < nummer.size() || maat(tekst) <= breedte) {
        return tekst;
    }
    const std::wstring naam = tekst.substr(0, tekst.size() - nummer.size());
    const std::wstring achter = L"\u2026" + nummer;
    // The longest start of the name that fits with the rest behind it.
    std::size_t laag = 0, hoog = naam.size();
    while (laag < hoog) {
        // Rounding up makes the loop end: with laag 3 and hoog 4 the middle is 4, so either laag
        // becomes 4 or hoog becomes 3. Rounded down it would stay 3 and, when 3 fits, never move.
        // When not even one character fits, laag stays 0 and the row is the ellipsis with the
        // number.
        const std::size_t midden = (laag + hoog + 1) / 2;
        if (maat(naam.substr(0, midden) + achter) <= breedte) {
            laag = midden;
        } else {
            hoog = midden - 1;
        }
    }
    // A name set off from its number (IsoleerNaam) has its isolates closed again after the cut.
    std::wstring kort = naam.substr(0, laag);
    // Counts the isolates still open at the cut. A name that starts with U+2066 and loses its
    // closing U+2069 leaves one open, so one U+2069 goes before the ellipsis; without it the
    // number would be laid out as part of the name. A closing mark without an opening one is not
    // counted.
    std::size_t open = 0;
    for (const wchar_t c : kort) {
        if (c >= 0x2066 && c <= 0x2068) {
            ++open;
        } else if (c == 0x2069 && open > 0) {
            --open;
        }
    }
    return kort + std::wstring(open, L'\u2069') + achter;
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The chart window in Win32: a scrolling surface painted with GDI, the two buttons under it,
// and its own modal loop.
#include "wSchema.h"

#include <objidl.h>
// After <windows.h> and <objidl.h>, as its own headers expect.
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "hulp/Fouten.h"
#include "venster/SchemaOpslaan.h"
#include "venster/Weergave.h"
#include "wBureaublad.h"
#include "wStijl.h"

namespace verwantis {

namespace {

// Two window classes share one SchemaStaat. The outer window holds the pointer to it in its user
// data and runs the buttons; the surface inside has no pointer of its own and finds the state
// through its parent.
constexpr const wchar_t* SchemaKlasse = L"TfrmSchema";
constexpr const wchar_t* VlakKlasse = L"TSchemaVlak";
constexpr const wchar_t* SchemaLettertypeNaam = L"Arial";
// Posted once by ToonSchemaVenster just before its loop, so that naTonen runs from inside that
// loop.
constexpr UINT KlaarBericht = WM_APP + 1;
// The buttons' ids come back in the low word of WM_COMMAND's WPARAM, where SchemaProc tells them
// apart.
constexpr int OpslaanId = 1001;
constexpr int SluitenId = 1002;
constexpr int AfdrukkenId = 1003;
// Design units: the margin around the controls, the buttons' size, the first window's limits.
constexpr int Marge = 8;
constexpr int KnopHoogte = 25;
constexpr int OpslaanBreedte = 150;
constexpr int SluitenBreedte = 75;
constexpr int AfdrukkenBreedte = 75;
constexpr int MaxBeginBreedte = 1000;
constexpr int MaxBeginHoogte = 700;
// The two minimums also bound dragging, through WM_GETMINMAXINFO; the two maximums hold only for
// the size the window opens with.
constexpr int MinBreedte = 320;
constexpr int MinHoogte = 160;
// A text wider than this many design units is drawn in the pieces the view shows.
constexpr double LangeTekst = 8192;

HINSTANCE Instantie() {
    return GetModuleHandleW(nullptr);
}

// The chart's colours are 0xRRGGBB while a COLORREF keeps red in its lowest byte: 0xFF8000 becomes
// 0x000080FF.
COLORREF Kleur(std::uint32_t rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The caller owns the font and must delete it. The negative height asks for the size of the
// characters themselves; a positive one would include the line's internal leading and give smaller
// letters.
HFONT SchemaLettertype(const Schaal& schaal, SchemaStijl stijl) {
    LOGFONTW lf{};
    lf.lfHeight = -schaal.Scherm(static_cast<int>(StijlGrootte(stijl)));
    lf.lfWeight = StijlVet(stijl) ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = CLEARTYPE_QUALITY;
    // A system without the face still draws a sans-serif one, as the SVG asks.
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpynW(lf.lfFaceName, SchemaLettertypeNaam, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

// All that drawing and the window procedures share. ToonSchemaVenster fills one for the window;
// SchemaAlsPng and DrukSchemaAf fill a bare one with just the drawing, a scale and fonts, so that
// TekenSchemaGdi serves screen, picture and paper without touching the window's fonts.
struct SchemaStaat {
    SchemaInvoer invoer;
    // In design units, 96 to the inch. `index`, `delen` and `stukken` refer to its lists by
    // position, so it must not change once they are filled.
    SchemaTekening tekening;
    std::string gedcom;
    // Borrowed, like naTonen: both belong to the caller of ToonSchemaVenster, which does not
    // return before the window is gone.
    WBureaublad* bureaublad = nullptr;
    const NaTonen* naTonen = nullptr;
    Schaal schaal;
    HWND vlak = nullptr, opslaan = nullptr, afdrukken = nullptr, sluiten = nullptr;
    // Indexed by the numeric value of SchemaStijl, 0 to 2.
    HFONT lettertypen[3] = {};
    HFONT knopLettertype = nullptr;
    // The scroll bars' positions and what they stand for; the window's parts by position.
    int x = 0, y = 0;
    // Each turns a bar's position into screen pixels and back; x and y count in its Eenheid, which
    // is not always one pixel.
    SchemaSchuif horizontaal, verticaal;
    std::unique_ptr<SchemaIndex> index;
    // What the last search found for the exposed rectangle; kept here and handed to Zoek again at
    // each paint.
    SchemaDelen delen;
    // A long text as pieces in the window's fonts: the text, where each piece starts in it, and
    // their edges in screen pixels from the text's start.
    struct Stukken {
        // The whole text in UTF-16, as `begin` counts in its code units.
        std::wstring tekst;
        // One entry more than there are pieces, as in `randen`: 600 units without split pairs give
        // 0, 256, 512 and 600, so that piece k runs from begin[k] to begin[k + 1].
        std::vector<std::size_t> begin;
        std::vector<double> randen;
    };
    // Keyed by the text's position in tekening.Teksten and filled when a long text is first
    // painted.
    std::unordered_map<std::size_t, Stukken> stukken;

    // Design units to whole pixels at the current scale, halves away from zero: 5 units at 144 dpi
    // are 7.5 and give 8. It takes a double because the chart's coordinates need not be whole.
    int Scherm(double ontwerp) const {
        return static_cast<int>(std::lround(ontwerp * schaal.Dpi() / 96.0));
    }
    // Needed after every change of `schaal`. The buttons keep using the handles they were given,
    // so where there are buttons ZetKnopLettertypen has to follow at once.
    void MaakLettertypen() {
        GeefLettertypenVrij();
        stukken.clear();  // measured in the fonts that go
        for (int s = 0; s < 3; ++s) {
            lettertypen[s] = SchemaLettertype(schaal, static_cast<SchemaStijl>(s));
        }
        knopLettertype = MaakLettertype(schaal, VensterLettertypeNaam, 11, true);
    }
    // Clearing each handle lets this run again, from MaakLettertypen or the destructor, without
    // deleting a font twice. None of the fonts may be selected in a device context at that moment,
    // or DeleteObject fails.
    void GeefLettertypenVrij() {
        for (HFONT& f : lettertypen) {
            if (f != nullptr) {
                DeleteObject(f);
                f = nullptr;
            }
        }
        if (knopLettertype != nullptr) {
            DeleteObject(knopLettertype);
            knopLettertype = nullptr;
        }
    }
    ~SchemaStaat() { GeefLettertypenVrij(); }
};

// Null until WM_NCCREATE has stored the pointer. Windows sends WM_GETMINMAXINFO before that, hence
// the null tests in the callers.
SchemaStaat* StaatVan(HWND venster) {
    return reinterpret_cast<SchemaStaat*>(GetWindowLongPtrW(venster, GWLP_USERDATA));
}

// Draws the chart, or only the parts `delen` names, with the design's point (ox, oy) at the
// device's origin: the coordinates stay small however large the chart, as GDI needs them.
void TekenSchemaGdi(HDC dc, const SchemaStaat& s, const SchemaDelen* delen = nullptr, double ox = 0,
                    double oy = 0) {
    const SchemaTekening& t = s.tekening;
    // The origin is taken off before scaling and rounding: at 96 dpi a point at 1000010 with the
    // view at 1000000 is drawn at 10.
    const auto X = [&s, ox](double x) { return s.Scherm(x - ox); };
    const auto Y = [&s, oy](double y) { return s.Scherm(y - oy); };
    // The parts of one list to draw: all of them, or those `delen` names.
    const auto elk = [delen](const auto& lijst, const std::vector<std::size_t> SchemaDelen::*welke,
                             const auto& teken) {
        // The picture and the printer pass no `delen` and draw every part; the window passes what
        // its index found.
        if (delen == nullptr) {
            for (const auto& deel : lijst) {
                teken(deel);
            }
            return;
        }
        for (const std::size_t i : delen->*welke) {
            teken(lijst[i]);
        }
    };
    // A scale that rounds the pen to nothing still leaves a line of one pixel.
    const int pen = std::max(1, s.Scherm(SchemaLijnPen));
    HPEN lijnPen = CreatePen(PS_SOLID, pen, Kleur(SchemaLijnKleur));
    HGDIOBJ oudePen = SelectObject(dc, lijnPen);
    elk(t.Lijnen, &SchemaDelen::Lijnen, [&](const SchemaLijn& lijn) {
        // Two strokes, half the distance above and below the line's own height: a distance of 4
        // gives -2 and +2. The shift is only vertical. A line with more than two points is drawn
        // single, whatever Dubbel says.
        if (lijn.Dubbel && lijn.Punten.size() == 2) {
            const double d = SchemaDubbeleAfstand / 2;
            for (const double dy : {-d, d}) {
                MoveToEx(dc, X(lijn.Punten[0].X), Y(lijn.Punten[0].Y + dy), nullptr);
                LineTo(dc, X(lijn.Punten[1].X), Y(lijn.Punten[1].Y + dy));
            }
            return;
        }
        std::vector<POINT> punten;
        for (const SchemaPunt& p : lijn.Punten) {
            punten.push_back({X(p.X), Y(p.Y)});
        }
        Polyline(dc, punten.data(), static_cast<int>(punten.size()));
    });
    // GDI does not delete a pen that is still selected, so the old one goes back first; the same
    // holds for the brushes, fonts and bitmaps below.
    SelectObject(dc, oudePen);
    DeleteObject(lijnPen);

    // RoundRect takes the width and height of the corner's ellipse, so 8 units mean a radius of 4.
    const int ronding = s.Scherm(8);
    // Boxes come after the lines and before the texts: their fill covers the line ends that run
    // under them, and the names stay on top.
    elk(t.Vakken, &SchemaDelen::Vakken, [&](const SchemaVak& vak) {
        // PS_INSIDEFRAME keeps the whole border within the box's rectangle, so a wider pen does
        // not make the box larger.
        HPEN rand = CreatePen(PS_INSIDEFRAME,
                              std::max(1, s.Scherm(vak.Gekozen ? SchemaGekozenPen : SchemaVakPen)),
                              Kleur(vak.Gekozen ? SchemaGekozenRand : SchemaVakRand));
        HBRUSH vulling =
            CreateSolidBrush(Kleur(vak.Gekozen ? SchemaGekozenVulling : SchemaVakVulling));
        HGDIOBJ p = SelectObject(dc, rand);
        HGDIOBJ b = SelectObject(dc, vulling);
        // The far edges are converted as coordinates, not as a rounded width added to a rounded
        // start, so that parts sharing an edge meet. At 120 dpi a box from 1 to 2 runs from pixel
        // 1 to 3; adding a rounded width of 1 would end it at 2.
        RoundRect(dc, X(vak.X), Y(vak.Y), X(vak.X + vak.Breedte), Y(vak.Y + vak.Hoogte), ronding,
                  ronding);
        SelectObject(dc, p);
        SelectObject(dc, b);
        DeleteObject(rand);
        DeleteObject(vulling);
    });

    // Without this GDI would fill a rectangle in the background colour behind each name, over the
    // box's own fill.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Kleur(SchemaTekstKleur));
    // A text's X is its middle and its Y the baseline. Set on every call, as TekenLangeTekst
    // leaves the same device context aligned left.
    SetTextAlign(dc, TA_CENTER | TA_BASELINE | TA_NOUPDATECP);
    HGDIOBJ oudLettertype = SelectObject(dc, s.lettertypen[0]);
    elk(t.Teksten, &SchemaDelen::Teksten, [&](const SchemaTekst& tekst) {
        SelectObject(dc, s.lettertypen[static_cast<int>(tekst.Stijl)]);
        const std::wstring w = Breed(tekst.Tekst);
        TextOutW(dc, X(tekst.X), Y(tekst.Y), w.c_str(), static_cast<int>(w.size()));
    });
    SelectObject(dc, oudLettertype);
}

// Draws a text far wider than the view in pieces, only those between the screen pixels `van` and
// `tot`, with the design's point (ox, oy) at the device's origin: drawn whole, GDI would lay out
// all of it again on every repaint.
void TekenLangeTekst(HDC dc, SchemaStaat& s, std::size_t i, double ox, double oy, int van,
                     int tot) {
    const SchemaTekst& tekst = s.tekening.Teksten[i];
    // Selected before the measuring below, which uses the font of the device context.
    HGDIOBJ oudLettertype = SelectObject(dc, s.lettertypen[static_cast<int>(tekst.Stijl)]);
    auto gevonden = s.stukken.find(i);
    if (gevonden == s.stukken.end()) {
        // Measured once, a piece at a time; a piece never splits a surrogate pair.
        constexpr std::size_t StukLengte = 256;
        SchemaStaat::Stukken nieuw;
        nieuw.tekst = Breed(tekst.Tekst);
        const std::size_t lengte = nieuw.tekst.size();
        double x = 0;
        for (std::size_t begin = 0; begin < lengte;) {
            std::size_t eind = std::min(lengte, begin + StukLengte);
            // If unit 255 is the first half of a pair, the piece takes unit 256 too and the next
            // one starts at 257. As `eind` is below `lengte` here, it cannot pass the end.
            if (eind < lengte && IS_HIGH_SURROGATE(nieuw.tekst[eind - 1])) {
                ++eind;
            }
            nieuw.begin.push_back(begin);
            nieuw.randen.push_back(x);
            SIZE maat{};
            GetTextExtentPoint32W(dc, nieuw.tekst.c_str() + begin, static_cast<int>(eind - begin),
                                  &maat);
            x += maat.cx;
            begin = eind;
        }
        // The closing entry: it gives the last piece its end and its right edge, and makes
        // randen.back() the width of the whole text.
        nieuw.begin.push_back(lengte);
        nieuw.randen.push_back(x);
        gevonden = s.stukken.emplace(i, std::move(nieuw)).first;
    }
    const SchemaStaat::Stukken& stukken = gevonden->second;
    // Centred on the text's point, as TA_CENTER draws the whole text.
    const double links = s.Scherm(tekst.X - ox) - stukken.randen.back() / 2;
    // The view's limits are counted from the text's start, as `randen` is: with the text starting
    // at -5000, pixels 0 to 800 become 5000 to 5800. `voorbij` is one past the last piece shown.
    const auto [eerste, voorbij] = ZichtbareStukken(stukken.randen, van - links, tot - links);
    if (eerste != voorbij) {
        // The piece's left edge is already worked out, so the centring that TekenSchemaGdi set
        // must be off.
        SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
        // The visible pieces lie next to each other in the text, so one call draws them all.
        TextOutW(dc, static_cast<int>(std::lround(links + stukken.randen[eerste])),
                 s.Scherm(tekst.Y - oy), stukken.tekst.c_str() + stukken.begin[eerste],
                 static_cast<int>(stukken.begin[voorbij] - stukken.begin[eerste]));
    }
    SelectObject(dc, oudLettertype);
}

// A scroll bar's values are ints; half their range leaves room for a page's sums.
constexpr int SchuifGrens = 0x3FFFFFFF;

// The bar over the chart in screen pixels, in larger steps only where the bar could not hold
// them; `positie` keeps the place it showed.
void ZetSchuif(HWND vlak, int balk, double inhoud, int zichtbaar, SchemaSchuif& schuif,
               int& positie) {
    // Read before `schuif` is replaced, as the old position only has a meaning in the old bar's
    // steps. The place in pixels is then turned into a position on the new bar.
    const double was = schuif.Oorsprong(positie);
    schuif = MaakSchuif(inhoud, zichtbaar, SchuifGrens);
    positie = schuif.Positie(was);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The whole chart in positions and a view's worth of them: Windows' last position,
    // nMax - nPage + 1, is the bar's Maximum (or one beyond, which shows the far end too).
    info.nMax = std::max(0, static_cast<int>(std::ceil(schuif.Inhoud / schuif.Eenheid)) - 1);
    // With an Inhoud of 2000, an Eenheid of 1 and a Pagina of 800, nMax is 1999 and the last
    // position 1200, which shows pixels 1200 up to 2000. A page that covers the whole range makes
    // Windows hide the bar.
    info.nPage = static_cast<UINT>(schuif.Pagina);
    info.nPos = positie;
    SetScrollInfo(vlak, balk, &info, TRUE);
}

// Fits both bars to the surface's present size and scale; needed whenever either changes. The
// chart's size stays a double here, as in pixels it may be more than an int holds.
void WerkSchuifbalkenBij(HWND vlak, SchemaStaat& s) {
    RECT r{};
    GetClientRect(vlak, &r);
    const double perEenheid = s.schaal.Dpi() / 96.0;
    ZetSchuif(vlak, SB_HORZ, s.tekening.Breedte * perEenheid, r.right, s.horizontaal, s.x);
    ZetSchuif(vlak, SB_VERT, s.tekening.Hoogte * perEenheid, r.bottom, s.verticaal, s.y);
}

// Carries out one scroll action on either bar; `stap` is in screen pixels. The horizontal codes
// such as SB_LINELEFT have the same values as their vertical namesakes, so one switch serves both.
void Schuif(HWND vlak, SchemaStaat& s, int balk, WORD actie, int stap) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(vlak, balk, &info);
    int& positie = balk == SB_HORZ ? s.x : s.y;
    // From pixels to positions, and at least one: 40 pixels on a bar whose Eenheid is 100 would
    // round down to 0 and the arrow would do nothing.
    stap = std::max(
        1, static_cast<int>(stap / (balk == SB_HORZ ? s.horizontaal : s.verticaal).Eenheid));
    int nieuw = positie;
    switch (actie) {
        case SB_LINEUP:
            nieuw -= stap;
            break;
        case SB_LINEDOWN:
            nieuw += stap;
            break;
        case SB_PAGEUP:
            nieuw -= static_cast<int>(info.nPage);
            break;
        case SB_PAGEDOWN:
            nieuw += static_cast<int>(info.nPage);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // Taken from the bar and not from the message, which carries only 16 bits of the
            // position.
            nieuw = info.nTrackPos;
            break;
        case SB_TOP:
            nieuw = 0;
            break;
        case SB_BOTTOM:
            // Past the last position; the clamp below brings it back.
            nieuw = info.nMax;
            break;
        default:
            // Other codes, such as SB_ENDSCROLL when the mouse button is let go, move nothing.
            return;
    }
    // The last position leaves a full page in view: 1999 - 800 + 1 = 1200. The inner max keeps the
    // upper limit from falling below 0, which std::clamp does not allow.
    nieuw = std::clamp(nieuw, 0, std::max(0, info.nMax - static_cast<int>(info.nPage) + 1));
    if (nieuw == positie) {
        return;
    }
    positie = nieuw;
    SetScrollPos(vlak, balk, positie, TRUE);
    // The whole surface is painted again at the new place; FALSE because WM_PAINT fills the
    // background itself.
    InvalidateRect(vlak, nullptr, FALSE);
}

LRESULT CALLBACK VlakProc(HWND vlak, UINT bericht, WPARAM w, LPARAM l) {
    // The surface already gets messages while it is being created, when the state's own `vlak` is
    // still null; the handlers therefore pass on the handle they were called with.
    SchemaStaat* s = StaatVan(GetParent(vlak));
    if (s == nullptr) {
        return DefWindowProcW(vlak, bericht, w, l);
    }
    switch (bericht) {
        case WM_SIZE:
            WerkSchuifbalkenBij(vlak, *s);
            InvalidateRect(vlak, nullptr, FALSE);
            return 0;
        case WM_HSCROLL:
            Schuif(vlak, *s, SB_HORZ, LOWORD(w), s->Scherm(40));
            return 0;
        case WM_VSCROLL:
            Schuif(vlak, *s, SB_VERT, LOWORD(w), s->Scherm(40));
            return 0;
        case WM_MOUSEWHEEL:
            // Only the wheel's direction counts: each message moves one step of 60 design units,
            // whatever the size of its delta.
            Schuif(vlak, *s, SB_VERT, GET_WHEEL_DELTA_WPARAM(w) > 0 ? SB_LINEUP : SB_LINEDOWN,
                   s->Scherm(60));
            return 0;
        case WM_KEYDOWN: {
            const bool zijwaarts = w == VK_LEFT || w == VK_RIGHT;
            // The left and right arrows work the horizontal bar, the other keys the vertical one.
            // 0xFFFF is no scroll code and marks a key that goes on to Windows.
            const WORD actie = w == VK_UP || w == VK_LEFT      ? SB_LINEUP
                               : w == VK_DOWN || w == VK_RIGHT ? SB_LINEDOWN
                               : w == VK_PRIOR                 ? SB_PAGEUP
                               : w == VK_NEXT                  ? SB_PAGEDOWN
                               : w == VK_HOME                  ? SB_TOP
                               : w == VK_END                   ? SB_BOTTOM
                                                               : 0xFFFF;
            if (actie != 0xFFFF) {
                Schuif(vlak, *s, zijwaarts ? SB_HORZ : SB_VERT, actie, s->Scherm(40));
                return 0;
            }
            break;
        }
        // A click gives the surface the focus, without which the keys above would not reach it.
        case WM_LBUTTONDOWN:
            SetFocus(vlak);
            return 0;
        // Reported as done: WM_PAINT covers every pixel, and erasing first would show as a
        // flicker.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC scherm = BeginPaint(vlak, &ps);
            RECT r{};
            GetClientRect(vlak, &r);
            // Drawn off screen first, so that scrolling does not flicker.
            HDC dc = CreateCompatibleDC(scherm);
            // Compatible with the screen, not with `dc`: a new memory context holds a monochrome
            // bitmap and would yield another. At least one pixel each way, as Schik can leave the
            // surface no height.
            HBITMAP beeld =
                CreateCompatibleBitmap(scherm, std::max(1L, r.right), std::max(1L, r.bottom));
            HGDIOBJ oud = SelectObject(dc, beeld);
            HBRUSH wit = CreateSolidBrush(Kleur(SchemaAchtergrond));
            FillRect(dc, &r, wit);
            DeleteObject(wit);
            // Only what the exposed rectangle shows, found through the index.
            const double perEenheid = s->schaal.Dpi() / 96.0;
            // The view's top left corner in design units: at 144 dpi an origin of 300 pixels is
            // 200 units.
            const double ox = s->horizontaal.Oorsprong(s->x) / perEenheid;
            const double oy = s->verticaal.Oorsprong(s->y) / perEenheid;
            const RECT& bloot = ps.rcPaint;
            s->index->Zoek(
                {ox + bloot.left / perEenheid, oy + bloot.top / perEenheid,
                 (bloot.right - bloot.left) / perEenheid, (bloot.bottom - bloot.top) / perEenheid},
                s->delen);
            // A text far wider than the view (a name of megabytes) in the pieces it shows, over
            // its box like every text.
            std::vector<std::size_t> lang;
            // An index goes to `lang` as it leaves the list, so each text is drawn by exactly one
            // of the two routines.
            std::erase_if(s->delen.Teksten, [&](std::size_t i) {
                if (s->tekening.Teksten[i].Breedte <= LangeTekst) {
                    return false;
                }
                lang.push_back(i);
                return true;
            });
            TekenSchemaGdi(dc, *s, &s->delen, ox, oy);
            for (const std::size_t i : lang) {
                TekenLangeTekst(dc, *s, i, ox, oy, bloot.left, bloot.right);
            }
            // Only the exposed parts were drawn in the bitmap, but it can be copied whole: the
            // context from BeginPaint clips to the region that needs painting.
            BitBlt(scherm, 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
            SelectObject(dc, oud);
            DeleteObject(beeld);
            DeleteDC(dc);
            EndPaint(vlak, &ps);
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(vlak, bericht, w, l);
}

// Places everything from the bottom up. At 96 dpi a client area 400 high puts the buttons at 400 -
// 8 - 25 = 367 and leaves the surface 359. Resizing the surface sends it WM_SIZE, which sets its
// scroll bars.
void Schik(HWND venster, SchemaStaat& s) {
    RECT r{};
    GetClientRect(venster, &r);
    const int marge = s.schaal.Scherm(Marge);
    const int knop = s.schaal.Scherm(KnopHoogte);
    const int knoppenY = r.bottom - marge - knop;
    MoveWindow(s.vlak, 0, 0, r.right, std::max(0, knoppenY - marge), TRUE);
    MoveWindow(s.opslaan, marge, knoppenY, s.schaal.Scherm(OpslaanBreedte), knop, TRUE);
    MoveWindow(s.afdrukken, 2 * marge + s.schaal.Scherm(OpslaanBreedte), knoppenY,
               s.schaal.Scherm(AfdrukkenBreedte), knop, TRUE);
    const int sluitenBreedte = s.schaal.Scherm(SluitenBreedte);
    MoveWindow(s.sluiten, r.right - marge - sluitenBreedte, knoppenY, sluitenBreedte, knop, TRUE);
}

// The largest PNG made: 64 million pixels, as in the Qt window.
constexpr double MaxPngPixels = 64.0 * 1024 * 1024;

// The PNG encoder GDI+ offers.
bool PngCodering(CLSID& codering) {
    // Works only between GdiplusStartup and GdiplusShutdown. The first call gives the size in
    // bytes, which is more than `aantal` records: the strings they point to lie in the same block,
    // so `ruimte` must live as long as they are read.
    UINT aantal = 0, grootte = 0;
    if (Gdiplus::GetImageEncodersSize(&aantal, &grootte) != Gdiplus::Ok || grootte == 0) {
        return false;
    }
    std::vector<unsigned char> ruimte(grootte);
    auto* coderingen = reinterpret_cast<Gdiplus::ImageCodecInfo*>(ruimte.data());
    if (Gdiplus::GetImageEncoders(aantal, grootte, coderingen) != Gdiplus::Ok) {
        return false;
    }
    for (UINT i = 0; i < aantal; ++i) {
        // The view compares the characters; a plain == on the two pointers would compare
        // addresses.
        if (std::wstring_view(coderingen[i].MimeType) == L"image/png") {
            codering = coderingen[i].Clsid;
            return true;
        }
    }
    return false;
}

// The chart as PNG bytes at twice the design's size (once where twice would be too large),
// drawn by the same GDI calls as the window; empty when it cannot be made.
std::string SchemaAlsPng(const SchemaTekening& tekening) {
    const double pixels = tekening.Breedte * tekening.Hoogte;
    // The sides are tested apart from the area: a chart of 100 by 40000 is only 4 million pixels,
    // yet too high. The empty result becomes an error message in SlaOp.
    if (pixels > MaxPngPixels || tekening.Breedte > 32767 || tekening.Hoogte > 32767) {
        return {};
    }
    SchemaStaat beeld;
    beeld.tekening = tekening;
    // Twice the size takes four times the pixels. 4000 by 4000 makes 64,000,000, within the limit
    // of 67,108,864, and is drawn at 192 dpi; 5000 by 5000 would make 100,000,000 and stays at 96.
    beeld.schaal = Schaal(pixels * 4 <= MaxPngPixels ? 192 : 96);
    beeld.MaakLettertypen();
    const int breedte = std::max(1, beeld.Scherm(tekening.Breedte));
    const int hoogte = std::max(1, beeld.Scherm(tekening.Hoogte));

    HDC scherm = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(scherm);
    HBITMAP bitmap = CreateCompatibleBitmap(scherm, breedte, hoogte);
    ReleaseDC(nullptr, scherm);
    std::string png;
    // GDI gives no bitmap when it cannot find the memory for one; the result then stays empty.
    if (bitmap != nullptr) {
        HGDIOBJ oud = SelectObject(dc, bitmap);
        RECT r{0, 0, breedte, hoogte};
        HBRUSH wit = CreateSolidBrush(Kleur(SchemaAchtergrond));
        FillRect(dc, &r, wit);
        DeleteObject(wit);
        TekenSchemaGdi(dc, beeld);
        // GDI+ may not be given a bitmap that is still selected in a device context.
        SelectObject(dc, oud);

        Gdiplus::GdiplusStartupInput invoer;
        ULONG_PTR sleutel = 0;
        CLSID codering{};
        if (Gdiplus::GdiplusStartup(&sleutel, &invoer, nullptr) == Gdiplus::Ok) {
            IStream* stroom = nullptr;
            // TRUE ties the memory to the stream, which frees it at its release; the bytes are
            // therefore copied out before that.
            if (PngCodering(codering) && CreateStreamOnHGlobal(nullptr, TRUE, &stroom) == S_OK) {
                {
                    // In a block of its own, so that it is gone before GdiplusShutdown and before
                    // the bitmap it was made from is deleted.
                    Gdiplus::Bitmap plaatje(bitmap, nullptr);
                    STATSTG staat{};
                    HGLOBAL geheugen = nullptr;
                    if (plaatje.Save(stroom, &codering, nullptr) == Gdiplus::Ok &&
                        stroom->Stat(&staat, STATFLAG_NONAME) == S_OK &&
                        GetHGlobalFromStream(stroom, &geheugen) == S_OK) {
                        const auto* bytes = static_cast<const char*>(GlobalLock(geheugen));
                        if (bytes != nullptr) {
                            // The length comes from the stream, as the memory block behind it can
                            // be larger than what was written.
                            png.assign(bytes, static_cast<std::size_t>(staat.cbSize.QuadPart));
                            GlobalUnlock(geheugen);
                        }
                    }
                }
                stroom->Release();
            }
            Gdiplus::GdiplusShutdown(sleutel);
        }
        DeleteObject(bitmap);
    }
    DeleteDC(dc);
    return png;
}

// The chart on the printer's pages, drawn by the same GDI calls as the window at the printer's
// resolution. False when the printer refused a step; the document is then abandoned.
bool DrukSchemaAf(HDC printer, const SchemaTekening& tekening) {
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = L"Verwantis - Schema";
    if (StartDocW(printer, &document) <= 0) {
        return false;
    }
    // Divides the chart over pages from the printable width and height in the printer's pixels and
    // its dots per inch; it yields the scale and, for each page, the design height at which it
    // begins.
    const SchemaAfdruk afdruk =
        VerdeelOverPaginas(tekening, GetDeviceCaps(printer, HORZRES),
                           GetDeviceCaps(printer, VERTRES), GetDeviceCaps(printer, LOGPIXELSY));
    SchemaStaat beeld;
    beeld.tekening = tekening;
    // The factor as a whole number of dots per inch: 6.25 gives 600. Lines and fonts both follow
    // from it, so they keep their proportions on paper.
    beeld.schaal = Schaal(static_cast<int>(std::lround(96 * afdruk.Schaal)));
    beeld.MaakLettertypen();
    for (const double boven : afdruk.Boven) {
        if (StartPage(printer) <= 0) {
            AbortDoc(printer);
            return false;
        }
        const int top = beeld.Scherm(boven);
        // Undone after each page: a clip can only be narrowed, so without it the second page's
        // strip would be cut with the first's and nothing would be left.
        const int staat = SaveDC(printer);
        // Moves the chart up so that this page's first row lands at the top: with `top` at 3000,
        // row 3000 prints at 0. The clip after it is given in these shifted coordinates, so the
        // order matters.
        SetViewportOrgEx(printer, 0, -top, nullptr);
        IntersectClipRect(printer, 0, top, beeld.Scherm(tekening.Breedte),
                          top + beeld.Scherm(afdruk.PaginaHoogte));
        // Every page draws the whole chart; the clip leaves only its own strip.
        TekenSchemaGdi(printer, beeld);
        RestoreDC(printer, staat);
        if (EndPage(printer) <= 0) {
            AbortDoc(printer);
            return false;
        }
    }
    return EndDoc(printer) > 0;
}

// "Afdrukken": the system's print dialog, then the chart on the printer chosen. Without a
// printer the dialog itself says so.
void DrukAf(HWND venster, SchemaStaat& s) {
    PRINTDLGW vraag{};
    vraag.lStructSize = sizeof vraag;
    vraag.hwndOwner = venster;
    // The dialog hands back a device context for the printer, which is deleted below. Page ranges
    // and selections are switched off, and copies are left to the driver, so the chart is sent
    // once.
    vraag.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    if (!PrintDlgW(&vraag)) {
        return;  // cancelled
    }
    // The dialog allocated both blocks for its caller, and the device context does not need them
    // any more.
    if (vraag.hDevMode != nullptr) {
        GlobalFree(vraag.hDevMode);
    }
    if (vraag.hDevNames != nullptr) {
        GlobalFree(vraag.hDevNames);
    }
    if (vraag.hDC == nullptr) {
        return;
    }
    // The outcome is kept so that the printer's context is released before a message waits for the
    // user.
    const bool gelukt = DrukSchemaAf(vraag.hDC, s.tekening);
    DeleteDC(vraag.hDC);
    if (!gelukt) {
        s.bureaublad->ToonFoutMelding(venster, Breed(SchemaAfdrukFoutTekst));
    }
}

void SlaOp(HWND venster, SchemaStaat& s) {
    // Empty when the user chose no file; nothing is written then.
    const auto gekozen = s.bureaublad->KiesAfbeeldingBestand(venster);
    if (!gekozen) {
        return;
    }
    try {
        const auto magVervangen = [venster, &s](const std::string& bestand) {
            return s.bureaublad->MagVervangen(venster, Breed(BestandsNaamWeergave(bestand)));
        };
        // The picture is passed as a function, not as bytes, so it is made only if SlaSchemaOp
        // calls for it.
        SlaSchemaOp(
            BestandsBytes(*gekozen), s.gedcom, s.invoer,
            [&s] {
                std::string png = SchemaAlsPng(s.tekening);
                if (png.empty()) {
                    throw BestandsFout(
                        "Het schema is te groot voor een PNG-afbeelding; sla het op "
                        "als SVG.");
                }
                return png;
            },
            magVervangen);
    } catch (const std::exception& fout) {
        // The exception ends here as a message: it must not travel on through the window procedure
        // into Windows.
        s.bureaublad->ToonFoutMelding(venster, Breed(WeergaveUtf8(fout.what())));
    }
}

// A button does not copy the font but keeps the handle, so this has to follow every
// MaakLettertypen once the buttons exist.
void ZetKnopLettertypen(SchemaStaat& s) {
    for (HWND knop : {s.opslaan, s.afdrukken, s.sluiten}) {
        SendMessageW(knop, WM_SETFONT, reinterpret_cast<WPARAM>(s.knopLettertype), TRUE);
    }
}

LRESULT CALLBACK SchemaProc(HWND venster, UINT bericht, WPARAM w, LPARAM l) {
    SchemaStaat* s = StaatVan(venster);
    switch (bericht) {
        case WM_NCCREATE: {
            auto* maak = reinterpret_cast<CREATESTRUCTW*>(l);
            // The state that ToonSchemaVenster gave to CreateWindowExW. The message still goes on
            // to DefWindowProcW, whose answer lets the creation continue.
            SetWindowLongPtrW(venster, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(maak->lpCreateParams));
            break;
        }
        case WM_SIZE:
            // The first WM_SIZE comes during creation, before there is anything to place;
            // ToonSchemaVenster calls Schik itself later.
            if (s != nullptr && s->vlak != nullptr) {
                Schik(venster, *s);
            }
            return 0;
        case WM_GETMINMAXINFO:
            if (s != nullptr) {
                auto* grenzen = reinterpret_cast<MINMAXINFO*>(l);
                grenzen->ptMinTrackSize = {s->schaal.Scherm(MinBreedte),
                                           s->schaal.Scherm(MinHoogte)};
            }
            return 0;
        case WM_DPICHANGED:
            if (s != nullptr) {
                // The new scale has to be in place first: the fonts, the layout and the bars below
                // are all computed from it.
                s->schaal = Schaal(HIWORD(w));
                s->x = s->y = 0;
                s->MaakLettertypen();
                ZetKnopLettertypen(*s);
                const RECT* voorstel = reinterpret_cast<RECT*>(l);
                // Windows proposes a rectangle that suits the new scale. Taking it leads through
                // WM_SIZE to Schik.
                SetWindowPos(venster, nullptr, voorstel->left, voorstel->top,
                             voorstel->right - voorstel->left, voorstel->bottom - voorstel->top,
                             SWP_NOZORDER | SWP_NOACTIVATE);
                // Done here as well, because a surface that keeps its size gets no WM_SIZE while
                // the chart's size in pixels has changed.
                WerkSchuifbalkenBij(s->vlak, *s);
                InvalidateRect(s->vlak, nullptr, FALSE);
            }
            return 0;
        case WM_COMMAND:
            if (s != nullptr && LOWORD(w) == OpslaanId) {
                SlaOp(venster, *s);
                // The click left the focus on the button; back on the surface, the keys scroll the
                // chart again.
                SetFocus(s->vlak);
            } else if (s != nullptr && LOWORD(w) == AfdrukkenId) {
                DrukAf(venster, *s);
                SetFocus(s->vlak);
            } else if (LOWORD(w) == SluitenId) {
                // Ends the modal loop too, which runs for as long as the window exists.
                DestroyWindow(venster);
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow(venster);
            return 0;
        case KlaarBericht:
            // Both tests are needed: the pointer may be null, and calling an empty std::function
            // throws.
            if (s != nullptr && s->naTonen != nullptr && *s->naTonen) {
                (*s->naTonen)(venster);
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcW(venster, bericht, w, l);
}

void RegistreerKlassen() {
    // A local static is initialised once, so later calls register nothing.
    static const bool klaar = [] {
        WNDCLASSEXW k{};
        k.cbSize = sizeof k;
        k.lpfnWndProc = SchemaProc;
        k.hInstance = Instantie();
        k.hIcon = LoadIconW(Instantie(), MAKEINTRESOURCEW(1));
        k.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // Windows expects a system colour plus one here, so that colour 0 differs from no brush at
        // all.
        k.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        k.lpszClassName = SchemaKlasse;
        RegisterClassExW(&k);
        // The surface gets no background brush, as VlakProc paints all of it.
        WNDCLASSEXW v{};
        v.cbSize = sizeof v;
        v.lpfnWndProc = VlakProc;
        v.hInstance = Instantie();
        v.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        v.lpszClassName = VlakKlasse;
        RegisterClassExW(&v);
        return true;
    }();
    (void)klaar;
}

}  // namespace

// Measures at 96 dpi, where a pixel is one design unit, so the widths can go straight into the
// layout whatever the screen's scale.
GdiSchemaMaat::GdiSchemaMaat() : dc_(CreateCompatibleDC(nullptr)) {
    const Schaal ontwerp(96);
    for (int s = 0; s < 3; ++s) {
        lettertypen_[s] = SchemaLettertype(ontwerp, static_cast<SchemaStijl>(s));
    }
}

// The fonts can be deleted before the context because Breedte always puts the old font back.
GdiSchemaMaat::~GdiSchemaMaat() {
    for (HFONT f : lettertypen_) {
        DeleteObject(f);
    }
    DeleteDC(dc_);
}

double GdiSchemaMaat::Breedte(std::string_view tekst, SchemaStijl stijl) const {
    const std::wstring w = Breed(tekst);
    HGDIOBJ oud = SelectObject(dc_, lettertypen_[static_cast<int>(stijl)]);
    SIZE maat{};
    GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &maat);
    SelectObject(dc_, oud);
    return maat.cx;
}

// Builds the chart and its window, then runs a message loop of its own until that window is gone.
// The state belongs to this function and so outlives the window that points to it.
void ToonSchemaVenster(HWND hoofd, const SchemaInvoer& invoer, const std::string& gedcom,
                       WBureaublad& bureaublad, const NaTonen& naTonen) {
    RegistreerKlassen();
    auto staat = std::make_unique<SchemaStaat>();
    staat->invoer = invoer;
    staat->tekening = MaakSchema(invoer, GdiSchemaMaat());
    // Made after the drawing has its final place in the state, since the index is built from it.
    staat->index = std::make_unique<SchemaIndex>(staat->tekening);
    staat->gedcom = gedcom;
    staat->bureaublad = &bureaublad;
    staat->naTonen = &naTonen;
    staat->schaal = Schaal(DpiVan(hoofd));
    staat->MaakLettertypen();
    SchemaStaat& s = *staat;

    // As large as the chart with its buttons, within the first window's limits.
    const int breedte = std::clamp(static_cast<int>(std::min(s.tekening.Breedte, 1e6)) + 24,
                                   MinBreedte * 3 / 2, MaxBeginBreedte);
    // The chart, a little room, the buttons and their margins: a height of 400 gives 400 + 24 + 25
    // + 16 = 465, and 5000 is held to 700. The limit of 1e6 comes before the cast, as a double too
    // large for an int has no defined result.
    const int hoogte =
        std::clamp(static_cast<int>(std::min(s.tekening.Hoogte, 1e6)) + 24 + KnopHoogte + 2 * Marge,
                   MinHoogte, MaxBeginHoogte);
    const DWORD stijl = WS_OVERLAPPEDWINDOW;
    RECT r{0, 0, s.schaal.Scherm(breedte), s.schaal.Scherm(hoogte)};
    // From the wanted client area to the outer size, with the frame and title bar as they are at
    // this scale.
    AdjustWindowRectExForDpi(&r, stijl, FALSE, 0, s.schaal.Dpi());
    // Within the work area of the main window's screen, centred on the main window where it
    // fits; a larger chart scrolls.
    MONITORINFO scherm{};
    scherm.cbSize = sizeof scherm;
    GetMonitorInfoW(MonitorFromWindow(hoofd, MONITOR_DEFAULTTOPRIMARY), &scherm);
    const RECT& vrij = scherm.rcWork;
    const LONG buitenBreedte = std::min(r.right - r.left, vrij.right - vrij.left);
    const LONG buitenHoogte = std::min(r.bottom - r.top, vrij.bottom - vrij.top);
    RECT hoofdVak{};
    GetWindowRect(hoofd, &hoofdVak);
    // Half the sum of the main window's edges less the width: 100 and 900 with a width of 600 give
    // 200. The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires.
    const LONG links = std::clamp((hoofdVak.left + hoofdVak.right - buitenBreedte) / 2, vrij.left,
                                  std::max(vrij.left, vrij.right - buitenBreedte));
    const LONG boven = std::clamp((hoofdVak.top + hoofdVak.bottom - buitenHoogte) / 2, vrij.top,
                                  std::max(vrij.top, vrij.bottom - buitenHoogte));
    // The main window becomes the owner, so this one stays above it. The last argument reaches
    // SchemaProc in WM_NCCREATE.
    HWND venster = CreateWindowExW(0, SchemaKlasse, L"Schema", stijl, links, boven, buitenBreedte,
                                   buitenHoogte, hoofd, nullptr, Instantie(), staat.get());
    // The main window has not been disabled yet, so there is nothing to put back.
    if (venster == nullptr) {
        return;
    }
    ZetNaam(venster, "frmSchema");
    s.vlak = MaakBesturingselement(
        venster,
        {.Klasse = VlakKlasse, .Stijl = WS_HSCROLL | WS_VSCROLL | WS_TABSTOP, .Naam = "pbxSchema"});
    const auto knop = [venster](const wchar_t* tekst, int id, const char* naam) {
        return MaakBesturingselement(venster, {.Klasse = L"BUTTON",
                                               .Tekst = tekst,
                                               .Stijl = WS_TABSTOP | BS_PUSHBUTTON,
                                               .Id = id,
                                               .Naam = naam});
    };
    s.opslaan = knop(L"Opslaan als afbeelding", OpslaanId, "bbtnOpslaan");
    s.afdrukken = knop(L"Afdrukken", AfdrukkenId, "bbtnAfdrukken");
    s.sluiten = knop(L"Sluiten", SluitenId, "bbtnSluiten");
    ZetKnopLettertypen(s);
    Schik(venster, s);
    WerkSchuifbalkenBij(s.vlak, s);

    // A main window that was already disabled is left so at the end; whoever disabled it has to
    // enable it.
    const bool hoofdAan = hoofd != nullptr && IsWindowEnabled(hoofd);
    if (hoofdAan) {
        EnableWindow(hoofd, FALSE);
    }
    ShowWindow(venster, SW_SHOW);
    UpdateWindow(venster);
    SetFocus(s.vlak);
    PostMessageW(venster, KlaarBericht, 0, 0);
    MSG m;
    while (IsWindow(venster)) {
        // Takes the messages of all this thread's windows, so the disabled main window still
        // repaints.
        const BOOL uitkomst = GetMessageW(&m, nullptr, 0, 0);
        // Zero is WM_QUIT and -1 an error; both close the window. This loop has consumed the
        // WM_QUIT, so it is posted again.
        if (uitkomst <= 0) {
            if (uitkomst == 0) {
                PostQuitMessage(static_cast<int>(m.wParam));  // for the main loop to see
            }
            DestroyWindow(venster);
            break;
        }
        // Escape closes the chart only when it was typed in this window or one of its children,
        // not in another window served by this loop.
        const bool vanHier = m.hwnd == venster || IsChild(venster, m.hwnd);
        if (vanHier && m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
            DestroyWindow(venster);
            continue;
        }
        // A key it has dealt with must not be dispatched a second time.
        if (!VerwerkDialoogToets(venster, m)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    if (hoofdAan) {
        EnableWindow(hoofd, TRUE);
        // Windows does not activate a disabled window, so when the chart closed the main window
        // could not take over by itself; it is enabled first and then activated.
        SetActiveWindow(hoofd);
    }
}

}  // namespace verwantis

// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows window in its own process, driven as a user drives it: messages for clicks, keys,
// a drop and the splitter, the dialogs answered through the window's desktop, and the texts,
// list rows and places read back with Win32 calls against the window's tables.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Instellingen.h"
#include "OpslagTestHulp.h"
#include "testhulp/TestHulp.h"
#include "venster/Dialogen.h"
#include "venster/Kleuren.h"
#include "wVerwantis.h"

namespace verwantis::test {
namespace {

// The desktop's dialogs and services, answered by the test and recorded.
class NepBureaublad : public WBureaublad {
  public:
    std::deque<std::optional<std::wstring>> OpenAntwoorden;
    std::deque<std::optional<std::wstring>> OpslaanAntwoorden;
    int OpenGevraagd = 0;
    std::vector<std::wstring> Fouten;
    std::vector<std::wstring> Adressen;

    std::optional<std::wstring> KiesGedcomBestand(HWND) override {
        ++OpenGevraagd;
        return Volgende(OpenAntwoorden);
    }
    std::optional<std::wstring> KiesTekstBestand(HWND) override {
        return Volgende(OpslaanAntwoorden);
    }
    std::optional<std::wstring> KiesAfbeeldingBestand(HWND) override {
        return Volgende(OpslaanAntwoorden);
    }
    bool MagVervangen(HWND, std::wstring_view) override { return true; }
    void ToonFoutMelding(HWND, std::wstring_view tekst) override { Fouten.emplace_back(tekst); }
    void OpenAdres(std::wstring_view adres) override { Adressen.emplace_back(adres); }

  private:
    static std::optional<std::wstring> Volgende(std::deque<std::optional<std::wstring>>& rij) {
        if (rij.empty()) {
            return std::nullopt;
        }
        auto antwoord = rij.front();
        rij.pop_front();
        return antwoord;
    }
};

// A name with letters of Windows-1252 and beyond it: the ANSI code page must be UTF-8 for the
// core to open it by its bytes.
const std::wstring VreemdeNaam = L"Zo\u00eb \u03a9mega \u0141\u00f3d\u017a.ged";

class VensterTest : public ::testing::Test {
  protected:
    VensterTest() { Maak(); }
    ~VensterTest() override {
        venster.reset();
        Pomp();
    }

    void Maak() {
        venster.reset();
        venster = std::make_unique<TfrmVerwantis>(gegevens);
        venster->SluitProgramma = false;
        auto nep = std::make_unique<NepBureaublad>();
        bureaublad = nep.get();
        venster->ZetBureaublad(std::move(nep));
        hwnd = venster->Handvat();
    }
    void Toon(std::vector<std::string> argumenten = {}) {
        venster->Argumenten = std::move(argumenten);
        venster->Toon(SW_SHOWNORMAL);
        Pomp();
    }
    // Handles every waiting message as the program's loop would, and goes on until a load
    // that runs has ended through them.
    void Pomp() {
        for (;;) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (m.message == WM_QUIT) {
                    continue;
                }
                if (!venster || !venster->VerwerkBericht(m)) {
                    TranslateMessage(&m);
                    DispatchMessageW(&m);
                }
            }
            if (!venster || !venster->Logica().Laadt()) {
                return;
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
    }
    HWND H(Besturing b) const { return venster->Besturingselement(b); }
    std::string Tekst(Besturing b) const {
        return LeesTekst(b == Besturing::Venster ? hwnd : H(b));
    }
    void Klik(Besturing b) {
        SendMessageW(H(b), BM_CLICK, 0, 0);
        Pomp();
    }
    // Presses "Uitvoeren" and waits for its search, whose end the message loop would show.
    void KlikUitvoeren() {
        Klik(Besturing::bbtnUitvoeren);
        venster->Logica().WachtOpZoeken();
        Pomp();
    }
    void Toets(HWND naar, WPARAM toets, UINT soort = WM_KEYDOWN) {
        PostMessageW(naar, soort, toets, 1);
        Pomp();
    }
    int Aantal(Besturing lijst) const {
        return static_cast<int>(SendMessageW(H(lijst), LVM_GETITEMCOUNT, 0, 0));
    }
    std::string Rij(Besturing lijst, int rij) const {
        std::wstring buffer(4096, L'\0');
        LVITEMW item{};
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(buffer.size());
        const auto n = SendMessageW(H(lijst), LVM_GETITEMTEXTW, static_cast<WPARAM>(rij),
                                    reinterpret_cast<LPARAM>(&item));
        buffer.resize(static_cast<std::size_t>(n));
        return Utf8(buffer);
    }
    void Kies(int rij) {
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(H(Besturing::lbxGedComBestand), LVM_SETITEMSTATE, static_cast<WPARAM>(rij),
                     reinterpret_cast<LPARAM>(&item));
    }
    int RijVan(std::string_view begin) const {
        for (int rij = 0; rij < Aantal(Besturing::lbxGedComBestand); ++rij) {
            if (Rij(Besturing::lbxGedComBestand, rij).rfind(begin, 0) == 0) {
                return rij;
            }
        }
        ADD_FAILURE() << "no row starts with " << begin;
        return -1;
    }
    // A control's place in the main window's client area.
    Rechthoek PlaatsVan(HWND besturing) const {
        RECT r{};
        GetWindowRect(besturing, &r);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    bool ZetClientGrootte(int breedte, int hoogte) {
        RECT r{0, 0, breedte, hoogte};
        AdjustWindowRectExForDpi(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                                 static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)),
                                 DpiVan(hwnd));
        SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pomp();
        RECT client{};
        GetClientRect(hwnd, &client);
        return client.right == breedte && client.bottom == hoogte;
    }
    // Written through Windows' own wide functions: the runtime's streams narrow a name on the
    // way and would make another file than the one named.
    std::wstring Bestand(const std::wstring& naam, std::string_view inhoud) {
        const std::wstring pad = (map.Pad() / naam).wstring();
        HANDLE h = CreateFileW(pad.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(h, INVALID_HANDLE_VALUE) << GetLastError() << " " << Utf8(pad);
        DWORD geschreven = 0;
        WriteFile(h, inhoud.data(), static_cast<DWORD>(inhoud.size()), &geschreven, nullptr);
        CloseHandle(h);
        return pad;
    }
    void Sleep(const std::vector<std::wstring>& namen) {
        std::size_t tekens = 1;
        for (const auto& naam : namen) {
            tekens += naam.size() + 1;
        }
        HGLOBAL geheugen = GlobalAlloc(GHND, sizeof(DROPFILES) + tekens * sizeof(wchar_t));
        auto* sleep = static_cast<DROPFILES*>(GlobalLock(geheugen));
        sleep->pFiles = sizeof(DROPFILES);
        sleep->fWide = TRUE;
        auto* plek = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(sleep) + sizeof(DROPFILES));
        for (const auto& naam : namen) {
            std::copy(naam.begin(), naam.end(), plek);
            plek += naam.size() + 1;
        }
        GlobalUnlock(geheugen);
        PostMessageW(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(geheugen), 0);
        Pomp();
    }
    // Every row of the person list as the window paints it, read back through the control.
    std::vector<std::string> Rijen(Besturing lijst) const {
        std::vector<std::string> rijen;
        for (int rij = 0; rij < Aantal(lijst); ++rij) {
            rijen.push_back(Rij(lijst, rij));
        }
        return rijen;
    }
    std::vector<std::string> Getoond(const RegelLijst& regels) const {
        std::vector<std::string> rijen;
        for (std::size_t rij = 0; rij < regels.Aantal(); ++rij) {
            rijen.push_back(regels.Toon(rij));
        }
        return rijen;
    }

    EigenOpslag opslag;
    TijdelijkeMap map;
    VensterGegevens gegevens;
    std::unique_ptr<TfrmVerwantis> venster;
    NepBureaublad* bureaublad = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(VensterTest, TheManifestMakesFileNamesUtf8AndAsksForCommonControls6) {
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    // Per-monitor DPI awareness, so the window scales its own layout.
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
              DPI_AWARENESS_PER_MONITOR_AWARE);
    // The manifest the program carries asks for common controls 6.
    HRSRC bron = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(bron, nullptr);
    const std::string manifest(static_cast<const char*>(LockResource(LoadResource(nullptr, bron))),
                               SizeofResource(nullptr, bron));
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos);
}

TEST_F(VensterTest, AfterActivationTheWindowShowsTheDesignedTexts) {
    Toon();
    EXPECT_EQ(Tekst(Besturing::Venster), "Verwantis");
    for (const ControleOntwerp& ontwerp : KolomBesturingen()) {
        SCOPED_TRACE(ontwerp.Naam);
        EXPECT_EQ(Tekst(ontwerp.Id), ontwerp.Tekst);
        // Fields only show what the program puts there: no typing, no focus.
        EXPECT_EQ(IsWindowEnabled(H(ontwerp.Id)) != FALSE, ontwerp.Soort != BesturingSoort::Veld);
    }
    HWND balk = H(Besturing::sbrVerwantis);
    wchar_t paneel[64] = {};
    SendMessageW(balk, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(paneel));
    EXPECT_EQ(Utf8(paneel), "  berichten");
    SendMessageW(balk, SB_GETTEXTW, 1, reinterpret_cast<LPARAM>(paneel));
    EXPECT_EQ(Utf8(paneel), "  (dd:uu:mm:ss)");
    RECT r{};
    GetClientRect(balk, &r);
    int randen[2] = {};
    SendMessageW(balk, SB_GETPARTS, 2, reinterpret_cast<LPARAM>(randen));
    const auto breedtes = PaneelBreedtes(venster->HuidigeSchaal().Ontwerp(r.right));
    EXPECT_EQ(randen[0], venster->HuidigeSchaal().Scherm(breedtes[0]));
    EXPECT_EQ(randen[1], venster->HuidigeSchaal().Scherm(breedtes[0] + breedtes[1]));
    EXPECT_EQ(GetFocus(), H(Besturing::lbxGedComBestand));

    HMENU menu = venster->Menu();
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(MenuItems().size()));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const MenuItem& item = MenuItems()[static_cast<std::size_t>(i)];
        wchar_t tekst[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), tekst, 64, MF_BYPOSITION);
        EXPECT_EQ(Utf8(tekst), item.Tekst != nullptr ? std::string(item.Tekst) + "\tF" +
                                                           std::to_string(item.FunctieToets)
                                                     : "");
    }
}

TEST_F(VensterTest, ControlsStandWhereTheLayoutPutsThem) {
    if (DpiVan(hwnd) != 96) {
        GTEST_SKIP() << "the places are checked at 96 DPI";
    }
    Toon();
    const Grootte groottes[] = {{760, 566}, {1000, 566}, {760, 420}, {600, 330}};
    for (const Grootte g : groottes) {
        SCOPED_TRACE(std::to_string(g.Breedte) + "x" + std::to_string(g.Hoogte));
        ASSERT_TRUE(ZetClientGrootte(g.Breedte, g.Hoogte));
        const HoofdvensterSchikking s = SchikHoofdvenster(g, venster->PersoonLijstHoogte());
        for (const ControleOntwerp& ontwerp : KolomBesturingen()) {
            SCOPED_TRACE(ontwerp.Naam);
            const Rechthoek verwacht = KolomPlaats(ontwerp, s.pnlGegevens.Hoogte, 25);
            const Rechthoek echt = PlaatsVan(H(ontwerp.Id));
            EXPECT_EQ(echt.Links, verwacht.Links);
            EXPECT_EQ(echt.Boven, verwacht.Boven);
            if (ontwerp.Soort != BesturingSoort::Label) {
                EXPECT_EQ(echt, verwacht);
            }
        }
        const int links = s.pnlUitvoer.Links;
        EXPECT_EQ(PlaatsVan(H(Besturing::lbxGedComBestand)),
                  (Rechthoek{links + 1, 1, s.pnlGedComBestand.Breedte - 2,
                             s.pnlGedComBestand.Hoogte - 2}));
        // The report gives up one line at the bottom of its panel to the named relation.
        const int binnen = std::max(0, s.pnlTekstBestand.Hoogte - 2);
        const int regel = std::min(VerwantschapHoogte, binnen);
        EXPECT_EQ(PlaatsVan(H(Besturing::lbxTekstBestand)),
                  (Rechthoek{links + 1, s.pnlTekstBestand.Boven + 1, s.pnlTekstBestand.Breedte - 2,
                             binnen - regel}));
        EXPECT_EQ(PlaatsVan(H(Besturing::edtVerwantschap)),
                  (Rechthoek{links + 1, s.pnlTekstBestand.Boven + 1 + binnen - regel,
                             s.pnlTekstBestand.Breedte - 2, regel}));
        EXPECT_EQ(PlaatsVan(H(Besturing::sbrVerwantis)), s.pnlStatusbar);
        // The one column fills the list: no sideways scroll bar.
        EXPECT_EQ(GetWindowLongPtrW(H(Besturing::lbxGedComBestand), GWL_STYLE) & WS_HSCROLL, 0);
    }
}

// A row too wide for its list is shortened in its name: its number stays whole, as in the Qt
// window; one that fits is drawn as it is.
TEST(RijMetNummer, KeepsTheNumberOfARowTooWide) {
    HDC dc = GetDC(nullptr);
    const HGDIOBJ oud = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    const std::wstring nummer = L" #75000";
    const std::wstring lang = std::wstring(200, L'm') + L", Jan" + nummer;
    const auto breedte = [dc](const std::wstring& t) {
        SIZE s{};
        GetTextExtentPoint32W(dc, t.c_str(), static_cast<int>(t.size()), &s);
        return static_cast<int>(s.cx);
    };
    for (const int ruimte : {400, 120, 60}) {
        SCOPED_TRACE(ruimte);
        const std::wstring kort = RijMetNummer(dc, lang, nummer, ruimte);
        EXPECT_LE(breedte(kort), ruimte);
        ASSERT_GE(kort.size(), nummer.size() + 1);
        EXPECT_EQ(kort.substr(kort.size() - nummer.size()), nummer);
        EXPECT_EQ(kort[kort.size() - nummer.size() - 1], L'\u2026');
        EXPECT_EQ(lang.rfind(kort.substr(0, kort.size() - nummer.size() - 1), 0), 0U);
    }
    EXPECT_EQ(RijMetNummer(dc, L"Berg, Jan #12", L" #12", 400), L"Berg, Jan #12");
    // A name set off from its number is closed again after the cut: the number stays outside.
    const std::wstring isolaat = L"\u2068" + std::wstring(200, L'm') + L"\u202E\u2069 #7";
    const std::wstring isolaatKort = RijMetNummer(dc, isolaat, L" #7", 100);
    EXPECT_EQ(isolaatKort.substr(0, 3), L"\u2068mm");
    EXPECT_EQ(isolaatKort.substr(isolaatKort.size() - 5), L"\u2069\u2026 #7");
    SelectObject(dc, oud);
    ReleaseDC(nullptr, dc);
}

TEST_F(VensterTest, TheWindowShrinksNoFurtherThanEveryControlWhole) {
    Toon();
    EXPECT_FALSE(ZetClientGrootte(100, 100));
    RECT client{};
    GetClientRect(hwnd, &client);
    const Schaal schaal(DpiVan(hwnd));
    EXPECT_EQ(client.right, schaal.Scherm(MinimaleClientGrootte().Breedte));
    EXPECT_EQ(client.bottom, schaal.Scherm(MinimaleClientGrootte().Hoogte));
    const Rechthoek afsluiten = PlaatsVan(H(Besturing::bbtnAfsluiten));
    EXPECT_LE(afsluiten.Boven + afsluiten.Hoogte, client.bottom - schaal.Scherm(StatusBalkHoogte));
}

TEST_F(VensterTest, TheSplitterMovesTheBorderBetweenTheLists) {
    if (DpiVan(hwnd) != 96) {
        GTEST_SKIP() << "the places are checked at 96 DPI";
    }
    Toon();
    ASSERT_TRUE(ZetClientGrootte(760, 566));
    struct Geval {
        int Verschuiving;
        int Hoogte;
    };
    // From 300 in a part 536 high: the report keeps 30, the person list closes at 30 or less
    // and a drag down opens it again.
    const Geval gevallen[] = {{50, 350}, {-100, 250}, {400, 503}, {-1000, 0}, {120, 120}};
    for (const Geval& geval : gevallen) {
        SCOPED_TRACE(geval.Verschuiving);
        const HoofdvensterSchikking s = venster->Schikking();
        const int x = s.pnlUitvoer.Links + 100;
        const int y = s.splUitvoer.Boven + 1;
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + geval.Verschuiving / 2));
        SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y + geval.Verschuiving));
        Pomp();
        EXPECT_EQ(venster->PersoonLijstHoogte(), geval.Hoogte);
        EXPECT_EQ(PlaatsVan(H(Besturing::lbxGedComBestand)).Hoogte, std::max(0, geval.Hoogte - 2));
    }
    // With the splitter low, a lower window moves it up: the report keeps its thirty pixels
    // above the status bar, and the splitter stays there when the window grows again.
    ASSERT_TRUE(ZetClientGrootte(760, 400));
    EXPECT_EQ(venster->PersoonLijstHoogte(), 120);
    const int y = venster->Schikking().splUitvoer.Boven + 1;
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, y));
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(300, y + 1000));
    Pomp();
    EXPECT_EQ(venster->PersoonLijstHoogte(), 400 - 30 - 33);
    ASSERT_TRUE(ZetClientGrootte(760, 330));
    // The report's panel: the list, and under it the line that names the relation.
    const Rechthoek verslag = PlaatsVan(H(Besturing::lbxTekstBestand));
    const Rechthoek regel = PlaatsVan(H(Besturing::edtVerwantschap));
    EXPECT_EQ(regel.Boven + regel.Hoogte + 1, 330 - 30);
    EXPECT_EQ(verslag.Boven + verslag.Hoogte, regel.Boven);
    EXPECT_EQ(verslag.Hoogte + regel.Hoogte, 30 - 2);
    ASSERT_TRUE(ZetClientGrootte(760, 566));
    EXPECT_EQ(venster->PersoonLijstHoogte(), 330 - 30 - 33);

    // While it is dragged, the hatched line shows over the person list where it would go.
    const HoofdvensterSchikking s = venster->Schikking();
    const int x = s.pnlUitvoer.Links + 100;
    const int boven = s.splUitvoer.Boven + 1;
    HWND lijst = H(Besturing::lbxGedComBestand);
    const auto vlak = [&] {
        std::vector<COLORREF> punten;
        HDC dc = GetDC(lijst);
        for (int dy = -1; dy <= 4; ++dy) {
            for (int dx = 0; dx < 4; ++dx) {
                POINT p{x + dx, boven - 100 + dy};
                MapWindowPoints(hwnd, lijst, &p, 1);
                punten.push_back(GetPixel(dc, p.x, p.y));
            }
        }
        ReleaseDC(lijst, dc);
        return punten;
    };
    const auto voor = vlak();
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, boven));
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, boven - 100));
    const auto tijdens = vlak();
    SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, boven - 100));
    Pomp();
    EXPECT_NE(tijdens, voor) << "no drag line over the list";
}

// A file whose name holds letters inside and beyond Windows-1252 opens every way a user opens
// one, and the list shows what the core read.
TEST_F(VensterTest, AFileOpensFromTheCommandLineTheDialogAndADrop) {
    const std::wstring pad = Bestand(VreemdeNaam, BroersEnZussen);
    enum class Weg { Opdrachtregel, Dialoog, Sleep };
    for (const Weg weg : {Weg::Opdrachtregel, Weg::Dialoog, Weg::Sleep}) {
        SCOPED_TRACE(static_cast<int>(weg));
        Maak();
        switch (weg) {
            case Weg::Opdrachtregel:
                Toon(ArgumentenUit((L"verwantis.exe \"" + pad + L"\"").c_str()));
                break;
            case Weg::Dialoog:
                Toon();
                bureaublad->OpenAntwoorden.push_back(pad);
                Klik(Besturing::bbtnOpenGedCombestand);
                break;
            case Weg::Sleep:
                Toon();
                Sleep({L"C:\\geen-stamboom.txt", pad});
                break;
        }
        EXPECT_TRUE(bureaublad->Fouten.empty()) << Utf8(bureaublad->Fouten.front());
        EXPECT_EQ(Tekst(Besturing::Venster), "Verwantis (" + Utf8(VreemdeNaam) + ")");
        EXPECT_EQ(Tekst(Besturing::edtOpenGedCombestand), Utf8(pad));
        EXPECT_EQ(Aantal(Besturing::lbxGedComBestand), 5);
        EXPECT_EQ(Rijen(Besturing::lbxGedComBestand), Getoond(venster->Logica().Personen()));
        EXPECT_EQ(GetFocus(), H(Besturing::bbtnOpenGedCombestand));
    }
}

TEST_F(VensterTest, ChoosingSearchingAndSavingThroughTheWindow) {
    Toon();
    const std::wstring stamboom = Bestand(L"familie.ged", BroersEnZussen);
    bureaublad->OpenAntwoorden.push_back(stamboom);
    Klik(Besturing::bbtnOpenGedCombestand);
    ASSERT_EQ(Aantal(Besturing::lbxGedComBestand), 5);
    const RegelLijst& personen = venster->Logica().Personen();

    // Without a selection "..." does nothing.
    Klik(Besturing::bbtnRelatieVanPersoon);
    EXPECT_EQ(Tekst(Besturing::edtRelatieVanPersoon), "");
    const int anna = RijVan("Jansen, anna");
    const int maria = RijVan("Vries");
    Kies(anna);
    Klik(Besturing::bbtnRelatieVanPersoon);
    Kies(maria);
    Klik(Besturing::bbtnMetPersoon);
    EXPECT_EQ(Tekst(Besturing::edtRelatieVanPersoon),
              personen.ToonInVeld(personen.Regel(static_cast<std::size_t>(anna))));
    EXPECT_EQ(Tekst(Besturing::edtMetPersoon),
              personen.ToonInVeld(personen.Regel(static_cast<std::size_t>(maria))));
    KlikUitvoeren();
    const RegelLijst& verslag = venster->Logica().Verslag();
    ASSERT_EQ(Aantal(Besturing::lbxTekstBestand), 2);
    EXPECT_EQ(Rijen(Besturing::lbxTekstBestand), Getoond(verslag));
    EXPECT_EQ(Rij(Besturing::lbxTekstBestand, 1).rfind("child of ", 0), 0U);
    // The relation in words under the report, read-only and no tab stop, without a click.
    EXPECT_EQ(Tekst(Besturing::edtVerwantschap), venster->Logica().Verwantschap());
    EXPECT_EQ(
        Tekst(Besturing::edtVerwantschap).rfind("anna Jansen is het kind van Maria de Vries", 0),
        0U);
    const LONG_PTR stijl = GetWindowLongPtrW(H(Besturing::edtVerwantschap), GWL_STYLE);
    EXPECT_NE(stijl & ES_READONLY, 0);
    EXPECT_EQ(stijl & (WS_TABSTOP | WS_DISABLED), 0);

    const std::wstring naam = (map.Pad() / L"verslag").wstring();
    bureaublad->OpslaanAntwoorden.push_back(naam);
    Klik(Besturing::bbtnOpslaanInTekstbestand);
    EXPECT_EQ(Tekst(Besturing::edtOpslaanInTekstbestand), Utf8(naam) + ".txt");
    EXPECT_EQ(LeesBestand(BestandsBytes(naam + L".txt")),
              verslag.Regel(0) + "\r\n" + verslag.Regel(1) + "\r\n");

    // A folder is no place for a report: refused through the general error report.
    const std::wstring mapNaam = (map.Pad() / L"oud.txt").wstring();
    CreateDirectoryW(mapNaam.c_str(), nullptr);
    bureaublad->OpslaanAntwoorden.push_back(mapNaam);
    Klik(Besturing::bbtnOpslaanInTekstbestand);
    EXPECT_EQ(bureaublad->Fouten.size(), 1U);
    EXPECT_EQ(GetFileAttributesW(mapNaam.c_str()) & FILE_ATTRIBUTE_DIRECTORY,
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    // The field shows the name chosen, as after a write that failed.
    EXPECT_EQ(Tekst(Besturing::edtOpslaanInTekstbestand), Utf8(mapNaam));
    EXPECT_EQ(LeesBestand(BestandsBytes(stamboom)), BroersEnZussen);

    // A device's name is a device in every folder: refused as no ordinary file, before anything
    // is written.
    for (const wchar_t* apparaat : {L"con.txt", L"NUL", L"Lpt1.verslag.txt"}) {
        const std::wstring apparaatNaam = (map.Pad() / apparaat).wstring();
        bureaublad->Fouten.clear();
        bureaublad->OpslaanAntwoorden.push_back(apparaatNaam);
        Klik(Besturing::bbtnOpslaanInTekstbestand);
        ASSERT_EQ(bureaublad->Fouten.size(), 1U) << Utf8(apparaat);
        EXPECT_NE(Utf8(bureaublad->Fouten[0]).find("dat is geen gewoon bestand."),
                  std::string::npos)
            << Utf8(bureaublad->Fouten[0]);
    }
}

// The search runs beside the message loop: its end comes through the loop, Escape from a
// control stops it (its end, already sent, then changes nothing), and so does closing.
TEST_F(VensterTest, EscapeAndClosingStopTheSearch) {
    Toon();
    bureaublad->OpenAntwoorden.push_back(Bestand(L"familie.ged", BroersEnZussen));
    Klik(Besturing::bbtnOpenGedCombestand);
    Kies(RijVan("Jansen, anna"));
    Klik(Besturing::bbtnRelatieVanPersoon);
    Kies(RijVan("Jansen, Kees"));
    Klik(Besturing::bbtnMetPersoon);
    const auto bericht = [this] {
        wchar_t paneel[64] = {};
        SendMessageW(H(Besturing::sbrVerwantis), SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(paneel));
        return Utf8(paneel);
    };

    // Not pumped: the search's end waits in the queue until the loop runs.
    SendMessageW(H(Besturing::bbtnUitvoeren), BM_CLICK, 0, 0);
    ASSERT_TRUE(venster->Logica().Zoekt());
    EXPECT_EQ(bericht(), "  bezig met zoeken naar een relatie");
    MSG escape{};
    escape.hwnd = H(Besturing::lbxGedComBestand);
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    escape.lParam = 1;
    EXPECT_TRUE(venster->VerwerkBericht(escape));
    EXPECT_FALSE(venster->Logica().Zoekt());
    EXPECT_EQ(bericht(), "  zoeken naar een relatie gestopt");
    EXPECT_EQ(Aantal(Besturing::lbxTekstBestand), 0);
    Pomp();
    EXPECT_EQ(Aantal(Besturing::lbxTekstBestand), 0);

    SendMessageW(H(Besturing::bbtnUitvoeren), BM_CLICK, 0, 0);
    for (int i = 0; i < 5000 && venster->Logica().Zoekt(); ++i) {
        ::Sleep(1);
        Pomp();
    }
    EXPECT_FALSE(venster->Logica().Zoekt());
    EXPECT_EQ(Aantal(Besturing::lbxTekstBestand), 3);
    EXPECT_EQ(bericht(), "  relatie gevonden");

    SendMessageW(H(Besturing::bbtnUitvoeren), BM_CLICK, 0, 0);
    SendMessageW(venster->Handvat(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(venster->Logica().Zoekt());
    EXPECT_TRUE(bureaublad->Fouten.empty());
}

TEST_F(VensterTest, TypingInTheListGoesToTheRowItBegins) {
    Toon();
    bureaublad->OpenAntwoorden.push_back(Bestand(L"familie.ged", BroersEnZussen));
    Klik(Besturing::bbtnOpenGedCombestand);
    ASSERT_EQ(Aantal(Besturing::lbxGedComBestand), 5);
    HWND lijst = H(Besturing::lbxGedComBestand);
    SetFocus(lijst);
    Toets(lijst, L'v', WM_CHAR);
    EXPECT_EQ(SendMessageW(lijst, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED),
              RijVan("Vries"));
    Klik(Besturing::bbtnRelatieVanPersoon);
    EXPECT_EQ(Tekst(Besturing::edtRelatieVanPersoon).rfind("Vries, Maria de", 0), 0U);
}

// The chart window: F2 and a double-click on the report open it, at least as large as its
// chart or scrolling, it saves SVG and PNG, and Escape closes it; an empty report opens nothing.
TEST_F(VensterTest, TheChartWindowOfTheReport) {
    Toon();
    bureaublad->OpenAntwoorden.push_back(Bestand(L"familie.ged", BroersEnZussen));
    Klik(Besturing::bbtnOpenGedCombestand);
    int geopend = 0;
    struct Gezien {
        RECT vlak{};
        int breedte = 0, hoogte = 0;  // the chart's size on screen
        bool schuifX = false, schuifY = false;
        std::string titel;
        RECT knoppen[3]{};  // Opslaan als afbeelding, Afdrukken, Sluiten
        std::string afdrukken;
        bool afdrukkenAan = false;
    } gezien;
    std::wstring opslaan;
    venster->DialoogGetoond = [&](HWND schema) {
        ++geopend;
        gezien.titel = LeesTekst(schema);
        HWND vlak = ZoekBesturing(schema, "pbxSchema");
        GetClientRect(vlak, &gezien.vlak);
        const LONG_PTR stijl = GetWindowLongPtrW(vlak, GWL_STYLE);
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(vlak, SB_HORZ, &info);
        gezien.breedte = info.nMax + 1;
        gezien.schuifX = (stijl & WS_HSCROLL) != 0 && info.nMax >= static_cast<int>(info.nPage);
        GetScrollInfo(vlak, SB_VERT, &info);
        gezien.hoogte = info.nMax + 1;
        gezien.schuifY = (stijl & WS_VSCROLL) != 0 && info.nMax >= static_cast<int>(info.nPage);
        const char* knoppen[] = {"bbtnOpslaan", "bbtnAfdrukken", "bbtnSluiten"};
        for (int k = 0; k < 3; ++k) {
            GetWindowRect(ZoekBesturing(schema, knoppen[k]), &gezien.knoppen[k]);
        }
        HWND afdrukken = ZoekBesturing(schema, "bbtnAfdrukken");
        gezien.afdrukken = LeesTekst(afdrukken);
        gezien.afdrukkenAan = IsWindowVisible(afdrukken) && IsWindowEnabled(afdrukken);
        if (!opslaan.empty()) {
            // SVG for a name without an extension, PNG for one that asks for it.
            for (const std::wstring& naam : {opslaan, opslaan + L".png"}) {
                bureaublad->OpslaanAntwoorden.push_back(naam);
                SendMessageW(ZoekBesturing(schema, "bbtnOpslaan"), BM_CLICK, 0, 0);
            }
        }
        PostMessageW(vlak, WM_KEYDOWN, VK_ESCAPE, 1);
    };
    Toets(H(Besturing::lbxGedComBestand), VK_F2);
    EXPECT_EQ(geopend, 0);

    Kies(RijVan("Jansen, anna"));
    Klik(Besturing::bbtnRelatieVanPersoon);
    Kies(RijVan("Jansen, Kees"));
    Klik(Besturing::bbtnMetPersoon);
    KlikUitvoeren();
    ASSERT_EQ(Aantal(Besturing::lbxTekstBestand), 3);

    opslaan = (map.Pad() / L"schema").wstring();
    Toets(H(Besturing::lbxGedComBestand), VK_F2);
    ASSERT_EQ(geopend, 1);
    EXPECT_EQ(gezien.titel, "Schema");
    // Either the whole chart shows or the bar scrolls it.
    EXPECT_TRUE(gezien.vlak.right >= gezien.breedte || gezien.schuifX);
    EXPECT_TRUE(gezien.vlak.bottom >= gezien.hoogte || gezien.schuifY);
    EXPECT_GT(gezien.breedte, 3 * 96 * static_cast<int>(DpiVan(hwnd)) / 96);
    // "Afdrukken" between the other two buttons, on their row.
    EXPECT_EQ(gezien.afdrukken, "Afdrukken");
    EXPECT_TRUE(gezien.afdrukkenAan);
    EXPECT_LT(gezien.knoppen[0].right, gezien.knoppen[1].left);
    EXPECT_LT(gezien.knoppen[1].right, gezien.knoppen[2].left);
    EXPECT_EQ(gezien.knoppen[0].top, gezien.knoppen[1].top);
    EXPECT_EQ(gezien.knoppen[1].top, gezien.knoppen[2].top);
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    const std::string svg = LeesBestand(BestandsBytes(opslaan + L".svg"));
    EXPECT_NE(svg.find("Jansen, anna"), std::string::npos);
    EXPECT_NE(svg.find("Vries, Maria de"), std::string::npos);
    const std::string png = LeesBestand(BestandsBytes(opslaan + L".png"));
    ASSERT_GT(png.size(), 8U);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_TRUE(bureaublad->Fouten.empty());

    // A double-click on a row of the report.
    opslaan.clear();
    HWND verslag = H(Besturing::lbxTekstBestand);
    RECT rij{};
    rij.left = LVIR_BOUNDS;
    SendMessageW(verslag, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rij));
    const LPARAM punt = MAKELPARAM((rij.left + rij.right) / 2, (rij.top + rij.bottom) / 2);
    SendMessageW(verslag, WM_LBUTTONDOWN, MK_LBUTTON, punt);
    SendMessageW(verslag, WM_LBUTTONUP, 0, punt);
    SendMessageW(verslag, WM_LBUTTONDBLCLK, MK_LBUTTON, punt);
    SendMessageW(verslag, WM_LBUTTONUP, 0, punt);
    Pomp();
    EXPECT_EQ(geopend, 2);
    venster->DialoogGetoond = {};
}

TEST_F(VensterTest, AnErrorIsReportedAndTheWindowGoesOn) {
    Toon();
    bureaublad->OpenAntwoorden.push_back(map.Pad().wstring());  // a folder, not a file
    Klik(Besturing::bbtnOpenGedCombestand);
    ASSERT_EQ(bureaublad->Fouten.size(), 1U);
    EXPECT_FALSE(bureaublad->Fouten[0].empty());
    bureaublad->OpenAntwoorden.push_back(Bestand(L"familie.ged", BroersEnZussen));
    Klik(Besturing::bbtnOpenGedCombestand);
    EXPECT_EQ(Aantal(Besturing::lbxGedComBestand), 5);
}

// Each dialog closes by Return on "Sluiten" or by Escape, and the control the user was at has
// the focus again afterwards, so that Space and Tab go on from there.
TEST_F(VensterTest, FunctionKeysWorkFromEveryControlAndTheFocusComesBack) {
    Toon();
    struct Geval {
        const char* Naam;
        WPARAM Toets;
        UINT Soort;           // F10 arrives as a system key
        const char* Dialoog;  // the caption of the dialog it opens, or nullptr
        std::string Adres;    // the address it hands the shell, when no dialog
    };
    const Geval gevallen[] = {
        {"F1", VK_F1, WM_KEYDOWN, "Help", ""},
        {"F10", VK_F10, WM_SYSKEYDOWN, nullptr,
         std::string("Mailto:") + instellingen::ProductEmail},
        {"F11", VK_F11, WM_KEYDOWN, nullptr, instellingen::MakerHomepage},
        {"F12", VK_F12, WM_KEYDOWN, "Informatie", ""},
    };
    AnimatiePauze = 0;
    for (const Besturing van :
         {Besturing::lbxGedComBestand, Besturing::bbtnAfsluiten, Besturing::bbtnUitvoeren}) {
        for (const WPARAM sluitToets : {VK_RETURN, VK_ESCAPE}) {
            for (const Geval& geval : gevallen) {
                SCOPED_TRACE(
                    std::string(geval.Naam) + " from " + NaamVan(H(van)) +
                    (sluitToets == VK_ESCAPE ? ", closed by Escape" : ", closed by Return"));
                SetFocus(H(van));
                std::string getoond;
                venster->DialoogGetoond = [&getoond, sluitToets](HWND dialoog) {
                    getoond = LeesTekst(dialoog);
                    HWND sluiten = ZoekBesturing(dialoog, "bbtnSluiten");
                    EXPECT_EQ(GetFocus(), sluiten);
                    // The key on the focused "Sluiten" closes the dialog, inside its own loop.
                    PostMessageW(sluiten, WM_KEYDOWN, sluitToets, 1);
                };
                const int activeringen = venster->Logica().Activeringen();
                bureaublad->Adressen.clear();
                Toets(H(van), geval.Toets, geval.Soort);
                if (geval.Dialoog != nullptr) {
                    EXPECT_EQ(getoond, geval.Dialoog);
                    // Closing it activates the main window again, which takes input again.
                    EXPECT_EQ(venster->Logica().Activeringen(), activeringen + 1);
                    EXPECT_TRUE(IsWindowEnabled(hwnd));
                } else {
                    ASSERT_EQ(bureaublad->Adressen.size(), 1U);
                    EXPECT_EQ(Utf8(bureaublad->Adressen[0]), geval.Adres);
                }
                const char* focus = NaamVan(GetFocus());
                EXPECT_EQ(GetFocus(), H(van)) << (focus != nullptr ? focus : "no named control");
            }
        }
    }
    AnimatiePauze = MerkAnimatie::PauzeMs;
}

TEST_F(VensterTest, TabWalksTheTabOrderAndReturnPressesTheFocusedButton) {
    Toon();
    const auto volgorde = TabVolgorde();
    HWND h = H(volgorde[0]);
    for (std::size_t i = 1; i <= volgorde.size(); ++i) {
        h = GetNextDlgTabItem(hwnd, h, FALSE);
        EXPECT_EQ(h, H(volgorde[i % volgorde.size()])) << "step " << i;
    }
    SetFocus(H(Besturing::bbtnOpenGedCombestand));
    bureaublad->OpenAntwoorden.push_back(std::nullopt);
    Toets(H(Besturing::bbtnOpenGedCombestand), VK_RETURN);
    EXPECT_EQ(bureaublad->OpenGevraagd, 1);
    // On the list Return presses nothing.
    SetFocus(H(Besturing::lbxGedComBestand));
    Toets(H(Besturing::lbxGedComBestand), VK_RETURN);
    EXPECT_EQ(bureaublad->OpenGevraagd, 1);
}

TEST_F(VensterTest, HelpShowsItsTwentyLinesAndInfoItsRecords) {
    Toon();
    std::string memo;
    bool memoAan = true;
    venster->DialoogGetoond = [&](HWND dialoog) {
        HWND mm = ZoekBesturing(dialoog, "mmHelp");
        memo = LeesTekst(mm);
        memoAan = IsWindowEnabled(mm) != FALSE;
        EXPECT_NE(GetWindowLongPtrW(dialoog, GWL_STYLE) & WS_SYSMENU, 0);  // the close box
        SendMessageW(ZoekBesturing(dialoog, "bbtnSluiten"), BM_CLICK, 0, 0);
    };
    venster->Logica().HelpClick();
    std::string verwacht;
    for (const char* regel : HelpRegels()) {
        verwacht += (verwacht.empty() ? "" : "\r\n") + std::string(regel);
    }
    EXPECT_EQ(memo, verwacht);
    EXPECT_FALSE(memoAan);

    AnimatiePauze = 0;
    std::map<std::string, std::string> labels;
    Rechthoek merk;
    venster->DialoogGetoond = [&](HWND dialoog) {
        for (const char* naam : InfoTekstLabels) {
            labels[naam] = LeesTekst(ZoekBesturing(dialoog, naam));
        }
        HWND lbl = ZoekBesturing(dialoog, "lblSoftware");
        RECT r{};
        GetWindowRect(lbl, &r);
        MapWindowPoints(nullptr, GetParent(lbl), reinterpret_cast<POINT*>(&r), 2);
        merk = {r.left, r.top, r.right - r.left, r.bottom - r.top};
        EXPECT_EQ(GetWindowLongPtrW(dialoog, GWL_STYLE) & WS_SYSMENU, 0);  // no close box
        SendMessageW(ZoekBesturing(dialoog, "bbtnSluiten"), BM_CLICK, 0, 0);
    };
    venster->Logica().InfoClick();
    AnimatiePauze = MerkAnimatie::PauzeMs;
    const auto teksten = LeesInfoTeksten();
    for (std::size_t i = 0; i < teksten.size(); ++i) {
        EXPECT_EQ(labels[InfoTekstLabels[i]], teksten[i]) << InfoTekstLabels[i];
    }
    EXPECT_EQ(labels["lblNaam"], instellingen::MakerNaam);
    if (DpiVan(hwnd) == 96) {
        EXPECT_EQ(merk, MerkAnimatie::Na(MerkAnimatie::Stappen));
    }
}

TEST_F(VensterTest, DisabledTextReadsOnItsBackground) {
    const COLORREF tekst = LeesbareUitgeschakeldKleur();
    const Kleur t{GetRValue(tekst), GetGValue(tekst), GetBValue(tekst)};
    for (const int achtergrond : {COLOR_BTNFACE, COLOR_WINDOW}) {
        const COLORREF a = GetSysColor(achtergrond);
        EXPECT_GE(Contrast(t, {GetRValue(a), GetGValue(a), GetBValue(a)}), MinimumContrast);
    }
}

}  // namespace
}  // namespace verwantis::test

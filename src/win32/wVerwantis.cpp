// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in Win32: building the controls from the window's tables, placing them by
// its layout rules at the screen's scale, handing every event to the window's behaviour and
// doing its drawing and asking.
#include "wVerwantis.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "wSchema.h"

namespace verwantis {

namespace {

// Builds and runs the main window. Window messages come in through the window procedure, become
// calls on `logica_`, and what that wants shown comes back through the nested screen class, which
// works on the same controls. Positions are reckoned in designed pixels at 96 DPI and pass through
// `schaal_` on their way to and from Windows. The two lists hold no rows: they ask for text while
// painting. Work from another thread enters through a locked queue and a posted message, so that
// it runs on the window's own thread.
constexpr int MenuBasisId = 200;
// The end of a search, sent from its thread: the window runs the tasks waiting for it.
constexpr UINT TaakBericht = WM_APP + 2;
// The menu and its function keys send this number in WM_COMMAND; Opdracht compares against the
// same sum, so both must keep the same base.
int MenuId(MenuOpdracht opdracht) {
    return MenuBasisId + static_cast<int>(opdracht);
}

HINSTANCE Instantie() {
    return GetModuleHandleW(nullptr);
}

// One column as wide as the list inside its scroll bar: rows read as whole lines, and no
// sideways scroll bar appears for a column wider than the list.
void PasKolomAan(HWND lijst) {
    RECT binnen{};
    GetClientRect(lijst, &binnen);
    // The client area leaves out the vertical scroll bar, so this width changes when the bar comes
    // or goes. That is why both a new layout and a new row count lead here.
    const LPARAM breedte = std::max(0L, binnen.right - binnen.left);
    if (SendMessageW(lijst, LVM_GETCOLUMNWIDTH, 0, 0) != breedte) {
        SendMessageW(lijst, LVM_SETCOLUMNWIDTH, 0, breedte);
    }
}

}  // namespace

// What the window's behaviour asks of the screen, done with this window's controls.
class TfrmVerwantis::TScherm : public HoofdvensterScherm {
  public:
    // Runs while the window object is still being built, so it may keep the reference but not use
    // what is behind it.
    explicit TScherm(TfrmVerwantis& venster) : v_(venster) {}

    void ToonFout(std::string_view tekst) override {
        // The wait cursor goes first, or it would stay over the message the user has to answer.
        ZetZandloper(false);
        v_.bureaublad_->ToonFoutMelding(v_.hwnd_, Breed(tekst));
    }
    void ZetTekst(Besturing besturing, std::string_view tekst) override {
        // Besturing::Venster stands for the window itself, whose text is its title bar.
        HWND h = besturing == Besturing::Venster ? v_.hwnd_ : v_.Besturingselement(besturing);
        SetWindowTextW(h, Breed(tekst).c_str());
    }
    void ZetStatusTekst(int paneel, std::string_view tekst) override {
        const std::wstring t = Breed(tekst);
        SendMessageW(v_.Besturingselement(Besturing::sbrVerwantis), SB_SETTEXTW,
                     static_cast<WPARAM>(paneel), reinterpret_cast<LPARAM>(t.c_str()));
    }
    void ZetPaneelBreedtes(int bericht, int tijd) override {
        // The status bar wants the right edge of each part, not its width. Widths 300 and 100 give
        // edges 300 and 400, or 450 and 600 at 144 DPI; the sum is scaled as a whole so that
        // rounding happens once.
        int randen[2] = {v_.schaal_.Scherm(bericht), v_.schaal_.Scherm(bericht + tijd)};
        SendMessageW(v_.Besturingselement(Besturing::sbrVerwantis), SB_SETPARTS, 2,
                     reinterpret_cast<LPARAM>(randen));
    }
    int StatusBalkBreedte() const override {
        RECT r{};
        GetClientRect(v_.Besturingselement(Besturing::sbrVerwantis), &r);
        // Given back in designed pixels, the unit in which ZetPaneelBreedtes takes its widths.
        return v_.schaal_.Ontwerp(r.right - r.left);
    }
    void ToonLijst(Lijst lijst, std::size_t aantal) override { v_.ZetLijstAantal(lijst, aantal); }
    std::optional<std::size_t> GekozenRij(Lijst lijst) const override {
        HWND box = v_.Besturingselement(lijst == Lijst::Personen ? Besturing::lbxGedComBestand
                                                                 : Besturing::lbxTekstBestand);
        // Searching from -1 starts before the first row; the answer is -1 when nothing is
        // selected.
        const auto rij = SendMessageW(box, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
        if (rij < 0) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(rij);
    }
    void ZetFocus(Besturing besturing) override { SetFocus(v_.Besturingselement(besturing)); }
    void ZetZandloper(bool aan) override {
        // The flag keeps the cursor through later WM_SETCURSOR messages. The SetCursor below
        // changes it at once, without waiting for the mouse to move.
        v_.zandloper_ = aan;
        SetCursor(LoadCursorW(nullptr, aan ? IDC_WAIT : IDC_ARROW));
    }
    void Herteken(Besturing besturing) override {
        // RDW_UPDATENOW paints before the call returns, so the change is visible even if the
        // thread goes on working and does not reach its message loop.
        if (besturing == Besturing::sbrVerwantis) {
            RedrawWindow(v_.Besturingselement(Besturing::sbrVerwantis), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        } else {
            RedrawWindow(v_.hwnd_, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
        }
    }
    std::optional<std::string> KiesGedcomBestand() override {
        const auto gekozen = v_.bureaublad_->KiesGedcomBestand(v_.hwnd_);
        // A file name is turned into the bytes files are opened by, not simply into UTF-8 as other
        // texts are. No choice passes on as an empty optional.
        return gekozen ? std::optional(BestandsBytes(*gekozen)) : std::nullopt;
    }
    std::optional<std::string> KiesTekstBestand() override {
        const auto gekozen = v_.bureaublad_->KiesTekstBestand(v_.hwnd_);
        return gekozen ? std::optional(BestandsBytes(*gekozen)) : std::nullopt;
    }
    bool MagVervangen(std::string_view naam) override {
        return v_.bureaublad_->MagVervangen(v_.hwnd_, Breed(naam));
    }
    void OpenAdres(std::string_view adres) override { v_.bureaublad_->OpenAdres(Breed(adres)); }
    void ToonHelp() override { ToonHelpDialoog(v_.hwnd_, v_.DialoogGetoond); }
    void ToonInfo() override { ToonInfoDialoog(v_.hwnd_, v_.DialoogGetoond); }
    void ToonSchema(const SchemaInvoer& invoer, const std::string& gedcom) override {
        ToonSchemaVenster(v_.hwnd_, invoer, gedcom, *v_.bureaublad_, v_.DialoogGetoond);
    }
    void Activeer() override {
        SetForegroundWindow(v_.hwnd_);
        SetActiveWindow(v_.hwnd_);
    }
    void Sluit() override { DestroyWindow(v_.hwnd_); }
    // May be called from a thread other than the window's. The lock covers just the queue and is
    // released before the message is posted.
    void NaarVenster(std::function<void()> taak) override {
        {
            const std::lock_guard<std::mutex> slot(takenSlot_);
            taken_.push_back(std::move(taak));
        }
        // Fails once the window has gone: the task then goes with this object.
        PostMessageW(v_.hwnd_, TaakBericht, 0, 0);
    }
    // The tasks sent to the window's thread, in their order.
    void VoerTakenUit() {
        // The queue is emptied under the lock but the tasks run outside it, so a task may itself
        // call NaarVenster without deadlock; what it adds waits for its own message. If two tasks
        // are queued before the first message arrives, that message runs both and the second finds
        // an empty queue.
        std::vector<std::function<void()>> nu;
        {
            const std::lock_guard<std::mutex> slot(takenSlot_);
            nu.swap(taken_);
        }
        for (auto& taak : nu) {
            taak();
        }
    }

  private:
    TfrmVerwantis& v_;
    // Guards `taken_`, which is filled and emptied on different threads.
    std::mutex takenSlot_;
    std::vector<std::function<void()>> taken_;
};

// The steps depend on each other: the window must exist before its DPI is known, the scale before
// sizes can be reckoned, and the controls before they are placed and before FormCreate lets the
// behaviour use them.
TfrmVerwantis::TfrmVerwantis(VensterGegevens& gegevens)
    : scherm_(std::make_unique<TScherm>(*this)),
      logica_(*scherm_, gegevens),
      Argumenten(logica_.Argumenten),
      g_(gegevens),
      bureaublad_(std::make_unique<WBureaublad>()) {
    const HINSTANCE instantie = Instantie();
    // A static initialiser runs once in the process, so a second window object does not register
    // the classes again.
    static const bool klaar = [instantie] {
        INITCOMMONCONTROLSEX cc{sizeof cc, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
        InitCommonControlsEx(&cc);
        RegistreerVensterKlassen(instantie);
        WNDCLASSEXW k{};
        k.cbSize = sizeof k;
        k.lpfnWndProc = VensterProc;
        k.hInstance = instantie;
        k.hIcon = LoadIconW(instantie, MAKEINTRESOURCEW(1));
        k.hIconSm = static_cast<HICON>(LoadImageW(instantie, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                  GetSystemMetrics(SM_CXSMICON),
                                                  GetSystemMetrics(SM_CYSMICON), 0));
        k.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A class takes a system colour as its index plus one, because index 0 would otherwise
        // look like no brush.
        k.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        k.lpszClassName = HoofdvensterKlasse;
        RegisterClassExW(&k);
        return true;
    }();
    (void)klaar;

    constexpr DWORD Stijl = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    // `this` comes back in WM_NCCREATE, where the window procedure ties the object to the window.
    // The designed size goes in unscaled here; the true size is set below, once the DPI is known.
    hwnd_ = CreateWindowExW(0, HoofdvensterKlasse, L"Verwantis", Stijl, CW_USEDEFAULT,
                            CW_USEDEFAULT, OntwerpBuitenGrootte.Breedte,
                            OntwerpBuitenGrootte.Hoogte, nullptr, nullptr, instantie, this);
    if (hwnd_ == nullptr) {
        throw std::runtime_error("Het venster kan niet gemaakt worden.");
    }
    schaal_ = Schaal(DpiVan(hwnd_));

    // Centred on the screen's free area at its designed size, or smaller where that is smaller.
    MONITORINFO scherm{};
    scherm.cbSize = sizeof scherm;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &scherm);
    RECT kader{0, 0, 0, 0};
    // Around an empty client area the result is just the frame. A rectangle of -8, -31, 8, 8 would
    // mean 16 pixels of extra width and 39 of extra height.
    AdjustWindowRectExForDpi(&kader, Stijl, FALSE, 0, schaal_.Dpi());
    const RECT& w = scherm.rcWork;
    // The free area is turned into designed pixels, the unit PlaatsVenster is given: 1920 screen
    // pixels at 144 DPI count as 1280.
    const Rechthoek vrij{schaal_.Ontwerp(w.left), schaal_.Ontwerp(w.top),
                         schaal_.Ontwerp(w.right - w.left), schaal_.Ontwerp(w.bottom - w.top)};
    const VensterPlaats plaats = PlaatsVenster(vrij, {schaal_.Ontwerp(kader.right - kader.left),
                                                      schaal_.Ontwerp(kader.bottom - kader.top)});
    hoogteBoven_ = BeginPersoonLijstHoogte(plaats.Client.Hoogte - StatusBalkHoogte);
    // The outer size is built up again from the scaled client size, so that rounding does not eat
    // into the client area; from plaats.Buiten only the position is taken.
    RECT buiten{0, 0, schaal_.Scherm(plaats.Client.Breedte), schaal_.Scherm(plaats.Client.Hoogte)};
    AdjustWindowRectExForDpi(&buiten, Stijl, FALSE, 0, schaal_.Dpi());
    SetWindowPos(hwnd_, nullptr, schaal_.Scherm(plaats.Buiten.Links),
                 schaal_.Scherm(plaats.Buiten.Boven), buiten.right - buiten.left,
                 buiten.bottom - buiten.top, SWP_NOZORDER | SWP_NOACTIVATE);

    MaakBesturing();
    // The WM_SIZE messages sent so far found no controls and did nothing, so the first layout has
    // to be asked for here.
    SchikBesturing();
    DragAcceptFiles(hwnd_, TRUE);
    logica_.FormCreate();
}

TfrmVerwantis::~TfrmVerwantis() {
    if (hwnd_ != nullptr && IsWindow(hwnd_)) {
        // Unhooks the object first: the messages DestroyWindow sends then go to DefWindowProcW and
        // not to a half-destroyed object, and WM_DESTROY posts no quit message from here. IsWindow
        // covers a window that was closed earlier.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    // The popup menu is not attached to the window, so it is not destroyed along with it.
    if (menu_ != nullptr) {
        DestroyMenu(menu_);
    }
    if (toetsen_ != nullptr) {
        DestroyAcceleratorTable(toetsen_);
    }
    // WM_SETFONT does not hand over ownership, so the fonts are deleted here, after the controls
    // that draw with them are gone.
    DeleteObject(lettertype_);
    DeleteObject(vetLettertype_);
}

void TfrmVerwantis::MaakLettertypen() {
    // The old fonts are kept until every control has its new one; deleting them sooner would leave
    // controls drawing with a font that no longer exists.
    HFONT oud = lettertype_;
    HFONT oudVet = vetLettertype_;
    lettertype_ = MaakLettertype(schaal_, VensterLettertypeNaam, 11);
    vetLettertype_ = MaakLettertype(schaal_, VensterLettertypeNaam, 11, true);
    for (std::size_t i = 1; i < besturingen_.size(); ++i) {
        if (besturingen_[i] == nullptr) {
            continue;
        }
        // The index is the enum value under which MaakBesturing stored the control.
        const auto b = static_cast<Besturing>(i);
        bool vet = false;
        for (const ControleOntwerp& ontwerp : KolomBesturingen()) {
            // The buttons of the column are bold; the other controls, the lists included, take the
            // normal font.
            vet = vet || (ontwerp.Id == b && ontwerp.Soort == BesturingSoort::Knop);
        }
        SendMessageW(besturingen_[i], WM_SETFONT,
                     reinterpret_cast<WPARAM>(vet ? vetLettertype_ : lettertype_), TRUE);
    }
    DeleteObject(oud);
    DeleteObject(oudVet);
}

// The controls come first, then their order, their fonts, and last the menu with its keys. Places
// and sizes are left to SchikBesturing, apart from the parts of the status bar.
void TfrmVerwantis::MaakBesturing() {
    // Every control carries its identifier and is kept under it; the layout places it.
    const auto maak = [this](Besturing b, BesturingBeschrijving beschrijving) {
        // The same number returns in WM_COMMAND, where Opdracht turns it back into the enum.
        beschrijving.Id = BesturingId(b);
        HWND h = MaakBesturingselement(hwnd_, beschrijving);
        besturingen_[static_cast<std::size_t>(b)] = h;
        return h;
    };
    // A list that asks for its rows when it paints them: 75,000 names are never copied into it.
    for (const auto& [b, naam] : {std::pair{Besturing::lbxGedComBestand, "lbxGedComBestand"},
                                  std::pair{Besturing::lbxTekstBestand, "lbxTekstBestand"}}) {
        // LVS_SHOWSELALWAYS keeps the chosen row visible while a button has the focus; the drawing
        // of shortened rows in LijstMelding follows the same rule.
        HWND lijst = maak(b, {.Klasse = WC_LISTVIEWW,
                              .Stijl = LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER |
                                       LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
                              .ExStijl = WS_EX_CLIENTEDGE,
                              .Naam = naam});
        // A row cut short shows itself whole as a tip when the pointer rests on it.
        SendMessageW(lijst, LVM_SETEXTENDEDLISTVIEWSTYLE,
                     LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP,
                     LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
        // Report view shows rows only when there is a column. Its width of 100 is temporary:
        // PasKolomAan sets the real one at the first layout.
        LVCOLUMNW kolom{};
        kolom.mask = LVCF_WIDTH;
        kolom.cx = 100;
        SendMessageW(lijst, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&kolom));
    }
    // The named relation: read-only, so that it can be selected and copied; no tab stop, so the
    // keyboard goes through the window as it always has.
    maak(Besturing::edtVerwantschap, {.Klasse = L"EDIT",
                                      .Stijl = ES_AUTOHSCROLL | ES_READONLY,
                                      .ExStijl = WS_EX_CLIENTEDGE,
                                      .Naam = "edtVerwantschap"});
    // By itself a status bar sticks to the bottom of its parent at its own height. The CCS styles
    // switch that off, because SchikBesturing places it like the other controls.
    maak(Besturing::sbrVerwantis,
         {.Klasse = STATUSCLASSNAMEW,
          .Stijl = SBARS_SIZEGRIP | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
          .Naam = "sbrVerwantis"});
    // Right edges again, so the second is the sum of both widths.
    int randen[2] = {schaal_.Scherm(OntwerpPaneelBreedtes[0]),
                     schaal_.Scherm(OntwerpPaneelBreedtes[0] + OntwerpPaneelBreedtes[1])};
    SendMessageW(Besturingselement(Besturing::sbrVerwantis), SB_SETPARTS, 2,
                 reinterpret_cast<LPARAM>(randen));
    for (std::size_t paneel = 0; paneel < OntwerpPaneelTeksten.size(); ++paneel) {
        const std::wstring tekst = Breed(OntwerpPaneelTeksten[paneel]);
        SendMessageW(Besturingselement(Besturing::sbrVerwantis), SB_SETTEXTW, paneel,
                     reinterpret_cast<LPARAM>(tekst.c_str()));
    }

    for (const ControleOntwerp& ontwerp : KolomBesturingen()) {
        switch (ontwerp.Soort) {
            case BesturingSoort::Label:
                maak(ontwerp.Id, {.Tekst = Breed(ontwerp.Tekst),
                                  .Stijl = SS_LEFT | SS_NOPREFIX,
                                  .Naam = ontwerp.Naam});
                break;
            case BesturingSoort::Veld:
                // The field is created disabled, and its painting is taken over straight away in
                // the one-line form.
                LaatLeesbaarTekenen(maak(ontwerp.Id, {.Klasse = L"EDIT",
                                                      .Stijl = ES_AUTOHSCROLL | WS_DISABLED,
                                                      .ExStijl = WS_EX_CLIENTEDGE,
                                                      .Naam = ontwerp.Naam}),
                                    false);
                break;
            case BesturingSoort::Knop:
                maak(ontwerp.Id, {.Klasse = L"BUTTON",
                                  .Tekst = Breed(ontwerp.Tekst),
                                  .Stijl = BS_PUSHBUTTON | WS_TABSTOP,
                                  .Naam = ontwerp.Naam});
                break;
        }
    }
    // The dialog keys walk the controls in their z-order: put them in the tab order.
    HWND vorige = HWND_TOP;
    for (const Besturing b : TabVolgorde()) {
        // Each control goes directly behind the one before it, so the first in the table ends on
        // top. The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE.
        SetWindowPos(Besturingselement(b), vorige, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        vorige = Besturingselement(b);
    }
    // Must follow the making of the controls, since it hands the font to those already in
    // `besturingen_`.
    MaakLettertypen();

    menu_ = CreatePopupMenu();
    std::vector<ACCEL> toetsen;
    for (const MenuItem& item : MenuItems()) {
        // An item without text is a separator and gets neither a number nor a key.
        if (item.Tekst == nullptr) {
            AppendMenuW(menu_, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // The tab puts the key's name in the right-hand column of the menu. This is display only;
        // the accelerator entry below makes the key work.
        const std::wstring tekst = Breed(item.Tekst) + L"\tF" + std::to_wstring(item.FunctieToets);
        AppendMenuW(menu_, MF_STRING, static_cast<UINT_PTR>(MenuId(item.Opdracht)), tekst.c_str());
        // The codes of the function keys are consecutive: for FunctieToets 5 this is VK_F1 + 4,
        // which is VK_F5.
        toetsen.push_back({FVIRTKEY, static_cast<WORD>(VK_F1 + item.FunctieToets - 1),
                           static_cast<WORD>(MenuId(item.Opdracht))});
    }
    toetsen_ = CreateAcceleratorTableW(toetsen.data(), static_cast<int>(toetsen.size()));
}

Grootte TfrmVerwantis::ClientGrootte() const {
    RECT r{};
    GetClientRect(hwnd_, &r);
    return {schaal_.Ontwerp(r.right - r.left), schaal_.Ontwerp(r.bottom - r.top)};
}

// Worked out afresh at each call from the client size and `hoogteBoven_`, so painting, hit testing
// and placing cannot work from different layouts.
HoofdvensterSchikking TfrmVerwantis::Schikking() const {
    return SchikHoofdvenster(ClientGrootte(), hoogteBoven_);
}

// The splitter in client pixels of the screen. The press, the cursor and the dragged line all use
// it, so the place that reacts is the place that is drawn.
RECT TfrmVerwantis::SplitterVlak() const {
    const HoofdvensterSchikking s = Schikking();
    const Rechthoek uitvoer = s.pnlUitvoer;
    return schaal_.Scherm(Rechthoek{uitvoer.Links + s.splUitvoer.Links,
                                    uitvoer.Boven + s.splUitvoer.Boven, s.splUitvoer.Breedte,
                                    s.splUitvoer.Hoogte});
}

void TfrmVerwantis::SchikBesturing() {
    // WM_SIZE already arrives while the window is being created, before there are controls to
    // place.
    if (hwnd_ == nullptr || Besturingselement(Besturing::bbtnAfsluiten) == nullptr) {
        return;
    }
    const HoofdvensterSchikking s = Schikking();
    hoogteBoven_ = s.pnlGedComBestand.Hoogte;  // the splitter moved up when the window shrank
    // Takes a rectangle already scaled to the screen. Negative sizes become zero, so a very small
    // window hides a control instead of passing MoveWindow a negative size.
    const auto zet = [this](Besturing b, RECT r) {
        MoveWindow(Besturingselement(b), r.left, r.top, std::max(0L, r.right - r.left),
                   std::max(0L, r.bottom - r.top), TRUE);
    };
    zet(Besturing::sbrVerwantis,
        schaal_.Scherm(Rechthoek{s.pnlStatusbar.Links + s.sbrVerwantis.Links,
                                 s.pnlStatusbar.Boven + s.sbrVerwantis.Boven,
                                 s.sbrVerwantis.Breedte, s.sbrVerwantis.Hoogte}));

    // The layout gives each panel relative to the one around it, while the controls are direct
    // children of the window. The offsets of the panels are therefore added up.
    const int kolomLinks = s.pnlVerwantis.Links + s.pnlGegevens.Links;
    const int kolomBoven = s.pnlVerwantis.Boven + s.pnlGegevens.Boven;
    for (const ControleOntwerp& ontwerp : KolomBesturingen()) {
        const Rechthoek plaats = KolomPlaats(ontwerp, s.pnlGegevens.Hoogte, 25);
        if (ontwerp.Soort == BesturingSoort::Label) {
            // A label sizes itself to its caption in the window font.
            HWND label = Besturingselement(ontwerp.Id);
            HDC dc = GetDC(label);
            // The DC does not start with the window font, so it must be selected before measuring;
            // the old font goes back before the DC is released.
            const HGDIOBJ oud = SelectObject(dc, lettertype_);
            const std::wstring tekst = Breed(ontwerp.Tekst);
            SIZE maat{};
            GetTextExtentPoint32W(dc, tekst.c_str(), static_cast<int>(tekst.size()), &maat);
            SelectObject(dc, oud);
            ReleaseDC(label, dc);
            // The measured size is already in screen pixels and must not be scaled a second time;
            // only the position is.
            MoveWindow(label, schaal_.Scherm(kolomLinks + plaats.Links),
                       schaal_.Scherm(kolomBoven + plaats.Boven), maat.cx, maat.cy, TRUE);
        } else {
            zet(ontwerp.Id,
                schaal_.Scherm(Rechthoek{kolomLinks + plaats.Links, kolomBoven + plaats.Boven,
                                         plaats.Breedte, plaats.Hoogte}));
        }
    }

    const int uitvoerLinks = s.pnlVerwantis.Links + s.pnlUitvoer.Links;
    const int uitvoerBoven = s.pnlVerwantis.Boven + s.pnlUitvoer.Boven;
    // Leaves one designed pixel on each side free for the edge drawn in WM_PAINT: a panel of 300
    // by 200 gives a list of 298 by 198.
    const auto binnenRand = [](Rechthoek r) {
        return Rechthoek{r.Links + 1, r.Boven + 1, std::max(0, r.Breedte - 2),
                         std::max(0, r.Hoogte - 2)};
    };
    const auto inTekstBestand = [&s](Rechthoek r) {
        return Rechthoek{s.pnlTekstBestand.Links + r.Links, s.pnlTekstBestand.Boven + r.Boven,
                         r.Breedte, r.Hoogte};
    };
    const std::pair<Besturing, Rechthoek> lijsten[] = {
        {Besturing::lbxGedComBestand, binnenRand(s.pnlGedComBestand)},
        {Besturing::lbxTekstBestand, inTekstBestand(s.lbxTekstBestand)}};
    for (const auto& [b, r] : lijsten) {
        zet(b, schaal_.Scherm(
                   Rechthoek{uitvoerLinks + r.Links, uitvoerBoven + r.Boven, r.Breedte, r.Hoogte}));
        // After the move, because the column takes its width from the list's new client area.
        PasKolomAan(Besturingselement(b));
    }
    const Rechthoek regel = inTekstBestand(s.edtVerwantschap);
    zet(Besturing::edtVerwantschap,
        schaal_.Scherm(Rechthoek{uitvoerLinks + regel.Links, uitvoerBoven + regel.Boven,
                                 regel.Breedte, regel.Hoogte}));
    // Every control too, not only the window: a button that did not move may be left blank
    // after a small shrink until the pointer passes over it.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);

    RECT balk{};
    GetClientRect(Besturingselement(Besturing::sbrVerwantis), &balk);
    // Calls the behaviour when the width really changed, not at each layout. The new width is
    // stored first, so a layout started from within the call does not repeat it.
    if (balk.right != statusBreedte_) {
        statusBreedte_ = balk.right;
        logica_.StatusBalkResize();
    }
}

void TfrmVerwantis::ZetLijstAantal(Lijst lijst, std::size_t aantal) {
    HWND box = Besturingselement(lijst == Lijst::Personen ? Besturing::lbxGedComBestand
                                                          : Besturing::lbxTekstBestand);
    // New rows: what was selected or focused named another entry.
    LVITEMW staat{};
    staat.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Index -1 addresses all rows at once; with an empty state and this mask it clears both marks.
    SendMessageW(box, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&staat));
    SendMessageW(box, LVM_SETITEMCOUNT, aantal, 0);
    // Another number of rows can bring or remove the scroll bar, and with it the room for the
    // column.
    PasKolomAan(box);
    // The count may be the same as before while the rows are different, so the repaint is forced.
    InvalidateRect(box, nullptr, TRUE);
}

// What must be returned depends on the notification: a drawing instruction for custom draw, a row
// or -1 for a search, and otherwise 0. Any sender other than the list of persons is taken as the
// report, so the caller must let through messages of these two lists only.
LRESULT TfrmVerwantis::LijstMelding(NMHDR& melding) {
    const bool personen = melding.hwndFrom == Besturingselement(Besturing::lbxGedComBestand);
    const RegelLijst& regels = personen ? logica_.Personen() : logica_.Verslag();
    if (melding.code == LVN_GETDISPINFOW) {
        auto& info = reinterpret_cast<NMLVDISPINFOW&>(melding);
        LVITEMW& item = info.item;
        // The list also asks for other things than text; those are left as they are.
        if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) {
            return 0;
        }
        const auto rij = static_cast<std::size_t>(item.iItem);
        // A row outside the data gives empty text instead of reading past the end. lstrcpynW then
        // cuts at the list's buffer, terminating null included.
        lijstTekst_ =
            item.iItem >= 0 && rij < regels.Aantal() ? Breed(regels.Toon(rij)) : std::wstring();
        lstrcpynW(item.pszText, lijstTekst_.c_str(), item.cchTextMax);
        return 0;
    }
    if (melding.code == NM_CUSTOMDRAW) {
        // A row too wide for the list is drawn here, shortened in its name and not at its end.
        auto& teken = reinterpret_cast<NMLVCUSTOMDRAW&>(melding);
        // Custom draw goes in stages: unless this first answer asks for it, the list sends no
        // message for the separate rows.
        if (teken.nmcd.dwDrawStage == CDDS_PREPAINT) {
            return CDRF_NOTIFYITEMDRAW;
        }
        if (teken.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) {
            return CDRF_DODEFAULT;
        }
        const auto rij = static_cast<std::size_t>(teken.nmcd.dwItemSpec);
        if (rij >= regels.Aantal()) {
            return CDRF_DODEFAULT;
        }
        HWND lijst = melding.hwndFrom;
        RECT vak{};
        // LVM_GETITEMRECT reads from `left` which rectangle is wanted and then overwrites it with
        // the answer, so it has to be set anew before each request.
        vak.left = LVIR_LABEL;
        SendMessageW(lijst, LVM_GETITEMRECT, rij, reinterpret_cast<LPARAM>(&vak));
        // The list view's own margin inside the label.
        const int marge = 2 * GetSystemMetricsForDpi(SM_CXEDGE, schaal_.Dpi()) + 2;
        const std::wstring tekst = Breed(regels.Toon(rij));
        // The margin is taken off on both sides. Where SM_CXEDGE is 2 it comes to 6, so a label
        // 200 pixels wide leaves 188 for the text.
        const std::wstring getoond =
            RijMetNummer(teken.nmcd.hdc, tekst, Breed(std::string(regels.Nummer(rij))),
                         vak.right - vak.left - 2 * marge);
        // Nothing was shortened, so the list draws the row in its own way.
        if (getoond == tekst) {
            return CDRF_DODEFAULT;
        }
        const UINT staat = static_cast<UINT>(
            SendMessageW(lijst, LVM_GETITEMSTATE, rij, LVIS_SELECTED | LVIS_FOCUSED));
        // From here the row is drawn by hand, so its states must be imitated too: highlight
        // colours when chosen in the list with the focus, the button face when chosen in a list
        // without it.
        const bool gekozen = (staat & LVIS_SELECTED) != 0;
        const bool actief = GetFocus() == lijst;
        RECT rijVak{};
        // The whole row this time, for the background and the focus rectangle; the text keeps to
        // the label.
        rijVak.left = LVIR_BOUNDS;
        SendMessageW(lijst, LVM_GETITEMRECT, rij, reinterpret_cast<LPARAM>(&rijVak));
        const int achtergrond = gekozen ? (actief ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : COLOR_WINDOW;
        FillRect(teken.nmcd.hdc, &rijVak, GetSysColorBrush(achtergrond));
        SetBkMode(teken.nmcd.hdc, TRANSPARENT);
        SetTextColor(teken.nmcd.hdc,
                     GetSysColor(gekozen && actief ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT tekstVak = vak;
        tekstVak.left += marge;
        tekstVak.right -= marge;
        DrawTextW(teken.nmcd.hdc, getoond.c_str(), static_cast<int>(getoond.size()), &tekstVak,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
        if ((staat & LVIS_FOCUSED) != 0 && actief) {
            DrawFocusRect(teken.nmcd.hdc, &rijVak);
        }
        // Without this answer the list would draw its own version of the row over this one.
        return CDRF_SKIPDEFAULT;
    }
    if (melding.code == NM_DBLCLK && !personen) {
        // A double-click on the report draws it.
        logica_.SchemaClick();
        return 0;
    }
    if (melding.code == LVN_ODFINDITEMW) {
        // Typing the first letters of a name: the list view gathers the keys and says where to
        // start, the window's rule finds the row.
        const auto& zoek = reinterpret_cast<NMLVFINDITEMW&>(melding);
        // Searches by anything other than text are answered with -1, which means not found.
        if ((zoek.lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) == 0 || zoek.lvfi.psz == nullptr) {
            return -1;
        }
        // The search starts at the row the list names; a negative start counts as the first row.
        const auto rij = RijMetBegin(regels, Utf8(zoek.lvfi.psz),
                                     static_cast<std::size_t>(std::max(0, zoek.iStart)));
        return rij ? static_cast<LRESULT>(*rij) : -1;
    }
    return 0;
}

// Menu items, function keys and buttons all arrive here with one number. The menu numbers are
// tried first; what remains is turned back into a Besturing, and a number that matches no button
// does nothing.
void TfrmVerwantis::Opdracht(int id) {
    switch (id) {
        case MenuBasisId + static_cast<int>(MenuOpdracht::Help):
            logica_.HelpClick();
            return;
        case MenuBasisId + static_cast<int>(MenuOpdracht::Email):
            logica_.EmailClick();
            return;
        case MenuBasisId + static_cast<int>(MenuOpdracht::Homepagina):
            logica_.HomepaginaClick();
            return;
        case MenuBasisId + static_cast<int>(MenuOpdracht::Info):
            logica_.InfoClick();
            return;
        case MenuBasisId + static_cast<int>(MenuOpdracht::Schema):
            logica_.SchemaClick();
            return;
        default:
            break;
    }
    switch (static_cast<Besturing>(id - BesturingBasisId)) {
        case Besturing::bbtnOpenGedCombestand:
            logica_.OpenenClick();
            break;
        case Besturing::bbtnRelatieVanPersoon:
            logica_.RelatieVanPersoonClick();
            break;
        case Besturing::bbtnMetPersoon:
            logica_.MetPersoonClick();
            break;
        case Besturing::bbtnUitvoeren:
            logica_.UitvoerenClick();
            break;
        case Besturing::bbtnOpslaanInTekstbestand:
            logica_.OpslaanClick();
            break;
        case Besturing::bbtnAfsluiten:
            logica_.AfsluitenClick();
            break;
        default:
            break;
    }
}

void TfrmVerwantis::Sleep(HDROP sleep) {
    std::vector<std::string> namen;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT aantal = DragQueryFileW(sleep, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < aantal; ++i) {
        // Without a buffer the call returns the length without its null, hence the extra
        // character. The second call returns what was copied, and the resize drops the null again.
        std::wstring naam(DragQueryFileW(sleep, i, nullptr, 0) + 1, L'\0');
        naam.resize(DragQueryFileW(sleep, i, naam.data(), static_cast<UINT>(naam.size())));
        namen.push_back(BestandsBytes(naam));
    }
    // Releases the memory of the drop. The names are copied by now, and the handle may not be used
    // after this.
    DragFinish(sleep);
    logica_.Sleep(namen);
}

void TfrmVerwantis::TekenSleepLijn(int y) {
    // A hatched line, drawn and wiped by inverting, shows where the splitter would go. Over the
    // lists too: the window clips its children away from what GetDC gives, this DC does not.
    const RECT vlak = SplitterVlak();
    HDC dc = GetDCEx(hwnd_, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    static constexpr WORD Patroon[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP beeld = CreateBitmap(8, 8, 1, 1, Patroon);
    HBRUSH kwast = CreatePatternBrush(beeld);
    const HGDIOBJ oud = SelectObject(dc, kwast);
    // Drawing twice at the same height restores the picture, so calls must come in pairs with an
    // equal `y`. From the splitter's rectangle come the horizontal place and the thickness.
    PatBlt(dc, vlak.left, y, vlak.right - vlak.left, vlak.bottom - vlak.top, PATINVERT);
    // A brush cannot be deleted properly while it is selected, so the old one goes back first.
    SelectObject(dc, oud);
    DeleteObject(kwast);
    DeleteObject(beeld);
    ReleaseDC(hwnd_, dc);
}

// The window is shown and painted before FormActivate, so whatever that starts or asks has a
// visible window behind it.
void TfrmVerwantis::Toon(int hoe) {
    ShowWindow(hwnd_, hoe);
    UpdateWindow(hwnd_);
    SetFocus(Besturingselement(Besturing::lbxGedComBestand));
    logica_.FormActivate();
}

// To be called by the message loop before dispatching: true means the message is used up. Messages
// for windows outside this one, such as a dialog over it, give false.
bool TfrmVerwantis::VerwerkBericht(MSG& bericht) {
    if (hwnd_ == nullptr || !IsWindow(hwnd_)) {
        return false;
    }
    const bool vanDitVenster = bericht.hwnd == hwnd_ || IsChild(hwnd_, bericht.hwnd);
    if (!vanDitVenster) {
        return false;
    }
    // Escape comes before the other two steps because IsDialogMessageW would turn it into a cancel
    // command.
    if (bericht.message == WM_KEYDOWN && bericht.wParam == VK_ESCAPE) {
        logica_.StopClick();  // a search or a load that runs stops
        return true;
    }
    if (TranslateAcceleratorW(hwnd_, toetsen_, &bericht)) {
        return true;
    }
    return VerwerkDialoogToets(hwnd_, bericht);
}

LRESULT CALLBACK TfrmVerwantis::VensterProc(HWND hwnd, UINT bericht, WPARAM w, LPARAM l) {
    if (bericht == WM_NCCREATE) {
        auto* maak = reinterpret_cast<CREATESTRUCTW*>(l);
        auto* venster = static_cast<TfrmVerwantis*>(maak->lpCreateParams);
        // Set here because further messages arrive before CreateWindowExW returns, and their
        // handlers already need the handle.
        venster->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(venster));
    }
    auto* venster = reinterpret_cast<TfrmVerwantis*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Holds for messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, and for those
    // after the destructor has unhooked the object.
    if (venster == nullptr) {
        return DefWindowProcW(hwnd, bericht, w, l);
    }
    return venster->Verwerk(bericht, w, l);
}

// A case that returns has dealt with the message; one that breaks still wants the default handling
// at the end.
LRESULT TfrmVerwantis::Verwerk(UINT bericht, WPARAM w, LPARAM l) {
    switch (bericht) {
        case WM_ACTIVATE:
            // As a dialog box does: without this the window itself takes the focus when it is
            // active again, and Space and Tab no longer work on the control the user was at.
            if (LOWORD(w) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(hwnd_, focus)) {
                    focus_ = focus;
                }
            } else if (focus_ != nullptr && IsWindow(focus_) && IsWindowEnabled(focus_) &&
                       IsWindowVisible(focus_) && HIWORD(w) == 0) {
                // Returning here skips DefWindowProcW, which would give the focus to the window
                // itself. A control that has meanwhile been disabled or hidden is passed over, and
                // so is a minimised window, which HIWORD(w) tells.
                SetFocus(focus_);
                return 0;
            }
            break;
        case WM_GETMINMAXINFO: {
            // No smaller than the layout keeps every control of the column whole.
            const Grootte minimum = MinimaleClientGrootte();
            RECT r{0, 0, schaal_.Scherm(minimum.Breedte), schaal_.Scherm(minimum.Hoogte)};
            // Windows wants the smallest outer size, so the frame at the current DPI is added to
            // the client size.
            AdjustWindowRectExForDpi(
                &r, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)), FALSE,
                static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)), schaal_.Dpi());
            reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = {r.right - r.left, r.bottom - r.top};
            return 0;
        }
        case WM_SIZE:
            SchikBesturing();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd_, &ps);
            // The window itself paints just the edges of the two panels; the lists lie one
            // designed pixel inside them. A panel without width or height is skipped.
            const HoofdvensterSchikking s = Schikking();
            const int links = s.pnlVerwantis.Links + s.pnlUitvoer.Links;
            const int boven = s.pnlVerwantis.Boven + s.pnlUitvoer.Boven;
            for (const Rechthoek& paneel : {s.pnlGedComBestand, s.pnlTekstBestand}) {
                if (paneel.Hoogte > 0 && paneel.Breedte > 0) {
                    RECT r = schaal_.Scherm(Rechthoek{links + paneel.Links, boven + paneel.Boven,
                                                      paneel.Breedte, paneel.Hoogte});
                    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
                }
            }
            EndPaint(hwnd_, &ps);
            return 0;
        }
        // Besides the labels, read-only and disabled edit boxes send this message as well. The
        // brush returned belongs to the system and must not be deleted.
        case WM_CTLCOLORSTATIC: {
            HDC dc = reinterpret_cast<HDC>(w);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        case WM_COMMAND:
            // Menu items and accelerators come with `l` zero. Controls put their handle there, and
            // of their messages only a click counts, not for instance a changed text.
            if (l == 0 || HIWORD(w) == BN_CLICKED) {
                Opdracht(LOWORD(w));
            }
            return 0;
        case WM_NOTIFY: {
            auto& melding = *reinterpret_cast<NMHDR*>(l);
            if (melding.hwndFrom == Besturingselement(Besturing::lbxGedComBestand) ||
                melding.hwndFrom == Besturingselement(Besturing::lbxTekstBestand)) {
                return LijstMelding(melding);
            }
            return 0;
        }
        case WM_CONTEXTMENU: {
            // Screen coordinates can be negative on a monitor left of or above the main one. The
            // cast to short keeps the sign: 0xFFCE is -50, not 65486.
            POINT p{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
            if (l == -1) {  // the menu key: below the focused control's top left corner
                RECT r{};
                GetWindowRect(GetFocus() != nullptr ? GetFocus() : hwnd_, &r);
                p = {r.left + 8, r.top + 8};
            }
            // The choice arrives afterwards as WM_COMMAND and takes the same road as the function
            // keys.
            TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, p.x, p.y, 0,
                           hwnd_, nullptr);
            return 0;
        }
        case WM_SETCURSOR:
            // A child passes this message to its parent before setting its own cursor, so TRUE
            // keeps the hourglass over the controls too.
            if (zandloper_) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            // `w` is the window under the pointer, which may be a child; the splitter is bare
            // client area of this window.
            if (reinterpret_cast<HWND>(w) == hwnd_ && LOWORD(l) == HTCLIENT) {
                POINT p;
                GetCursorPos(&p);
                ScreenToClient(hwnd_, &p);
                const RECT vlak = SplitterVlak();
                if (PtInRect(&vlak, p)) {
                    SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
                    return TRUE;
                }
            }
            break;
        case WM_LBUTTONDOWN: {
            const POINT p{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
            const RECT vlak = SplitterVlak();
            if (PtInRect(&vlak, p)) {
                // Remembers where the drag began and where the line stands. The capture keeps
                // mouse messages coming when the pointer leaves the window or passes over a list.
                slepen_ = true;
                sleepBegin_ = p.y;
                sleepLijn_ = vlak.top;
                SetCapture(hwnd_);
                TekenSleepLijn(sleepLijn_);
            }
            return 0;
        }
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            if (!slepen_) {
                return 0;
            }
            // Signed, because during capture the pointer may be above the window.
            const int y = static_cast<short>(HIWORD(l));
            const HoofdvensterSchikking s = Schikking();
            // Reckoned each time from the height before the drag plus the whole distance moved, so
            // rounding does not pile up. At 144 DPI, 30 pixels down count as 20 designed ones.
            const int hoogte = SplitterNieuweHoogte(hoogteBoven_, schaal_.Ontwerp(y - sleepBegin_),
                                                    s.pnlUitvoer.Hoogte, SplitterHoogte);
            // Wipes the line at its old place, for a move as well as for the release, before
            // anything else is drawn or laid out.
            TekenSleepLijn(sleepLijn_);
            if (bericht == WM_MOUSEMOVE) {
                sleepLijn_ = schaal_.Scherm(s.pnlVerwantis.Boven + s.pnlUitvoer.Boven + hoogte);
                TekenSleepLijn(sleepLijn_);
            } else {
                // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once; with the
                // flag still set, that case would invert the line again and leave it on the
                // screen.
                slepen_ = false;
                ReleaseCapture();
                // The new height takes effect only on release; until then the layout is the old
                // one and just the line moves.
                hoogteBoven_ = hoogte;
                SchikBesturing();
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            // The capture went to another window in the middle of a drag. The line is wiped and
            // `hoogteBoven_` keeps its value, so the drag is cancelled.
            if (slepen_ && reinterpret_cast<HWND>(l) != hwnd_) {
                TekenSleepLijn(sleepLijn_);
                slepen_ = false;
            }
            return 0;
        case WM_DROPFILES:
            Sleep(reinterpret_cast<HDROP>(w));
            return 0;
        case WM_DPICHANGED: {
            // The scale comes first, since both the fonts and the layout use it. The rectangle in
            // `l` is the size and place Windows proposes for the new DPI.
            schaal_ = Schaal(HIWORD(w));
            MaakLettertypen();
            const RECT* nieuw = reinterpret_cast<const RECT*>(l);
            SetWindowPos(hwnd_, nullptr, nieuw->left, nieuw->top, nieuw->right - nieuw->left,
                         nieuw->bottom - nieuw->top, SWP_NOZORDER | SWP_NOACTIVATE);
            // Called explicitly, because SetWindowPos sends WM_SIZE only if the size changed,
            // while the scale has changed in any case.
            SchikBesturing();
            return 0;
        }
        case TaakBericht:
            scherm_->VoerTakenUit();
            return 0;
        case WM_CLOSE:
            // A search or a load does not outlive the window it reports to.
            logica_.StopClick();
            break;
        case WM_DESTROY:
            // The message loop is ended only when this window stands for the whole program;
            // otherwise closing it leaves the loop running.
            if (SluitProgramma) {
                PostQuitMessage(0);
            }
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, bericht, w, l);
}

}  // namespace verwantis

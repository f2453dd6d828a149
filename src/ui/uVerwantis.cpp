// SPDX-License-Identifier: GPL-3.0-or-later
// The main window in Qt: building the controls from the window's tables, placing them by its
// layout rules, handing every event to the window's behaviour and doing its drawing and asking.
#include "uVerwantis.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "ksInfoTool.h"
#include "tBureaublad.h"
#include "tFoutMelding.h"
#include "tHelp.h"
#include "tPanelen.h"
#include "tSchema.h"
#include "tStijl.h"
#include "tWeergave.h"
#include "uFunctiesVenster.h"

namespace verwantis {

namespace {

// Builds the main window and joins it to its behaviour, logica_. Controls come from design tables
// and are registered by id in besturingen_; user events go through thin handlers to logica_, which
// answers through TScherm, the adapter that changes the controls and opens the dialogs. Positions
// are computed afresh in SchikBesturing at each resize or splitter move, with hoogteBoven_ as the
// one remembered height. MaakBesturing has to run before layout or TScherm touches a control,
// since both use the pointers and the map it fills. File names travel as bytes, not as QString.
QString Tekst(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QRect Plaats(const Rechthoek& r) {
    return {r.Links, r.Boven, r.Breedte, r.Hoogte};
}

// The local file names of a drop, as bytes. A drop lists its files as URLs holding each name
// percent-encoded byte for byte; Qt's own list decodes them as UTF-8 and turns every other
// byte into U+FFFD, so on POSIX systems, where a name is bytes, the list is read here.
std::vector<std::string> LokaleNamen(const QMimeData& data) {
    std::vector<std::string> namen;
#ifndef _WIN32
    const QString UriLijst = QStringLiteral("text/uri-list");
    if (data.hasFormat(UriLijst)) {
        for (const QByteArray& ruw : data.data(UriLijst).split('\n')) {
            // Trimming also drops the carriage return of a list with CRLF line ends, which would
            // otherwise become part of the file name.
            const QByteArray regel = ruw.trimmed();
            if (regel.isEmpty() || regel.startsWith('#')) {
                continue;
            }
            // The parsed URL only tells whether the scheme is a local file; the name itself is cut
            // from the raw line, so its bytes are not decoded as text.
            const QUrl url = QUrl::fromEncoded(regel);
            if (!url.isLocalFile()) {
                continue;
            }
            // "file:" and, when present, "//" with a host; the path is the rest.
            QByteArray pad = regel.mid(5);
            if (pad.startsWith("//")) {
                const auto schuine = pad.indexOf('/', 2);
                const QByteArray gastheer = pad.mid(2, schuine < 0 ? -1 : schuine - 2);
                if (!gastheer.isEmpty() && gastheer.toLower() != "localhost") {
                    continue;  // a file on another machine, which no local name reaches
                }
                pad = schuine < 0 ? QByteArray() : pad.mid(schuine);
            }
            // Each %XX becomes one byte: %E9 gives the single byte 0xE9, though that is no valid
            // UTF-8 by itself.
            namen.push_back(QByteArray::fromPercentEncoding(pad).toStdString());
        }
        // Once the list was present its outcome stands, even when empty; Qt's decoded URLs below
        // serve Windows and drops without this format.
        return namen;
    }
#endif
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            namen.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
        }
    }
    return namen;
}

// Gives an empty list for a drag without data or without URLs, so callers need no check of their
// own.
std::vector<std::string> GesleepteNamen(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    return LokaleNamen(*data);
}

}  // namespace

// What the window's behaviour asks of the screen, done with this window's controls.
class TfrmVerwantis::TScherm : public HoofdvensterScherm {
  public:
    // Made before the window's other members, when no control exists yet: it keeps only the
    // reference and looks the controls up at each call.
    explicit TScherm(TfrmVerwantis& venster) : v_(venster) {}

    void ToonFout(std::string_view tekst) override { ToonFoutMelding(Tekst(tekst)); }
    void ZetTekst(Besturing besturing, std::string_view tekst) override {
        // The window itself is no entry in besturingen_, so its title is handled apart. Of the
        // other ids only line edits take a text: one that is registered as another kind of control
        // is passed over silently, and one that is not registered makes at throw.
        if (besturing == Besturing::Venster) {
            v_.setWindowTitle(VensterTitel(Tekst(tekst)));
        } else if (auto* veld = qobject_cast<QLineEdit*>(v_.besturingen_.at(besturing))) {
            veld->setText(Tekst(tekst));
            veld->setToolTip(PlatteTip(veld->text()));
            // A long text shows its beginning, as a classic edit box does.
            veld->setCursorPosition(0);
        }
    }
    void ZetStatusTekst(int paneel, std::string_view tekst) override {
        // Stores the text and asks for a later paint; Herteken is the call that paints the bar at
        // once.
        v_.sbrVerwantis->ZetTekst(paneel, Tekst(tekst));
    }
    void ZetPaneelBreedtes(int bericht, int tijd) override {
        v_.sbrVerwantis->ZetPaneelBreedte(0, bericht);
        v_.sbrVerwantis->ZetPaneelBreedte(1, tijd);
    }
    int StatusBalkBreedte() const override { return v_.sbrVerwantis->width(); }
    void ToonLijst(Lijst lijst, std::size_t) override {
        (lijst == Lijst::Personen ? v_.persoonLijst_ : v_.verslagLijst_)->Ververs();
    }
    // The row number counts from 0, and nullopt means that nothing is selected. The lists allow a
    // single selection, so the first index is the only one.
    std::optional<std::size_t> GekozenRij(Lijst lijst) const override {
        const QListView* box = lijst == Lijst::Personen ? v_.lbxGedComBestand : v_.lbxTekstBestand;
        const auto gekozen = box->selectionModel()->selectedIndexes();
        if (gekozen.isEmpty()) {
            return std::nullopt;
        }
        return static_cast<std::size_t>(gekozen.constFirst().row());
    }
    void ZetFocus(Besturing besturing) override { v_.besturingen_.at(besturing)->setFocus(); }
    void ZetZandloper(bool aan) override { v_.ToonZandloper(aan); }
    void Herteken(Besturing besturing) override {
        // repaint draws before returning, which update would not do while the thread is busy.
        // Every id other than the status bar repaints the whole window.
        if (besturing == Besturing::sbrVerwantis) {
            v_.sbrVerwantis->repaint();
        } else {
            v_.repaint();
        }
    }
    std::optional<std::string> KiesGedcomBestand() override {
        // No choice in the dialog is passed on as nullopt; a chosen file goes through
        // GekozenBestand to become the byte string the behaviour works with.
        const auto gekozen = v_.bureaublad_->KiesGedcomBestand(&v_);
        return gekozen ? std::optional(GekozenBestand(*gekozen)) : std::nullopt;
    }
    std::optional<std::string> KiesTekstBestand() override {
        const auto gekozen = v_.bureaublad_->KiesTekstBestand(&v_);
        return gekozen ? std::optional(GekozenBestand(*gekozen)) : std::nullopt;
    }
    bool MagVervangen(std::string_view naam) override {
        return v_.bureaublad_->MagVervangen(&v_, Tekst(naam));
    }
    void OpenAdres(std::string_view adres) override {
        v_.bureaublad_->OpenAdres(QUrl(Tekst(adres)));
    }
    void ToonHelp() override {
        TfrmHelp frmHelp;
        // Modal: the call returns to the behaviour when the dialog has been closed, and the dialog
        // is then destroyed with this scope. ToonInfo and ToonSchema work the same way.
        frmHelp.exec();
    }
    void ToonInfo() override {
        TfrmksInfoTool frmksInfoTool;
        frmksInfoTool.exec();
    }
    void ToonSchema(const SchemaInvoer& invoer, const std::string& gedcom) override {
        // The dialog gets the window's current TBureaublad by reference. Because exec blocks,
        // invoer and gedcom stay valid for as long as the dialog exists.
        TfrmSchema frmSchema(invoer, gedcom, *v_.bureaublad_, &v_);
        frmSchema.exec();
    }
    void Activeer() override { v_.activateWindow(); }
    void Sluit() override { v_.close(); }
    // Can be called from a worker thread. The task is queued even when the caller is already in
    // the window's thread, so it has not run yet when this returns.
    void NaarVenster(std::function<void()> taak) override {
        // Queued in the window's thread; dropped with the window.
        QMetaObject::invokeMethod(&v_, std::move(taak), Qt::QueuedConnection);
    }

  private:
    TfrmVerwantis& v_;
};

// The order of the steps matters: scherm_ and logica_ exist first because the models and the two
// public references are taken from logica_, the arguments are added before FormCreate hands over
// to the behaviour, and MaakBesturing comes before anything that may place or fill a control.
TfrmVerwantis::TfrmVerwantis(QWidget* ouder, VensterGegevens& gegevens)
    : QWidget(ouder),
      scherm_(std::make_unique<TScherm>(*this)),
      logica_(*scherm_, gegevens),
      Argumenten(logica_.Argumenten),
      LaadTekenInterval(logica_.LaadTekenInterval),
      g_(gegevens),
      persoonLijst_(new TRegelLijst(logica_.Personen(), this)),
      verslagLijst_(new TRegelLijst(logica_.Verslag(), this)),
      bureaublad_(std::make_unique<TBureaublad>()) {
    ZetLettertypen();
    ZetLeesbareKleuren();
    setObjectName(QStringLiteral("frmVerwantis"));
    setWindowTitle(QStringLiteral("Verwantis"));
    setFont(VensterLettertype(11));
    setAcceptDrops(true);
    // The first entry is the program's own name, which Argumenten leaves out.
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        Argumenten.push_back(QFile::encodeName(argument).toStdString());
    }
    MaakBesturing();

    // No smaller than the layout keeps every control of the column whole.
    setMinimumSize(MinimaleClientGrootte().Breedte, MinimaleClientGrootte().Hoogte);
    // The frame is not known before the window is shown: the designed one stands in for it.
    resize(OntwerpGrootte.Breedte, OntwerpGrootte.Hoogte);
    // Without a screen the designed size set above stays, and hoogteBoven_ keeps its designed
    // value.
    if (const QScreen* scherm = QGuiApplication::primaryScreen()) {
        const QRect vrij = scherm->availableGeometry();
        // What the frame adds to the client area, as outer size minus client size in each
        // direction.
        const Grootte kader{OntwerpBuitenGrootte.Breedte - OntwerpGrootte.Breedte,
                            OntwerpBuitenGrootte.Hoogte - OntwerpGrootte.Hoogte};
        const VensterPlaats plaats =
            PlaatsVenster({vrij.x(), vrij.y(), vrij.width(), vrij.height()}, kader);
        // The status bar takes its strip from the client height, so the person list's share is
        // reckoned over what is left above it.
        hoogteBoven_ = BeginPersoonLijstHoogte(plaats.Client.Hoogte - StatusBalkHoogte);
        // Qt's resize takes the size without the frame while move takes the corner with the frame,
        // hence Client for the one and Buiten for the other.
        resize(plaats.Client.Breedte, plaats.Client.Hoogte);
        move(plaats.Buiten.Links, plaats.Buiten.Boven);
    }
    FormCreate();
}

// Defined here because the header only declares TScherm and TBureaublad, and unique_ptr needs the
// full type to delete them.
TfrmVerwantis::~TfrmVerwantis() = default;

// Takes ownership and destroys the former one. TScherm reads bureaublad_ at each call, so the new
// one serves from the next question on; it must not be null, as those calls use it without a
// check.
void TfrmVerwantis::ZetBureaublad(std::unique_ptr<TBureaublad> bureaublad) {
    bureaublad_ = std::move(bureaublad);
}

// Creates each panel before the controls in it, since the panel is passed as their parent; Qt
// deletes children with their parent, so the raw pointers own nothing. The map must be complete
// before zoek and the tab order read from it.
void TfrmVerwantis::MaakBesturing() {
    pnlVerwantis = new TPaneel("pnlVerwantis", this);
    pnlStatusbar = new TPaneel("pnlStatusbar", this);
    pnlUitvoer = new TPaneel("pnlUitvoer", pnlVerwantis);
    pnlGegevens = new TPaneel("pnlGegevens", pnlVerwantis);

    // Makes a list box over one of the models created in the constructor. With vult the list fills
    // its panel; without it the list has no place until SchikBesturing gives it one.
    const auto maakLijst = [](const char* naam, TPaneel* paneel, TRegelLijst* model,
                              bool vult = true) {
        auto* lijst = new TLijstBox(model, paneel);
        lijst->setObjectName(QString::fromLatin1(naam));
        lijst->setSelectionMode(QAbstractItemView::SingleSelection);
        lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The view measures one row and takes that size for all, which keeps long lists quick; it
        // holds only while the delegate gives every row the same size.
        lijst->setUniformItemSizes(true);
        lijst->setAutoFillBackground(true);
        lijst->setItemDelegate(new TRegelTekenaar(lijst));
        if (vult) {
            paneel->ZetVulling(lijst);
        }
        return lijst;
    };
    pnlGedComBestand = new TPaneel("pnlGedComBestand", pnlUitvoer, TPaneel::Rand::Verhoogd);
    lbxGedComBestand = maakLijst("lbxGedComBestand", pnlGedComBestand, persoonLijst_);
    splUitvoer = new TSplitter("splUitvoer", pnlUitvoer, pnlGedComBestand, SplitterMinimum);
    pnlTekstBestand = new TPaneel("pnlTekstBestand", pnlUitvoer, TPaneel::Rand::Verhoogd);
    // The report shares its panel with the line that names the relation (placed by
    // SchikBesturing); read-only, so that it can be selected and copied, and no tab stop, so
    // the keyboard goes through the window as it always has.
    lbxTekstBestand = maakLijst("lbxTekstBestand", pnlTekstBestand, verslagLijst_, false);
    edtVerwantschap = new QLineEdit(pnlTekstBestand);
    edtVerwantschap->setObjectName(QStringLiteral("edtVerwantschap"));
    edtVerwantschap->setReadOnly(true);
    edtVerwantschap->setFocusPolicy(Qt::ClickFocus);
    // The dragged height is a wish: SchikBesturing lays out with it and writes back the height the
    // panel really got.
    connect(splUitvoer, &TSplitter::HoogteGekozen, this, [this](int hoogte) {
        hoogteBoven_ = hoogte;
        SchikBesturing();
    });
    sbrVerwantis = new TStatusBalk(pnlStatusbar);
    // These four are made by hand above and not from the column's table, so they are registered
    // here for TScherm and the tab order to find by id.
    besturingen_[Besturing::lbxGedComBestand] = lbxGedComBestand;
    besturingen_[Besturing::lbxTekstBestand] = lbxTekstBestand;
    besturingen_[Besturing::edtVerwantschap] = edtVerwantschap;
    besturingen_[Besturing::sbrVerwantis] = sbrVerwantis;

    for (const ControleOntwerp& ontwerp : KolomBesturingen()) {
        QWidget* besturing = nullptr;
        // Each case has to set besturing. A kind added to the table without a case here would
        // leave it null for the setObjectName call after the switch.
        switch (ontwerp.Soort) {
            case BesturingSoort::Label: {
                auto* label = new QLabel(QString::fromUtf8(ontwerp.Tekst), pnlGegevens);
                // Keeps a text with signs such as < from being taken for rich text.
                label->setTextFormat(Qt::PlainText);
                // A label takes only its corner from the table; adjustSize lets the font and the
                // text decide its size, so a wider font does not cut it off.
                label->move(ontwerp.Plaats.Links, ontwerp.Plaats.Boven);
                label->adjustSize();
                besturing = label;
                break;
            }
            case BesturingSoort::Veld: {
                auto* veld = new TVeld(pnlGegevens);
                // Not for typing in: its text arrives through TScherm::ZetTekst, and setText works
                // on a disabled field too.
                veld->setEnabled(false);
                veld->setGeometry(Plaats(ontwerp.Plaats));
                besturing = veld;
                break;
            }
            case BesturingSoort::Knop: {
                auto* knop = new QPushButton(QString::fromUtf8(ontwerp.Tekst), pnlGegevens);
                knop->setFont(VensterLettertype(11, true));
                LaatEnterKlikken(knop);
                knop->setGeometry(Plaats(ontwerp.Plaats));
                besturing = knop;
                break;
            }
        }
        besturing->setObjectName(QString::fromLatin1(ontwerp.Naam));
        besturingen_[ontwerp.Id] = besturing;
    }
    // The second argument serves only for its type; its value is not used. The static_cast checks
    // nothing, so the table has to give each id the kind its member expects, such as a label for
    // an lbl member.
    const auto zoek = [this](Besturing id, auto* soort) {
        return static_cast<decltype(soort)>(besturingen_.at(id));
    };
    lblOpenGedCombestand = zoek(Besturing::lblOpenGedCombestand, lblOpenGedCombestand);
    edtOpenGedCombestand = zoek(Besturing::edtOpenGedCombestand, edtOpenGedCombestand);
    bbtnOpenGedCombestand = zoek(Besturing::bbtnOpenGedCombestand, bbtnOpenGedCombestand);
    lblRelatieVanPersoon = zoek(Besturing::lblRelatieVanPersoon, lblRelatieVanPersoon);
    edtRelatieVanPersoon = zoek(Besturing::edtRelatieVanPersoon, edtRelatieVanPersoon);
    bbtnRelatieVanPersoon = zoek(Besturing::bbtnRelatieVanPersoon, bbtnRelatieVanPersoon);
    lblMetPersoon = zoek(Besturing::lblMetPersoon, lblMetPersoon);
    edtMetPersoon = zoek(Besturing::edtMetPersoon, edtMetPersoon);
    bbtnMetPersoon = zoek(Besturing::bbtnMetPersoon, bbtnMetPersoon);
    bbtnUitvoeren = zoek(Besturing::bbtnUitvoeren, bbtnUitvoeren);
    lblOpslaanInTekstbestand = zoek(Besturing::lblOpslaanInTekstbestand, lblOpslaanInTekstbestand);
    edtOpslaanInTekstbestand = zoek(Besturing::edtOpslaanInTekstbestand, edtOpslaanInTekstbestand);
    bbtnOpslaanInTekstbestand =
        zoek(Besturing::bbtnOpslaanInTekstbestand, bbtnOpslaanInTekstbestand);
    bbtnAfsluiten = zoek(Besturing::bbtnAfsluiten, bbtnAfsluiten);

    const auto volgorde = TabVolgorde();
    // Links neighbours from front to back, as setTabOrder requires: ids A, B, C give the calls (A,
    // B) and (B, C). Writing i + 1 < size instead of i < size - 1 also keeps an empty list from
    // wrapping around.
    for (std::size_t i = 0; i + 1 < volgorde.size(); ++i) {
        setTabOrder(besturingen_.at(volgorde[i]), besturingen_.at(volgorde[i + 1]));
    }

    // Copies the button pointers, so it has to stand after the zoek calls that set them.
    const std::pair<QPushButton*, void (TfrmVerwantis::*)()> knoppen[] = {
        {bbtnOpenGedCombestand, &TfrmVerwantis::bbtnOpenGedCombestandClick},
        {bbtnRelatieVanPersoon, &TfrmVerwantis::bbtnRelatieVanPersoonClick},
        {bbtnMetPersoon, &TfrmVerwantis::bbtnMetPersoonClick},
        {bbtnUitvoeren, &TfrmVerwantis::bbtnUitvoerenClick},
        {bbtnOpslaanInTekstbestand, &TfrmVerwantis::bbtnOpslaanInTekstbestandClick},
        {bbtnAfsluiten, &TfrmVerwantis::bbtnAfsluitenClick},
    };
    for (const auto& [knop, handler] : knoppen) {
        connect(knop, &QPushButton::clicked, this, handler);
    }
    connect(sbrVerwantis, &TStatusBalk::Resize, this, &TfrmVerwantis::sbrVerwantisResize);
    // Escape stops a search from every control of the window.
    auto* stop = new QAction(this);
    stop->setObjectName(QStringLiteral("actStop"));
    stop->setShortcut(QKeySequence(Qt::Key_Escape));
    stop->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only when its action belongs to a widget; this one is in no menu, so the
    // window itself takes it.
    addAction(stop);
    connect(stop, &QAction::triggered, this, [this] { logica_.StopClick(); });
    // A double-click on the report draws it.
    connect(lbxTekstBestand, &QListView::doubleClicked, this,
            &TfrmVerwantis::pmnuVerwantisSchemaClick);

    pmnuVerwantis = new QMenu(this);
    pmnuVerwantis->setObjectName(QStringLiteral("pmnuVerwantis"));
    // Separators are handed out in menu order: the first becomes Lijn01, the second Lijn03 and the
    // third Lijn02. The remainder keeps the index within these three.
    QAction** lijnen[] = {&pmnuVerwantisLijn01, &pmnuVerwantisLijn03, &pmnuVerwantisLijn02};
    std::size_t lijn = 0;
    for (const MenuItem& item : MenuItems()) {
        // An item without a text is a separator and gets no shortcut.
        QAction* actie =
            item.Tekst ? new QAction(QString::fromUtf8(item.Tekst), this) : new QAction(this);
        actie->setObjectName(QString::fromLatin1(item.Naam));
        if (item.Tekst) {
            // FunctieToets counts from 1 and Qt's function key codes follow one another: 1 gives
            // Key_F1 + 0, and 3 gives Key_F1 + 2, which is F3.
            actie->setShortcut(QKeySequence(Qt::Key_F1 + (item.FunctieToets - 1)));
            // The keys work from every control of the window without opening the menu.
            actie->setShortcutContext(Qt::WindowShortcut);
            addAction(actie);
        } else {
            actie->setSeparator(true);
        }
        pmnuVerwantis->addAction(actie);
        switch (item.Opdracht) {
            case MenuOpdracht::Help:
                pmnuVerwantisHelp = actie;
                connect(actie, &QAction::triggered, this, &TfrmVerwantis::pmnuVerwantisHelpClick);
                break;
            case MenuOpdracht::Email:
                pmnuVerwantisEmail = actie;
                connect(actie, &QAction::triggered, this, &TfrmVerwantis::pmnuVerwantisEmailClick);
                break;
            case MenuOpdracht::Homepagina:
                pmnuVerwantisHomepagina = actie;
                connect(actie, &QAction::triggered, this,
                        &TfrmVerwantis::pmnuVerwantisHomepaginaClick);
                break;
            case MenuOpdracht::Info:
                pmnuVerwantisInfo = actie;
                connect(actie, &QAction::triggered, this, &TfrmVerwantis::pmnuVerwantisInfoClick);
                break;
            case MenuOpdracht::Schema:
                pmnuVerwantisSchema = actie;
                connect(actie, &QAction::triggered, this, &TfrmVerwantis::pmnuVerwantisSchemaClick);
                break;
            case MenuOpdracht::Geen:
                *lijnen[lijn++ % std::size(lijnen)] = actie;
                break;
        }
    }
}

// Applies one computed layout to all controls; it runs from resizeEvent and from the splitter.
// Each rectangle is used relative to the control's own parent, so a panel's children move along
// with it.
void TfrmVerwantis::SchikBesturing() {
    const HoofdvensterSchikking s = SchikHoofdvenster({width(), height()}, hoogteBoven_);
    hoogteBoven_ = s.pnlGedComBestand.Hoogte;  // the splitter moved up when the window shrank
    pnlStatusbar->setGeometry(Plaats(s.pnlStatusbar));
    sbrVerwantis->setGeometry(Plaats(s.sbrVerwantis));
    pnlVerwantis->setGeometry(Plaats(s.pnlVerwantis));
    pnlGegevens->setGeometry(Plaats(s.pnlGegevens));
    pnlUitvoer->setGeometry(Plaats(s.pnlUitvoer));
    for (const ControleOntwerp& ontwerp : KolomBesturingen()) {
        const Rechthoek plaats =
            KolomPlaats(ontwerp, s.pnlGegevens.Hoogte, bbtnAfsluiten->height());
        // Only moved: the column's controls keep the size MaakBesturing gave them, while their
        // place may depend on the panel's height.
        besturingen_.at(ontwerp.Id)->move(plaats.Links, plaats.Boven);
    }
    pnlGedComBestand->setGeometry(Plaats(s.pnlGedComBestand));
    splUitvoer->setGeometry(Plaats(s.splUitvoer));
    pnlTekstBestand->setGeometry(Plaats(s.pnlTekstBestand));
    lbxTekstBestand->setGeometry(Plaats(s.lbxTekstBestand));
    edtVerwantschap->setGeometry(Plaats(s.edtVerwantschap));
}

void TfrmVerwantis::resizeEvent(QResizeEvent*) {
    SchikBesturing();
}

// Only the first showing counts: hiding the window and showing it again does not activate it a
// second time. FormActivate is handed to NaVertoning instead of being called inside the show
// event.
void TfrmVerwantis::showEvent(QShowEvent*) {
    if (!eersteVertoning_) {
        return;
    }
    eersteVertoning_ = false;
    lbxGedComBestand->setFocus();
    NaVertoning(this, [this] { FormActivate(); });
}

void TfrmVerwantis::closeEvent(QCloseEvent* event) {
    // A search or a load does not outlive the window it reports to.
    logica_.StopClick();
    // Closing is never refused and asks nothing here.
    event->accept();
}

void TfrmVerwantis::contextMenuEvent(QContextMenuEvent* event) {
    // popup returns at once, unlike exec; the chosen action arrives later through its triggered
    // signal.
    pmnuVerwantis->popup(event->globalPos());
}

void TfrmVerwantis::dragEnterEvent(QDragEnterEvent* event) {
    // Without acceptance here Qt delivers no drop, so the pointer already shows over the window
    // whether the drag holds a usable file.
    if (GedcomUitSleep(GesleepteNamen(event->mimeData()))) {
        event->acceptProposedAction();
    }
}

void TfrmVerwantis::dropEvent(QDropEvent* event) {
    // Worked out again from the drop's own data. The name is copied into the task below, because
    // the event and its data are gone by the time that runs; the timer has the window as context,
    // so the task lapses when the window is destroyed.
    const auto naam = GedcomUitSleep(GesleepteNamen(event->mimeData()));
    if (!naam) {
        return;
    }
    event->acceptProposedAction();
    // The drop is delivered inside the drag source's loop; read once it has ended.
    QTimer::singleShot(0, this,
                       [this, namen = std::vector<std::string>{*naam}] { logica_.Sleep(namen); });
}

// Qt keeps override cursors on a stack. Turning on twice still puts one there, and turning off
// empties the stack, so calls need not come in pairs and a second off does nothing.
void TfrmVerwantis::ToonZandloper(bool aan) {
    // The program sets no other override cursor, and the error report may have put this one
    // back already: the application's state, not a flag, says whether it is on.
    if (aan && QApplication::overrideCursor() == nullptr) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (!aan) {
        while (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
        }
    }
}

void TfrmVerwantis::OpenGedcomBestand(const std::string& bestandsNaam) {
    logica_.OpenGedcomBestand(bestandsNaam);
}

// Called at the end of the constructor. Like the handlers below it only passes the event on: a
// change in what happens belongs in logica_, a change in how it looks in TScherm.
void TfrmVerwantis::FormCreate() {
    logica_.FormCreate();
}

// Reached from showEvent by way of NaVertoning, after the list has been given the focus.
void TfrmVerwantis::FormActivate() {
    logica_.FormActivate();
}

void TfrmVerwantis::pmnuVerwantisHelpClick() {
    logica_.HelpClick();
}

void TfrmVerwantis::pmnuVerwantisEmailClick() {
    logica_.EmailClick();
}

void TfrmVerwantis::pmnuVerwantisHomepaginaClick() {
    logica_.HomepaginaClick();
}

void TfrmVerwantis::pmnuVerwantisInfoClick() {
    logica_.InfoClick();
}

// Serves both the menu item with its function key and a double-click on the report; the clicked
// row is not passed on.
void TfrmVerwantis::pmnuVerwantisSchemaClick() {
    logica_.SchemaClick();
}

void TfrmVerwantis::bbtnOpenGedCombestandClick() {
    logica_.OpenenClick();
}

void TfrmVerwantis::bbtnRelatieVanPersoonClick() {
    logica_.RelatieVanPersoonClick();
}

void TfrmVerwantis::bbtnMetPersoonClick() {
    logica_.MetPersoonClick();
}

void TfrmVerwantis::bbtnUitvoerenClick() {
    logica_.UitvoerenClick();
}

void TfrmVerwantis::bbtnOpslaanInTekstbestandClick() {
    logica_.OpslaanClick();
}

// When the behaviour ends the program through TScherm::Sluit, close leads to closeEvent, so a
// running search is told to stop on this road as well.
void TfrmVerwantis::bbtnAfsluitenClick() {
    logica_.AfsluitenClick();
}

// Runs on the bar's Resize signal, sent from its resizeEvent, so StatusBalkBreedte already gives
// the new width.
void TfrmVerwantis::sbrVerwantisResize() {
    logica_.StatusBalkResize();
}

}  // namespace verwantis

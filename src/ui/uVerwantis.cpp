// The main window: building the controls, placing them as the column and the two lists ask,
// and the handlers that bind the reader, the search, the report and saving to them.
#include "uVerwantis.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

#include "genealogy/GedcomLezer.h"
#include "ksInfoTool.h"
#include "platform/Bestanden.h"
#include "records/ksKontroleTool.h"
#include "records/ksReg.h"
#include "search/Opslaan.h"
#include "search/Verslag.h"
#include "tBureaublad.h"
#include "tFoutMelding.h"
#include "tHelp.h"
#include "tInit.h"
#include "tKernVensters.h"
#include "tPanelen.h"
#include "tStijl.h"
#include "tWeergave.h"
#include "uFuncties.h"
#include "uFunctiesVenster.h"

namespace verwantis {

TfrmVerwantis::TfrmVerwantis(QWidget* ouder, VensterGegevens& gegevens)
    : QWidget(ouder),
      g_(gegevens),
      persoonLijst_(new TRegelLijst(this)),
      verslagLijst_(new TRegelLijst(this)),
      bureaublad_(std::make_unique<TBureaublad>()) {
    ZetLettertypen();
    ZetLeesbareKleuren();
    setObjectName(QStringLiteral("frmVerwantis"));
    setWindowTitle(QStringLiteral("Verwantis"));
    setFont(VensterLettertype(11));
    setAcceptDrops(true);
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        Argumenten.push_back(QFile::encodeName(argument).toStdString());
    }
    MaakBesturing();

    // Designed for a client area of 760 x 566 inside an outer size of 768 x 600.
    resize(760, 566);
    if (const QScreen* scherm = QGuiApplication::primaryScreen()) {
        move(scherm->availableGeometry().center() - QPoint(768 / 2, 600 / 2));
    }
    VoerVeiligUit([this] { FormCreate(); });
}

TfrmVerwantis::~TfrmVerwantis() = default;

void TfrmVerwantis::ZetBureaublad(std::unique_ptr<TBureaublad> bureaublad) {
    bureaublad_ = std::move(bureaublad);
}

template <class Handler>
void TfrmVerwantis::Verbind(QObject* bron, Handler handler) {
    const auto voerUit = [this, handler] {
        VoerVeiligUit([this, handler] { (this->*handler)(); });
    };
    if (auto* knop = qobject_cast<QPushButton*>(bron)) {
        connect(knop, &QPushButton::clicked, this, voerUit);
    } else if (auto* actie = qobject_cast<QAction*>(bron)) {
        connect(actie, &QAction::triggered, this, voerUit);
    } else if (auto* balk = qobject_cast<TStatusBalk*>(bron)) {
        connect(balk, &TStatusBalk::Resize, this, voerUit);
    }
}

void TfrmVerwantis::MaakBesturing() {
    pnlVerwantis = new TPaneel("pnlVerwantis", this);
    pnlStatusbar = new TPaneel("pnlStatusbar", this);
    pnlUitvoer = new TPaneel("pnlUitvoer", pnlVerwantis);
    pnlGegevens = new TPaneel("pnlGegevens", pnlVerwantis);

    const auto maakLijst = [](const char* naam, TPaneel* paneel, TRegelLijst* model) {
        auto* lijst = new QListView(paneel);
        lijst->setObjectName(QString::fromLatin1(naam));
        lijst->setModel(model);
        lijst->setSelectionMode(QAbstractItemView::SingleSelection);
        lijst->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lijst->setUniformItemSizes(true);
        lijst->setAutoFillBackground(true);
        paneel->ZetVulling(lijst);
        return lijst;
    };
    pnlGedComBestand = new TPaneel("pnlGedComBestand", pnlUitvoer, TPaneel::Rand::Verhoogd);
    lbxGedComBestand = maakLijst("lbxGedComBestand", pnlGedComBestand, persoonLijst_);
    splUitvoer = new TSplitter("splUitvoer", pnlUitvoer, pnlGedComBestand);
    pnlTekstBestand = new TPaneel("pnlTekstBestand", pnlUitvoer, TPaneel::Rand::Verhoogd);
    lbxTekstBestand = maakLijst("lbxTekstBestand", pnlTekstBestand, verslagLijst_);
    connect(splUitvoer, &TSplitter::HoogteGekozen, this, [this](int hoogte) {
        hoogteBoven_ = hoogte;
        SchikBesturing();
    });

    sbrVerwantis = new TStatusBalk(pnlStatusbar);

    const auto maakLabel = [this](const char* naam, const char* tekst, int links, int boven) {
        auto* label = new QLabel(QString::fromUtf8(tekst), pnlGegevens);
        label->setObjectName(QString::fromLatin1(naam));
        label->setTextFormat(Qt::PlainText);
        label->move(links, boven);
        label->adjustSize();
        return label;
    };
    const auto maakVeld = [this](const char* naam, QRect plaats) {
        auto* veld = new QLineEdit(pnlGegevens);
        veld->setObjectName(QString::fromLatin1(naam));
        veld->setEnabled(false);
        veld->setGeometry(plaats);
        return veld;
    };
    const auto maakKnop = [this](const char* naam, const char* tekst, QRect plaats) {
        auto* knop = new QPushButton(QString::fromUtf8(tekst), pnlGegevens);
        knop->setObjectName(QString::fromLatin1(naam));
        knop->setFont(VensterLettertype(11, true));
        LaatEnterKlikken(knop);
        knop->setGeometry(plaats);
        return knop;
    };
    lblOpenGedCombestand = maakLabel("lblOpenGedCombestand", "open GedCombestand :", 9, 9);
    edtOpenGedCombestand = maakVeld("edtOpenGedCombestand", {9, 27, 222, 21});
    bbtnOpenGedCombestand = maakKnop("bbtnOpenGedCombestand", "Openen", {9, 54, 75, 25});
    lblRelatieVanPersoon = maakLabel("lblRelatieVanPersoon", "relatie van persoon :", 9, 120);
    edtRelatieVanPersoon = maakVeld("edtRelatieVanPersoon", {9, 135, 189, 21});
    bbtnRelatieVanPersoon = maakKnop("bbtnRelatieVanPersoon", "...", {207, 134, 25, 25});
    lblMetPersoon = maakLabel("lblMetPersoon", "met persoon :", 9, 159);
    edtMetPersoon = maakVeld("edtMetPersoon", {9, 174, 189, 21});
    bbtnMetPersoon = maakKnop("bbtnMetPersoon", "...", {207, 173, 25, 25});
    bbtnUitvoeren = maakKnop("bbtnUitvoeren", "Uitvoeren", {9, 201, 75, 25});
    lblOpslaanInTekstbestand =
        maakLabel("lblOpslaanInTekstbestand", "opslaan in tekstbestand :", 9, 267);
    edtOpslaanInTekstbestand = maakVeld("edtOpslaanInTekstbestand", {9, 285, 222, 21});
    bbtnOpslaanInTekstbestand = maakKnop("bbtnOpslaanInTekstbestand", "Opslaan", {9, 312, 75, 25});
    bbtnAfsluiten = maakKnop("bbtnAfsluiten", "Afsluiten", {9, 502, 75, 25});

    // The right part comes before the column, the person list before the report.
    const QWidget* volgorde[] = {
        lbxGedComBestand,      lbxTekstBestand,           bbtnUitvoeren,         bbtnAfsluiten,
        bbtnOpenGedCombestand, bbtnOpslaanInTekstbestand, bbtnRelatieVanPersoon, bbtnMetPersoon};
    for (std::size_t i = 0; i + 1 < std::size(volgorde); ++i) {
        setTabOrder(const_cast<QWidget*>(volgorde[i]), const_cast<QWidget*>(volgorde[i + 1]));
    }

    pmnuVerwantis = new QMenu(this);
    pmnuVerwantis->setObjectName(QStringLiteral("pmnuVerwantis"));
    const auto maakItem = [this](const char* naam, const char* tekst, Qt::Key toets) {
        QAction* item = tekst ? new QAction(QString::fromUtf8(tekst), this) : new QAction(this);
        item->setObjectName(QString::fromLatin1(naam));
        if (tekst) {
            item->setShortcut(QKeySequence(toets));
            // The keys work from every control of the window without opening the menu.
            item->setShortcutContext(Qt::WindowShortcut);
            addAction(item);
        } else {
            item->setSeparator(true);
        }
        pmnuVerwantis->addAction(item);
        return item;
    };
    pmnuVerwantisHelp = maakItem("pmnuVerwantisHelp", "Help", Qt::Key_F1);
    pmnuVerwantisLijn01 = maakItem("pmnuVerwantisLijn01", nullptr, Qt::Key_unknown);
    pmnuVerwantisEmail = maakItem("pmnuVerwantisEmail", "Email", Qt::Key_F10);
    pmnuVerwantisHomepagina = maakItem("pmnuVerwantisHomepagina", "Homepagina", Qt::Key_F11);
    pmnuVerwantisLijn02 = maakItem("pmnuVerwantisLijn02", nullptr, Qt::Key_unknown);
    pmnuVerwantisInfo = maakItem("pmnuVerwantisInfo", "Info", Qt::Key_F12);

    Verbind(pmnuVerwantisHelp, &TfrmVerwantis::pmnuVerwantisHelpClick);
    Verbind(pmnuVerwantisEmail, &TfrmVerwantis::pmnuVerwantisEmailClick);
    Verbind(pmnuVerwantisHomepagina, &TfrmVerwantis::pmnuVerwantisHomepaginaClick);
    Verbind(pmnuVerwantisInfo, &TfrmVerwantis::pmnuVerwantisInfoClick);
    Verbind(bbtnOpenGedCombestand, &TfrmVerwantis::bbtnOpenGedCombestandClick);
    Verbind(bbtnRelatieVanPersoon, &TfrmVerwantis::bbtnRelatieVanPersoonClick);
    Verbind(bbtnMetPersoon, &TfrmVerwantis::bbtnMetPersoonClick);
    Verbind(bbtnUitvoeren, &TfrmVerwantis::bbtnUitvoerenClick);
    Verbind(bbtnOpslaanInTekstbestand, &TfrmVerwantis::bbtnOpslaanInTekstbestandClick);
    Verbind(bbtnAfsluiten, &TfrmVerwantis::bbtnAfsluitenClick);
    Verbind(sbrVerwantis, &TfrmVerwantis::sbrVerwantisResize);
}

void TfrmVerwantis::SchikBesturing() {
    const int w = width();
    const int h = height();
    const int statusHoogte = 30;
    const int kolom = 241;
    pnlStatusbar->setGeometry(0, h - statusHoogte, w, statusHoogte);
    sbrVerwantis->setGeometry(0, 0, w, statusHoogte);
    const int boven = std::max(0, h - statusHoogte);
    pnlVerwantis->setGeometry(0, 0, w, boven);
    pnlGegevens->setGeometry(0, 0, kolom, boven);
    pnlUitvoer->setGeometry(kolom, 0, std::max(0, w - kolom), boven);
    bbtnAfsluiten->move(9, boven - 9 - bbtnAfsluiten->height());

    const int uw = pnlUitvoer->width();
    pnlGedComBestand->setGeometry(0, 0, uw, hoogteBoven_);
    splUitvoer->setGeometry(0, hoogteBoven_, uw, 3);
    pnlTekstBestand->setGeometry(0, hoogteBoven_ + 3, uw, std::max(0, boven - hoogteBoven_ - 3));
}

void TfrmVerwantis::resizeEvent(QResizeEvent*) {
    SchikBesturing();
}

void TfrmVerwantis::showEvent(QShowEvent*) {
    if (!eersteVertoning_) {
        return;
    }
    eersteVertoning_ = false;
    lbxGedComBestand->setFocus();
    NaVertoning(this, [this] { VoerVeiligUit([this] { FormActivate(); }); });
}

void TfrmVerwantis::contextMenuEvent(QContextMenuEvent* event) {
    pmnuVerwantis->popup(event->globalPos());
}

namespace {

// The local file names of a drop, as bytes. A drop lists its files as URLs holding each name
// percent-encoded byte for byte; Qt's own list decodes them as UTF-8 and turns every other
// byte into U+FFFD, so on POSIX systems, where a name is bytes, the list is read here.
std::vector<std::string> LokaleNamen(const QMimeData& data) {
    std::vector<std::string> namen;
#ifndef _WIN32
    const QString UriLijst = QStringLiteral("text/uri-list");
    if (data.hasFormat(UriLijst)) {
        for (const QByteArray& ruw : data.data(UriLijst).split('\n')) {
            const QByteArray regel = ruw.trimmed();
            if (regel.isEmpty() || regel.startsWith('#')) {
                continue;
            }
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
            namen.push_back(QByteArray::fromPercentEncoding(pad).toStdString());
        }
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

bool IsGedcomNaam(const std::string& naam) {
    constexpr std::string_view Extensie = ".ged";
    return naam.size() > Extensie.size() &&
           KleineLetters(std::string_view(naam).substr(naam.size() - Extensie.size())) == Extensie;
}

// The first local .ged file among the dropped names.
std::optional<std::string> GedcomUitSleep(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return std::nullopt;
    }
    for (std::string& naam : LokaleNamen(*data)) {
        if (IsGedcomNaam(naam)) {
            return std::move(naam);
        }
    }
    return std::nullopt;
}

}  // namespace

void TfrmVerwantis::dragEnterEvent(QDragEnterEvent* event) {
    if (GedcomUitSleep(event->mimeData())) {
        event->acceptProposedAction();
    }
}

void TfrmVerwantis::dropEvent(QDropEvent* event) {
    const auto naam = GedcomUitSleep(event->mimeData());
    if (!naam) {
        return;
    }
    event->acceptProposedAction();
    const std::string bestand = *naam;
    // The drop is delivered inside the drag source's loop; read once it has ended.
    QTimer::singleShot(0, this, [this, bestand] {
        VoerVeiligUit([this, &bestand] { OpenGedcomBestand(bestand); });
    });
}

void TfrmVerwantis::ZetZandloper(bool aan) {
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

void TfrmVerwantis::LeegPersoonVelden() {
    edtRelatieVanPersoon->clear();
    edtMetPersoon->clear();
    relatieVan_.clear();
    met_.clear();
}

void TfrmVerwantis::OpenGedcomBestand(const std::string& bestandsNaam) {
    gedcomBestand_ = bestandsNaam;
    TLeesVenster venster(*this);
    if (!LeesGedcomBestand(
            bestandsNaam, GedcomDoel{g_.Namen, g_.Familie, g_.Voorzetsels, &g_.Nummers}, venster)) {
        sbrVerwantis->ToonBericht("Het bestandsformaat is niet juist.");
    }
}

void TfrmVerwantis::KopieerSelectie(QLineEdit* veld) {
    const auto gekozen = lbxGedComBestand->selectionModel()->selectedIndexes();
    if (persoonLijst_->Aantal() == 0 || gekozen.isEmpty()) {
        return;
    }
    const std::string& regel = persoonLijst_->Regel(gekozen.constFirst().row());
    // The search reads the slot that holds the entry's number.
    (veld == edtRelatieVanPersoon ? relatieVan_ : met_) = g_.Nummers.ZoekRegel(regel);
    veld->setText(persoonLijst_->Toon(regel));
    // The field cannot be scrolled: it shows the entry from its first character, the surname.
    veld->setCursorPosition(0);
}

void TfrmVerwantis::FormCreate() {
    TStartUpControle().Start();
    g_.Namen.BestandGeladen = false;
}

void TfrmVerwantis::FormActivate() {
    ++activeringen_;
    TRegRead register_;
    Initialiseer(*sbrVerwantis, g_);
    register_.ReadValue(HKEY_CURRENT_USER, ProductSleutel, "Programma", "Email", g_.MailAdres);
    register_.ReadValue(HKEY_CURRENT_USER, MakerSleutel, "", "Homepage", g_.HomepaginaAdres);
    if (!Argumenten.empty()) {
        const std::string& bestand = Argumenten.front();
        if (BestandBestaat(bestand)) {
            OpenGedcomBestand(bestand);
        }
    }
}

void TfrmVerwantis::pmnuVerwantisHelpClick() {
    {
        TfrmHelp frmHelp;
        frmHelp.exec();
    }
    activateWindow();
    FormActivate();
}

void TfrmVerwantis::pmnuVerwantisEmailClick() {
    bureaublad_->OpenAdres(MailUrl(g_.MailAdres));
}

void TfrmVerwantis::pmnuVerwantisHomepaginaClick() {
    if (const auto url = HomepaginaUrl(g_.HomepaginaAdres)) {
        bureaublad_->OpenAdres(*url);
    }
}

void TfrmVerwantis::pmnuVerwantisInfoClick() {
    {
        TfrmksInfoTool frmksInfoTool;
        frmksInfoTool.exec();
    }
    activateWindow();
    FormActivate();
}

void TfrmVerwantis::bbtnOpenGedCombestandClick() {
    const auto gekozen = bureaublad_->KiesGedcomBestand(this);
    if (gekozen) {
        OpenGedcomBestand(GekozenBestand(*gekozen));
    }
}

void TfrmVerwantis::bbtnRelatieVanPersoonClick() {
    KopieerSelectie(edtRelatieVanPersoon);
}

void TfrmVerwantis::bbtnMetPersoonClick() {
    KopieerSelectie(edtMetPersoon);
}

void TfrmVerwantis::bbtnUitvoerenClick() {
    TZoekVenster venster(*this);
    VoerUitvoerenUit(relatieVan_, met_, g_.Namen, g_.Familie, g_.Zoeken, venster);
}

void TfrmVerwantis::bbtnOpslaanInTekstbestandClick() {
    if (verslagLijst_->Aantal() == 0) {
        return;
    }
    const auto gekozen = bureaublad_->KiesTekstBestand(this);
    if (!gekozen) {
        return;
    }
    const std::string naam = GekozenBestand(*gekozen);
    const std::string bestand = MetTxtExtensie(naam);
    // The tree being read, a folder or a device is refused before anything is asked.
    ControleerOpslagDoel(bestand, gedcomBestand_);
    // The dialog asked about the name as chosen; a name the ".txt" rule made is asked here.
    if (bestand != naam && BestandBestaat(bestand) &&
        !bureaublad_->MagVervangen(this, QFile::decodeName(QByteArray::fromStdString(bestand)))) {
        return;
    }
    edtOpslaanInTekstbestand->setText(QFile::decodeName(QByteArray::fromStdString(bestand)));
    edtOpslaanInTekstbestand->setCursorPosition(0);
    SchrijfVerslag(bestand, verslagLijst_->Regels(), *sbrVerwantis, gedcomBestand_);
}

void TfrmVerwantis::bbtnAfsluitenClick() {
    if (g_.Namen.BestandGeladen) {
        g_.Namen.GeefTabellenVrij();
        g_.Familie.WisFamilieList();
    }
    close();
}

void TfrmVerwantis::sbrVerwantisResize() {
    ZetPaneelBreedtes(*sbrVerwantis);
}

}  // namespace verwantis

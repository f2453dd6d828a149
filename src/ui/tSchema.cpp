// SPDX-License-Identifier: GPL-3.0-or-later
// The chart in Qt: QPainter calls for the layout's boxes, lines and texts, and its window.
#include "tSchema.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#ifdef VERWANTIS_AFDRUKKEN
#include <QPrintDialog>
#include <QPrinter>
#endif

#include "hulp/Fouten.h"
#include "tBureaublad.h"
#include "tFoutMelding.h"
#include "venster/SchemaOpslaan.h"
#include "venster/Weergave.h"

namespace verwantis {

namespace {

QString Tekst(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QColor Kleur(std::uint32_t rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

// A text wider than this many design units is drawn in the pieces the view shows.
constexpr double LangeTekst = 8192;

// Keeps the window's first size within the screen; the chart scrolls inside it.
constexpr int MaxBeginBreedte = 1000;
constexpr int MaxBeginHoogte = 700;
// The largest PNG made: 64 million pixels (256 MB while it is drawn), no side above 32,767.
constexpr double MaxPngPixels = 64.0 * 1024 * 1024;
constexpr double MaxPngZijde = 32767;

}  // namespace

QFont SchemaLettertype(SchemaStijl stijl) {
    // The family the SVG names first, so that both painters draw the same letters.
    QFont lettertype(QStringLiteral("Liberation Sans"));
    lettertype.setStyleHint(QFont::SansSerif);
    lettertype.setPixelSize(static_cast<int>(StijlGrootte(stijl)));
    lettertype.setBold(StijlVet(stijl));
    return lettertype;
}

namespace {

// The characters measured by advance and pair: Basic Latin, Latin-1 and Latin Extended-A
// without the soft hyphen (which Qt passes over to kern the characters either side of it), and
// the dashes and daggers of the General Punctuation, all without shaping beyond kerning in a
// Latin font. Gives the place in the tables, or -1.
constexpr int TabelTekens = 95 + 96 + 128 + 24;
int TabelPlaats(char32_t c) {
    if (c >= 0x20 && c < 0x7F) {
        return static_cast<int>(c - 0x20);
    }
    if (c >= 0xA0 && c < 0x180 && c != 0xAD) {
        return static_cast<int>(95 + (c - 0xA0));
    }
    if (c >= 0x2010 && c < 0x2028) {
        return static_cast<int>(95 + 96 + 128 + (c - 0x2010));
    }
    return -1;
}

// The table's places of a UTF-8 text's characters, false where one is outside the table or the
// text is not valid UTF-8 as far as this reads it.
bool TabelPlaatsen(std::string_view tekst, std::vector<int>& plaatsen) {
    plaatsen.clear();
    for (std::size_t i = 0; i < tekst.size();) {
        const auto b = static_cast<unsigned char>(tekst[i]);
        char32_t c = b;
        std::size_t lengte = 1;
        if (b >= 0xC2 && b < 0xE0) {
            lengte = 2;
            c = b & 0x1F;
        } else if (b >= 0xE0 && b < 0xF0) {
            lengte = 3;
            c = b & 0x0F;
        } else if (b >= 0x80) {
            return false;
        }
        if (i + lengte > tekst.size()) {
            return false;
        }
        for (std::size_t k = 1; k < lengte; ++k) {
            const auto v = static_cast<unsigned char>(tekst[i + k]);
            if ((v & 0xC0) != 0x80) {
                return false;
            }
            c = (c << 6) | (v & 0x3F);
        }
        const int plaats = TabelPlaats(c);
        if (plaats < 0 || (lengte == 3 && c < 0x800)) {
            return false;  // an overlong form, which Qt shows as a replacement character
        }
        plaatsen.push_back(plaats);
        i += lengte;
    }
    return true;
}

QChar TabelTeken(int plaats) {
    const int c = plaats < 95         ? 0x20 + plaats
                  : plaats < 95 + 224 ? 0xA0 + (plaats - 95)
                                      : 0x2010 + (plaats - 95 - 224);
    return QChar(static_cast<char16_t>(c));
}

QString TabelTekst(int a, int b) {
    QString tekst;
    tekst.reserve(2);
    tekst.append(TabelTeken(a));
    tekst.append(TabelTeken(b));
    return tekst;
}

// Qt lays out a long text in pieces of this many UTF-16 units and kerns no pair across two.
constexpr std::size_t QtStukLengte = 4096;

// Answers of a style checked against Qt's before its sums are trusted, each of a text up to
// this long: Qt takes long to lay out a longer one.
constexpr int Controles = 64;
constexpr std::size_t ControleLengte = 256;
// Checked first: what a font that does more than kern pairs (ligatures, contextual forms) changes.
constexpr std::string_view ProefTekst =
    "Vries-\xC3\x86r\xC3\xB8, \xC5\x81uk\xC3\xA1sz \xE2\x80\x93 1890\xE2\x80\x93"
    "1950 "
    "* \xE2\x80\xA0 #0123456789 AVATAR Tj fi ffi ffl fl f\xC3\xAF Th \"'`";

}  // namespace

QtSchemaMaat::QtSchemaMaat() {
    for (const SchemaStijl stijl :
         {SchemaStijl::Naam, SchemaStijl::Gegevens, SchemaStijl::Bijschrift}) {
        stijlen_.push_back({QFontMetricsF(SchemaLettertype(stijl)), {}, {}});
    }
}

double QtSchemaMaat::Som(const Stijl& s, std::string_view tekst) const {
    thread_local std::vector<int> plaatsen;
    if (!TabelPlaatsen(tekst, plaatsen)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    constexpr double Onbekend = std::numeric_limits<double>::quiet_NaN();
    if (s.voorsprong.empty()) {
        s.voorsprong.assign(TabelTekens, Onbekend);
        s.paren.assign(static_cast<std::size_t>(TabelTekens) * TabelTekens,
                       std::numeric_limits<float>::quiet_NaN());
    }
    const auto voorsprong = [&s](int p) {
        double& v = s.voorsprong[static_cast<std::size_t>(p)];
        if (std::isnan(v)) {
            v = s.maat.horizontalAdvance(QString(TabelTeken(p)));
        }
        return v;
    };
    double som = 0;
    for (std::size_t i = 0; i < plaatsen.size(); ++i) {
        som += voorsprong(plaatsen[i]);
        if (i % QtStukLengte == 0) {
            continue;  // a text's first character, or the first of one of Qt's pieces
        }
        const int a = plaatsen[i - 1];
        const int b = plaatsen[i];
        float& kern = s.paren[static_cast<std::size_t>(a) * TabelTekens + b];
        if (std::isnan(kern)) {
            // Advances are whole 64ths of a pixel, which a float holds exactly.
            kern = static_cast<float>(s.maat.horizontalAdvance(TabelTekst(a, b)) - voorsprong(a) -
                                      voorsprong(b));
        }
        som += kern;
    }
    return som;
}

double QtSchemaMaat::Breedte(std::string_view tekst, SchemaStijl stijl) const {
    const Stijl& s = stijlen_[static_cast<std::size_t>(stijl)];
    if (s.optellen && s.gecontroleerd == 0) {
        ++s.gecontroleerd;
        s.optellen = Som(s, ProefTekst) == s.maat.horizontalAdvance(Tekst(ProefTekst));
    }
    if (s.optellen) {
        const double som = Som(s, tekst);
        if (!std::isnan(som)) {
            if (s.gecontroleerd >= Controles || tekst.size() > ControleLengte) {
                return som;
            }
            ++s.gecontroleerd;
            const double qt = s.maat.horizontalAdvance(Tekst(tekst));
            s.optellen = som == qt;
            return qt;
        }
    }
    return s.maat.horizontalAdvance(Tekst(tekst));
}

void TekenSchema(QPainter& painter, const SchemaTekening& tekening, const SchemaDelen* delen) {
    // The parts of one list to draw: all of them, or those `delen` names.
    const auto elk = [delen](const auto& lijst, const std::vector<std::size_t> SchemaDelen::*welke,
                             const auto& teken) {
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
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (delen == nullptr) {
        painter.fillRect(QRectF(0, 0, tekening.Breedte, tekening.Hoogte), Kleur(SchemaAchtergrond));
    }

    painter.setPen(QPen(Kleur(SchemaLijnKleur), SchemaLijnPen));
    painter.setBrush(Qt::NoBrush);
    elk(tekening.Lijnen, &SchemaDelen::Lijnen, [&painter](const SchemaLijn& lijn) {
        if (lijn.Dubbel && lijn.Punten.size() == 2) {
            const double d = SchemaDubbeleAfstand / 2;
            const SchemaPunt& a = lijn.Punten[0];
            const SchemaPunt& b = lijn.Punten[1];
            painter.drawLine(QPointF(a.X, a.Y - d), QPointF(b.X, b.Y - d));
            painter.drawLine(QPointF(a.X, a.Y + d), QPointF(b.X, b.Y + d));
            return;
        }
        QPolygonF punten;
        for (const SchemaPunt& p : lijn.Punten) {
            punten << QPointF(p.X, p.Y);
        }
        painter.drawPolyline(punten);
    });

    elk(tekening.Vakken, &SchemaDelen::Vakken, [&painter](const SchemaVak& vak) {
        painter.setPen(QPen(Kleur(vak.Gekozen ? SchemaGekozenRand : SchemaVakRand),
                            vak.Gekozen ? SchemaGekozenPen : SchemaVakPen));
        painter.setBrush(Kleur(vak.Gekozen ? SchemaGekozenVulling : SchemaVakVulling));
        painter.drawRoundedRect(QRectF(vak.X, vak.Y, vak.Breedte, vak.Hoogte), 4, 4);
    });

    painter.setPen(Kleur(SchemaTekstKleur));
    elk(tekening.Teksten, &SchemaDelen::Teksten, [&painter](const SchemaTekst& tekst) {
        const QFont lettertype = SchemaLettertype(tekst.Stijl);
        painter.setFont(lettertype);
        const QString t = Tekst(tekst.Tekst);
        const double breedte = QFontMetricsF(lettertype).horizontalAdvance(t);
        painter.drawText(QPointF(tekst.X - breedte / 2, tekst.Y), t);
    });
    painter.restore();
}

QImage SchemaAfbeelding(const SchemaTekening& tekening, double schaal) {
    QImage beeld(std::max(1, static_cast<int>(std::ceil(tekening.Breedte * schaal))),
                 std::max(1, static_cast<int>(std::ceil(tekening.Hoogte * schaal))),
                 QImage::Format_RGB32);
    beeld.fill(Kleur(SchemaAchtergrond));
    QPainter painter(&beeld);
    painter.scale(schaal, schaal);
    TekenSchema(painter, tekening);
    return beeld;
}

TSchemaVlak::TSchemaVlak(const SchemaTekening& tekening, QWidget* ouder)
    : QAbstractScrollArea(ouder), tekening_(tekening), index_(tekening) {
    // A larger window shows white around the chart.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    WerkSchuifbalkenBij();
}

QSize TSchemaVlak::sizeHint() const {
    // The chart's size where a widget can be that large; the window keeps within the screen.
    const auto maat = [](double ontwerp) {
        return static_cast<int>(std::min(std::ceil(ontwerp), 1e6));
    };
    const int rand = 2 * frameWidth();
    return {maat(tekening_.Breedte) + rand, maat(tekening_.Hoogte) + rand};
}

QPointF TSchemaVlak::Oorsprong() const {
    return {horizontaal_.Oorsprong(horizontalScrollBar()->value()),
            verticaal_.Oorsprong(verticalScrollBar()->value())};
}

void TSchemaVlak::WerkSchuifbalkenBij() {
    // Where the view was, as near as the new bars allow.
    const QPointF was = Oorsprong();
    // A scroll bar's values are ints; half their range leaves room for a page's sums.
    constexpr int Grens = std::numeric_limits<int>::max() / 2;
    // A chart that fits the view without scroll bars gets none, though they show still.
    QSize zicht = viewport()->size();
    const QSize zonderBalken = maximumViewportSize();
    if (tekening_.Breedte <= zonderBalken.width() && tekening_.Hoogte <= zonderBalken.height()) {
        zicht = zonderBalken;
    }
    horizontaal_ = MaakSchuif(tekening_.Breedte, zicht.width(), Grens);
    verticaal_ = MaakSchuif(tekening_.Hoogte, zicht.height(), Grens);
    for (auto [balk, schuif, plek] : {std::tuple{horizontalScrollBar(), &horizontaal_, was.x()},
                                      std::tuple{verticalScrollBar(), &verticaal_, was.y()}}) {
        balk->setRange(0, schuif->Maximum);
        balk->setPageStep(schuif->Pagina);
        balk->setSingleStep(std::max(1, static_cast<int>(20 / schuif->Eenheid)));
        balk->setValue(schuif->Positie(plek));
    }
}

void TSchemaVlak::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    WerkSchuifbalkenBij();
}

void TSchemaVlak::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect vlak = event->rect();
    painter.fillRect(vlak, Kleur(SchemaAchtergrond));
    const QPointF oorsprong = Oorsprong();
    vergeleken_ =
        index_.Zoek({oorsprong.x() + vlak.x(), oorsprong.y() + vlak.y(),
                     static_cast<double>(vlak.width()), static_cast<double>(vlak.height())},
                    delen_);
    painter.translate(-oorsprong);
    // A text far wider than the view (a name of megabytes) in the pieces it shows: drawn whole
    // it would be laid out again on every repaint.
    const QRectF zicht(oorsprong + vlak.topLeft(), vlak.size());
    std::vector<std::size_t> lang;
    std::erase_if(delen_.Teksten, [&](std::size_t i) {
        if (tekening_.Teksten[i].Breedte <= LangeTekst) {
            return false;
        }
        lang.push_back(i);
        return true;
    });
    TekenSchema(painter, tekening_, &delen_);
    // Over its box, like every text.
    for (const std::size_t i : lang) {
        TekenLangeTekst(painter, i, zicht);
    }
}

void TSchemaVlak::TekenLangeTekst(QPainter& painter, std::size_t i, const QRectF& zicht) {
    const SchemaTekst& tekst = tekening_.Teksten[i];
    const QFont lettertype = SchemaLettertype(tekst.Stijl);
    auto gevonden = stukken_.find(i);
    if (gevonden == stukken_.end()) {
        // Measured once, a piece at a time; a piece never splits a surrogate pair.
        constexpr qsizetype StukLengte = 256;
        const QFontMetricsF maat(lettertype);
        Stukken s;
        s.tekst = Tekst(tekst.Tekst);
        double x = 0;
        for (qsizetype begin = 0; begin < s.tekst.size();) {
            qsizetype eind = std::min(s.tekst.size(), begin + StukLengte);
            if (eind < s.tekst.size() && s.tekst[eind - 1].isHighSurrogate()) {
                ++eind;
            }
            s.begin.push_back(begin);
            s.randen.push_back(x);
            x += maat.horizontalAdvance(s.tekst.sliced(begin, eind - begin));
            begin = eind;
        }
        s.begin.push_back(s.tekst.size());
        s.randen.push_back(x);
        gevonden = stukken_.emplace(i, std::move(s)).first;
    }
    const Stukken& s = gevonden->second;
    const double links = tekst.X - s.randen.back() / 2;
    const auto [eerste, voorbij] =
        ZichtbareStukken(s.randen, zicht.left() - links, zicht.right() - links);
    if (eerste == voorbij) {
        return;
    }
    painter.save();
    painter.setFont(lettertype);
    painter.setPen(Kleur(SchemaTekstKleur));
    painter.drawText(QPointF(links + s.randen[eerste], tekst.Y),
                     s.tekst.sliced(s.begin[eerste], s.begin[voorbij] - s.begin[eerste]));
    painter.restore();
}

TfrmSchema::TfrmSchema(const SchemaInvoer& invoer, std::string gedcom, TBureaublad& bureaublad,
                       QWidget* ouder)
    : QDialog(ouder),
      invoer_(invoer),
      tekening_(MaakSchema(invoer_, QtSchemaMaat())),
      gedcom_(std::move(gedcom)),
      bureaublad_(bureaublad) {
    setObjectName(QStringLiteral("frmSchema"));
    setWindowTitle(QStringLiteral("Schema"));
    setSizeGripEnabled(true);

    sbxSchema = new TSchemaVlak(tekening_, this);
    sbxSchema->setObjectName(QStringLiteral("sbxSchema"));
    sbxSchema->viewport()->setObjectName(QStringLiteral("pbxSchema"));

    bbtnOpslaan = new QPushButton(QStringLiteral("Opslaan als afbeelding"), this);
    bbtnOpslaan->setObjectName(QStringLiteral("bbtnOpslaan"));
    bbtnAfdrukken = new QPushButton(QStringLiteral("Afdrukken"), this);
    bbtnAfdrukken->setObjectName(QStringLiteral("bbtnAfdrukken"));
    bbtnSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    bbtnSluiten->setObjectName(QStringLiteral("bbtnSluiten"));
    for (QPushButton* knop : {bbtnOpslaan, bbtnAfdrukken, bbtnSluiten}) {
        knop->setAutoDefault(false);
    }
#ifndef VERWANTIS_AFDRUKKEN
    bbtnAfdrukken->hide();
#endif
    connect(bbtnOpslaan, &QPushButton::clicked, this, &TfrmSchema::bbtnOpslaanClick);
    connect(bbtnAfdrukken, &QPushButton::clicked, this, &TfrmSchema::bbtnAfdrukkenClick);
    connect(bbtnSluiten, &QPushButton::clicked, this, &QDialog::accept);

    auto* knoppen = new QHBoxLayout;
    knoppen->addWidget(bbtnOpslaan);
    knoppen->addWidget(bbtnAfdrukken);
    knoppen->addStretch();
    knoppen->addWidget(bbtnSluiten);
    auto* indeling = new QVBoxLayout(this);
    indeling->addWidget(sbxSchema, 1);
    indeling->addLayout(knoppen);

    // As large as the chart with its buttons where the screen has room, else scrolling; the
    // room around the scroll area as the laid-out window has it.
    indeling->activate();
    const QMargins marges = indeling->contentsMargins();
    const int rand = 2 * sbxSchema->frameWidth() + 2;  // a little slack against rounding
    const int onder = sizeHint().height() - sbxSchema->sizeHint().height();
    const int balk = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize ruimte(MaxBeginBreedte, MaxBeginHoogte);
    if (const QScreen* scherm =
            ouder != nullptr ? ouder->screen() : QGuiApplication::primaryScreen()) {
        ruimte = ruimte.boundedTo(scherm->availableGeometry().size() * 9 / 10);
    }
    const auto maat = [](double ontwerp) {
        return static_cast<int>(std::min(std::ceil(ontwerp), 1e6));
    };
    int breedte = maat(tekening_.Breedte) + rand + marges.left() + marges.right();
    int hoogte = maat(tekening_.Hoogte) + rand + onder;
    // A dimension that does not fit gets a scroll bar, which takes room from the other.
    const bool teBreed = breedte > ruimte.width();
    const bool teHoog = hoogte > ruimte.height();
    breedte += teHoog ? balk : 0;
    hoogte += teBreed ? balk : 0;
    resize(std::clamp(breedte, 480, std::max(480, ruimte.width())),
           std::clamp(hoogte, 200, std::max(200, ruimte.height())));
    sbxSchema->setFocus();
}

void TfrmSchema::bbtnOpslaanClick() {
    VoerVeiligUit(FoutMelding(), [this] {
        const auto gekozen = bureaublad_.KiesAfbeeldingBestand(this);
        if (!gekozen) {
            return;
        }
        const auto magVervangen = [this](const std::string& bestand) {
            return bureaublad_.MagVervangen(this, Tekst(BestandsNaamWeergave(bestand)));
        };
        SlaSchemaOp(
            GekozenBestand(*gekozen), gedcom_, invoer_,
            [this] {
                // Twice the design's size, sharp on a screen at 200 %, where that stays within
                // what an image can hold; a chain of thousands of links is for SVG.
                const double pixels = tekening_.Breedte * tekening_.Hoogte;
                const double schaal = pixels * 4 <= MaxPngPixels ? 2 : 1;
                const QImage beeld = pixels <= MaxPngPixels && tekening_.Breedte <= MaxPngZijde &&
                                             tekening_.Hoogte <= MaxPngZijde
                                         ? SchemaAfbeelding(tekening_, schaal)
                                         : QImage();
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                if (beeld.isNull() || !beeld.save(&buffer, "PNG")) {
                    throw BestandsFout(
                        "Het schema is te groot voor een PNG-afbeelding; sla het op "
                        "als SVG.");
                }
                return png.toStdString();
            },
            magVervangen);
    });
}

void TfrmSchema::bbtnAfdrukkenClick() {
#ifdef VERWANTIS_AFDRUKKEN
    VoerVeiligUit(FoutMelding(), [this] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialoog(&printer, this);
        if (dialoog.exec() != QDialog::Accepted) {
            return;
        }
        QPainter painter;
        if (!painter.begin(&printer)) {
            FoutMelding().ToonFout(SchemaAfdrukFoutTekst);
            return;
        }
        const QRectF pagina = printer.pageRect(QPrinter::DevicePixel);
        const SchemaAfdruk afdruk =
            VerdeelOverPaginas(tekening_, pagina.width(), pagina.height(), printer.resolution());
        for (const double boven : afdruk.Boven) {
            if (boven > 0) {
                printer.newPage();
            }
            painter.save();
            painter.scale(afdruk.Schaal, afdruk.Schaal);
            painter.translate(0, -boven);
            painter.setClipRect(QRectF(0, boven, tekening_.Breedte, afdruk.PaginaHoogte));
            TekenSchema(painter, tekening_);
            painter.restore();
        }
    });
#endif
}

}  // namespace verwantis

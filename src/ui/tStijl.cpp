// Fonts, readable disabled colours, Enter on buttons and the after-showing helper.
#include "tStijl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace verwantis {

void ZetLettertypen() {
    static const bool gezet = [] {
        // The classic Windows fonts are not on Linux; these Debian fonts stand in by name.
        QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                  QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Garamond"), QStringLiteral("EB Garamond"));
        QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
        return true;
    }();
    (void)gezet;
}

QFont VensterLettertype(int pixels, bool vet) {
    QFont lettertype(QStringLiteral("MS Sans Serif"));
    lettertype.setPixelSize(pixels);
    lettertype.setBold(vet);
    return lettertype;
}

namespace {

double Luminantie(const QColor& kleur) {
    const auto kanaal = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = kleur.toRgb();
    return 0.2126 * kanaal(rgb.redF()) + 0.7152 * kanaal(rgb.greenF()) +
           0.0722 * kanaal(rgb.blueF());
}

QColor Meng(const QColor& van, const QColor& naar, double deel) {
    const auto kanaal = [deel](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * deel));
    };
    const QColor a = van.toRgb();
    const QColor b = naar.toRgb();
    return QColor(kanaal(a.red(), b.red()), kanaal(a.green(), b.green()),
                  kanaal(a.blue(), b.blue()));
}

class TEnterKlikt : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* toets = static_cast<QKeyEvent*>(event);
        const bool enter = toets->key() == Qt::Key_Return || toets->key() == Qt::Key_Enter;
        const auto modifiers = toets->modifiers() & ~Qt::KeypadModifier;
        auto* knop = qobject_cast<QPushButton*>(object);
        if (!enter || modifiers != Qt::NoModifier || knop == nullptr || !knop->isEnabled()) {
            return false;
        }
        if (!toets->isAutoRepeat()) {
            knop->click();
        }
        return true;
    }
};

}  // namespace

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminantie(a);
    const double lb = Luminantie(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette LeesbaarPalet(QPalette palet) {
    const QColor achtergronden[] = {palet.color(QPalette::Disabled, QPalette::Base),
                                    palet.color(QPalette::Disabled, QPalette::Window),
                                    palet.color(QPalette::Disabled, QPalette::Button)};
    const auto zwakste = [&achtergronden](const QColor& tekst) {
        double minimum = 21.0;
        for (const QColor& achtergrond : achtergronden) {
            minimum = std::min(minimum, Contrast(tekst, achtergrond));
        }
        return minimum;
    };
    // A small margin above the minimum, so that rounding to whole channels never takes a
    // colour below it.
    constexpr double Doel = MinimumContrast + 0.1;
    for (const auto rol : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        const QColor uitgeschakeld = palet.color(QPalette::Disabled, rol);
        const QColor actief = palet.color(QPalette::Active, rol);
        QColor kleur = uitgeschakeld;
        for (int stap = 1; stap <= 40 && zwakste(kleur) < Doel; ++stap) {
            kleur = Meng(uitgeschakeld, actief, stap / 40.0);
        }
        palet.setColor(QPalette::Disabled, rol, kleur);
    }
    // A selected row: its background is moved away from its text (darker under light text,
    // lighter under dark text) only as far as needed, so it keeps the style's hue.
    for (const auto groep : {QPalette::Active, QPalette::Inactive}) {
        const QColor tekst = palet.color(groep, QPalette::HighlightedText);
        const QColor achtergrond = palet.color(groep, QPalette::Highlight);
        const QColor verste = Luminantie(tekst) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
        QColor kleur = achtergrond;
        for (int stap = 1; stap <= 40 && Contrast(tekst, kleur) < Doel; ++stap) {
            kleur = Meng(achtergrond, verste, stap / 40.0);
        }
        palet.setColor(groep, QPalette::Highlight, kleur);
    }
    return palet;
}

void ZetLeesbareKleuren() {
    static const bool gezet = [] {
        QApplication::setPalette(LeesbaarPalet(QApplication::palette()));
        return true;
    }();
    (void)gezet;
}

void LaatEnterKlikken(QPushButton* knop) {
    knop->setAutoDefault(false);
    knop->setDefault(false);
    knop->installEventFilter(new TEnterKlikt(knop));
}

void NaVertoning(QWidget* venster, std::function<void()> opdracht, int pogingen) {
    QWindow* handvat = venster->windowHandle();
    if ((handvat != nullptr && handvat->isExposed()) || pogingen <= 0) {
        opdracht();
        return;
    }
    QTimer::singleShot(10, venster, [venster, opdracht = std::move(opdracht), pogingen] {
        NaVertoning(venster, opdracht, pogingen - 1);
    });
}

}  // namespace verwantis

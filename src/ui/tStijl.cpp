// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts, readable disabled colours, Enter on buttons and the after-showing helper.
#include "tStijl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <initializer_list>

namespace verwantis {

// Sets application-wide look and adds key and timing behaviour to single widgets. Fonts and
// palette are changed through the lambda of a function-local static, so each runs once per process
// however often it is called. The palette work converts Qt colours to Kleur and back, because the
// contrast rules calculate on Kleur. Enter handling and the after-showing helper hang on the
// widget they serve and end with it.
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

// Sized in pixels, so the height does not follow the screen's DPI as a point size would.
QFont VensterLettertype(int pixels, bool vet) {
    QFont lettertype(QStringLiteral("MS Sans Serif"));
    lettertype.setPixelSize(pixels);
    lettertype.setBold(vet);
    return lettertype;
}

namespace {

// toRgb() comes first because a QColor may be stored in another model, such as HSV. Alpha is
// dropped, so a colour that goes through here and back comes out opaque.
Kleur AlsKleur(const QColor& kleur) {
    const QColor rgb = kleur.toRgb();
    return {static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
            static_cast<std::uint8_t>(rgb.blue())};
}

QColor AlsQColor(Kleur kleur) {
    return QColor(kleur.Rood, kleur.Groen, kleur.Blauw);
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
        // Enter on the numeric keypad carries KeypadModifier; it is masked out so that this key
        // counts as unmodified too.
        const auto modifiers = toets->modifiers() & ~Qt::KeypadModifier;
        auto* knop = qobject_cast<QPushButton*>(object);
        if (!enter || modifiers != Qt::NoModifier || knop == nullptr || !knop->isEnabled()) {
            return false;
        }
        // A held key clicks once: its repeats are swallowed by the return below without a click.
        if (!toets->isAutoRepeat()) {
            knop->click();
        }
        return true;
    }
};

}  // namespace

double Contrast(const QColor& a, const QColor& b) {
    return Contrast(AlsKleur(a), AlsKleur(b));
}

QPalette LeesbaarPalet(QPalette palet) {
    const Kleur achtergronden[] = {AlsKleur(palet.color(QPalette::Disabled, QPalette::Base)),
                                   AlsKleur(palet.color(QPalette::Disabled, QPalette::Window)),
                                   AlsKleur(palet.color(QPalette::Disabled, QPalette::Button))};
    for (const auto rol : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palet.setColor(
            QPalette::Disabled, rol,
            AlsQColor(LeesbareKleur(AlsKleur(palet.color(QPalette::Disabled, rol)),
                                    AlsKleur(palet.color(QPalette::Active, rol)), achtergronden)));
    }
    // A selected row: its background is moved away from its text (darker under light text,
    // lighter under dark text) only as far as needed, so it keeps the style's hue. A small
    // margin above the minimum keeps rounding to whole channels from taking it below.
    constexpr double Doel = MinimumContrast + 0.1;
    for (const auto groep : {QPalette::Active, QPalette::Inactive}) {
        const Kleur tekst = AlsKleur(palet.color(groep, QPalette::HighlightedText));
        const Kleur achtergrond = AlsKleur(palet.color(groep, QPalette::Highlight));
        // Black and white contrast equally with a text of luminance about 0.18: black gives (0.18
        // + 0.05) / 0.05 = 4.6, white 1.05 / 0.23 = 4.57. Moving towards the better of the two
        // leaves the most room.
        const Kleur verste = Luminantie(tekst) > 0.18 ? Kleur{0, 0, 0} : Kleur{255, 255, 255};
        Kleur kleur = achtergrond;
        for (int stap = 1; stap <= 40 && Contrast(tekst, kleur) < Doel; ++stap) {
            // Each step mixes from the original background, not from the previous result, so step
            // 10 is a quarter of the way. A highlight that already meets the goal takes no step.
            kleur = Meng(achtergrond, verste, stap / 40.0);
        }
        palet.setColor(groep, QPalette::Highlight, AlsQColor(kleur));
    }
    return palet;
}

void ZetLeesbareKleuren() {
    static const bool gezet = [] {
        // Needs the QApplication to exist, as it starts from the palette in force; a palette set
        // later is not adjusted.
        QApplication::setPalette(LeesbaarPalet(QApplication::palette()));
        return true;
    }();
    (void)gezet;
}

void LaatEnterKlikken(QPushButton* knop) {
    knop->setAutoDefault(false);
    knop->setDefault(false);
    // The button owns its filter. After a second call the filter installed last consumes the key
    // first, so Enter still gives one click.
    knop->installEventFilter(new TEnterKlikt(knop));
}

void NaVertoning(QWidget* venster, std::function<void()> opdracht, int pogingen) {
    QWindow* handvat = venster->windowHandle();
    // An already exposed window runs the task at once, before this call returns.
    if ((handvat != nullptr && handvat->isExposed()) || pogingen <= 0) {
        opdracht();
        return;
    }
    // With the default 100 attempts of 10 ms the wait is about a second. The window is the timer's
    // context: if it is destroyed first, the task is dropped and the captured pointer is not used.
    QTimer::singleShot(10, venster, [venster, opdracht = std::move(opdracht), pogingen] {
        NaVertoning(venster, opdracht, pogingen - 1);
    });
}

}  // namespace verwantis

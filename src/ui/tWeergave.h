// How the program's 8-bit texts reach the screen, and the list model that keeps them as bytes.
#pragma once

#include <QAbstractListModel>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace verwantis {

// Texts from a GEDCOM file carry no reliable character set: bytes that form valid UTF-8 are
// shown as UTF-8, anything else as Windows-1252. Only for the eye; the bytes stay as they are.
QString Weergave(std::string_view bytes);

// Names from a file that declares ANSEL, shown as the letters they stand for.
QString AnselWeergave(std::string_view bytes);

// The screen form of an entry: Weergave (AnselWeergave for a file that declares ANSEL) of at
// most its first WeergaveGrens bytes (never splitting a UTF-8 character), followed by an
// ellipsis when it was cut. No window is that wide,
// and painting a name of megabytes would take seconds on every repaint; the entry itself keeps
// every byte.
inline constexpr std::size_t WeergaveGrens = 1000;
QString KorteWeergave(std::string_view bytes, bool ansel = false);

// A list box's entries, held as the bytes they were given, so that copying an entry, taking
// its number and saving the report see exactly what the file held. While sorting is off, new
// entries wait outside the view and appear, sorted, when it is switched on: a load adds up to
// 75,000 entries without telling the view each time.
class TRegelLijst : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit TRegelLijst(QObject* ouder = nullptr);

    void Leeg();
    void VoegToe(std::string regel);
    // Off: entries added from now on are held back. On: they join the list and the whole list
    // is sorted once, without regard to case, in the order the command-line tool gives too.
    // A list never switched stays in the order added.
    void ZetSorteren(bool aan);
    // Whether the entries are ANSEL names (shown decoded) or shown by Weergave.
    void ZetAnsel(bool aan);
    QString Toon(std::string_view regel) const;

    int Aantal() const { return static_cast<int>(regels_.size()); }
    const std::string& Regel(int rij) const { return regels_[static_cast<std::size_t>(rij)]; }
    const std::vector<std::string>& Regels() const { return regels_; }

    int rowCount(const QModelIndex& ouder = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int rol) const override;

  private:
    void NeemWachtendeOp();

    std::vector<std::string> regels_;
    std::vector<std::string> wachtend_;
    bool sorteren_ = false;
    bool ansel_ = false;
    bool uitgesteld_ = false;  // sorting was switched off: entries wait for it to come back on
};

}  // namespace verwantis

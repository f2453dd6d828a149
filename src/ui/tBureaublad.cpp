// SPDX-License-Identifier: GPL-3.0-or-later
// The real file dialogs, replace question and address opening.
#include "tBureaublad.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <filesystem>
#include <system_error>

#include "tWeergave.h"
#include "venster/Dialogen.h"

namespace verwantis {

// Runs the dialog in its own event loop and returns once it closes. ExistingFile makes it refuse a
// name that does not exist.
std::optional<QString> TBureaublad::KiesGedcomBestand(QWidget* ouder) {
    QFileDialog dialoog(ouder, QString::fromUtf8(OpenenTitel));
    dialoog.setObjectName(QStringLiteral("odlgVerwantis"));
    dialoog.setAcceptMode(QFileDialog::AcceptOpen);
    dialoog.setFileMode(QFileDialog::ExistingFile);
    // The label shows the one pattern; the hidden second group also lists upper-case names,
    // which a case-sensitive file system would otherwise leave out.
    dialoog.setOption(QFileDialog::HideNameFilterDetails);
    dialoog.setNameFilter(QStringLiteral("GedCombestanden (*.ged) (*.ged *.GED *.Ged)"));
    // The test for an empty list guards constFirst() below, which may not be called on one.
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialoog.selectedFiles().constFirst();
}

// AnyFile also accepts a name that does not exist yet. No default suffix is set, unlike in
// KiesAfbeeldingBestand.
std::optional<QString> TBureaublad::KiesTekstBestand(QWidget* ouder) {
    QFileDialog dialoog(ouder, QString::fromUtf8(OpslaanTitel));
    dialoog.setObjectName(QStringLiteral("sdlgVerwantis"));
    dialoog.setAcceptMode(QFileDialog::AcceptSave);
    dialoog.setFileMode(QFileDialog::AnyFile);
    dialoog.setNameFilter(QStringLiteral("GedCombestanden (*.txt)"));
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialoog.selectedFiles().constFirst();
}

std::optional<QString> TBureaublad::KiesAfbeeldingBestand(QWidget* ouder) {
    QFileDialog dialoog(ouder, QStringLiteral("Opslaan als afbeelding"));
    dialoog.setObjectName(QStringLiteral("sdlgSchema"));
    dialoog.setAcceptMode(QFileDialog::AcceptSave);
    dialoog.setFileMode(QFileDialog::AnyFile);
    dialoog.setNameFilters(
        {QStringLiteral("SVG-afbeelding (*.svg)"), QStringLiteral("PNG-afbeelding (*.png)")});
    // The suffix is added before the dialog asks about an existing file, so it asks about the
    // file that will be written.
    dialoog.setDefaultSuffix(QStringLiteral("svg"));
    // Keeps the suffix in step with the chosen filter: "boom" typed under the PNG filter becomes
    // "boom.png", while a name that already has a suffix keeps it. The match is on the lower-case
    // pattern "*.png", which the SVG filter's text does not contain.
    QObject::connect(&dialoog, &QFileDialog::filterSelected, &dialoog,
                     [&dialoog](const QString& filter) {
                         dialoog.setDefaultSuffix(filter.contains(QStringLiteral("png"))
                                                      ? QStringLiteral("png")
                                                      : QStringLiteral("svg"));
                     });
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialoog.selectedFiles().constFirst();
}

// Only an explicit Yes gives true. No is the default button, so a hasty Enter does not overwrite
// the file, and Escape counts as No too.
bool TBureaublad::MagVervangen(QWidget* ouder, const QString& naam) {
    QMessageBox vraag(QMessageBox::Warning, QString::fromUtf8(OpslaanTitel),
                      naam + QString::fromUtf8(VervangVraagNaNaam),
                      QMessageBox::Yes | QMessageBox::No, ouder);
    vraag.setObjectName(QStringLiteral("Vervangvraag"));
    vraag.setDefaultButton(QMessageBox::No);
    vraag.setTextFormat(Qt::PlainText);  // the file's name is no markup
    return vraag.exec() == QMessageBox::Yes;
}

void TBureaublad::OpenAdres(const QUrl& adres) {
    QDesktopServices::openUrl(adres);
}

// Takes the encoded name unless it holds U+FFFD and no such file exists; only then is the folder
// searched for the real bytes.
std::string GekozenBestand(const QString& gekozen) {
    const std::string naam = QFile::encodeName(gekozen).toStdString();
#ifndef _WIN32
    namespace fs = std::filesystem;
    std::error_code fout;
    // A name without U+FFFD returns here without touching the disk. A file whose name really
    // contains that character exists as encoded and so goes before any lookalike.
    if (!gekozen.contains(QChar::ReplacementCharacter) || fs::exists(naam, fout)) {
        return naam;
    }
    const QFileInfo info(gekozen);
    const fs::path map = QFile::encodeName(info.path()).toStdString();
    std::string gevonden;
    // Counts the matches instead of stopping at the first. Two files that differ only in one
    // invalid byte both show as "Jos" with U+FFFD, giving 2, and then neither is picked.
    int aantal = 0;
    // The error_code forms keep a missing or unreadable folder from throwing: the loop just ends.
    // A plain ++i could throw.
    for (fs::directory_iterator i(map, fout), einde; !fout && i != einde; i.increment(fout)) {
        // The raw bytes are decoded the way Qt does for display, so the comparison is between
        // texts as shown, while the path kept below retains the exact bytes.
        const std::string eigen = i->path().filename().native();
        if (QFile::decodeName(QByteArray::fromStdString(eigen)) == info.fileName()) {
            gevonden = i->path().native();
            ++aantal;
        }
    }
    if (aantal == 1) {
        return gevonden;
    }
#endif
    // Also reached with no match or several, so the caller gets a name in each case, though not
    // necessarily one of an existing file.
    return naam;
}

}  // namespace verwantis

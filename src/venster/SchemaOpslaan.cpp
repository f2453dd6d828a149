// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a chart: the name's extension picks the format.
#include "venster/SchemaOpslaan.h"

#include "platform/Bestanden.h"
#include "schema/SchemaSvg.h"
#include "search/Opslaan.h"

namespace verwantis {

namespace {

// Folds A-Z in the name but not in the extension, so `extensie` must be given in lower case.
bool EindigtOp(std::string_view naam, std::string_view extensie) {
    if (naam.size() < extensie.size()) {
        return false;
    }
    const std::string_view einde = naam.substr(naam.size() - extensie.size());
    for (std::size_t i = 0; i < einde.size(); ++i) {
        const char c = einde[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != extensie[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsPngNaam(std::string_view naam) {
    return EindigtOp(naam, ".png");
}

std::string SchemaBestandsNaam(std::string_view gekozen) {
    std::string naam(gekozen);
    // Another extension is kept and added to: "boom.txt" becomes "boom.txt.svg", while "boom.PNG"
    // stays as it is.
    if (!IsPngNaam(naam) && !EindigtOp(naam, ".svg")) {
        naam += ".svg";
    }
    return naam;
}

bool SlaSchemaOp(const std::string& gekozen, const std::string& gedcom, const SchemaInvoer& invoer,
                 const std::function<std::string()>& png,
                 const std::function<bool(const std::string& bestand)>& magVervangen) {
    const std::string pad = SchemaBestandsNaam(gekozen);
    // Comes first, so a refused target raises its error before the user is asked anything or a
    // chart is drawn.
    ControleerOpslagDoel(pad, gedcom);
    if (pad != gekozen && BestandBestaat(pad) && !magVervangen(pad)) {
        return false;
    }
    // The content is complete before the writer is called, so an error while drawing leaves an
    // existing file as it was.
    const std::string inhoud =
        IsPngNaam(pad) ? png() : SchemaAlsSvg(MaakSchema(invoer, GeschatteMaat()));
    SchrijfBestandVeilig(pad, inhoud, gedcom);
    return true;
}

}  // namespace verwantis

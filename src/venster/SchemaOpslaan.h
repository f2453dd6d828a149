// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a chart from a window: SVG from the core's writer or PNG from the toolkit's painter,
// chosen by the name, written as safely as the report; and what printing it may have to say.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "schema/Schema.h"

namespace verwantis {

// When the printer refused the chart after the print dialog was answered.
inline constexpr const char* SchemaAfdrukFoutTekst = "Het schema kon niet worden afgedrukt.";

// A name ending in ".png" (in any case) is saved as PNG, any other as SVG.
bool IsPngNaam(std::string_view naam);

// The name a chart is saved under: the chosen one when it ends in ".svg" or ".png" (in any
// case), else the chosen one with ".svg" added.
std::string SchemaBestandsNaam(std::string_view gekozen);

// Writes the chart under the name SchemaBestandsNaam makes of `gekozen`, as that name says, with
// the checks and the ways of writing of the report (never over `gedcom`). The save dialog asked
// about the name as chosen only: where ".svg" was added and a file of the new name exists,
// `magVervangen` is asked about that file first, and nothing is written when it says no. `png`
// makes the PNG's bytes and is asked only once the target passed the checks and the question.
// Errors are thrown as BestandsFout. Returns whether the chart was written.
bool SlaSchemaOp(const std::string& gekozen, const std::string& gedcom, const SchemaInvoer& invoer,
                 const std::function<std::string()>& png,
                 const std::function<bool(const std::string& bestand)>& magVervangen);

}  // namespace verwantis
